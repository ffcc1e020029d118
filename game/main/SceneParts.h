#pragma once
// The game's own scene pieces: the camera with the game's sorting layers, the sky backdrop,
// world sprites sized in world units, and the particle bursts. Pictures missing from the content
// show the engine's placeholder. Interface objects come from platform/ui/Builder.h.
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace MainGame::SceneParts {

std::shared_ptr<Engine::Sprite> Art(const std::string& path);

// The main camera (tagged "MainCamera") with the sorting layers of the game scenes.
Engine::GameObject& MainCamera();
// A sprite in the world, `height` units tall.
Engine::SpriteRenderer& WorldSprite(Engine::GameObject& object, const std::string& art, float height, const char* layer, int order = 0);
// A background's tall and wide versions ("<art>" and "<art>_wide", when the content has it).
std::vector<std::shared_ptr<Engine::Sprite>> BackgroundPictures(const std::string& art);
// A world background that covers the camera's view behind everything, proportions kept.
void Backdrop(const std::string& art);
Engine::ParticleSystem& Burst(const std::string& name, bool confetti);

}  // namespace MainGame::SceneParts
