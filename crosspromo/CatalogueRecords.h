#pragma once
// The catalogue document ("CrossPromoOffer") and the display record of each game. Reading needs
// only the bounded JSON reader, so the fuzz target builds this file alone.
//
// A game is dropped with one warning (and the rest kept) when its "Android_Bundle" is not an
// Android package id; picture URLs that are not http, https or packaged pictures are dropped
// from their lists with a warning; at most MAX_GAMES games are read.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/Utilities.h"
#include "platform/core/Math.h"
#include "platform/json/JsonReader.h"

namespace Quillfen::CrossPromo {

struct RetrievedGameInfo {
    std::vector<std::string> Icon;
    // Present (even empty) for a featured game: [language code, URL] per language.
    std::optional<std::vector<std::array<std::string, 2>>> Featured;
    std::string Android_Bundle = "MissingGameBundle";
    std::string iOS_ID;
    std::string Android_URL;
    std::string iOS_URL;
    std::string Color;
    std::vector<std::array<std::string, 2>> Titles;
    int32_t CrossPromoBannerPosition = 0;

    // [0] the bar link, [1] the store link, for a catalogue named `gameName`.
    std::array<std::string, 2> GetLinks(const std::string& gameName) const;
    Engine::Color GetColor() const;
    bool hasFeatured() const { return Featured.has_value(); }
};

struct RetrievedCrossPromoInfo {
    std::string GameName;
    std::string Android_StoreURL;
    std::string iOS_StoreURL;
    std::vector<RetrievedGameInfo> GameInfoList;
};

void ReadJson(Engine::Json::ObjectReader& r, RetrievedGameInfo& g);
void ReadJson(Engine::Json::ObjectReader& r, RetrievedCrossPromoInfo& c);

// A catalogue read from its text; nullopt when the text holds no object.
struct ReadCatalogueResult {
    RetrievedCrossPromoInfo info;
    int32_t totalGames = 0;  // games in the document's list, before any was dropped
};
constexpr size_t MAX_GAMES = 100;
std::optional<ReadCatalogueResult> ReadCatalogue(const std::string& text, const std::string& subject);

// The order the bar and store use: the bar games (position 1 or more) by position, then the
// store-only games (position 0) as listed; negative positions are left out. `featured` gets
// the new indexes of games with a "Featured" member.
struct Reordered {
    std::vector<RetrievedGameInfo> games;
    int32_t barGames = 0;
    std::optional<std::vector<int32_t>> featured;
};
Reordered Reorder(const std::vector<RetrievedGameInfo>& games);

// The entry of `entries` for `language`: that language's, else the (last) English one, else the
// first; empty when there is none.
std::string LocalisedEntry(const std::vector<std::array<std::string, 2>>& entries, LanguageCode language);

// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name; nullopt when unreadable.
std::optional<Engine::Color> ParseHtmlColor(std::string_view text);

// The display record of one game.
struct CrossPromoGameInfo {
    std::string m_bundle = "MissingGameBundle";
    // Pictures the loader's own handler would keep; with the image cache they stay empty.
    std::vector<std::shared_ptr<Engine::Sprite>> m_iconSprites;
    std::vector<std::string> m_iconSpritesURLs;
    std::shared_ptr<Engine::Sprite> m_featuredSprite;
    std::string m_featuredSpriteURL;
    std::array<std::string, 2> m_links{};
    Engine::Color m_color = Engine::Color::White();
    int32_t m_indexInRetrievedList = 0;
    bool m_hasIcon = true;
    bool m_hasFeatured = false;
    bool m_isFeaturedReady = false;
};
CrossPromoGameInfo GetGameInfo(const RetrievedGameInfo& game, int32_t indexInRetrievedList, const std::string& gameName);

}  // namespace Quillfen::CrossPromo
