#pragma once
// The language selector: the current language's own name between a previous and a next
// button, on a light pill. The buttons step the localization's language list.
//
//   Widgets::LanguageSelector(canvas, {.rect = {.name = "LanguageSelector", .anchor = Anchor::TopRight, .pos = {-185, -55}, .size = {330, 80}}});
#include "platform/ui/Builder.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine

namespace Quillfen::Widgets {

struct LanguageSelectorDef {
    Engine::UI::RectDef rect{.name = "LanguageSelector", .size = {330, 80}};
    int buttonSize = 64;
    int nameSize = 30;
};

struct LanguageSelectorParts {
    Engine::GameObject* root = nullptr;
    Engine::Button* previous = nullptr;  // "PrevLanguage"
    Engine::Button* next = nullptr;      // "NextLanguage"
};

LanguageSelectorParts LanguageSelector(Engine::Transform& parent, const LanguageSelectorDef& def = {});

}  // namespace Quillfen::Widgets
