#pragma once
// The "do you want to go back?" question of a game screen: the back action opens or closes it;
// Yes leaves for the menu (or quits from the menu itself), No closes it.
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Animator;
class GameObject;
}

class GoBackPopupController : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> popupGroup;
    std::string menuSceneName = "Menu";

    void BackAction();
    void YesButtonPressed();
    void NoButtonPressed();

private:
    void Trigger(const char* name);
    void Hide();
};
