#pragma once
// A popup window of the game's look: its own canvas, a card with a title, a message and a row
// of buttons. Opening pops the card in; closing hides it.
#include <string>
#include <vector>
#include "platform/core/Math.h"

namespace Engine {
class Button;
class GameObject;
class Transform;
}
namespace Quillfen {
class Popup;
}

namespace MenuWidgets {

struct PopupWindow {
    Engine::GameObject* root = nullptr;
    Engine::GameObject* card = nullptr;
    Quillfen::Popup* popup = nullptr;
    std::vector<Engine::Button*> buttons;
};

struct PopupButtonSpec {
    std::string name;
    std::string textCode;
    Engine::Color color;
};

// Title, message and button labels are codes of the text table.
PopupWindow BuildPopupWindow(const std::string& name, const std::string& titleCode, const std::string& messageCode,
                             const std::vector<PopupButtonSpec>& buttons, Engine::Transform* parent = nullptr);

}  // namespace MenuWidgets
