#include "platform/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Application.h"
#include "platform/device/LaunchOptions.h"
#include "platform/device/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/FramePresenter.h"
#include "platform/render/SdlContext.h"
#include "platform/render/SdlPainter.h"

namespace Engine {

namespace {
constexpr float MAX_FRAME_DELTA = 0.1f;  // a stall (dragging the window, a breakpoint) is not a time jump
constexpr double FRAME_COUNT_SECONDS = 10;  // how often the log tells frames presented and stepped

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

// A graphics driver that draws on the processor (Mesa's llvmpipe and softpipe, as under Xvfb or
// on a machine without a GPU) costs more than SDL's own software renderer for our 2D frames.
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::string_view(info.name) == "software") return true;
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return false;
    std::string_view gl(reinterpret_cast<const char*>(name));
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (gl.find(soft) != std::string_view::npos) return true;
    return false;
}

int MouseButtonIndex(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }
}  // namespace

WindowBackend::WindowBackend() = default;

WindowBackend::~WindowBackend() {
    if (_window) CountFrame(false, true);
    _presenter.reset();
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
    // A renderer chosen through SDL_RENDER_DRIVER is kept as chosen.
    if (_renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && DrawsOnTheProcessor(_renderer)) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
        // SDL would otherwise show the software frame through that same driver again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    _painter = std::make_unique<SdlPainter>(_renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    const std::string rendererName = info.name ? info.name : "unknown";
    // Kept pixels are copied onto the target as they are, so they are kept in its own format.
    uint32_t format = SDL_PIXELFORMAT_ARGB8888;
    if (rendererName == "software")
        if (SDL_Surface* surface = SDL_GetWindowSurface(_window)) format = surface->format->format;
    _software = rendererName == "software";
    _presenter = std::make_unique<FramePresenter>(_renderer, *_painter, format, _software);
    UpdateScreenMetrics();
    _lastCounter = _countSince = SDL_GetPerformanceCounter();
    Log::Info("[Render] window " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " at " +
              std::to_string(Screen::refreshRate()) + " Hz, renderer " + rendererName);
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
    _mustDraw = true;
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
                    // What the window showed was lost (uncovered, or shown again).
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN: _mustDraw = true; break;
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
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                _presenter->Forget();  // kept pixels went with the target
                _mustDraw = true;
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
    if (const Scene* scene = SceneManager::GetActiveScene(); scene && scene->handle() != _sceneHandle) {
        _sceneChanged = _sceneHandle != -1;
        _sceneHandle = scene->handle();
    }
    bool presented = false;
    if (!_minimised) {
        if (_presenter->DrawFrame(_mustDraw)) {
            const auto& changed = _presenter->changedAreas();
            if (_software && !changed.empty()) {
                // The software renderer draws into the window's own pixels: only what changed
                // needs to reach the screen.
                static std::vector<SDL_Rect> rects;  // kept from frame to frame: no allocation
                rects.clear();
                for (const auto& a : changed) rects.push_back({a.x, a.y, a.w, a.h});
                SDL_RenderFlush(_renderer);
                SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size()));
            } else {
                SDL_RenderPresent(_renderer);
            }
            _painter->EndFrame();
            _mustDraw = false;
            presented = true;
            if (_sceneChanged) {
                // The scene that was left keeps no textures: whatever this frame did not draw goes.
                _sceneChanged = false;
                _painter->DropTexturesNotInLastFrame();
            }
            if (!_presented) {
                _presented = true;  // start-up measurements wait for this line
                Log::Info("[Render] first frame on screen");
            }
        }
    }
    CountFrame(presented);
    WaitForNextFrame();
}

void WindowBackend::WaitForNextFrame() {
    // Paced to the target frame rate, else to the display; a minimised window needs few frames.
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : Screen::refreshRate();
    if (_minimised) fps = std::min(fps, 30);
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(std::max(1, fps));
    uint64_t now = SDL_GetPerformanceCounter();
    if (_nextFrameDue == 0) _nextFrameDue = now;
    _nextFrameDue += period;
    // A late frame starts the schedule again from now rather than hurrying the next ones.
    if (_nextFrameDue < now) _nextFrameDue = now;
    if (_nextFrameDue > now) std::this_thread::sleep_for(std::chrono::nanoseconds((_nextFrameDue - now) * 1'000'000'000ull / frequency));
}

void WindowBackend::CountFrame(bool presented, bool closing) {
    _presentedCount += presented ? 1 : 0;
    _steppedCount += closing ? 0 : 1;
    uint64_t now = SDL_GetPerformanceCounter();
    double seconds = double(now - _countSince) / double(SDL_GetPerformanceFrequency());
    if (closing ? _steppedCount == 0 : seconds < FRAME_COUNT_SECONDS) return;
    char line[160];
    const uint64_t kept = _presenter ? _presenter->keptDrawings() : 0;
    std::snprintf(line, sizeof line, "[Render] frames presented %d of %d stepped in %.1f s; still layers drawn %llu times", _presentedCount, _steppedCount,
                  seconds, static_cast<unsigned long long>(kept - _keptDrawingsCounted));
    Log::Info(line);
    _keptDrawingsCounted = kept;
    _presentedCount = _steppedCount = 0;
    _countSince = now;
}

bool WindowBackend::SaveScreenshot(const std::string& file) {
    if (!_painter) return false;
    DrawList::RenderFrame(*_painter);
    _mustDraw = true;  // drawn over the window's pixels: the next frame is drawn whole
    return _painter->SavePng(file);
}

}  // namespace Engine
