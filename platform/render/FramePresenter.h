#pragma once
// Frames that cost what changes. Each frame is drawn into a record first; a frame whose calls
// match what is on screen is not drawn at all. Of a frame that changed, the leading calls that
// have stayed the same for a few frames (the backdrop, the hills, a still interface) are drawn
// once into a texture of the target's own pixel format and copied from it, unscaled and
// unblended, so the pixels are those of drawing every call; the rest is drawn over it.
#include <cstddef>
#include <cstdint>

#include "platform/render/FrameRecord.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class SdlPainter;

class FramePresenter {
public:
    // Leading calls that must stay unchanged this many frames before they are kept as pixels.
    static constexpr int STILL_FRAMES = 3;
    // Fewer kept calls than this are not worth a full-target copy.
    static constexpr size_t MIN_KEPT_CALLS = 2;

    // `pixelFormat`: the format of the renderer's target (an SDL_PIXELFORMAT_ value).
    FramePresenter(SDL_Renderer* renderer, SdlPainter& painter, uint32_t pixelFormat);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Draws the current draw list onto the renderer's target when it differs from the frame
    // last drawn (always with `force`); true when it drew, and the caller presents.
    bool DrawFrame(bool force);
    // The target's pixels and textures may be gone (device reset): keep nothing.
    void Forget();
    // Leading calls drawn from kept pixels in the last frame (0: every call was drawn).
    size_t keptCalls() const { return _keptInUse; }

private:
    bool KeepPrefix(size_t count);
    void DropKept();

    SDL_Renderer* _renderer;
    SdlPainter& _painter;
    uint32_t _format;
    FrameRecord _record, _shown;
    FrameRecord _kept;                  // the calls whose pixels the texture holds
    SDL_Texture* _keptTexture = nullptr;
    int _stillFrames = 0;               // frames in a row whose leading calls stayed the same
    size_t _stillCalls = 0;             // the fewest leading calls shared in that run
    size_t _keptInUse = 0;
};

}  // namespace Engine
