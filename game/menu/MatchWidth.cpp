#include "game/menu/MatchWidth.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"

using namespace Engine;

void MatchWidth::Start() {
    _camera = GetComponent<Camera>();
    if (auto* camera = _camera.Get())
        camera->orthographicSize = sceneWidth / static_cast<float>(Screen::width()) * 0.5f * static_cast<float>(Screen::height());
}
