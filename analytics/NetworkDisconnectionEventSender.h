#pragma once
// Tells Firebase (only Firebase) that the network was lost; bound in the scene to the network
// monitor's disconnection event.
#include "platform/core/Component.h"

namespace Quillfen {

class NetworkDisconnectionEventSender : public Engine::Component {
public:
    void OnConnectionLost();
};

}  // namespace Quillfen
