#pragma once
// A rounded, coloured button with a white label (a text, or a code of the text table shown in
// the current language). The label is the child "Label".
//
//   Widgets::LabelButton(row.transform(), {.rect = {.name = "Exit"}, .color = Widgets::NO, .textCode = "exit_yes"});
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Builder.h"
#include "widgets/Palette.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine

namespace Quillfen::Widgets {

struct LabelButtonDef {
    Engine::UI::RectDef rect{.name = "Button"};
    Engine::Color color = NEUTRAL;
    std::string text{};
    std::string textCode{};
    int textSize = 34;
};

Engine::Button& LabelButton(Engine::Transform& parent, const LabelButtonDef& def);

}  // namespace Quillfen::Widgets
