#pragma once
// Frames that cost what changes. Each frame is drawn into a record first; a frame whose calls
// match what is on screen is not drawn at all. Of a frame that changed, the calls that have
// stayed the same for a few frames (the backdrop, the hills, a still interface) are drawn once
// into a texture of the target's own pixel format, which each frame is copied from, unscaled and
// unblended; the other calls are drawn over it in their order. A call is kept only while no
// other call before it comes near it, so every pixel still sees its calls in their order and
// gets the value drawing every call gives it. Calls are followed by what they draw, not by their
// place, so balloons coming and going do not unsettle the interface drawn after them. On a
// target that keeps its pixels between frames (the software renderer's window), only the areas
// the other calls cover now or covered last frame are copied back from the texture.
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
    // After kept pixels stopped serving, every call is drawn for this many frames.
    static constexpr int CHOOSE_EVERY_FRAMES = 2;
    // Kept pixels that serve fewer frames than this, twice in a row, cost more than they save:
    // for a while only the calls before the first changing one are kept (those last).
    static constexpr int SHORT_LIFE_FRAMES = 6;
    static constexpr int LEADING_ONLY_FRAMES = 600;
    // Kept pixels serving this long are chosen again if more calls could be kept by now (an
    // opening animation has come to rest, say).
    static constexpr int CHOOSE_AGAIN_FRAMES = 60;
    // How far ahead in the last frame a call is looked for when calls came or went before it.
    static constexpr size_t LOOK_AHEAD_CALLS = 16;

    // An area of the target in whole pixels, origin top left.
    struct Area {
        int x, y, w, h;
    };

    // `pixelFormat`: the format of the renderer's target (an SDL_PIXELFORMAT_ value);
    // `keepsPixels`: the target holds what was drawn until it is drawn over.
    FramePresenter(SDL_Renderer* renderer, SdlPainter& painter, uint32_t pixelFormat, bool keepsPixels);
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
    // How many times kept pixels were drawn, since the process started.
    uint64_t keptDrawings() const { return _keptDrawings; }
    // What the last drawn frame changed on the target; empty when it may have changed all of it.
    const std::vector<Area>& changedAreas() const { return _changed; }

private:
    void CountStillFrames();
    bool FindKept();
    // Marks in `mask` the calls that may be kept now; returns how many.
    size_t ChooseKept(std::vector<uint8_t>& mask) const;
    // Draws the calls marked in `_choice` into a new texture and keeps them.
    void Keep();
    void DropKept();
    // This frame's calls that are drawn over the kept pixels, as areas of the target.
    void CollectDrawnOver();

    SDL_Renderer* _renderer;
    SdlPainter& _painter;
    uint32_t _format;
    bool _keepsPixels;
    bool _composed = false;             // the target shows kept pixels with calls drawn over them
    std::vector<Area> _over, _overShown, _changed;
    FrameRecord _record, _shown;
    FrameRecord _kept;                  // the frame the kept pixels were drawn from
    std::vector<size_t> _keptCalls;     // its calls that the texture holds, in order
    std::vector<uint8_t> _mask;         // 1 for this frame's calls drawn from the texture
    std::vector<uint8_t> _choice;       // calls that could be kept now
    SDL_Texture* _keptTexture = nullptr;
    // Per call of the shown frame and of this one: frames drawn in a row it has been in.
    std::vector<int> _stillShown, _still;
    int _sinceChosen = CHOOSE_EVERY_FRAMES;
    int _keptLife = 0;                  // frames the kept pixels have served
    int _shortLives = 0;                // kept pixels in a row that served fewer than SHORT_LIFE_FRAMES
    int _leadingOnly = 0;               // frames left in which only leading calls are kept
    size_t _keptInUse = 0;
    uint64_t _keptDrawings = 0;
};

}  // namespace Engine
