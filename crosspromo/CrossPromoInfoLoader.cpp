/*
 * Fetches the catalogue of promoted games, turns it into display records and carries the visitor's
 * choice to the store screen. Awake picks the language and starts GetDataAsync, which obtains the
 * text from Firebase or a packaged file and passes it to ParseCatalogue. That fills the lists,
 * sets the ready flag and raises OnRawDataRetrieved, so a listener should check IsRawDataRetrieved
 * first and subscribe only if it is false. Game indexes count positions in the reordered list
 * throughout. GoToStoreScene records how the store was entered before loading its scene, because
 * the store reads that from this surviving object.
 */
#include "crosspromo/CrossPromoInfoLoader.h"

#include "analytics/FirebaseManager.h"
#include "crosspromo/Templates.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"

using namespace Engine;

namespace Quillfen::CrossPromo {

namespace {
constexpr const char* LOG = "[QFN - CrossPromo]";
}

void ReadJson(Json::ObjectReader& r, CrossPromoInfoLoaderSettings& s) {
    r.Enum("DATA_SOURCE_IN_EDITOR", s.DATA_SOURCE_IN_EDITOR,
           {{"REMOTE_CONFIG", Utilities::DataSource::REMOTE_CONFIG}, {"FILE", Utilities::DataSource::FILE}});
    // The locals start from the current settings, so a value that is out of range leaves the old
    // one in place: an interval of 61 is warned about and 0.5 stays.
    float interval = s.WAIT_SECONDS_INTERVAL, wait = s.MAX_WAIT_SECONDS;
    if (r.Field("WAIT_SECONDS_INTERVAL", interval)) {
        // Zero is refused for the interval, while the maximum wait below accepts it.
        if (interval > 0 && interval <= 60)
            s.WAIT_SECONDS_INTERVAL = interval;
        else
            r.Warn("WAIT_SECONDS_INTERVAL", "is not between 0 and 60 seconds");
    }
    if (r.Field("MAX_WAIT_SECONDS", wait)) {
        if (wait >= 0 && wait <= 600)
            s.MAX_WAIT_SECONDS = wait;
        else
            r.Warn("MAX_WAIT_SECONDS", "is not between 0 and 600 seconds");
    }
    r.WarnUnknownMembers();
}

// The events are function statics, created on first use and independent of any loader object, so a
// listener can subscribe before a loader exists.
Event<>& CrossPromoInfoLoader::OnRawDataRetrieved() {
    static Event<> e;
    return e;
}
Event<>& CrossPromoInfoLoader::OnAllItemsRetrieved() {
    static Event<> e;
    return e;
}
Event<int32_t>& CrossPromoInfoLoader::OnNewItemReady() {
    static Event<int32_t> e;
    return e;
}
Event<>& CrossPromoInfoLoader::OnLanguageChanged() {
    static Event<> e;
    return e;
}

void CrossPromoInfoLoader::Awake() {
    if (Instance && Instance.Get() != this) {
        // One loader per run: this copy leaves without starting anything.
        gameObject().SetActive(false);
        Destroy(gameObject());
        return;
    }
    Singleton::Awake();
    DontDestroyOnLoad(gameObject());
    // Taken before the store can ask for portrait; GoToStoreScene tests it and the store's back
    // button restores it.
    m_baseOrientation = Screen::orientation();
    SetLanguage(Utilities::GetSystemLanguage());
    StartSequence(GetDataAsync(_settings.DATA_SOURCE_IN_EDITOR,
                               _settings.DATA_SOURCE_IN_EDITOR == Utilities::DataSource::FILE ? Utilities::_localJsonName : Utilities::_RemoteConfigJson));
}

// The name is taken by value because the sequence outlives the call that started it; a reference
// could dangle after the wait.
Sequence CrossPromoInfoLoader::GetDataAsync(Utilities::DataSource source, std::string param) {
    std::string text;
    if (source == Utilities::DataSource::REMOTE_CONFIG) {
        // The manager is looked up again after the wait rather than kept across it. With no
        // manager at all the text stays empty and still goes to ParseCatalogue.
        if (auto* firebase = FirebaseManager::Instance.Get())
            co_await firebase->WaitToInitializeOrTimeOut(Time::realtimeSinceStartup(), _settings.MAX_WAIT_SECONDS, _settings.WAIT_SECONDS_INTERVAL);
        // Passed or not, the value is read: whatever the service holds (its default at worst).
        if (auto* firebase = FirebaseManager::Instance.Get()) text = firebase->GetValue(param);
    } else {
        text = Resources::LoadText(std::string(Utilities::RESOURCE_FOLDER) + "/" + param).value_or("");
    }
    ParseCatalogue(text);
}

// Only a successful read sets the flag. A failed one changes no list and raises no event, so a
// later call may try again; after a success further texts are ignored.
bool CrossPromoInfoLoader::ParseCatalogue(const std::string& text) {
    if (m_isRawDataRetrieved) return true;  // read once per run
    auto read = ReadCatalogue(text, std::string(LOG) + " remote value '" + Utilities::_RemoteConfigJson + "'");
    if (!read) {
        Log::Warning(std::string(LOG) + " Retrieved Info is NULL");
        return false;
    }
    m_totalGamesAmount = read->totalGames;
    // Reordering comes before the move of read->info, which would take the list away. The
    // reordered games then replace the list that was moved in.
    Reordered order = Reorder(read->info.GameInfoList);
    m_barGamesAmount = order.barGames;
    m_featuredGamesIndexes = std::move(order.featured);
    m_retrievedCrossPromoInfo = std::move(read->info);
    m_retrievedCrossPromoInfo.GameInfoList = std::move(order.games);
    m_gameInfoList.clear();
    const auto& games = m_retrievedCrossPromoInfo.GameInfoList;
    // One record per game in the same order, so GameInfo(i) and RetrievedGame(i) describe the same
    // game.
    for (size_t i = 0; i < games.size(); ++i)
        m_gameInfoList.push_back(GetGameInfo(games[i], static_cast<int32_t>(i), m_retrievedCrossPromoInfo.GameName));
    // Set before the event is raised, because listeners such as the store's BuildGrid test this
    // flag.
    m_isRawDataRetrieved = true;
    Log::Info(std::string(LOG) + " catalogue ready: " + std::to_string(m_gameInfoList.size()) + " games, " + std::to_string(m_barGamesAmount) +
              " in the bar");
    OnRawDataRetrieved().Invoke();
    return true;
}

// Any index outside 0 to GameCount() - 1 gives null, including the -1 that stands for no chosen
// game. The pointer leads into the loader's own vector, so it must not be kept past a refill of
// that list.
CrossPromoGameInfo* CrossPromoInfoLoader::GameInfo(int32_t index) {
    if (index < 0 || index >= GameCount()) return nullptr;
    return &m_gameInfoList[static_cast<size_t>(index)];
}

const RetrievedGameInfo* CrossPromoInfoLoader::RetrievedGame(int32_t index) const {
    const auto& games = m_retrievedCrossPromoInfo.GameInfoList;
    if (index < 0 || static_cast<size_t>(index) >= games.size()) return nullptr;
    return &games[static_cast<size_t>(index)];
}

// The flag goes up before the event so that listeners already see it. Featured picture addresses
// stored in the records are not touched here; the store looks them up again when it finds the flag
// set, then clears it.
void CrossPromoInfoLoader::SetLanguage(LanguageCode languageCode) {
    m_language = languageCode;
    m_languageJustChanged = true;
    OnLanguageChanged().Invoke();
}

void CrossPromoInfoLoader::SetLanguage(std::string_view languageCodeString) { SetLanguage(Utilities::GetLanguageCodeFromString(languageCodeString)); }

std::string CrossPromoInfoLoader::GetGameName(int32_t gameIndex, LanguageCode systemLanguage) const {
    const RetrievedGameInfo* g = RetrievedGame(gameIndex);
    return g ? LocalisedEntry(g->Titles, systemLanguage) : std::string();
}

// Empty both for an unknown index and for a game without a featured entry.
std::string CrossPromoInfoLoader::GetFeaturedURL(int32_t gameIndex, LanguageCode systemLanguage) const {
    const RetrievedGameInfo* g = RetrievedGame(gameIndex);
    return g && g->Featured ? LocalisedEntry(*g->Featured, systemLanguage) : std::string();
}

std::string CrossPromoInfoLoader::GetStoreURL() const {
    const std::string& url = m_retrievedCrossPromoInfo.Android_StoreURL;
    if (Utilities::IsOpenableURL(url)) return url;
    // A missing link falls back silently; only a link that is present but unusable is logged.
    if (!url.empty()) Log::Warning(std::string(LOG) + " Android_StoreURL is not a web or store link; the maker's page is used");
    return Utilities::GetStoreURL(Utilities::QuillfenAccounts::BRISORA);
}

// A given bar game marks the visit as BannerGame, and no value marks it as StoreButton. A
// featuredIndex of -1 leaves the choice to the store, which takes the first featured game.
void CrossPromoInfoLoader::GoToStoreScene(int32_t featuredIndex, std::optional<std::string> clickedBannerGame) {
    if (m_baseOrientation == ScreenOrientation::LandscapeLeft || m_baseOrientation == ScreenOrientation::LandscapeRight) {
        m_orientationChanged = true;
        Screen::RequestOrientation(ScreenOrientation::Portrait);
    }
    m_storeThrough = clickedBannerGame ? Utilities::StoreThrough::BannerGame : Utilities::StoreThrough::StoreButton;
    m_clickedBannerGame = std::move(clickedBannerGame);
    m_featuredIndex = featuredIndex;
    // The store's home button returns here, however the store was entered.
    if (Scene* active = SceneManager::GetActiveScene(); active && active->name() != Utilities::_DefaultCrossPromoStoreSceneName) {
        // Skipped when the store itself is active, as its home button would otherwise lead back to
        // the store.
        PlayerPrefs::SetString(Utilities::_PP_backSceneKey, active->name());
        PlayerPrefs::Save();
    }
    SceneManager::LoadScene(Utilities::_DefaultCrossPromoStoreSceneName);
}

void CrossPromoInfoLoader::RequestItems(int32_t amount) {
    if (ASSET_HANDLER == Utilities::AssetDownloadHandler::DownloadCache) return;
    Log::Warning(std::string(LOG) + " RequestItems(" + std::to_string(amount) + "): pictures come through the image cache");
}

void EnsureInfoLoader() {
    if (CrossPromoInfoLoader::Instance) return;
    Instantiate(InfoLoaderTemplate());
}

}  // namespace Quillfen::CrossPromo
