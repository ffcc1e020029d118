#pragma once
// Building blocks the game scenes are made of: interface rectangles and images, world
// sprites, balloon templates and particle effects. Pictures missing from the content show the
// engine's placeholder.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Image;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace MainGame::SceneParts {

std::shared_ptr<Engine::Sprite> Art(const std::string& path);

// The main camera (tagged "MainCamera") with the sorting layers of the game scenes.
Engine::GameObject& MainCamera();
// A screen-overlay canvas laid out for a 1280 x 720 reference screen.
Engine::Canvas& OverlayCanvas(const std::string& name, int sortingOrder);
// An interface rectangle: anchors, pivot, anchored position and size.
Engine::GameObject& Rect(const std::string& name, Engine::Transform& parent, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                         Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 size);
// An image on a rectangle; decorative unless `raycastTarget`.
Engine::Image& AddImage(Engine::GameObject& rect, const std::string& art, bool preserveAspect = true, bool raycastTarget = false);
Engine::Button& AddButton(Engine::GameObject& rect, const std::string& art);
// A sprite in the world, `height` units tall.
Engine::SpriteRenderer& WorldSprite(Engine::GameObject& object, const std::string& art, float height, const char* layer, int order = 0);
// A world picture that fills the camera's view, behind everything.
void Backdrop(const std::string& art);
Engine::ParticleSystem& Burst(const std::string& name, bool confetti);

}  // namespace MainGame::SceneParts
