#pragma once
// Work handed from other threads (SDK callbacks, workers) to the main thread; run at the start
// of every frame.
#include <functional>

namespace Engine {

class MainThreadDispatcher {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far; the engine calls it once per frame.
    static void RunPending();
    static size_t PendingCount();
};

}  // namespace Engine
