#pragma once
// Fuzz targets run millions of inputs: the engine's log lines stay out of the terminal (they
// are still produced, so the code that writes them runs).
#include "platform/core/Log.h"

namespace Fuzz {

inline void Quiet() {
    static const bool once = [] {
        Engine::Log::SetEcho(false);
        return true;
    }();
    (void)once;
}

}  // namespace Fuzz
