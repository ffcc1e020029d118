/*
 * Converts game modes between enum value, name and number, and keeps the chosen one in the player
 * preferences.
 */
#include "game/main/GameMode.h"

#include <array>
#include <charconv>

#include "platform/prefs/PlayerPrefs.h"

namespace MainGame {

namespace {
// Indexed by the enum's values, so the names must stay in that order: index 6 is "frutas".
constexpr std::array<const char*, 11> NAMES = {"faces",  "shapes", "letters", "numbers",      "animals",    "classic",
                                              "frutas", "coches", "instrumentos", "juguetes", "profesiones"};
}

std::string ToString(GameMode mode) {
    const int v = static_cast<int>(mode);
    // A value outside the table becomes its digits, which ParseGameMode does not accept back.
    return (v >= 0 && v < static_cast<int>(NAMES.size())) ? NAMES[static_cast<size_t>(v)] : std::to_string(v);
}

std::optional<GameMode> ParseGameMode(std::string_view text) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (text == NAMES[i]) return static_cast<GameMode>(i);
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range: "6" gives frutas, while "6x" and "11" give
    // nullopt.
    if (ec == std::errc() && end == text.data() + text.size() && value >= 0 && value < static_cast<int>(NAMES.size()))
        return static_cast<GameMode>(value);
    return std::nullopt;
}

int StoredGameModeValue() { return Engine::PlayerPrefs::GetInt(PP_GameMode, static_cast<int>(DEFAULT_GAME_MODE)); }

void StoreGameMode(GameMode mode) {
    Engine::PlayerPrefs::SetInt(PP_GameMode, static_cast<int>(mode));
    Engine::PlayerPrefs::Save();
}

}  // namespace MainGame
