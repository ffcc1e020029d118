/*
 * Loads game pictures into images and provides the timed sequences around them. Callers learn the
 * outcome of a load through an optional callback, and the icon animation uses the same loader for
 * each of its frames.
 */
#include "crosspromo/GamePictures.h"

#include <algorithm>

#include "crosspromo/Utilities.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/ImageDownload.h"
#include "platform/ui/Image.h"

using namespace Engine;

namespace Quillfen::CrossPromo {

void LoadGamePicture(Image& image, const std::string& url, PictureKind kind, std::function<void(bool)> done) {
    const bool icon = kind == PictureKind::Icon;
    auto fail = [url, icon, done](const std::string&) {
        Log::Warning(std::string("[QFN-CrossPromo] Game ") + (icon ? "icon" : "featured") + " not retrieved: " + url + " - FAIL");
        if (done) done(false);
    };
    UI::LoadImageInto(image, url,
                       {.errorPlaceholder = icon ? Utilities::GetDefaultIcon() : Utilities::GetDefaultFeatured(),
                        .onLoaded = [done] {
                            if (done) done(true);
                        },
                        .onError = fail});
}

Sequence IconFrames(Ref<Image> image, std::vector<std::string> urls, std::function<void()> failed) {
    if (urls.empty()) co_return;
    // The first frame also waits half a second, so the caller must show something until then. The
    // early return for an empty list keeps the modulo from dividing by zero.
    for (size_t k = 0;; k = (k + 1) % urls.size()) {
        co_await WaitForSecondsRealtime(0.5f);
        if (!image) co_return;
        LoadGamePicture(*image, urls[k], PictureKind::Icon, [failed](bool loaded) {
            if (!loaded && failed) failed();
        });
    }
}

Sequence FadeIn(std::function<void(float)> apply) {
    const float start = Time::time();
    for (;;) {
        float elapsed = Time::time() - start;
        if (elapsed >= FADE_SECONDS) break;
        apply(std::clamp(elapsed / FADE_SECONDS, 0.f, 1.f));
        co_await NextFrame{};
    }
    // Frames rarely land exactly on the end: the last share applied in the loop may be 0.97, so
    // this call completes the fade.
    apply(1.f);
}

}  // namespace Quillfen::CrossPromo
