/*
 * Advances the static clocks by one frame and puts them back to their starting values.
 */
#include "platform/core/Time.h"

namespace Engine {

void Time::Advance(float unscaledDelta) {
    _unscaledDeltaTime = unscaledDelta;
    _unscaledTime += static_cast<double>(unscaledDelta);
    // At scale 0.5 a 0.02 s frame adds 0.01 s of game time.
    _deltaTime = unscaledDelta * _timeScale;
    _time += static_cast<double>(_deltaTime);
    ++_frameCount;
    _publishedUnscaledTime.store(_unscaledTime, std::memory_order_relaxed);
}

void Time::Reset() {
    _time = _unscaledTime = 0;
    _deltaTime = _unscaledDeltaTime = 0;
    _fixedDeltaTime = 0.02f;
    _timeScale = 1;
    _frameCount = 0;
    _publishedUnscaledTime.store(0, std::memory_order_relaxed);
}

}  // namespace Engine
