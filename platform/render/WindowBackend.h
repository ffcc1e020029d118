#pragma once
// The desktop window: resizable (default 1280x720 or --size), high-DPI aware, paced to the
// display refresh or Application::targetFrameRate. Mouse stands for one finger, real touch
// screens feed touches; Escape/Backspace are the device back key; F11 toggles full screen.
// The close button goes to Application::RequestClose. In kiosk mode the window fills the
// screen and F11 does nothing; turning kiosk mode off gives the desktop's window back.
// A frame that would show what is already on screen is neither drawn nor presented: the world
// still steps every frame (its clocks run as always), the window just rests until a change.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

class FramePresenter;
class SdlPainter;

class WindowBackend : public Backend {
public:
    WindowBackend();
    ~WindowBackend() override;
    // False with "no display: run with --headless or under xvfb-run" when there is no display.
    bool Open(const LaunchOptions& options, std::string& error) override;
    bool PumpEvents() override;
    float NextFrameDelta() override;
    void Present() override;
    bool SaveScreenshot(const std::string& file) override;

private:
    void UpdateScreenMetrics();
    void ToggleFullScreen();
    void SetFullScreen(bool full);
    // Sleeps until the next frame is due (no busy waiting); presenting with vsync may already
    // have waited for it.
    void WaitForNextFrame();
    void CountFrame(bool presented, bool closing = false);
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlPainter> _painter;
    uint64_t _lastCounter = 0;
    uint64_t _nextFrameDue = 0;  // performance counter
    std::unique_ptr<FramePresenter> _presenter;
    bool _mustDraw = true;       // the window's pixels were lost or changed size
    bool _software = false;      // SDL's software renderer, drawing into the window's pixels
    int _sceneHandle = -1;       // of the scene whose textures the painter keeps
    bool _sceneChanged = false;
    // Frames presented and stepped since the last count in the log.
    uint64_t _countSince = 0;
    int _presentedCount = 0, _steppedCount = 0;
    uint64_t _keptDrawingsCounted = 0;
    bool _minimised = false;
    bool _presented = false;  // the first frame has been shown
    bool _keepAwake = false;  // Screen::neverSleep as last applied
    bool _kiosk = false;      // Application::kiosk as last applied
};

}  // namespace Engine
