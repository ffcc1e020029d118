#include "platform/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/LaunchOptions.h"
#include "platform/device/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlContext.h"
#include "platform/render/SdlPainter.h"

namespace Engine {

namespace {
constexpr float MAX_FRAME_DELTA = 0.1f;  // a stall (dragging the window, a breakpoint) is not a time jump

// Video is started once per process and kept until the last window closes.
std::unique_ptr<SdlContext>& Context() {
    static std::unique_ptr<SdlContext> ctx;
    return ctx;
}

bool MapKey(SDL_Keycode key, KeyCode& out) {
    switch (key) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: out = KeyCode::Escape; return true;
        case SDLK_F11: out = KeyCode::F11; return true;
        case SDLK_SPACE: out = KeyCode::Space; return true;
        case SDLK_RETURN: out = KeyCode::Return; return true;
        case SDLK_LEFT: out = KeyCode::Left; return true;
        case SDLK_RIGHT: out = KeyCode::Right; return true;
        case SDLK_UP: out = KeyCode::Up; return true;
        case SDLK_DOWN: out = KeyCode::Down; return true;
        default: return false;
    }
}

int MouseButtonIndex(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }
}  // namespace

WindowBackend::WindowBackend() = default;

WindowBackend::~WindowBackend() {
    _painter.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    Context().reset();
}

bool WindowBackend::Open(const LaunchOptions& options, std::string& error) {
    const std::string noDisplay = "no display: run with --headless or under xvfb-run";
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Closing the window is the app's decision (kiosk mode asks first); only a signal quits.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL falls back to drawing into memory when no display exists; a person would see nothing,
    // so that counts as no display unless a video driver was chosen on purpose.
    bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = noDisplay;
        return false;
    }
    if (!Context()) Context() = std::make_unique<SdlContext>(true);
    if (!Context()->ok()) {
        error = noDisplay + " (" + SDL_GetError() + ")";
        return false;
    }
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        error = noDisplay;
        return false;
    }
    _kiosk = Application::kiosk();
    int width = std::max(1, options.width), height = std::max(1, options.height);
    // Kiosk mode opens at the display's size too: without a window manager to honour the full
    // screen request, the window would keep the size asked for.
    SDL_DisplayMode desktop;
    if (_kiosk && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        width = desktop.w;
        height = desktop.h;
    }
    _window = SDL_CreateWindow(Application::Description().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (_kiosk ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!_window) {
        error = noDisplay + " (" + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 1, 1);
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    _painter = std::make_unique<SdlPainter>(_renderer);
    UpdateScreenMetrics();
    _lastCounter = SDL_GetPerformanceCounter();
    Log::Info("[Render] window " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " at " +
              std::to_string(Screen::refreshRate()) + " Hz");
    return true;
}

void WindowBackend::UpdateScreenMetrics() {
    int w = 1, h = 1;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) SDL_GetWindowSize(_window, &w, &h);
    Screen::SetSize(w, h);
    int display = std::max(0, SDL_GetWindowDisplayIndex(_window));
    float ddpi = 0;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0) Screen::SetRefreshRate(mode.refresh_rate);
    Screen::SetFullScreenFlag((SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void WindowBackend::ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SetFullScreen(!full);
}

void WindowBackend::SetFullScreen(bool full) {
    SDL_SetWindowFullscreen(_window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateScreenMetrics();
}

bool WindowBackend::PumpEvents() {
    // Window points to drawable pixels (high-DPI), origin bottom left.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    float sx = float(Screen::width()) / float(std::max(1, ww)), sy = float(Screen::height()) / float(std::max(1, wh));
    auto toScreen = [&](float x, float y) { return Vector2{x * sx, float(Screen::height()) - y * sy}; };
    if (Screen::neverSleep() != _keepAwake) {
        _keepAwake = Screen::neverSleep();
        _keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    // Kiosk mode fills the screen; turned off, the window comes back as the desktop's.
    if (Application::kiosk() != _kiosk) {
        _kiosk = Application::kiosk();
        SetFullScreen(_kiosk);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;  // a signal (Ctrl+C, the session ending)
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: Application::RequestClose(); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenMetrics(); break;
                    // The app's state decides what is sent: the launch already told components
                    // that the app has focus, so the window's first focus event changes nothing.
                    case SDL_WINDOWEVENT_MINIMIZED: _minimised = true; Application::SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (_minimised) Application::SetPaused(false);
                        _minimised = false;
                        UpdateScreenMetrics();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    // Backspace stands for the device back key too.
                    Input::FeedKey(KeyCode::Backspace, down);
                    Input::FeedKey(KeyCode::Escape, down);
                    break;
                }
                KeyCode k;
                if (!MapKey(e.key.keysym.sym, k)) break;
                Input::FeedKey(k, down);
                // In kiosk mode no key leaves full screen.
                if (k == KeyCode::F11 && down && !_kiosk) ToggleFullScreen();
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedMouseMove(toScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID)
                    if (int b = MouseButtonIndex(e.button.button); b >= 0)
                        Input::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, toScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
                Vector2 p{e.tfinger.x * float(Screen::width()), (1.f - e.tfinger.y) * float(Screen::height())};
                Input::FeedTouch(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), phase, p);
                break;
            }
            default: break;
        }
    }
    return true;
}

float WindowBackend::NextFrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = float(double(now - _lastCounter) / double(SDL_GetPerformanceFrequency()));
    _lastCounter = now;
    return std::clamp(dt, 0.f, MAX_FRAME_DELTA);
}

void WindowBackend::Present() {
    uint64_t start = SDL_GetPerformanceCounter();
    if (!_minimised) {
        DrawList::RenderFrame(*_painter);
        SDL_RenderPresent(_renderer);
        _painter->EndFrame();
        if (!_presented) {
            _presented = true;  // start-up measurements wait for this line
            Log::Info("[Render] first frame on screen");
        }
    }
    // Pace to the target frame rate, else to the display (vsync does it when available).
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : Screen::refreshRate();
    if (_minimised) fps = std::min(fps, 30);
    double budget = 1.0 / std::max(1, fps);
    double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    if (spent < budget - 0.001) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

bool WindowBackend::SaveScreenshot(const std::string& file) {
    if (!_painter) return false;
    DrawList::RenderFrame(*_painter);
    return _painter->SavePng(file);
}

}  // namespace Engine
