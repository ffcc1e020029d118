#pragma once
// Building interface objects from definition structs: name the fields that differ from the
// defaults and leave the rest out.
//
//   Canvas& canvas = UI::Canvas({.name = "GameCanvas", .scaler = {.referenceResolution = {1280, 720}, .match = 0.5f}});
//   GameObject& bar = UI::Rect(canvas.transform(), {.name = "Bar", .anchor = Anchor::TopCenter, .pos = {0, -190}, .size = {460, 46}});
//   UI::Image(bar.transform(), {.rect = {.name = "Fill"}, .sprite = fill});   // fills the bar
//
// Every rectangle fills its parent unless its def says otherwise. Positions and sizes are in
// canvas units: screen pixels divided by the canvas's scale factor.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Engine {
class Button;
class GameObject;
class Sprite;
class Transform;
}  // namespace Engine

namespace Engine::UI {

// Where a rectangle hangs in its parent: two points normalised in the parent ((0, 0) its
// bottom-left corner, (1, 1) its top-right). When they meet, the rectangle keeps its size at that
// point; when apart, it stretches with the parent between them.
struct Anchors {
    Vector2 min{0, 0};
    Vector2 max{1, 1};
    constexpr Anchors() = default;
    constexpr Anchors(Vector2 point) : min(point), max(point) {}
    constexpr Anchors(Vector2 min_, Vector2 max_) : min(min_), max(max_) {}
    constexpr bool operator==(const Anchors&) const = default;
};

namespace Anchor {
inline constexpr Anchors TopLeft{Vector2{0, 1}};
inline constexpr Anchors TopCenter{Vector2{0.5f, 1}};
inline constexpr Anchors TopRight{Vector2{1, 1}};
inline constexpr Anchors MiddleLeft{Vector2{0, 0.5f}};
inline constexpr Anchors Center{Vector2{0.5f, 0.5f}};
inline constexpr Anchors MiddleRight{Vector2{1, 0.5f}};
inline constexpr Anchors BottomLeft{Vector2{0, 0}};
inline constexpr Anchors BottomCenter{Vector2{0.5f, 0}};
inline constexpr Anchors BottomRight{Vector2{1, 0}};
// Stretching: the whole parent, or a strip along one edge.
inline constexpr Anchors Stretch{Vector2{0, 0}, Vector2{1, 1}};
inline constexpr Anchors TopStretch{Vector2{0, 1}, Vector2{1, 1}};
inline constexpr Anchors BottomStretch{Vector2{0, 0}, Vector2{1, 0}};
inline constexpr Anchors LeftStretch{Vector2{0, 0}, Vector2{0, 1}};
inline constexpr Anchors RightStretch{Vector2{1, 0}, Vector2{1, 1}};
}  // namespace Anchor

// The point of a rectangle that sits at its anchored position (and that it turns and scales about).
namespace Pivot {
inline constexpr Vector2 TopLeft{0, 1};
inline constexpr Vector2 TopCenter{0.5f, 1};
inline constexpr Vector2 TopRight{1, 1};
inline constexpr Vector2 MiddleLeft{0, 0.5f};
inline constexpr Vector2 Center{0.5f, 0.5f};
inline constexpr Vector2 MiddleRight{1, 0.5f};
inline constexpr Vector2 BottomLeft{0, 0};
inline constexpr Vector2 BottomCenter{0.5f, 0};
inline constexpr Vector2 BottomRight{1, 0};
}  // namespace Pivot

struct RectDef {
    std::string name = "Rect";
    Anchors anchor = Anchor::Stretch;
    Vector2 pivot = Pivot::Center;
    // The pivot's offset from the anchors' reference point.
    Vector2 pos{};
    // The size beyond the anchors' span: the whole size when the anchors meet, a margin when
    // they stretch (negative shrinks: {-32, -16} leaves 16 units left and right, 8 above and below).
    Vector2 size{};
};

// How a root canvas turns screen pixels into canvas units.
struct CanvasScaler {
    // The screen the interface is laid out for; zero keeps one canvas unit per screen pixel.
    Vector2 referenceResolution{};
    // With a reference: 0 scales with the screen's width, 1 with its height, between a blend.
    float match = 0;
};

struct CanvasDef {
    std::string name = "Canvas";
    Transform* parent = nullptr;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    CanvasScaler scaler{};
};

struct ImageDef {
    RectDef rect{.name = "Image"};
    std::shared_ptr<Sprite> sprite{};  // none: a plain rectangle of the colour
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool raycastTarget = true;
};

// A button is an image that takes presses; the image shows its pressed and disabled tints.
struct ButtonDef {
    RectDef rect{.name = "Button"};
    std::shared_ptr<Sprite> sprite{};
    Color color = Color::White();
    bool preserveAspect = false;
};

struct TextDef {
    RectDef rect{.name = "Text"};
    std::string text{};
    int fontSize = 24;
    bool bold = false;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Shrinks the font between the two sizes until the text fits its rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool richText = true;
    bool raycastTarget = true;
};

// A root canvas (or a nested one under `parent`).
Engine::Canvas& Canvas(const CanvasDef& def = {});
// An empty interface rectangle, to hold others or to take components.
GameObject& Rect(Transform& parent, const RectDef& def = {});
Engine::Image& Image(Transform& parent, const ImageDef& def = {});
Engine::Button& Button(Transform& parent, const ButtonDef& def = {});
Engine::Text& Text(Transform& parent, const TextDef& def = {});

}  // namespace Engine::UI
