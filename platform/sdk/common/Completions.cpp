/*
 * Keeps delayed work in one queue and drains it from a pump that runs on the main thread and posts
 * itself again while entries remain. After fills the queue, while PostToMainThread skips it and
 * posts its work directly. Both kinds of post carry the generation they were made in, so
 * ClearCompletions can void posts it cannot take back by raising the counter.
 */
#include "platform/sdk/common/Completions.h"

#include <atomic>
#include <vector>

#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/Time.h"

namespace Engine::Sdk {

namespace {

struct Due {
    double at;
    std::function<void()> work;
};

std::vector<Due>& Queue() {
    static std::vector<Due> q;
    return q;
}
std::atomic<uint64_t> g_generation{1};
// True while a pump of the current generation is posted, so many After calls in one frame share a
// single post.
bool g_pumpPosted = false;

void Pump(uint64_t generation);

void PostPump() {
    if (g_pumpPosted) return;
    g_pumpPosted = true;
    uint64_t gen = g_generation.load();
    MainThreadDispatcher::Post([gen] { Pump(gen); });
}

void Pump(uint64_t generation) {
    // A stale pump leaves before touching g_pumpPosted, which may by now belong to a newer pump.
    if (generation != g_generation.load()) return;
    g_pumpPosted = false;
    double now = Time::unscaledTime();
    std::vector<std::function<void()>> ready;
    auto& q = Queue();
    for (size_t i = 0; i < q.size();) {
        if (q[i].at <= now + 1e-6) {
            ready.push_back(std::move(q[i].work));
            q.erase(q.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Re-posted before running, so work scheduled by the work itself lands on a later frame.
    if (!q.empty()) PostPump();
    for (auto& w : ready) {
        // Checked before each item because the one just run may have called ClearCompletions.
        if (generation != g_generation.load()) return;
        w();
    }
}

}  // namespace

void After(double seconds, std::function<void()> work) {
    Queue().push_back(Due{Time::unscaledTime() + (seconds > 0 ? seconds : 0), std::move(work)});
    PostPump();
}

void PostToMainThread(std::function<void()> work) {
    uint64_t gen = g_generation.load();
    MainThreadDispatcher::Post([gen, w = std::move(work)] {
        if (gen == g_generation.load()) w();
    });
}

size_t PendingCompletions() { return Queue().size(); }

void ClearCompletions() {
    ++g_generation;
    Queue().clear();
    g_pumpPosted = false;
}

uint64_t CompletionGeneration() { return g_generation.load(); }

}  // namespace Engine::Sdk
