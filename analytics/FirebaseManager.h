#pragma once
// The one gateway to the Firebase services: dependency check, analytics (held back while the
// check runs), the four consents, remote configuration and messaging. Passes its
// initialisation only once the remote configuration is fetched and activated.
#include <optional>
#include <string>
#include <vector>

#include "foundation/SingletonInitializableSystem.h"
#include "platform/core/Event.h"
#include "platform/sdk/firebase/Analytics.h"
#include "platform/sdk/firebase/App.h"
#include "platform/sdk/firebase/Messaging.h"

namespace Quillfen {

class FirebaseManager : public SingletonInitializableSystem<FirebaseManager> {
public:
    using AnalyticsParameter = Engine::Firebase::Analytics::Parameter;
    using MessageReceivedEventArgs = Engine::Firebase::Messaging::Message;

    struct FirebaseEvent {
        std::string eventName;
        std::optional<std::vector<AnalyticsParameter>> parameters;  // none: logged without
    };

    // Events held back while the dependency check runs, in logging order.
    std::vector<FirebaseEvent> eventList;
    Engine::Event<const std::string&> OnTokenReceived;
    Engine::Event<const MessageReceivedEventArgs&> OnMessageReceived;

    void LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);
    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);

    // The active remote value of `key` as text ("" when the configuration lacks it).
    std::string GetValue(const std::string& key) const;
    const std::string& deviceToken() const { return _deviceToken; }
    bool checkingDependencies() const { return _checkingDependencies; }

    void OnDestroy() override;
    void OnApplicationQuit() override;

protected:
    void Initialize() override;

private:
    void InitFirebaseSDK();
    void OnDependencyCheckCompleted(Engine::Firebase::DependencyStatus status);
    void SendEventsNotSentDuringDependencyChecking();
    void SetConsents();
    void InitRemoteConfig();
    void OnRemoteConfigCompleted();
    void InitMessaging();
    void ReceiveTokenAsync();
    void OnMessageReceivedHandler(const MessageReceivedEventArgs& e);

    bool _checkingDependencies = true;
    Engine::Firebase::App* app = nullptr;
    std::string _deviceToken;
    Engine::SubscriptionId _messagingSubscription = 0;
};

}  // namespace Quillfen
