#pragma once
// Timed sequences: C++20 coroutines that the engine resumes frame by frame.
//
//   Engine::Sequence Blink() {
//       for (;;) { co_await Engine::WaitForSeconds(0.5f); Toggle(); }
//   }
//   _blink = StartSequence(Blink());      // on a component; stopped with its object
//
// A sequence may wait for game seconds, real seconds, the next frame, the end of the frame,
// a condition, or another sequence (co_await OtherSequence() runs it to its end first).
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/routine/FramePool.h"

namespace Engine {

class SequenceRunner;

class Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the pool: a bot's tap or a balloon's animation costs no allocation.
        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { FramePool::Free(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { Destroy(); _handle = o._handle; o._handle = nullptr; }
        return *this;
    }
    ~Sequence() { Destroy(); }
    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { Handle h = _handle; _handle = nullptr; return h; }

    // Awaiting a sequence from another one runs it to its end first.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Destroy() { if (_handle) { _handle.destroy(); _handle = nullptr; } }
    Handle _handle;
};

// What the innermost coroutine of a runner is waiting for.
struct SequenceWait {
    enum class Kind { None, Frames, GameTime, RealTime, EndOfFrame, Condition, Child };
    Kind kind = Kind::None;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> condition;
};

// One started sequence with the stack of sequences it is awaiting.
class SequenceRunner {
public:
    SequenceRunner(Sequence::Handle root, std::shared_ptr<LifeToken> owner);
    ~SequenceRunner();
    bool IsDone() const { return _stack.empty(); }
    void Stop();
    SequenceWait& Wait() { return _wait; }
    // Runs a child to its first wait; returns false when it ended at once.
    bool Push(Sequence::Handle child);
    // Resumes the innermost coroutine if its wait is over; returns true when the runner ended.
    bool Step(bool endOfFrame);
    bool OwnerAlive() const { return !_owner || _owner->alive; }
    const std::shared_ptr<LifeToken>& Owner() const { return _owner; }

private:
    void ResumeTop();
    bool WaitOver(bool endOfFrame) const;
    std::vector<Sequence::Handle, FramePool::Allocator<Sequence::Handle>> _stack;
    SequenceWait _wait;
    std::shared_ptr<LifeToken> _owner;
    bool _running = false;
    bool _stopRequested = false;
};

// Handle to a started sequence; empty once it ended or was stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceRunner> r) : _runner(std::move(r)) {}
    bool IsRunning() const { auto r = _runner.lock(); return r && !r->IsDone(); }
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<SequenceRunner> Lock() const { return _runner.lock(); }
    void Reset() { _runner.reset(); }

private:
    std::weak_ptr<SequenceRunner> _runner;
};

// The awaitable waits.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
// Resumes on the next frame (the plain "yield one frame").
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
// g++ 12 destroys a lambda that is a temporary of a co_await expression twice: capture only
// references or trivial values in `co_await WaitUntil([...] {...})`, or name the wait first.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c) : WaitUntil([c = std::move(c)] { return !c(); }) {}
};
// Waits until a sequence started elsewhere has ended.
struct WaitForSequence : WaitUntil {
    explicit WaitForSequence(SequenceHandle h) : WaitUntil([h] { return !h.IsRunning(); }) {}
};

// Runs every started sequence; owned by the engine's world.
class SequenceScheduler {
public:
    SequenceHandle Start(Sequence sequence, std::shared_ptr<LifeToken> owner);
    void Stop(const SequenceHandle& handle);
    void StopOwnedBy(const LifeToken* owner);
    // Resumes sequences whose wait is over (normal pass, then the end-of-frame pass).
    void Tick();
    void TickEndOfFrame();
    size_t Count() const { return _runners.size(); }
    void Clear();

private:
    void Run(bool endOfFrame);
    std::vector<std::shared_ptr<SequenceRunner>> _runners;
    std::vector<std::shared_ptr<SequenceRunner>> _started;  // started during a pass
    bool _ticking = false;
};

}  // namespace Engine
