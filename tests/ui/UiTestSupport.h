#pragma once
// Helpers for interface tests: a screen-overlay canvas and rectangles placed in screen pixels.
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"

namespace UiTest {

inline Engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto& go = Engine::UI::CreateUIObject(name);
    auto& c = go.AddComponent<Engine::Canvas>();
    c.sortingOrder = sortingOrder;
    c.UpdateLayout();
    return c;
}

inline Engine::RectTransform& Rect(Engine::GameObject& go) { return *Engine::UI::RectOf(go); }

// A rectangle with its bottom-left corner at (x, y) of the parent's bottom-left, in pixels.
inline Engine::RectTransform& MakeRect(const std::string& name, Engine::Transform& parent, float x, float y, float w, float h) {
    auto& go = Engine::UI::CreateUIObject(name, &parent);
    auto& r = Rect(go);
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetSizeDelta({w, h});
    r.SetAnchoredPosition({x, y});
    return r;
}

inline Engine::Image& MakeImage(const std::string& name, Engine::Transform& parent, float x, float y, float w, float h, Engine::Color color) {
    auto& img = MakeRect(name, parent, x, y, w, h).gameObject().AddComponent<Engine::Image>();
    img.color = color;
    return img;
}

}  // namespace UiTest
