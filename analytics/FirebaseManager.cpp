/*
 * Starts the Firebase services in a chain of asynchronous steps. The dependency check comes first;
 * its completion sends the held-back events and, if the services are available, sets consents and
 * starts messaging and remote configuration. Only a successful configuration fetch passes the
 * initialisation, and a failed one may schedule another try. Events logged meanwhile go to
 * eventList or straight to analytics, depending on _checkingDependencies.
 */
#include "analytics/FirebaseManager.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/firebase/RemoteConfig.h"

namespace Quillfen {

namespace Analytics = Engine::Firebase::Analytics;
using Engine::Firebase::DependencyStatus;
using Engine::Firebase::LastFetchStatus;
using Engine::Firebase::RemoteConfig;

namespace {
// A failed fetch is tried again after this long at the least: the service throttles clients
// that ask without a pause, and an offline device would otherwise spin.
constexpr float MIN_FETCH_RETRY_SECONDS = 1.f;
}  // namespace

void FirebaseManager::Initialize() { InitFirebaseSDK(); }

void FirebaseManager::InitFirebaseSDK() {
    // The flag already starts as true, so events logged before Initialize are queued as well.
    _checkingDependencies = true;
    // The completion can arrive after this object is gone, so the callback holds a Ref and tests
    // it instead of using a bare `this`.
    Engine::Ref<FirebaseManager> self(this);
    Engine::Firebase::App::CheckAndFixDependenciesAsync().OnCompletion([self](const auto& future) {
        if (self) self->OnDependencyCheckCompleted(*future.result());
    });
}

void FirebaseManager::OnDependencyCheckCompleted(DependencyStatus status) {
    // Cleared whatever the outcome, so after a failed check new events also go directly to
    // analytics instead of piling up in the queue.
    _checkingDependencies = false;
    SendEventsNotSentDuringDependencyChecking();
    if (status == DependencyStatus::Available) {
        app = Engine::Firebase::App::DefaultInstance();
        SetConsents();
        InitMessaging();
        InitRemoteConfig();
    } else {
        Engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + Engine::Firebase::ToString(status));
        InitializationFail();
    }
}

void FirebaseManager::SendEventsNotSentDuringDependencyChecking() {
    // The queue is emptied into a local list before sending, so no event is sent twice and the
    // loop does not depend on the member.
    auto events = std::move(eventList);
    eventList.clear();
    for (const auto& e : events) {
        // An event logged with an empty parameter list still takes this branch; only one logged
        // without a list takes the other.
        if (e.parameters) Analytics::LogEvent(e.eventName, *e.parameters);
        else Analytics::LogEvent(e.eventName);
    }
}

void FirebaseManager::SetConsents() {
    using Analytics::ConsentStatus;
    using Analytics::ConsentType;
    for (ConsentType type : {ConsentType::AnalyticsStorage, ConsentType::AdStorage, ConsentType::AdUserData, ConsentType::AdPersonalization})
        Analytics::SetConsent({{type, ConsentStatus::Granted}});
}

// A retry re-enters here, so the dependency check, consents and messaging are not repeated.
void FirebaseManager::InitRemoteConfig() {
    Engine::Ref<FirebaseManager> self(this);
    RemoteConfig::GetInstance()->FetchAndActivate().OnCompletion([self](const auto&) {
        if (self) self->OnRemoteConfigCompleted();
    });
}

void FirebaseManager::OnRemoteConfigCompleted() {
    const auto& info = RemoteConfig::GetInstance()->GetInfo();
    // The outcome is read from the service's fetch info, as the completion callback ignores its
    // own argument.
    if (info.last_fetch_status == LastFetchStatus::Success) {
        InitializationPass();
        return;
    }
    std::string text = std::string("RemoteConfig status: ") + Engine::Firebase::ToString(info.last_fetch_status);
    if (info.last_fetch_status == LastFetchStatus::Failure)
        text += std::string("\nFailure Reason:") + Engine::Firebase::ToString(info.last_fetch_failure_reason);
    Engine::Log::Error(text);
    // The configured delay counts only above the minimum: 0.2 seconds becomes 1, while 5 stays 5.
    if (retryInitializationOnFail())
        Invoke("InitRemoteConfig", std::max(MIN_FETCH_RETRY_SECONDS, initializationRetryDelay()), [this] { InitRemoteConfig(); });
}

void FirebaseManager::InitMessaging() {
    auto& received = Engine::Firebase::Messaging::MessageReceived();
    // Dropping the earlier subscription first keeps a repeated call from delivering each message
    // twice.
    received.Unsubscribe(_messagingSubscription);
    Engine::Ref<FirebaseManager> self(this);
    // The messaging service calls on its own thread; everything here happens on the main one.
    _messagingSubscription = received.Subscribe([self](const MessageReceivedEventArgs& e) {
        // The message is captured by value because the posted task runs after the callback's
        // reference may have ended. The manager is tested inside the task, when it is about to be
        // used.
        Engine::MainThreadDispatcher::Post([self, e] {
            if (self) self->OnMessageReceivedHandler(e);
        });
    });
    ReceiveTokenAsync();
}

void FirebaseManager::ReceiveTokenAsync() {
    Engine::Ref<FirebaseManager> self(this);
    Engine::Firebase::Messaging::GetTokenAsync().OnCompletion([self](const auto& future) {
        // On an error or a missing result the stored token stays as it was and no listener is
        // called.
        if (!self || future.error() != 0 || !future.result()) return;
        const std::string& token = *future.result();
        Engine::Log::Info("[FirebaseManager.OnTokenReceived]: " + Engine::Sdk::Mask(token));
        // Stored before the event is raised, so a listener that reads deviceToken() sees the new
        // token.
        self->_deviceToken = token;
        self->OnTokenReceived.Invoke(token);
    });
}

void FirebaseManager::OnMessageReceivedHandler(const MessageReceivedEventArgs& e) {
    Engine::Log::Info("[FirebaseManager.OnMessageReceived] from " + e.from);
    OnMessageReceived.Invoke(e);
}

void FirebaseManager::LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
    if (!_checkingDependencies) Analytics::LogEvent(eventName, parameters);
    else eventList.push_back(FirebaseEvent{eventName, parameters});
}

void FirebaseManager::LogEvent(const std::string& eventName) {
    // std::nullopt records that no list was given, which picks the matching analytics call when
    // the queue is sent.
    if (!_checkingDependencies) Analytics::LogEvent(eventName);
    else eventList.push_back(FirebaseEvent{eventName, std::nullopt});
}

void FirebaseManager::LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue) {
    LogEvent(eventName, std::vector<AnalyticsParameter>{AnalyticsParameter(parameterName, parameterValue)});
}

std::string FirebaseManager::GetValue(const std::string& key) const { return RemoteConfig::GetInstance()->GetString(key); }

void FirebaseManager::OnDestroy() {
    // The message event belongs to the service, not to this object, so the handler has to be
    // removed here.
    Engine::Firebase::Messaging::MessageReceived().Unsubscribe(_messagingSubscription);
    _messagingSubscription = 0;
}

// Nothing analytics recorded may be lost on a clean quit.
void FirebaseManager::OnApplicationQuit() { Engine::Sdk::AnalyticsLog::Get().Flush(); }

}  // namespace Quillfen
