#pragma once
// The catalogue of the maker's other games, read once per run from the remote value
// "CrossPromoOffer" after Firebase passes (or 10 s at most): games reordered for the bar,
// featured games noted, one display record per game with its two tracking links. It also holds
// what the bar hands to the store screen: the tapped game, how the store was entered, and the
// screen orientation to restore. One per run, kept across scenes; a second one removes itself.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/CatalogueRecords.h"
#include "crosspromo/Utilities.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/device/Screen.h"

namespace Quillfen::CrossPromo {

// Build settings of the loader (the "CrossPromoInfoLoader" section of a settings file).
struct CrossPromoInfoLoaderSettings {
    // Where the catalogue comes from: the remote value, or the packaged default catalogue.
    Utilities::DataSource DATA_SOURCE_IN_EDITOR = Utilities::DataSource::REMOTE_CONFIG;
    float WAIT_SECONDS_INTERVAL = 0.5f;
    float MAX_WAIT_SECONDS = 10.f;
};
void ReadJson(Engine::Json::ObjectReader& r, CrossPromoInfoLoaderSettings& s);

class CrossPromoInfoLoader : public Singleton<CrossPromoInfoLoader> {
public:
    using RetrievedCrossPromoInfo = CrossPromo::RetrievedCrossPromoInfo;
    using RetrievedGameInfo = CrossPromo::RetrievedGameInfo;

    explicit CrossPromoInfoLoader(CrossPromoInfoLoaderSettings settings = {}) : _settings(settings) {}

    static inline Utilities::AssetDownloadHandler ASSET_HANDLER = Utilities::AssetDownloadHandler::DownloadCache;
    static Engine::Event<>& OnRawDataRetrieved();
    static Engine::Event<>& OnAllItemsRetrieved();
    static Engine::Event<int32_t>& OnNewItemReady();
    static Engine::Event<>& OnLanguageChanged();

    const RetrievedCrossPromoInfo& RetrievedInfo() const { return m_retrievedCrossPromoInfo; }
    bool IsRawDataRetrieved() const { return m_isRawDataRetrieved; }
    int32_t TotalGamesAmount() const { return m_totalGamesAmount; }
    int32_t BarGamesAmount() const { return m_barGamesAmount; }
    Utilities::StoreThrough StoreThrough() const { return m_storeThrough; }
    const std::optional<std::string>& ClickedBannerGame() const { return m_clickedBannerGame; }
    const std::optional<std::vector<int32_t>>& FeaturedGamesIndexes() const { return m_featuredGamesIndexes; }
    LanguageCode Language() const { return m_language; }
    Engine::ScreenOrientation BaseOrientation() const { return m_baseOrientation; }
    bool OrientationChanged() const { return m_orientationChanged; }
    int32_t FeaturedIndex() const { return m_featuredIndex; }
    void SetFeaturedIndex(int32_t index) { m_featuredIndex = index; }
    bool LanguageJustChanged() const { return m_languageJustChanged; }
    void ClearLanguageJustChanged() { m_languageJustChanged = false; }

    // The display records, in the reordered list's order; null past the end.
    int32_t GameCount() const { return static_cast<int32_t>(m_gameInfoList.size()); }
    CrossPromoGameInfo* GameInfo(int32_t index);
    const RetrievedGameInfo* RetrievedGame(int32_t index) const;

    void SetLanguage(LanguageCode languageCode);
    void SetLanguage(std::string_view languageCodeString);
    std::string GetGameName(int32_t gameIndex, LanguageCode systemLanguage) const;
    std::string GetFeaturedURL(int32_t gameIndex, LanguageCode systemLanguage) const;
    // The catalogue's developer page when it is a web or store link, else the maker's main one.
    std::string GetStoreURL() const;
    // Opens the store screen; a bar game given makes it the featured one.
    void GoToStoreScene(int32_t featuredIndex, std::optional<std::string> clickedBannerGame);
    // Only the loader's own picture handler asks for items; the image cache needs nothing.
    void RequestItems(int32_t amount);

    // Parses a catalogue text (the remote value or the packaged file); true once it is ready.
    bool ParseCatalogue(const std::string& text);

    void Awake() override;

private:
    Engine::Sequence GetDataAsync(Utilities::DataSource source, std::string param);

    CrossPromoInfoLoaderSettings _settings;
    RetrievedCrossPromoInfo m_retrievedCrossPromoInfo;
    std::vector<CrossPromoGameInfo> m_gameInfoList;
    bool m_isRawDataRetrieved = false;
    int32_t m_totalGamesAmount = 0;
    int32_t m_barGamesAmount = 0;
    Utilities::StoreThrough m_storeThrough = Utilities::StoreThrough::StoreButton;
    std::optional<std::string> m_clickedBannerGame;
    int32_t m_featuredIndex = -1;
    std::optional<std::vector<int32_t>> m_featuredGamesIndexes;
    LanguageCode m_language = LanguageCode::EN;
    bool m_languageJustChanged = false;
    Engine::ScreenOrientation m_baseOrientation = Engine::ScreenOrientation::Portrait;
    bool m_orientationChanged = false;
};

// The loader, created from its template "QFN_CrossPromoInfoLoader" when none lives yet (the
// caller waits for the end of the frame before using it).
void EnsureInfoLoader();

}  // namespace Quillfen::CrossPromo
