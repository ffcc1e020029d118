/*
 * Chooses, centres and sizes a background picture. Fit takes the view's size from the camera or
 * the parent rectangle, asks Closest for a picture and CoverSize for its size, and remembers the
 * last view and picture so that unchanged frames skip the resizing.
 */
#include "game/main/CoverBackground.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

namespace MainGame {

CoverBackground::SpriteRef CoverBackground::Closest(const std::vector<SpriteRef>& pictures, float aspect) {
    SpriteRef best;
    float bestOff = 0;
    for (const SpriteRef& p : pictures) {
        if (!p) continue;
        const Vector2 size = p->pixelSize();
        if (size.x <= 0 || size.y <= 0 || aspect <= 0) continue;
        // The logarithm turns ratios into distances: for aspect 0.5, a picture of ratio 0.75 is ln
        // 1.5 = 0.41 off and one of ratio 1.5 is ln 3 = 1.10 off, so the first wins.
        const float off = std::abs(std::log((size.x / size.y) / aspect));
        if (!best || off < bestOff) {
            best = p;
            bestOff = off;
        }
    }
    return best;
}

Vector2 CoverBackground::CoverSize(Vector2 picture, Vector2 view) {
    if (picture.x <= 0 || picture.y <= 0) return view;
    // The larger scale leaves no gap: a 1000 x 2000 picture in a 6 x 10 view takes max(0.006,
    // 0.005) and becomes 6 x 12.
    const float scale = std::max(view.x / picture.x, view.y / picture.y);
    return {picture.x * scale, picture.y * scale};
}

void CoverBackground::Fit() {
    if (auto* renderer = GetComponent<SpriteRenderer>()) {
        const Camera* camera = Camera::main();
        if (!camera) return;
        const Rect view = camera->WorldView();
        const Vector2 size{view.width, view.height};
        SpriteRef picture = Closest(_pictures, size.y > 0 ? size.x / size.y : 1);
        if (!picture) return;
        Vector3 p = transform().position();
        // Comes before the unchanged check because the camera can move without its view changing
        // size.
        transform().SetPosition({view.x + view.width / 2, view.y + view.height / 2, p.z});
        if (size == _fittedView && picture.get() == _fittedPicture) return;
        renderer->sprite = picture;
        renderer->SetSize(CoverSize(picture->pixelSize(), size));
        _fittedView = size;
        _fittedPicture = picture.get();
        return;
    }
    auto* image = GetComponent<Image>();
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!image || !rect) return;
    const Vector2 view = rect->ParentSize();
    SpriteRef picture = Closest(_pictures, view.y > 0 ? view.x / view.y : 1);
    if (!picture || (view == _fittedView && picture.get() == _fittedPicture)) return;
    image->sprite = picture;
    image->preserveAspect = false;
    // With both anchors at the centre, the size delta below is the full size and not an addition
    // to the parent's.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta(CoverSize(picture->pixelSize(), view));
    _fittedView = view;
    _fittedPicture = picture.get();
}

}  // namespace MainGame
