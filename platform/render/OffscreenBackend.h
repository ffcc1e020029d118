#pragma once
// Headless run with pictures: fixed 1/60 s steps, and the software renderer draws the scene
// onto an offscreen surface whenever a screenshot is asked for (--headless --screenshot).
#include <memory>
#include <string>

#include "platform/core/Backend.h"
#include "platform/core/Math.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace Engine {

class SdlPainter;

class OffscreenBackend : public Backend {
public:
    OffscreenBackend();
    ~OffscreenBackend() override;
    bool Open(const LaunchOptions& options, std::string& error) override;
    bool PumpEvents() override { return true; }
    float NextFrameDelta() override { return 1.f / 60.f; }
    void Present() override {}
    bool SaveScreenshot(const std::string& file) override;

    // Draws the current scene onto the surface (screenshots and tests).
    void Render();
    // RGBA of a pixel in screen coordinates (origin bottom left) of the last render.
    Color PixelAt(int x, int y) const;
    SdlPainter* painter() { return _painter.get(); }

    // For tests: opens at a size without launch options.
    bool OpenSize(int width, int height, std::string& error);

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlPainter> _painter;
};

}  // namespace Engine
