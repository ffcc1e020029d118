#pragma once
// A label: centred, bold by default, shrinking its font until the text fits. With a text code
// it shows that code's text in the current language and follows language changes.
//
//   Widgets::Label(box.transform(), {.textCode = "exit_title", .size = 46});
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Builder.h"
#include "widgets/Palette.h"

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace Quillfen::Widgets {

struct LabelDef {
    Engine::UI::RectDef rect{.name = "Text"};  // fills its parent
    std::string text{};
    // A code of the text table; when set it replaces `text`.
    std::string textCode{};
    int size = 30;  // the largest font size
    int minSize = 10;
    bool bold = true;
    // Off: one line that shrinks instead of wrapping.
    bool wrap = true;
    Engine::Color color = INK;
};

Engine::Text& Label(Engine::Transform& parent, const LabelDef& def);

}  // namespace Quillfen::Widgets
