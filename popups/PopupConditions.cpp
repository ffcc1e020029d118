/*
 * Turns configuration text into checked popup entries, dropping bad parts instead of the whole
 * document. ReadPopupConfig parses the text and reads the list through the ReadJson overloads, one
 * for an entry and one for a condition, then removes repeated names. One table of moment names
 * serves both directions of conversion.
 */
#include "popups/PopupConditions.h"

#include <climits>
#include <set>
#include <utility>

#include "platform/json/JsonReader.h"

using namespace Engine;

namespace Quillfen {

namespace {

// Indexed by the value of GameMoment, so the order must follow the enum from start_app = 0 to
// before_ad = 4.
constexpr const char* MOMENT_NAMES[] = {"start_app", "game_finish", "back_to_menu", "after_ad", "before_ad"};

// A number of a condition: -1 (no test) or more, as a whole number. False rejects the condition.
bool ConditionNumber(Json::ObjectReader& r, const char* key, int& out) {
    Json::Value v = r.Get(key);
    // A missing key leaves `out` untouched, which keeps the field's default of -1.
    if (v.IsMissing()) return true;
    std::optional<int64_t> n = v.Int64();
    if (!n) {
        r.Reject(std::string("has '") + key + "' of the wrong type (" + v.KindName() + " where a whole number is expected)");
        return false;
    }
    // Checked while still 64 bits wide: 3000000000 is rejected as too large, where a cast to int
    // could not hold it.
    if (*n < -1 || *n > INT_MAX) {
        r.Reject(std::string("has '") + key + "' = " + v.NumberText() + (*n < -1 ? ", below -1" : ", too large"));
        return false;
    }
    out = static_cast<int>(*n);
    return true;
}

}  // namespace

const char* ToString(GameMoment moment) {
    const int i = static_cast<int>(moment);
    if (i >= 0 && i < GAME_MOMENT_COUNT) return MOMENT_NAMES[i];
    // Values outside the table land here: Count (5) has its own name, while none (-1) and anything
    // else out of range give "none".
    return moment == GameMoment::Count ? "Count" : "none";
}

std::optional<GameMoment> ParseGameMoment(std::string_view name) {
    for (int i = 0; i < GAME_MOMENT_COUNT; ++i)
        if (name == MOMENT_NAMES[i]) return static_cast<GameMoment>(i);
    return std::nullopt;
}

void ReadJson(Json::ObjectReader& r, Conditions& c) {
    Json::Value moment = r.Get("game_moment");
    if (!moment.IsMissing()) {
        if (!moment.IsText()) {
            r.Reject(std::string("has 'game_moment' of the wrong type (") + moment.KindName() + " where a text is expected)");
            return;
        }
        // The text is stored as written and is not compared with the known moment names here, so a
        // misspelt moment is not rejected at this point.
        c.game_moment = std::string(*moment.Text());
    }
    const std::pair<const char*, int*> numbers[] = {{"session_count", &c.session_count}, {"session_step", &c.session_step},
                                                    {"time_minutes", &c.time_minutes},   {"games_played", &c.games_played},
                                                    {"games_step", &c.games_step}};
    // Stops at the first bad number, since that has already rejected the condition.
    for (const auto& [key, field] : numbers)
        if (!ConditionNumber(r, key, *field)) return;
}

void ReadJson(Json::ObjectReader& r, PopupConfigData& p) {
    Json::Value name = r.Get("name");
    if (name.IsMissing()) return r.Reject("has no 'name'");
    if (!name.IsText()) return r.Reject(std::string("has 'name' of the wrong type (") + name.KindName() + " where a text is expected)");
    if (name.Text()->empty()) return r.Reject("has an empty 'name'");
    p.name = std::string(*name.Text());
    // A missing list does not reject the entry; one that is present but not a list does.
    Json::Value list = r.Get("anyConditions");
    if (!list.IsMissing() && !list.IsArray())
        return r.Reject(std::string("has 'anyConditions' of the wrong type (") + list.KindName() + " where a list is expected)");
    r.Field("anyConditions", p.anyConditions);
}

std::optional<PopupConfigDataContainer> ReadPopupConfig(std::string_view text, std::string_view subject) {
    Json::Document doc = Json::Document::Parse(text, subject);
    Json::Value list = doc.Root()["popups"];
    // An empty "popups" list passes this test and gives an empty container, so callers can tell
    // "no popups" from an unusable document.
    if (!doc.ok() || !list.IsArray()) return std::nullopt;
    Json::Reading reading{std::string(subject)};
    std::vector<PopupConfigData> read;
    Json::ReadValue(list, read, reading, "popups");
    // The first entry of a name is the one that counts; later ones would never be looked at.
    PopupConfigDataContainer container;
    std::set<std::string> names;
    for (size_t i = 0; i < read.size(); ++i) {
        // For the names a, b, a the third insert fails and the result is a, b. The set keeps its
        // own copy of each name, so moving the entry out below does not disturb it.
        if (!names.insert(read[i].name).second) {
            reading.Warn("popups", "has '" + read[i].name + "' again", "the later entry is skipped");
            continue;
        }
        container.popups.push_back(std::move(read[i]));
    }
    return container;
}

}  // namespace Quillfen
