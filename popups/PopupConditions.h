#pragma once
// The remote popups configuration: which popups take part, at which game moments and under which
// conditions on the player's history. One JSON object of this shape:
//
//   {"popups": [{"name": "rate", "anyConditions": [
//       {"game_moment": "game_finish", "games_played": 3, "games_step": 5}]}]}
//
// is offered at the end of the 3rd, 8th, 13th... game. A number missing from a condition is -1:
// no test (a step of -1 or 0 means "exactly at the count").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Json {
class ObjectReader;
}

namespace Quillfen {

// The moments of play at which popups may appear, by the names the configuration uses.
enum class GameMoment : int { none = -1, start_app = 0, game_finish = 1, back_to_menu = 2, after_ad = 3, before_ad = 4, Count = 5 };
inline constexpr int GAME_MOMENT_COUNT = static_cast<int>(GameMoment::Count);
// "start_app", ... ("none", "Count" for those two).
const char* ToString(GameMoment moment);
// One of the five moments from start_app to before_ad, named exactly (case matters).
std::optional<GameMoment> ParseGameMoment(std::string_view name);

struct Conditions {
    std::string game_moment;
    int session_count = -1;
    int session_step = -1;
    int time_minutes = -1;
    int games_played = -1;
    int games_step = -1;
};

struct PopupConfigData {
    std::string name;
    std::vector<Conditions> anyConditions;
};

struct PopupConfigDataContainer {
    std::vector<PopupConfigData> popups;
};

// A condition whose number is not a whole number, or below -1, is skipped with a warning; so is
// an entry without a name (or with a name that is not a text), or whose condition list is not a
// list.
void ReadJson(Engine::Json::ObjectReader& r, Conditions& c);
void ReadJson(Engine::Json::ObjectReader& r, PopupConfigData& p);

// Reads a configuration document. Nothing when the text is not one (not JSON, not an object, no
// "popups" list); otherwise every usable entry, each skipped one warned about, and of entries
// with the same name only the first. `subject` begins the warnings.
std::optional<PopupConfigDataContainer> ReadPopupConfig(std::string_view text, std::string_view subject);

}  // namespace Quillfen
