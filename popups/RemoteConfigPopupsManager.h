#pragma once
// Popups that appear by themselves at moments of play (app start, end of a game, back to the
// menu, before and after an interstitial) when the player's history meets remotely configured
// conditions. The manager reads the configuration (the remote value "popups", else the built-in
// resource), keeps the session, play-time and games-played counters across runs, raises the
// moments, and shows the popups found at a moment one after another, highest priority first. It
// can hold an interstitial back until the popups of the moment before it have been seen.
//
//   RemoteConfigPopupsManager::Instance->GameFinished(1);               // a round is over
//   RemoteConfigPopupsManager::Instance->BeforeInterstitial([] { ... });  // popups, ad, then this
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"
#include "popups/PopupConditions.h"

namespace Engine {
class Scene;
namespace Json {
class ObjectReader;
}
}  // namespace Engine

namespace Quillfen {

class Popup;
class RemoteConfigPopup;

// What the scene sets on the manager (a settings file may change it: "RemoteConfigPopupsManager").
struct RemoteConfigPopupsSettings {
    std::string remoteKey = "popups";
    // Scene in which a new session is counted; empty: the scene at build index 0.
    std::string appStartTargetScene;
    // Entering it raises back_to_menu, unless coming from one of `ignoredSceneNames`.
    std::string menuSceneName;
    std::vector<std::string> ignoredSceneNames;
    // Show every popup found at a moment one after another; false shows only the first.
    bool enqueuePopups = false;
    // Send "remote_popup_shown" when the queue opens a popup.
    bool _sendEvents = false;
};
void ReadJson(Engine::Json::ObjectReader& r, RemoteConfigPopupsSettings& s);

class RemoteConfigPopupsManager : public Singleton<RemoteConfigPopupsManager> {
public:
    using GameMoment = Quillfen::GameMoment;
    using Conditions = Quillfen::Conditions;
    using PopupConfigData = Quillfen::PopupConfigData;
    using PopupConfigDataContainer = Quillfen::PopupConfigDataContainer;
    using OnGameMomentCallback = std::function<void(GameMoment)>;

    static constexpr const char* PP_sessionCount = "F9u8w09oQntzBITU";
    static constexpr const char* PP_sessionTotalSeconds = "ftqjkn7Q5Xy9W4dy";
    static constexpr const char* PP_gamesPlayedCount = "yJtjCbD7d1VkOyZ9";

    explicit RemoteConfigPopupsManager(RemoteConfigPopupsSettings settings = {});

    const std::string _defaultJsonResourceName_android = "PopUp_Conditions_DEFAULT_android";
    const std::string _defaultJsonResourceName_ios = "PopUp_Conditions_DEFAULT_iOS";
    const std::string _eventName = "remote_popup_shown";
    const std::string _popupIdParamName = "id";
    const std::string _popupMomentParamName = "moment";

    // Raised once, when the configuration has been read (or found unreadable).
    Engine::Event<> OnPopupInfoReady;

    // For game and ad code.
    void GameFinished(int addCount);
    void BackToMenu();
    // Shows the before_ad popups, then the interstitial, then calls `callbackOnClose` (at once
    // when no interstitial would be shown).
    void BeforeInterstitial(std::function<void()> callbackOnClose);
    void SetAutoOpenConditionMetPopups(bool setAuto);
    void ForceOpenPopupWithId(const std::string& popupName);
    bool IsPopupRegistered(const std::string& popupName) const;
    bool IsPopupInJson(const std::string& popupName) const;

    const std::string& defaultJsonResource() const { return _defaultJsonResourceName_android; }
    bool isPopUpInfoReady() const { return _isPopUpInfoReady; }
    const std::optional<PopupConfigDataContainer>& popupConditionsContainer() const { return _popupConditionsContainer; }
    const RemoteConfigPopupsSettings& settings() const { return _settings; }
    int sessionCount() const { return _sessionCount; }
    double sessionTotalSeconds() const;
    float sessionTotalMinutes() const { return static_cast<float>(sessionTotalSeconds() / 60.0); }
    int gamesPlayedCount() const { return _gamesPlayedCount; }

    // For RemoteConfigPopup and its derived classes.
    // Registers the popup; its entry's conditions, or nothing for a duplicate id or an id the
    // configuration lacks.
    std::optional<std::vector<Conditions>> ValidatePopup(RemoteConfigPopup& popup);
    bool IsAdded(const RemoteConfigPopup& popup) const;
    void Remove(const RemoteConfigPopup& popup);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    friend class RemoteConfigPopup;
    struct Registration {
        std::string id;
        Engine::Ref<RemoteConfigPopup> popup;
    };
    struct MomentHandler {
        uint64_t id;
        OnGameMomentCallback handler;
    };
    struct Waiting {
        Engine::Ref<RemoteConfigPopup> popup;
        GameMoment moment;
    };

    uint64_t SubscribeToGameMoment(GameMoment moment, OnGameMomentCallback handler);
    void UnsubscribeToGameMoment(GameMoment moment, uint64_t subscription);
    bool CheckConditions(const Conditions& conditions) const;
    void AddToConditionMetSet(RemoteConfigPopup& popup);

    // Reading the configuration and starting up.
    void ReadConfiguration();
    std::optional<PopupConfigDataContainer> ReadBuiltIn();
    void Initialize();
    void CountSession();
    void OnSceneChanged(const std::string& prev, Engine::Scene& current);
    Engine::Sequence AfterSceneStarted(std::string prev, std::string current);
    Engine::Sequence CountSessionOnceStarted();

    // Moments and the queue.
    void InvokeGameMoment(GameMoment moment);
    void MoveFoundPopupsToQueue();
    void AdvanceQueue();
    void ReleaseQueuePopup();
    void RaisePopupQueueEnded();

    // The interstitial held back.
    void InterstitialStep();
    void AfterHeldInterstitial();
    Engine::Sequence WatchHeldInterstitial();

    // Counters.
    void Save();

    RemoteConfigPopupsSettings _settings;
    std::optional<PopupConfigDataContainer> _popupConditionsContainer;
    bool _isPopUpInfoReady = false;
    std::vector<Registration> popupDic;  // by id, in registration order
    std::array<std::vector<MomentHandler>, GAME_MOMENT_COUNT> OnMoment;
    uint64_t _lastMomentSubscription = 0;
    std::vector<std::function<void()>> interstitialClosedCallback;
    bool _showInterstitialOnClose = false;
    std::vector<std::function<void()>> popupQueueEnded;
    bool _autoOpenConditionMetPopups = true;
    std::vector<Engine::Ref<RemoteConfigPopup>> popupsConditionMet;  // highest priority first
    std::vector<Waiting> popupsReadyToShow;                          // with the moment each was found at
    Engine::Ref<RemoteConfigPopup> _currentOpenPopup;
    Engine::Ref<Popup> _queuePopup;  // the popup whose close advances the queue
    Engine::SubscriptionId _queueCloseSubscription = 0;
    GameMoment _lastMoment = GameMoment::none;

    int _sessionCount = 0;
    bool _hasAddSessionCount = false;
    double _sessionTotalTime = 0;      // seconds of focused play before the current stretch
    double _sessionLastStartTime = 0;  // on the engine's real-time clock, never the wall clock
    bool _focused = true;
    int _gamesPlayedCount = 0;

    Engine::SubscriptionId _firebasePassSubscription = 0;
    Engine::SubscriptionId _interstitialClosedSubscription = 0;
    Engine::SubscriptionId _sceneChangedSubscription = 0;
    Engine::SubscriptionId _heldInterstitialSubscription = 0;
    bool _initialized = false;
};

}  // namespace Quillfen
