// The remote popups manager: its configuration, the registration of popups, the session and
// play-time counters, and the moments raised by scene changes.
#include "popups/RemoteConfigPopupsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ads/AdsManager.h"
#include "analytics/FirebaseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/json/JsonReader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "popups/RemoteConfigPopup.h"

using namespace Engine;

namespace Quillfen {

namespace {
// Play time is measured on the engine's real-time clock: a change of the device's date and time
// (by hand, or daylight saving) cannot move it.
double Now() { return Time::unscaledTimeAsDouble(); }

// Gives an empty name when no scene is active, so callers can compare names without a null check.
std::string ActiveSceneName() {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}
}  // namespace

void ReadJson(Json::ObjectReader& r, RemoteConfigPopupsSettings& s) {
    r.Field("remoteKey", s.remoteKey);
    r.Field("appStartTargetScene", s.appStartTargetScene);
    r.Field("menuSceneName", s.menuSceneName);
    r.Field("ignoredSceneNames", s.ignoredSceneNames);
    r.Field("enqueuePopups", s.enqueuePopups);
    r.Field("_sendEvents", s._sendEvents);
    r.WarnUnknownMembers();
}

RemoteConfigPopupsManager::RemoteConfigPopupsManager(RemoteConfigPopupsSettings settings) : _settings(std::move(settings)) {}

// ---- creation and the configuration ----

void RemoteConfigPopupsManager::Awake() {
    Singleton::Awake();
    _gamesPlayedCount = PlayerPrefs::GetInt(PP_gamesPlayedCount);
    _sessionCount = PlayerPrefs::GetInt(PP_sessionCount);
    const float seconds = PlayerPrefs::GetFloat(PP_sessionTotalSeconds);
    // A NaN kept here would survive every later addition to the total, and a NaN compares false
    // with any minimum, so it could never count as too short a time.
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("[RemoteConfigPopupsManager] the stored play time " + std::to_string(seconds) + " is not a time; counting from 0");
        _sessionTotalTime = 0;
    } else {
        _sessionTotalTime = seconds;
    }
    // The stretch now being timed starts here; the total loaded above holds only finished
    // stretches.
    _sessionLastStartTime = Now();
    _focused = true;
    // Filled in before Initialize compares it with the active scene; without a setting, the scene
    // with build index 0 counts as the start scene.
    if (_settings.appStartTargetScene.empty()) _settings.appStartTargetScene = SceneManager::NameOfBuildIndex(0);
}

void RemoteConfigPopupsManager::Start() {
    auto* firebase = FirebaseManager::Instance.Get();
    // With no FirebaseManager there is nothing to wait for: the remote text stays empty and the
    // built-in document is used.
    if (!firebase || firebase->IsInitialized()) {
        ReadConfiguration();
        return;
    }
    _firebasePassSubscription = firebase->OnInitializationPass.Subscribe(*this, [this] { ReadConfiguration(); });
}

void RemoteConfigPopupsManager::ReadConfiguration() {
    // The configuration is read once. Popups copy their conditions when they register, so a second
    // reading would leave them with the old ones.
    if (_isPopUpInfoReady) return;
    std::string text;
    if (auto* firebase = FirebaseManager::Instance.Get()) text = firebase->GetValue(_settings.remoteKey);
    std::optional<PopupConfigDataContainer> read;
    if (!text.empty()) {
        read = ReadPopupConfig(text, "[RemoteConfigPopUpsManager] remote value '" + _settings.remoteKey + "'");
        if (!read) Log::Error("[RemoteConfigPopUpsManager] ERROR: JSON can't be read.");
    }
    // An unreadable remote document falls back to the built-in one too, so that a broken upload
    // does not switch every popup off.
    if (!read) {
        Log::Info("[RemoteConfigPopUpsManager] " + _settings.remoteKey + " couldn't be loaded. Loading DEFAULT json.");
        read = ReadBuiltIn();
    }
    // This is still empty when the built-in document fails too. The manager becomes ready all the
    // same, so popups register but receive no conditions.
    _popupConditionsContainer = std::move(read);
    _isPopUpInfoReady = true;
    // The container and the flag must be set first: the handlers register their popups at once and
    // look them up in the container. Popups that start later see the flag and register directly,
    // so the event can be cleared after this one call.
    OnPopupInfoReady.Invoke();
    OnPopupInfoReady.Clear();
    // Comes after the handlers, so the popups that were waiting are subscribed to their moments
    // before the session is counted.
    Initialize();
}

std::optional<RemoteConfigPopupsManager::PopupConfigDataContainer> RemoteConfigPopupsManager::ReadBuiltIn() {
    // Only the iPhone player has its own document; every other platform reads the Android one.
    const std::string& name = Application::platform() == RuntimePlatform::IPhonePlayer ? _defaultJsonResourceName_ios : _defaultJsonResourceName_android;
    std::optional<std::string> text = Resources::LoadText(name);
    if (!text) {
        Log::Error("[RemoteConfigPopUpsManager] ERROR: " + name + " not found.");
        return std::nullopt;
    }
    std::optional<PopupConfigDataContainer> read = ReadPopupConfig(*text, "[RemoteConfigPopUpsManager] resource '" + name + "'");
    if (!read) Log::Error("[RemoteConfigPopUpsManager] ERROR: JSON can't be read.");
    return read;
}

bool RemoteConfigPopupsManager::IsPopupInJson(const std::string& popupName) const {
    // Before the configuration is read the answer is false for every name, so false alone does not
    // prove that an entry is missing.
    if (!_popupConditionsContainer) return false;
    const auto& popups = _popupConditionsContainer->popups;
    return std::any_of(popups.begin(), popups.end(), [&](const PopupConfigData& p) { return p.name == popupName; });
}

// ---- registration ----

std::optional<std::vector<RemoteConfigPopupsManager::Conditions>> RemoteConfigPopupsManager::ValidatePopup(RemoteConfigPopup& popup) {
    const std::string& id = popup.popupName();
    // The first popup to register a name keeps it. A second one is not added and gets no
    // conditions.
    if (IsPopupRegistered(id)) {
        Log::Info("[RemoteConfigPopUpsManager] Trying to add duplicate popups. Name: " + id);
        return std::nullopt;
    }
    // Added before the lookup, so a popup without an entry is registered as well, only without
    // conditions.
    popupDic.push_back({id, Ref<RemoteConfigPopup>(&popup)});
    if (_popupConditionsContainer)
        for (const PopupConfigData& entry : _popupConditionsContainer->popups)
            if (entry.name == id) return entry.anyConditions;
    Log::Info("[RemoteConfigPopUpsManager] PopUp with name " + id + " not found in JSON");
    return std::nullopt;
}

bool RemoteConfigPopupsManager::IsPopupRegistered(const std::string& popupName) const {
    return std::any_of(popupDic.begin(), popupDic.end(), [&](const Registration& r) { return r.id == popupName; });
}

bool RemoteConfigPopupsManager::IsAdded(const RemoteConfigPopup& popup) const {
    // Compares the object as well as the name, so a refused duplicate gets false although its name
    // is listed.
    return std::any_of(popupDic.begin(), popupDic.end(), [&](const Registration& r) { return r.id == popup.popupName() && r.popup.Get() == &popup; });
}

void RemoteConfigPopupsManager::Remove(const RemoteConfigPopup& popup) {
    // Goes by name alone, so a caller has to ask IsAdded first, as Withdraw does.
    std::erase_if(popupDic, [&](const Registration& r) { return r.id == popup.popupName(); });
}

uint64_t RemoteConfigPopupsManager::SubscribeToGameMoment(GameMoment moment, OnGameMomentCallback handler) {
    const int m = static_cast<int>(moment);
    // The 0 returned for a moment out of range is the value RemoteConfigPopup takes as not
    // subscribed.
    if (m < 0 || m >= GAME_MOMENT_COUNT) return 0;
    // One counter serves all moments, so two moments do not hand out the same id.
    OnMoment[static_cast<size_t>(m)].push_back({++_lastMomentSubscription, std::move(handler)});
    return _lastMomentSubscription;
}

void RemoteConfigPopupsManager::UnsubscribeToGameMoment(GameMoment moment, uint64_t subscription) {
    const int m = static_cast<int>(moment);
    if (m < 0 || m >= GAME_MOMENT_COUNT) return;
    // An id that is not in this moment's list removes nothing, so the moment passed must be the
    // one subscribed to.
    std::erase_if(OnMoment[static_cast<size_t>(m)], [&](const MomentHandler& h) { return h.id == subscription; });
}

// ---- start-up, sessions and scene changes ----

void RemoteConfigPopupsManager::Initialize() {
    // A second run would subscribe to the ad and scene events again and raise their moments twice.
    if (_initialized) return;
    _initialized = true;
    Log::Info("[RemoteConfigPopupsManager.Initialize]");
    // The session counts once the start scene is reached: here if it is already active, otherwise
    // through the scene subscription below.
    if (ActiveSceneName() == _settings.appStartTargetScene) StartSequence(CountSessionOnceStarted());
    if (auto* ads = AdsManager::Instance.Get())
        _interstitialClosedSubscription = ads->OnInterstitialClosed.Subscribe(*this, [this] { InvokeGameMoment(GameMoment::after_ad); });
    _sceneChangedSubscription = SceneManager::activeSceneChanged().Subscribe(*this, [this](const std::string& prev, Scene& current) { OnSceneChanged(prev, current); });
}

// The popups of a scene register when they start; a moment raised before that would miss them.
Sequence RemoteConfigPopupsManager::CountSessionOnceStarted() {
    co_await NextFrame{};
    // The flag is tested after the wait, because a scene change may have counted the session in
    // the meantime.
    if (!_hasAddSessionCount) CountSession();
}

void RemoteConfigPopupsManager::CountSession() {
    // Counts on from the stored value: 4 in the preferences becomes 5. The number goes up before
    // start_app is raised, so its handlers check the conditions against the new session; Save
    // writes it back later.
    _sessionCount = PlayerPrefs::GetInt(PP_sessionCount) + 1;
    InvokeGameMoment(GameMoment::start_app);
    _hasAddSessionCount = true;
}

void RemoteConfigPopupsManager::OnSceneChanged(const std::string& prev, Scene& current) {
    Log::Info("[RemoteConfigPopupsManager.OnSceneChanged] prev = " + prev + "; current = " + current.name());
    StartSequence(AfterSceneStarted(prev, current.name()));
}

// Takes both names by value, because the wait outlasts the event that supplied them and the scene
// may be gone by then.
Sequence RemoteConfigPopupsManager::AfterSceneStarted(std::string prev, std::string current) {
    co_await NextFrame{};
    if (!_hasAddSessionCount && current == _settings.appStartTargetScene) {
        CountSession();
        // The scene change that counts the session raises start_app only, even when the start
        // scene is also the menu.
        co_return;
    }
    const auto& ignored = _settings.ignoredSceneNames;
    // Tests the scene being left, not the one entered: reaching the menu from an ignored scene
    // raises nothing.
    if (std::find(ignored.begin(), ignored.end(), prev) != ignored.end()) co_return;
    if (current == _settings.menuSceneName) InvokeGameMoment(GameMoment::back_to_menu);
}

void RemoteConfigPopupsManager::GameFinished(int addCount) {
    // A negative count adds no games, but game_finish is still raised.
    if (addCount < 0) {
        Log::Warning("[RemoteConfigPopupsManager.GameFinished] a count of " + std::to_string(addCount) + " games; none added");
        addCount = 0;
    }
    // Compares with the room left instead of adding first, since signed overflow is undefined.
    // With 2147483640 games counted there is room for 7, so adding 10 stops at 2147483647.
    _gamesPlayedCount = addCount > INT32_MAX - _gamesPlayedCount ? INT32_MAX : _gamesPlayedCount + addCount;
    InvokeGameMoment(GameMoment::game_finish);
}

void RemoteConfigPopupsManager::BackToMenu() { InvokeGameMoment(GameMoment::back_to_menu); }

// ---- counters ----

bool RemoteConfigPopupsManager::CheckConditions(const Conditions& c) const {
    // A negative `at` switches the test off. With at = 3 and step = 2 the counts 3, 5 and 7 pass
    // and 4 fails; with step = 0 only 3 passes.
    auto countHolds = [](int count, int at, int step) {
        if (at < 0) return true;
        if (count < at) return false;
        return step >= 1 ? (count - at) % step == 0 : count == at;
    };
    if (!countHolds(_sessionCount, c.session_count, c.session_step)) return false;
    // Play time is a minimum, not a step: once reached, it stays met. A negative value switches
    // this test off.
    if (c.time_minutes >= 0 && sessionTotalMinutes() < static_cast<float>(c.time_minutes)) return false;
    return countHolds(_gamesPlayedCount, c.games_played, c.games_step);
}

// Adds the running stretch to the finished ones: 100 seconds stored and 20 since focus came back
// give 120. Without focus the last stretch is already in the total, so nothing is added.
double RemoteConfigPopupsManager::sessionTotalSeconds() const { return _sessionTotalTime + (_focused ? Now() - _sessionLastStartTime : 0.0); }

void RemoteConfigPopupsManager::OnApplicationFocus(bool focused) {
    if (focused) {
        // A second "focus gained" does not restart the stretch already counting.
        if (!_focused) _sessionLastStartTime = Now();
        _focused = true;
        return;
    }
    // A repeated loss of focus ends here; otherwise the same stretch would be added again, along
    // with the time spent away.
    if (!_focused) return;
    _sessionTotalTime += Now() - _sessionLastStartTime;
    _focused = false;
    // A phone can end an app in the background without a quit call, so the counters are saved each
    // time focus is lost.
    Save();
}

void RemoteConfigPopupsManager::OnApplicationQuit() {
    if (_focused) {
        _sessionTotalTime += Now() - _sessionLastStartTime;
        // Starts a new stretch, because the app still counts as focused and the time just added
        // would otherwise be counted twice.
        _sessionLastStartTime = Now();
    }
    Save();
}

void RemoteConfigPopupsManager::Save() {
    // Only the stored copy is narrowed to float; the running total stays a double, so short
    // stretches are not rounded away during a run.
    PlayerPrefs::SetFloat(PP_sessionTotalSeconds, static_cast<float>(_sessionTotalTime));
    PlayerPrefs::SetInt(PP_sessionCount, _sessionCount);
    PlayerPrefs::SetInt(PP_gamesPlayedCount, _gamesPlayedCount);
    PlayerPrefs::Save();
}

void RemoteConfigPopupsManager::OnDisable() {
    if (auto* firebase = FirebaseManager::Instance.Get()) firebase->OnInitializationPass.Unsubscribe(_firebasePassSubscription);
    // Cleared so that a second disable does not unsubscribe with an old id.
    _firebasePassSubscription = 0;
}

void RemoteConfigPopupsManager::OnDestroy() {
    if (auto* ads = AdsManager::Instance.Get()) {
        ads->OnInterstitialClosed.Unsubscribe(_interstitialClosedSubscription);
        ads->OnInterstitialClosed.Unsubscribe(_heldInterstitialSubscription);
    }
    // The scene event belongs to the SceneManager and not to this object, so the subscription is
    // ended explicitly here.
    SceneManager::activeSceneChanged().Unsubscribe(_sceneChangedSubscription);
    ReleaseQueuePopup();
}

}  // namespace Quillfen
