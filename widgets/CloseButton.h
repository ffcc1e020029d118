#pragma once
// A round close button with a white cross, for the corner of a card.
//
//   Widgets::CloseButton(card.transform(), {.rect = {.name = "Close", .anchor = Anchor::TopRight, .pos = {-48, -48}, .size = {64, 64}}});
#include "platform/ui/Builder.h"
#include "widgets/Palette.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine

namespace Quillfen::Widgets {

struct CloseButtonDef {
    Engine::UI::RectDef rect{.name = "Close", .size = {64, 64}};
    Engine::Color color = NO;
};

Engine::Button& CloseButton(Engine::Transform& parent, const CloseButtonDef& def = {});

}  // namespace Quillfen::Widgets
