/*
 * Queues work under a mutex and runs it in posting order on the thread that calls RunPending.
 */
#include "platform/core/MainThreadDispatcher.h"

#include <mutex>
#include <vector>

namespace Engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

void MainThreadDispatcher::RunPending() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(g_mutex);
        if (g_queue.empty()) return;
        // Swapped out so the work runs unlocked; an item that posts more adds to the next run.
        work.swap(g_queue);
    }
    for (auto& w : work) w();
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

}  // namespace Engine
