#pragma once
// Small builders for the menu's interface objects (what an editor would place by hand):
// rectangles, labels, buttons and popup windows in the game's friendly look.
#include <memory>
#include <string>
#include "platform/core/Math.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}

namespace MenuWidgets {

// Colours of the game's interface.
inline constexpr Engine::Color INK{0.20f, 0.18f, 0.35f, 1.f};
inline constexpr Engine::Color CARD{1.f, 1.f, 1.f, 1.f};
inline constexpr Engine::Color YES{0.30f, 0.75f, 0.35f, 1.f};
inline constexpr Engine::Color NO{0.95f, 0.45f, 0.40f, 1.f};
inline constexpr Engine::Color NEUTRAL{0.40f, 0.60f, 0.95f, 1.f};

// An interface object placed by anchors (normalised in the parent), pivot at its centre, a
// size in canvas units and an offset from the anchor point.
Engine::RectTransform& Place(Engine::GameObject& object, Engine::Vector2 anchor, Engine::Vector2 size,
                             Engine::Vector2 offset = {0, 0});
// A screen-overlay canvas scaled from a 1280 x 720 design.
Engine::Canvas& CreateCanvas(const std::string& name, int sortingOrder, Engine::Transform* parent = nullptr);
// A rectangle stretched over its parent.
Engine::Image& FullScreenImage(const std::string& name, Engine::Transform& parent, Engine::Color color);
Engine::Image& CreateImage(const std::string& name, Engine::Transform& parent, std::shared_ptr<Engine::Sprite> sprite,
                           Engine::Color color = {1, 1, 1, 1});
// A centred label filling its parent, bold, shrinking to fit.
Engine::Text& Label(const std::string& name, Engine::Transform& parent, const std::string& text, int maxSize,
                    Engine::Color color = INK);
// A label showing the text of a code of the text table, in the current language.
Engine::Text& LocalizedLabel(const std::string& name, Engine::Transform& parent, const std::string& textCode, int maxSize,
                             Engine::Color color = INK);
// A rounded, coloured button with a label.
Engine::Button& LabelButton(const std::string& name, Engine::Transform& parent, Engine::Color color,
                            const std::string& text, int textSize = 34);
// The same with a label of a text code.
Engine::Button& LocalizedButton(const std::string& name, Engine::Transform& parent, Engine::Color color,
                                const std::string& textCode, int textSize = 34);

// A picture of the packaged art, or null when the content lacks it (no warning).
std::shared_ptr<Engine::Sprite> ArtOrNull(const std::string& path);
// Generated pictures, crisp at any size.
std::shared_ptr<Engine::Sprite> RoundedRect(Engine::Color fill, float radius = 0.22f, Engine::Color border = {0, 0, 0, 0});
std::shared_ptr<Engine::Sprite> Balloon(Engine::Color body);
std::shared_ptr<Engine::Sprite> SkyGradient();

}  // namespace MenuWidgets
