#pragma once
// An orthographic camera: it shows `orthographicSize` world units from its centre to the top
// edge of the screen; the width follows the screen's aspect.
// Screen points are pixels with the origin bottom left; viewport points are 0..1.
#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there
#include "platform/core/Math.h"

namespace Engine {

class Camera : public Component {
public:
    float orthographicSize = 5.f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

    // The camera of the object tagged "MainCamera", else the first active camera; may be null.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The world rectangle the camera shows.
    Rect WorldView() const;
};

}  // namespace Engine
