#pragma once
// Loading a picture by URL into an interface image (through Net::ImageCache): the picture
// appears on a later frame, faded in if asked; on failure the error placeholder shows instead. A
// newer load into the same image wins over an older one still on its way, and nothing arrives
// for an image that has been destroyed.
//
//   UI::LoadImageInto(icon, url, {.errorPlaceholder = defaultIcon,
//                                  .onError = [](const std::string& why) { ... }});
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace Engine {

class Image;
class Sprite;

namespace UI {

// (Engine::Image is spelt out in here: UI::Image is the builder of one.)
struct ImageLoadDef {
    float fadeSeconds = 0;                          // real seconds from transparent to the image's alpha
    std::shared_ptr<Sprite> errorPlaceholder = {};  // none: what the image shows stays
    std::function<void()> onLoaded = {};
    std::function<void(const std::string& error)> onError = {};
};

void LoadImageInto(Engine::Image& image, const std::string& url, ImageLoadDef def = {});

}  // namespace UI

// Kept on the image's object by LoadImageInto: which load is the latest, and the fade.
class DownloadedImage : public Component {
public:
    void Update() override;
    // The URL of the latest load and whether its picture is showing.
    const std::string& url() const { return _url; }
    bool loaded() const { return _loaded; }
    // How many loads were asked for so far.
    uint64_t loads() const { return _generation; }

private:
    friend void UI::LoadImageInto(Engine::Image&, const std::string&, UI::ImageLoadDef);
    uint64_t _generation = 0;
    std::string _url;
    bool _loaded = false;
    float _fadeSeconds = 0, _fadeElapsed = 0, _targetAlpha = 1;
    bool _fading = false;
};

}  // namespace Engine
