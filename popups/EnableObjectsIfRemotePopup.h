#pragma once
// Shows or hides scene objects by whether the remote popups configuration has an entry of a
// given name: `toEnable` are active exactly when it has, `toDisable` exactly when it has not.
// It decides once, when the configuration has been read.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Quillfen {

class EnableObjectsIfRemotePopup : public Engine::Component {
public:
    EnableObjectsIfRemotePopup(std::string remotePopupName, std::vector<Engine::GameObject*> toEnable, std::vector<Engine::GameObject*> toDisable);

    void Start() override;
    void OnDestroy() override;

private:
    void Decide();

    std::string remotePopupName;
    std::vector<Engine::Ref<Engine::GameObject>> toEnable;
    std::vector<Engine::Ref<Engine::GameObject>> toDisable;
    Engine::SubscriptionId _infoReady = 0;
};

}  // namespace Quillfen
