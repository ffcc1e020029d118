/*
 * Builds the scenes that render tests draw, and gives them scratch folders and a colour
 * comparison. The camera and square helpers create objects in the current global world, so a test
 * needs its harness before calling them, and the references they return last only as long as those
 * objects.
 */
#pragma once
// Small helpers shared by the render tests: a camera, a coloured square, an offscreen target.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace RenderTest {

inline Engine::Camera& MakeCamera(float orthographicSize = 5.f, Engine::Color background = {0, 0, 0, 1}) {
    auto& go = Engine::World::Get().CreateObject("Main Camera");
    // Camera::main() prefers a camera with this tag over one without it.
    go.tag = "MainCamera";
    auto& cam = go.AddComponent<Engine::Camera>();
    cam.orthographicSize = orthographicSize;
    cam.backgroundColor = background;
    return cam;
}

// A square `units` world units wide at `position`.
inline Engine::SpriteRenderer& MakeSquare(const std::string& name, Engine::Color color, Engine::Vector3 position, float units,
                                          const std::string& layer = "Default", int order = 0) {
    auto& go = Engine::World::Get().CreateObject(name);
    go.transform().SetPosition(position);
    // The sprite is one unit wide, so the scale is the width in world units.
    go.transform().SetLocalScale({units, units, 1});
    auto& sr = go.AddComponent<Engine::SpriteRenderer>();
    sr.sprite = Engine::Sprite::Solid({1, 1, 1, 1}, 100, 100);  // 1 unit at 100 px per unit
    sr.color = color;
    sr.SetSortingLayerName(layer);
    sr.sortingOrder = order;
    return sr;
}

inline std::filesystem::path TempDir(const std::string& name) {
    const char* base = std::getenv("BALLOONS_TEST_TMP");
    // The process id keeps test programs running side by side apart. Within one process the name
    // must be unique, because a second call with the same name empties the first folder.
    auto dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Compares red, green and blue only; alpha is ignored.
inline bool Near(Engine::Color a, Engine::Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

}  // namespace RenderTest
