/*
 * Compares each new reachability reading with the last one kept, so the periodic check raises
 * events on changes only. Start takes the first reading, announces a connection if there is one
 * and stays silent otherwise, then runs the loop if the interval is positive.
 */
#include "foundation/NetworkManager.h"

#include <string>

#include "platform/core/Log.h"

namespace Quillfen {

using Engine::NetworkReachability;

void NetworkManager::Start() {
    _lastNetworkReachability = Engine::Application::internetReachability();
    if (_lastNetworkReachability != NetworkReachability::NotReachable) {
        Engine::Log::Info("[NetworkManager.Start] Network is reachable.");
        OnNetworkConnected.Invoke();
    }
    if (checkSecondsFrequency > 0) checkSequence = StartSequence(PeriodicCheck());
}

Engine::Sequence NetworkManager::PeriodicCheck() {
    const Engine::WaitForSeconds checkAwaiter(checkSecondsFrequency);
    for (;;) {
        CheckNetworkReachability();
        co_await checkAwaiter;
    }
}

void NetworkManager::CheckNetworkReachability() {
    const NetworkReachability now = Engine::Application::internetReachability();
    if (now == _lastNetworkReachability) return;
    // Stored before the events go out, so a listener that calls IsNetworkReachable gets the new
    // state.
    _lastNetworkReachability = now;
    // A change from one reachable value to another raises OnNetworkConnected again.
    if (now != NetworkReachability::NotReachable)
        OnNetworkConnected.Invoke();
    else
        OnNetworkDisconnected.Invoke();
    Engine::Log::Info(std::string("[NetworkManager.CheckNetworkReachability] Changed to: ") + Engine::ToString(now));
}

}  // namespace Quillfen
