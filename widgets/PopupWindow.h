#pragma once
// A popup window in the kit's look: a canvas of its own with a card holding a title, a message
// and a row of buttons (title, message and button labels are codes of the text table). The
// window only draws; putting it on the popup stack is its owner's business:
//
//   PopupWindow w = BuildPopupWindow({.name = "ExitPopup", .scaler = SCREEN, .titleCode = "exit_title", ...});
//   auto& popup = w.canvas->gameObject().AddComponent<Popup>();
//   popup.SetCanvas(w.canvas);
//   BindCardAnimations(w, popup.OnOpenAnimation, popup.OnCloseAnimation, popup);
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/Builder.h"
#include "widgets/Palette.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Transform;
}  // namespace Engine

namespace Quillfen::Widgets {

struct PopupButtonDef {
    std::string name{};
    std::string textCode{};
    Engine::Color color = NEUTRAL;
    int textSize = 30;
};

struct PopupWindowDef {
    std::string name = "Popup";  // the canvas object's name
    Engine::Transform* parent = nullptr;
    int sortingOrder = 1000;
    Engine::UI::CanvasScaler scaler{};
    std::string titleCode{};
    std::string messageCode{};
    std::vector<PopupButtonDef> buttons{};  // left to right
    Engine::Vector2 cardSize{760, 430};
    Engine::Color cardBorder{0.85f, 0.80f, 0.95f, 1};
    // Height of the message's centre above the card's centre.
    float messageY = 25;
    float buttonSpacing = 24;
    // Room between the buttons and the card's edge, so they sit inside its border.
    float buttonMargin = 56;
};

struct PopupWindow {
    Engine::Canvas* canvas = nullptr;
    Engine::GameObject* card = nullptr;    // "CardArea/Card", with "Title", "Message" and "Buttons"
    std::vector<Engine::Button*> buttons;  // in the order of the def
};

PopupWindow BuildPopupWindow(const PopupWindowDef& def);

// Hides the card now; `open` pops it in (from 0.6 of its size to full in 0.3 s, overshooting a
// little) and `close` hides it again. The subscriptions end with `owner`.
void BindCardAnimations(const PopupWindow& window, Engine::Event<>& open, Engine::Event<>& close, const Engine::Object& owner);

}  // namespace Quillfen::Widgets
