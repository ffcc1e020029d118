#pragma once
// Reference-counted start of the SDL parts the renderer uses (video when asked, image, ttf),
// so the window, the offscreen target and text measurement can each hold one.
namespace Engine {

class SdlContext {
public:
    // Video needs a display; without it only image and font services start.
    explicit SdlContext(bool video);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;
    bool ok() const { return _ok; }

    // Image and font services for users that need no video (text layout, sprite loading).
    static bool EnsureImageAndFonts();

private:
    bool _ok = false;
    bool _video = false;
};

}  // namespace Engine
