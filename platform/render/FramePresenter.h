#pragma once
// Frames that cost what changes. Each frame is drawn into a record first; a frame whose calls
// match what is on screen is not drawn at all. Of a frame that changed, the calls that have
// stayed the same for a few frames (the backdrop, the hills, a still interface) are drawn once
// into a texture of the target's own pixel format, which each frame is copied from, unscaled and
// unblended; the other calls are drawn over it in their order. A kept call is one that no
// changing call before it comes near, so every pixel still sees its calls in their order and
// gets the value drawing every call gives it. When a moving call comes near a kept one, the kept
// pixels are chosen again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/FrameRecord.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class SdlPainter;

class FramePresenter {
public:
    // A call must stay unchanged this many frames before it is kept as pixels.
    static constexpr int STILL_FRAMES = 3;
    // Fewer kept calls than this are not worth a full-target copy.
    static constexpr size_t MIN_KEPT_CALLS = 2;
    // Kept calls stay this far from moving ones when chosen, so they last a while.
    static constexpr float MOVING_MARGIN_PX = 32;
    // Pixels a call may touch beyond its corners (rounding to whole pixels, smoothing).
    static constexpr float EDGE_PX = 2;
    // Kept pixels are chosen at most once in this many frames; between, every call is drawn.
    static constexpr int CHOOSE_EVERY_FRAMES = 8;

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
    // Calls drawn from kept pixels in the last frame (0: every call was drawn).
    size_t keptCalls() const { return _keptInUse; }

private:
    bool KeptStillHold() const;
    void ChooseKept();
    void DropKept();

    SDL_Renderer* _renderer;
    SdlPainter& _painter;
    uint32_t _format;
    FrameRecord _record, _shown;
    FrameRecord _kept;                  // the frame the kept pixels were drawn from
    std::vector<uint8_t> _keptMask;     // 1 for its calls that the texture holds
    SDL_Texture* _keptTexture = nullptr;
    std::vector<int> _stillFrames;      // per call: frames drawn in a row in which it stayed the same
    int _sinceChosen = CHOOSE_EVERY_FRAMES;
    size_t _keptInUse = 0;
};

}  // namespace Engine
