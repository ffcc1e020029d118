// The analytics developer's part of the managers template: Firebase, the readers of the remote
// ad settings, the analytics dispatcher and its senders, the attribution manager.
#include "analytics/EventManager.h"
#include "analytics/FirebaseManager.h"
#include "analytics/NetworkDisconnectionEventSender.h"
#include "analytics/OnANREventSender.h"
#include "analytics/OnLowMemoryEventSender.h"
#include "analytics/OnPaidAdSingularEventSender.h"
#include "analytics/PlaygapConnectionEventSender.h"
#include "analytics/RemoteAdsConfigurationSetter.h"
#include "analytics/RemoteCollapsableBannerConfigurationSetter.h"
#include "analytics/SingularManager.h"
#include "foundation/NetworkManager.h"
#include "platform/core/GameObject.h"

void AddAnalyticsManagers(Engine::GameObject& managers) {
    auto& firebase = managers.AddComponent<Quillfen::FirebaseManager>();
    // A failed check or fetch is tried again: remote values matter to the whole app.
    firebase.SetRetryInitializationOnFail(true);
    firebase.SetInitializationRetryDelay(5);
    // The remote ad timing and collapsible-banner rules, read once remote configuration is active.
    managers.AddComponent<Quillfen::RemoteAdsConfigurationSetter>();
    managers.AddComponent<Quillfen::RemoteCollapsableBannerConfigurationSetter>();
    managers.AddComponent<Quillfen::EventManager>();
    managers.AddComponent<Quillfen::SingularManager>();
    managers.AddComponent<Quillfen::OnLowMemoryEventSender>();
    managers.AddComponent<Quillfen::OnPaidAdSingularEventSender>();
    managers.AddComponent<Quillfen::PlaygapConnectionEventSender>();
    managers.AddComponent<Quillfen::OnANREventSender>();  // binds itself to the ANR watchdog
    auto* lost = &managers.AddComponent<Quillfen::NetworkDisconnectionEventSender>();
    if (auto* network = managers.GetComponent<Quillfen::NetworkManager>())
        network->OnNetworkDisconnected.Subscribe(*lost, [lost] { lost->OnConnectionLost(); });
}
