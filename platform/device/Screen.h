#pragma once
// The screen: size in pixels, density, orientation, refresh rate, safe area and sleep.
// The window backend keeps it current; headless runs use the configured size.
#include "platform/core/Math.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }
    static int refreshRate() { return _refreshRate; }
    static ScreenOrientation orientation() { return _width >= _height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait; }
    // The part of the screen free of notches and rounded corners (pixels, origin bottom left).
    static Rect safeArea() { return _safeArea.width > 0 ? _safeArea : Rect{0, 0, float(_width), float(_height)}; }
    static bool neverSleep() { return _neverSleep; }
    static void SetNeverSleep(bool v) { _neverSleep = v; }
    static bool fullScreen() { return _fullScreen; }
    // Asks the device to turn the screen: a phone turns it, a desktop window keeps its shape.
    static void RequestOrientation(ScreenOrientation o) { _requestedOrientation = o; }
    static ScreenOrientation requestedOrientation() { return _requestedOrientation; }

    // Set by the backend.
    static void SetSize(int w, int h) { _width = w < 1 ? 1 : w; _height = h < 1 ? 1 : h; }
    static void SetDpi(float dpi) { _dpi = dpi; }
    static void SetRefreshRate(int hz) { _refreshRate = hz > 0 ? hz : 60; }
    static void SetSafeArea(Rect r) { _safeArea = r; }
    static void SetFullScreenFlag(bool v) { _fullScreen = v; }
    static void Reset() { _width = 1280; _height = 720; _dpi = 160; _refreshRate = 60; _safeArea = {}; _neverSleep = false; _fullScreen = false; _requestedOrientation = ScreenOrientation::AutoRotation; }

private:
    static inline int _width = 1280, _height = 720, _refreshRate = 60;
    static inline float _dpi = 160;
    static inline Rect _safeArea{};
    static inline bool _neverSleep = false, _fullScreen = false;
    static inline ScreenOrientation _requestedOrientation = ScreenOrientation::AutoRotation;
};

}  // namespace Engine
