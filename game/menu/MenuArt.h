#pragma once
// Pictures of the menu and the splash: the packaged art where the content has it, and the
// generated balloons and sky drawn in its place.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace Engine {
class Sprite;
}

namespace MenuArt {

// A picture of the packaged art, or null when the content lacks it (no warning).
std::shared_ptr<Engine::Sprite> ArtOrNull(const std::string& path);
// Generated pictures, crisp at any size.
std::shared_ptr<Engine::Sprite> Balloon(Engine::Color body);
std::shared_ptr<Engine::Sprite> SkyGradient();

}  // namespace MenuArt
