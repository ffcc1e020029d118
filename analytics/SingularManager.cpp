/*
 * Brings up the attribution SDK and reports pass or fail to the base class after a fixed wait. The
 * messaging token takes a separate path: it is registered at once if Firebase already has it,
 * otherwise when it arrives, and its absence does not hold up the start.
 */
#include "analytics/SingularManager.h"

#include "analytics/FirebaseManager.h"
#include "platform/device/Application.h"
#include "platform/sdk/attribution/Singular.h"

namespace Quillfen {

using Engine::Attribution::SingularSDK;

void SingularManager::Initialize() {
    if (FirebaseManager::Instance) {
        const std::string& token = FirebaseManager::Instance->deviceToken();
        if (token.empty()) {
            UnsubscribeToken();  // a retried attempt subscribes once, not twice
            _tokenSubscription = FirebaseManager::Instance->OnTokenReceived.Subscribe(*this, [this](const std::string& t) { OnTokenReceived(t); });
        } else {
            OnTokenReceived(token);
        }
    }
    // Set ahead of the SDK's start, so the version is already in place when it begins.
    SingularSDK::SetGlobalProperty("version", Engine::Application::version(), true);
    SingularSDK::InitializeSingularSDK();
    StartSequence(CheckInitialized());
}

Engine::Sequence SingularManager::CheckInitialized() {
    // The SDK is asked once, after the wait; one that needs longer than checkIfInitSeconds counts
    // as failed for this attempt.
    co_await Engine::WaitForSecondsRealtime(checkIfInitSeconds);
    if (SingularSDK::Initialized()) InitializationPass();
    else InitializationFail();
}

void SingularManager::OnTokenReceived(const std::string& token) {
    // One token is enough, so listening ends with the first; when the token was already known the
    // id is 0 here.
    UnsubscribeToken();
    SingularSDK::RegisterTokenForUninstall(token);
}

void SingularManager::UnsubscribeToken() {
    if (FirebaseManager::Instance) FirebaseManager::Instance->OnTokenReceived.Unsubscribe(_tokenSubscription);
    _tokenSubscription = 0;
}

void SingularManager::OnDestroy() { UnsubscribeToken(); }

}  // namespace Quillfen
