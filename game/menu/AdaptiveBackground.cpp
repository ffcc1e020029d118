/*
 * Looks up the camera and sprite renderer in Awake, then sizes the sprite once in Start; later
 * changes of the view are not followed.
 */
#include "game/menu/AdaptiveBackground.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

void AdaptiveBackground::Awake() {
    _mainCamera = Camera::main();
    _spriteRenderer = GetComponent<SpriteRenderer>();
}

void AdaptiveBackground::Start() {
    auto* camera = _mainCamera.Get();
    auto* renderer = _spriteRenderer.Get();
    if (!camera || !renderer) return;
    Vector3 origin = camera->ViewportToWorldPoint({0, 0, 0});
    // Measuring between converted viewport corners gives the view's size in world units.
    float width = Vector3::Distance(origin, camera->ViewportToWorldPoint({1, 0, 0}));
    float height = Vector3::Distance(origin, camera->ViewportToWorldPoint({0, 1, 0}));
    renderer->SetSize({width, height});
}
