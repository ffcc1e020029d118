#pragma once
// What one frame shows, as a person sees it: every picture drawn, with its name, its screen
// rectangle (pixels, origin bottom left) and its opacity, in drawing order, tagged with the
// drawable that drew it. Captured from the draw list the window would draw.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Drawable.h"
#include "platform/render/Painter.h"
#include "platform/render/Sprite.h"
#include "platform/device/Screen.h"

namespace Testing {

struct DrawnPicture {
    const Engine::Drawable* drawable = nullptr;
    const Engine::GameObject* owner = nullptr;  // the root object of what drew it (one balloon, one canvas)
    std::string sprite;  // the sprite's name ("" for a plain rectangle)
    Engine::Rect screen;
    float alpha = 1;
    Engine::Vector2 Center() const { return {screen.x + screen.width / 2, screen.y + screen.height / 2}; }
    bool Inside(const Engine::Rect& r, float slack = 0.5f) const {
        return screen.x >= r.x - slack && screen.y >= r.y - slack && screen.x + screen.width <= r.x + r.width + slack &&
               screen.y + screen.height <= r.y + r.height + slack;
    }
};

class DrawnFrame {
public:
    static DrawnFrame Capture() {
        DrawnFrame frame;
        Recorder painter(frame);
        Engine::DrawList list;
        list.Build();
        const Engine::Camera* camera = Engine::Camera::main();
        for (const auto& item : list.items()) {
            painter.current = item.drawable;
            const auto* component = dynamic_cast<const Engine::Component*>(item.drawable);
            painter.owner = component ? &component->transform().root()->gameObject() : nullptr;
            item.drawable->Draw(painter, camera);
        }
        return frame;
    }

    std::vector<DrawnPicture> pictures;

    // Pictures of a sprite, by its name, that can be seen (not fully transparent).
    std::vector<const DrawnPicture*> Of(std::string_view sprite) const {
        std::vector<const DrawnPicture*> out;
        for (const auto& p : pictures)
            if (p.sprite == sprite && p.alpha > 0.01f) out.push_back(&p);
        return out;
    }
    const DrawnPicture* First(std::string_view sprite) const {
        auto all = Of(sprite);
        return all.empty() ? nullptr : all.front();
    }
    bool Shows(std::string_view sprite) const { return !Of(sprite).empty(); }
    // Pictures drawn by one drawable (a world sprite, or every graphic of a canvas).
    std::vector<const DrawnPicture*> By(const Engine::Drawable* drawable) const {
        std::vector<const DrawnPicture*> out;
        for (const auto& p : pictures)
            if (p.drawable == drawable && p.alpha > 0.01f) out.push_back(&p);
        return out;
    }
    static Engine::Rect Screen() { return {0, 0, float(Engine::Screen::width()), float(Engine::Screen::height())}; }

private:
    class Recorder : public Engine::Painter {
    public:
        explicit Recorder(DrawnFrame& frame) : _frame(frame) {}
        int width() const override { return Engine::Screen::width(); }
        int height() const override { return Engine::Screen::height(); }
        void Clear(Engine::Color) override {}
        void DrawTriangles(const Engine::Sprite* sprite, Engine::Vector2, const Engine::Vertex* vertices, int vertexCount, const int*, int) override {
            if (vertexCount <= 0) return;
            Engine::Vector2 lo = vertices[0].position, hi = lo;
            for (int i = 1; i < vertexCount; ++i) {
                lo = {std::min(lo.x, vertices[i].position.x), std::min(lo.y, vertices[i].position.y)};
                hi = {std::max(hi.x, vertices[i].position.x), std::max(hi.y, vertices[i].position.y)};
            }
            Add(sprite, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, vertices[0].color.a);
        }
        void DrawQuad(const Engine::Sprite* sprite, const Engine::Vector2 corners[4], Engine::Color color, bool, bool, Engine::Rect) override {
            Engine::Vector2 lo = corners[0], hi = corners[0];
            for (int i = 1; i < 4; ++i) {
                lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y)};
                hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y)};
            }
            Add(sprite, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, color.a);
        }
        const Engine::Drawable* current = nullptr;
        const Engine::GameObject* owner = nullptr;

    private:
        void Add(const Engine::Sprite* sprite, Engine::Rect r, float alpha) {
            _frame.pictures.push_back({current, owner, sprite ? sprite->name() : std::string(), r, alpha});
        }
        DrawnFrame& _frame;
    };
};

}  // namespace Testing
