/*
 * Places the wall once, in Start, by converting the middle of its screen edge from viewport to
 * world coordinates; without a main camera, or with an unknown side, it stays where it is.
 */
#include "game/main/Wall.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

using namespace Engine;

void Wall::Start() {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 viewport;
    switch (_screenSide) {
        case screenSide::up: viewport = {0.5f, 1, 0}; break;
        case screenSide::down: viewport = {0.5f, 0, 0}; break;
        case screenSide::left: viewport = {0, 0.5f, 0}; break;
        case screenSide::right: viewport = {1, 0.5f, 0}; break;
        default: return;
    }
    Vector3 world = camera->ViewportToWorldPoint(viewport);
    // Drops the camera's depth.
    world.z = 0;
    transform().SetPosition(world);
}
