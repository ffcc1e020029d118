/*
 * Keeps a list of enabled cameras, picks the main one from it, and converts points between world,
 * screen and viewport space. OnEnable and OnDisable maintain the list that main() searches, so the
 * order of enabling decides between cameras without the tag. Conversions to and from world space
 * rest on UnitsPerPixel and the camera's position; the viewport ones go through screen pixels, so
 * a change to the screen pair carries over to them and to WorldView.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"

namespace Engine {

namespace {
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cams;
    return cams;
}
}  // namespace

Camera* Camera::main() {
    auto& cams = Enabled();
    std::erase_if(cams, [](const Ref<Camera>& c) { return !c; });
    Camera* first = nullptr;
    for (auto& c : cams) {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera wins at once, even when an untagged one was enabled earlier.
        if (c->gameObject().tag == "MainCamera") return c.Get();
        if (!first) first = c.Get();
    }
    return first;
}

void Camera::OnEnable() { Enabled().push_back(Ref<Camera>(this)); }
void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }
float Camera::UnitsPerPixel() const { return 2.f * orthographicSize / float(pixelHeight()); }

// With orthographicSize 5 and a screen 1000 pixels high, a pixel is 0.01 units, so a point 100
// pixels right of the centre lies 1 unit right of the camera.
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Vector3 p = transform().position();
    float upp = UnitsPerPixel();
    return {p.x + (s.x - pixelWidth() * 0.5f) * upp, p.y + (s.y - pixelHeight() * 0.5f) * upp, p.z + s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 p = transform().position();
    float upp = UnitsPerPixel();
    return {(w.x - p.x) / upp + pixelWidth() * 0.5f, (w.y - p.y) / upp + pixelHeight() * 0.5f, w.z - p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const { return {v.x * pixelWidth(), v.y * pixelHeight(), v.z}; }
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const { return {s.x / pixelWidth(), s.y / pixelHeight(), s.z}; }
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }
Vector3 Camera::WorldToViewportPoint(Vector3 w) const { return ScreenToViewportPoint(WorldToScreenPoint(w)); }

Rect Camera::WorldView() const {
    Vector3 lo = ViewportToWorldPoint({0, 0, 0}), hi = ViewportToWorldPoint({1, 1, 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine
