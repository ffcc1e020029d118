/*
 * Drives started coroutines by keeping each one, with the sequences it awaits, on a runner's stack
 * whose last entry is the one to resume. A co_await on a wait fills in the runner's single wait
 * record, and a co_await on another sequence pushes that child. Each scheduler pass steps its
 * runners: a dead owner stops the runner, a finished wait resumes the top. The runner owns the
 * frames on its stack and destroys them innermost first.
 */
#include "platform/routine/Sequence.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {

// Rethrows to learn the exception's type, then swallows it. The coroutine goes on to its final
// suspend and counts as done, so an awaiting parent carries on as after a normal end.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Sequence] stopped by an error: ") + e.what());
    } catch (...) {
        Log::Error("[Sequence] stopped by an unknown error");
    }
}

bool Sequence::await_suspend(Handle parent) {
    SequenceRunner* runner = parent.promise().runner;
    // The runner owns the frame from here; without the release this object's destructor would
    // destroy it a second time.
    Handle child = Release();
    return runner->Push(child);
}

SequenceRunner::SequenceRunner(Sequence::Handle root, std::shared_ptr<LifeToken> owner) : _owner(std::move(owner)) {
    _stack.reserve(2);
    root.promise().runner = this;
    _stack.push_back(root);
}

SequenceRunner::~SequenceRunner() {
    // Innermost first, because a child's frame may refer to locals in its parent's frame.
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) it->destroy();
}

void SequenceRunner::Stop() {
    // A running coroutine must not be destroyed, so ResumeTop does the work once control is back.
    if (_running) {
        _stopRequested = true;
        return;
    }
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) it->destroy();
    _stack.clear();
}

bool SequenceRunner::Push(Sequence::Handle child) {
    child.promise().runner = this;
    _stack.push_back(child);
    _wait = SequenceWait{};
    child.resume();
    // False lets the parent continue without suspending, so its frame must be on top again by
    // then.
    if (child.done() && !_stack.empty() && _stack.back() == child) {
        _stack.pop_back();
        child.destroy();
        return false;  // the parent carries on at once
    }
    return true;
}

bool SequenceRunner::WaitOver(bool endOfFrame) const {
    using K = SequenceWait::Kind;
    if (_wait.kind == K::EndOfFrame) return endOfFrame;
    // Other waits belong to the normal pass; otherwise a sequence could resume twice in one frame.
    if (endOfFrame) return false;
    switch (_wait.kind) {
        case K::None: return true;
        case K::Frames: return Time::frameCount() >= _wait.frame;
        case K::GameTime: return Time::timeAsDouble() >= _wait.until - 1e-6;
        case K::RealTime: return Time::unscaledTimeAsDouble() >= _wait.until - 1e-6;
        case K::Condition: return _wait.condition && _wait.condition();
        default: return false;
    }
}

void SequenceRunner::ResumeTop() {
    _running = true;
    // Clears the old wait first, so a coroutine that suspends without setting one is resumed in
    // the next normal pass.
    _wait = SequenceWait{};
    for (;;) {
        Sequence::Handle top = _stack.back();
        top.resume();
        // Checked before done(), so even a finished coroutine stays on the stack for Stop to
        // destroy.
        if (_stopRequested) break;
        if (!top.done()) break;
        // The innermost sequence ended: drop it and let its parent carry on this frame.
        _stack.pop_back();
        top.destroy();
        if (_stack.empty()) break;
        _wait = SequenceWait{};
    }
    // Must be cleared before Stop, which would otherwise just set the request again.
    _running = false;
    if (_stopRequested) {
        _stopRequested = false;
        Stop();
    }
}

bool SequenceRunner::Step(bool endOfFrame) {
    if (_stack.empty()) return true;
    if (!OwnerAlive()) {
        Stop();
        return true;
    }
    if (WaitOver(endOfFrame)) ResumeTop();
    return _stack.empty();
}

static SequenceRunner& RunnerOf(Sequence::Handle h) { return *h.promise().runner; }

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    auto& w = RunnerOf(h).Wait();
    w.kind = SequenceWait::Kind::GameTime;
    w.until = Time::timeAsDouble() + static_cast<double>(seconds);
}
void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const {
    auto& w = RunnerOf(h).Wait();
    w.kind = SequenceWait::Kind::RealTime;
    w.until = Time::unscaledTimeAsDouble() + static_cast<double>(seconds);
}
void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& w = RunnerOf(h).Wait();
    w.kind = SequenceWait::Kind::Frames;
    // Set in frame 10, this holds until the count reaches 11, so another pass in frame 10 does not
    // resume it.
    w.frame = Time::frameCount() + 1;
}
void WaitForEndOfFrame::await_suspend(Sequence::Handle h) const {
    RunnerOf(h).Wait().kind = SequenceWait::Kind::EndOfFrame;
}
void WaitUntil::await_suspend(Sequence::Handle h) {
    auto& w = RunnerOf(h).Wait();
    w.kind = SequenceWait::Kind::Condition;
    w.condition = std::move(condition);
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, std::shared_ptr<LifeToken> owner) {
    if (!sequence.Valid()) return {};
    auto runner = std::allocate_shared<SequenceRunner>(FramePool::Allocator<SequenceRunner>{}, sequence.Release(), std::move(owner));
    // The handle is weak: if the sequence ends in its first step, the runner is freed on return
    // and the handle reads as not running.
    SequenceHandle handle(runner);
    // A started sequence runs at once up to its first wait.
    runner->Step(false);
    if (!runner->IsDone()) (_ticking ? _started : _runners).push_back(std::move(runner));
    return handle;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    if (auto r = handle.Lock()) r->Stop();
}

void SequenceScheduler::StopOwnedBy(const LifeToken* owner) {
    for (auto& r : _runners)
        if (r->Owner().get() == owner) r->Stop();
    for (auto& r : _started)
        if (r->Owner().get() == owner) r->Stop();
}

void SequenceScheduler::Run(bool endOfFrame) {
    _ticking = true;
    // Sequences started during the pass go to _started, so _runners neither grows nor reallocates
    // under this loop.
    const size_t count = _runners.size();
    for (size_t i = 0; i < count; ++i) {
        // Copy the pointer: a resumed sequence may stop others, never free them mid-pass.
        SequenceRunner* r = _runners[i].get();
        r->Step(endOfFrame);
    }
    _ticking = false;
    _runners.erase(std::remove_if(_runners.begin(), _runners.end(),
                                  [](const std::shared_ptr<SequenceRunner>& r) { return r->IsDone(); }),
                   _runners.end());
    if (!_started.empty()) {
        // A sequence started in this pass may have been stopped by a later one, so finished
        // runners are left out.
        for (auto& r : _started)
            if (!r->IsDone()) _runners.push_back(std::move(r));
        _started.clear();
    }
}

void SequenceScheduler::Tick() { Run(false); }
void SequenceScheduler::TickEndOfFrame() { Run(true); }

void SequenceScheduler::Clear() {
    for (auto& r : _runners) r->Stop();
    for (auto& r : _started) r->Stop();
    _runners.clear();
    _started.clear();
}

}  // namespace Engine
