/*
 * Puts a downloaded picture into an Image and fades it in. LoadImageInto keeps a DownloadedImage
 * on the image's object, raises its generation and gives the cache a callback; the callback checks
 * that number before it touches the image, and Update carries on the fade it starts.
 */
#include "platform/ui/ImageDownload.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/ImageCache.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace Engine {

void UI::LoadImageInto(Engine::Image& image, const std::string& url, UI::ImageLoadDef def) {
    auto* state = image.GetComponent<DownloadedImage>();
    if (!state) state = &image.gameObject().AddComponent<DownloadedImage>();
    const uint64_t generation = ++state->_generation;
    state->_url = url;
    state->_loaded = false;
    Ref<DownloadedImage> stateRef(state);
    Ref<Image> imageRef(&image);
    Net::ImageCache::Load(url, [stateRef, imageRef, generation, def = std::move(def)](const Net::ImageAnswer& answer) {
        // If a second load starts before the first is answered, the generation is 2 and the first
        // answer, holding 1, is dropped without calling onLoaded or onError.
        if (!stateRef || !imageRef || stateRef->_generation != generation) return;
        DownloadedImage& s = *stateRef;
        Image& img = *imageRef;
        if (!answer.sprite) {
            if (def.errorPlaceholder) img.sprite = def.errorPlaceholder;
            if (def.onError) def.onError(answer.error);
            return;
        }
        img.sprite = answer.sprite;
        s._loaded = true;
        if (def.fadeSeconds > 0) {
            // During a running fade the colour's alpha is partial, so the target saved when that
            // fade began is kept.
            if (!s._fading) s._targetAlpha = img.color.a;
            s._fading = true;
            s._fadeSeconds = def.fadeSeconds;
            s._fadeElapsed = 0;
            img.color.a = 0;
        }
        if (def.onLoaded) def.onLoaded();
    });
}

void DownloadedImage::Update() {
    if (!_fading) return;
    auto* image = GetComponent<Image>();
    if (!image) return;
    _fadeElapsed += Time::unscaledDeltaTime();
    float t = std::clamp(_fadeElapsed / _fadeSeconds, 0.f, 1.f);
    image->color.a = _targetAlpha * t;
    if (t >= 1) _fading = false;
}

}  // namespace Engine
