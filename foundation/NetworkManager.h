#pragma once
// Follows the device's internet reachability and raises scene events when it comes or goes.
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/device/Application.h"
#include "platform/routine/Sequence.h"

namespace Quillfen {

class NetworkManager : public Singleton<NetworkManager> {
public:
    // Interval of the periodic check, game seconds; 0 or less: read once, at start.
    float checkSecondsFrequency = 0;

    Engine::Event<> OnNetworkConnected;
    Engine::Event<> OnNetworkDisconnected;

    void Start() override;

    bool IsNetworkReachable() const { return _lastNetworkReachability != Engine::NetworkReachability::NotReachable; }
    Engine::NetworkReachability lastNetworkReachability() const { return _lastNetworkReachability; }

    // Reads the reachability and raises the matching event when it changed.
    void CheckNetworkReachability();

private:
    Engine::Sequence PeriodicCheck();

    Engine::NetworkReachability _lastNetworkReachability = Engine::NetworkReachability::NotReachable;
    Engine::SequenceHandle checkSequence;
};

}  // namespace Quillfen
