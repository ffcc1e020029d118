/*
 * Remembers the screen size last fitted and refits the camera when either side differs.
 */
#include "game/menu/MatchWidth.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"

using namespace Engine;

void MatchWidth::Start() {
    _camera = GetComponent<Camera>();
    Fit();
}

void MatchWidth::Update() {
    if (Screen::width() != _width || Screen::height() != _height) Fit();
}

void MatchWidth::Fit() {
    _width = Screen::width();
    _height = Screen::height();
    // This is half the view's height: 13 units on 1280 x 720 give 13 / 1280 * 0.5 * 720 = 3.66.
    if (auto* camera = _camera.Get())
        camera->orthographicSize = sceneWidth / static_cast<float>(_width) * 0.5f * static_cast<float>(_height);
}
