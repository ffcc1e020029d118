/*
 * Turns the text of a catalogue into checked records, and those records into what the bar and the
 * store display. ReadCatalogue parses the text and reads the root object through the catalogue's
 * ReadJson, and the games in its list go through the other overload, which rejects a game or trims
 * its picture lists. The remaining functions work on records already read and change no shared
 * state. GetGameInfo depends on that earlier check, because GetLinks puts the bundle into a store
 * link as it stands.
 */
#include "crosspromo/CatalogueRecords.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"

namespace Quillfen::CrossPromo {

namespace {

// Keeps only the picture URLs the promotion may load; each other one is warned about.
template <class T, class Url>
void KeepPictures(Engine::Json::ObjectReader& r, const char* key, std::vector<T>& list, Url url) {
    // The index moves on only when an entry is kept: erase shifts the next entry into place i, and
    // advancing then would leave that one unchecked.
    for (size_t i = 0; i < list.size();) {
        if (Utilities::IsPictureURL(url(list[i]))) {
            ++i;
            continue;
        }
        r.Warn(std::string(key) + "[" + std::to_string(i) + "]", "is not an http, https or packaged picture URL", "dropped");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

void ReadJson(Engine::Json::ObjectReader& r, RetrievedGameInfo& g) {
    r.Field("Icon", g.Icon);
    r.Field("Featured", g.Featured);
    r.Field("Android_Bundle", g.Android_Bundle);
    r.Field("iOS_ID", g.iOS_ID);
    r.Field("Android_URL", g.Android_URL);
    r.Field("iOS_URL", g.iOS_URL);
    r.Field("Color", g.Color);
    r.Field("Titles", g.Titles);
    r.Field("CrossPromoBannerPosition", g.CrossPromoBannerPosition);
    // The bundle becomes part of store links and names the game in analytics.
    if (!Utilities::IsPackageId(g.Android_Bundle)) {
        // Returning here leaves the pictures of a rejected game unchecked, so they add no warnings
        // of their own.
        r.Reject("has an Android_Bundle that is not an Android package id");
        return;
    }
    KeepPictures(r, "Icon", g.Icon, [](const std::string& u) -> const std::string& { return u; });
    // Each entry is a language and URL pair, so element 1 is tested. When all entries are dropped
    // the list is empty but still present, and hasFeatured stays true.
    if (g.Featured) KeepPictures(r, "Featured", *g.Featured, [](const std::array<std::string, 2>& e) -> const std::string& { return e[1]; });
}

void ReadJson(Engine::Json::ObjectReader& r, RetrievedCrossPromoInfo& c) {
    r.Field("GameName", c.GameName);
    r.Field("Android_StoreURL", c.Android_StoreURL);
    r.Field("iOS_StoreURL", c.iOS_StoreURL);
    Engine::Json::Value list = r.Get("GameInfoList");
    // Only a list above the limit is read by hand; a shorter one, or a value that is no array,
    // goes to the plain field read at the end.
    if (list.IsArray() && list.size() > MAX_GAMES) {
        r.Warn("GameInfoList", "holds " + std::to_string(list.size()) + " games", "the first " + std::to_string(MAX_GAMES) + " are read");
        std::vector<RetrievedGameInfo> games;
        // The limit counts entries looked at, not games kept: of 120 games with 3 bad ones among
        // the first 100, 97 remain, and the 101st does not move up.
        for (size_t i = 0; i < MAX_GAMES; ++i) {
            RetrievedGameInfo g;
            if (Engine::Json::ReadValue(list[i], g, r.reading(), r.PathOf("GameInfoList") + "[" + std::to_string(i) + "]", "skipped"))
                games.push_back(std::move(g));
        }
        c.GameInfoList = std::move(games);
        // Falling through would read the whole list again and undo the limit.
        return;
    }
    r.Field("GameInfoList", c.GameInfoList);
}

// Empty text gives nullopt without a log line, while text that does not parse is logged under
// `subject` first.
std::optional<ReadCatalogueResult> ReadCatalogue(const std::string& text, const std::string& subject) {
    if (text.empty()) return std::nullopt;
    Engine::Json::Document doc = Engine::Json::Document::Parse(text, subject);
    if (!doc.ok()) {
        Engine::Log::Warning(subject + " is unusable (" + doc.error() + ")");
        return std::nullopt;
    }
    ReadCatalogueResult result;
    if (!Engine::Json::Read(doc, result.info)) return std::nullopt;
    Engine::Json::Value list = doc.Root()["GameInfoList"];
    // Counted from the document and not from the records, so it includes dropped games and those
    // past MAX_GAMES: a list of 120 gives 120. The clamp keeps the cast within int32_t.
    result.totalGames = list.IsArray() ? static_cast<int32_t>(std::min<size_t>(list.size(), INT32_MAX)) : 0;
    return result;
}

// Positions 2, 0, 1, -1, 1 for games A to E give C, E, A, B with barGames 3, and D is left out. If
// A and B have a "Featured" member, `featured` becomes 2, 3.
Reordered Reorder(const std::vector<RetrievedGameInfo>& games) {
    Reordered out;
    std::vector<size_t> bar;
    for (size_t i = 0; i < games.size(); ++i)
        if (games[i].CrossPromoBannerPosition >= 1) bar.push_back(i);
    // Indexes are sorted rather than whole records, and the stable sort keeps games with equal
    // positions in catalogue order.
    std::stable_sort(bar.begin(), bar.end(), [&](size_t a, size_t b) { return games[a].CrossPromoBannerPosition < games[b].CrossPromoBannerPosition; });
    out.barGames = static_cast<int32_t>(bar.size());
    // The size is read before push_back, so it is the index the game is about to take. `featured`
    // stays empty as an optional until the first such game.
    auto append = [&](const RetrievedGameInfo& g) {
        if (g.hasFeatured()) {
            if (!out.featured) out.featured.emplace();
            out.featured->push_back(static_cast<int32_t>(out.games.size()));
        }
        out.games.push_back(g);
    };
    for (size_t i : bar) append(games[i]);
    for (const auto& g : games)
        if (g.CrossPromoBannerPosition == 0) append(g);
    return out;
}

std::string LocalisedEntry(const std::vector<std::array<std::string, 2>>& entries, LanguageCode language) {
    if (entries.empty()) return {};
    std::string result = entries.front()[1];
    const std::string wanted = Utilities::Name(language);
    // An English entry only replaces the fallback and does not end the search, since the wanted
    // language may come after it.
    for (const auto& e : entries) {
        if (e[0] == wanted) return e[1];
        if (e[0] == "EN") result = e[1];
    }
    return result;
}

std::optional<Engine::Color> ParseHtmlColor(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        // tolower is undefined for negative values, hence the step through unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (!text.empty() && text.front() == '#') {
        std::string_view digits = text.substr(1);
        // Every digit is checked before use, so the sums below never meet the -1 of an invalid
        // character.
        for (char c : digits)
            if (hex(c) < 0) return std::nullopt;
        // Alpha starts at 1 and stays so for the forms without an alpha part.
        float channel[4] = {1, 1, 1, 1};
        if (digits.size() == 6 || digits.size() == 8) {
            // Two digits make one channel: "80" is 8 * 16 + 0 = 128, about 0.502.
            for (size_t i = 0; i < digits.size() / 2; ++i) channel[i] = float(hex(digits[2 * i]) * 16 + hex(digits[2 * i + 1])) / 255.f;
        } else if (digits.size() == 3 || digits.size() == 4) {
            // Multiplying by 17 repeats the digit: 8 becomes 136, the same as "88".
            for (size_t i = 0; i < digits.size(); ++i) channel[i] = float(hex(digits[i]) * 17) / 255.f;
        } else {
            return std::nullopt;
        }
        return Engine::Color{channel[0], channel[1], channel[2], channel[3]};
    }
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static constexpr Named NAMES[] = {
        {"red", 0xFF0000},     {"cyan", 0x00FFFF},   {"blue", 0x0000FF},   {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
        {"purple", 0x800080},  {"yellow", 0xFFFF00}, {"lime", 0x00FF00},   {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
        {"silver", 0xC0C0C0},  {"grey", 0x808080},   {"gray", 0x808080},   {"black", 0x000000},    {"orange", 0xFFA500},
        {"brown", 0xA52A2A},   {"maroon", 0x800000}, {"green", 0x008000},  {"olive", 0x808000},    {"navy", 0x000080},
        {"teal", 0x008080},    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
    };
    // Names match in any letter case but only as a whole; surrounding spaces are not trimmed, so "
    // red" finds nothing.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Orange, 0xFFA500, splits into 255, 165 and 0, giving 1, about 0.647 and 0. Named colours are
    // opaque.
    for (const auto& n : NAMES)
        if (lower == n.name) return Engine::Color{float((n.rgb >> 16) & 255) / 255.f, float((n.rgb >> 8) & 255) / 255.f, float(n.rgb & 255) / 255.f, 1};
    return std::nullopt;
}

std::array<std::string, 2> RetrievedGameInfo::GetLinks(const std::string& gameName) const {
    // Without a usable URL of its own the game gets the same store link twice, and that link does
    // not carry `gameName`.
    if (Android_URL.empty() || !Utilities::CheckValidURL(Android_URL)) {
        // The bundle was checked when the game was read: only package-id characters.
        std::string store = std::string(Utilities::_AndroidLinkRoot) + Android_Bundle;
        return {store, store};
    }
    // The two links differ only in the pcn value: for a catalogue named "Foo" it is CP_BNR.Foo for
    // the bar and CP_STR.Foo for the store.
    return {Utilities::AddParamsToURL(Android_URL, {{"pcn", "CP_BNR." + gameName}}),
            Utilities::AddParamsToURL(Android_URL, {{"pcn", "CP_STR." + gameName}})};
}

// An unreadable colour becomes fully transparent, not the white a new display record starts with.
Engine::Color RetrievedGameInfo::GetColor() const { return ParseHtmlColor(Color).value_or(Engine::Color{0, 0, 0, 0}); }

CrossPromoGameInfo GetGameInfo(const RetrievedGameInfo& game, int32_t indexInRetrievedList, const std::string& gameName) {
    CrossPromoGameInfo info;
    info.m_bundle = game.Android_Bundle;
    info.m_iconSpritesURLs = game.Icon;
    info.m_links = game.GetLinks(gameName);
    info.m_color = game.GetColor();
    info.m_indexInRetrievedList = indexInRetrievedList;
    // Assumed until a picture fails to load; CrossPromoBarGameBox::IconFailed then clears it in
    // the loader's record.
    info.m_hasIcon = true;
    return info;
}

}  // namespace Quillfen::CrossPromo
