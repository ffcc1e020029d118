/*
 * Runs a system's start-up as attempts that end in a pass or a failure, with optional retries.
 * StartInitialization marks the attempt pending and calls Initialize; InitializationPass or
 * InitializationFail then records the result and raises its event. The wait sequences poll the
 * system until it is initialized.
 */
#include "foundation/InitializableSystem.h"

#include <cstdint>

#include "foundation/ClassName.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Quillfen {

const char* ToString(InitializationStatus status) {
    switch (status) {
        case InitializationStatus::NONE: return "NONE";
        case InitializationStatus::PASS: return "PASS";
        case InitializationStatus::FAIL: return "FAIL";
        case InitializationStatus::PENDING: return "PENDING";
    }
    return "NONE";
}

// The bracket stays open; callers append the method name and close it.
std::string InitializableSystem::LogPrefix() const {
    std::string prefix = "[";
    prefix += Utils::ClassNameOf(*this);
    return prefix;
}

void InitializableSystem::Start() {
    if (_initializeOnStart) StartInitialization();
}

void InitializableSystem::StartInitialization() {
    Engine::Log::Info(LogPrefix() + ".StartInitialization]");
    // Must precede Initialize, since InitializationFail ignores a report unless the status is
    // PENDING.
    _initializationStatus = InitializationStatus::PENDING;
    // Lets Retry see that a failure was reported from inside Initialize.
    ++_startInitializationDepth;
    Initialize();
    --_startInitializationDepth;
}

void InitializableSystem::InitializationPass() {
    Engine::Log::Info(LogPrefix() + ".Initialize]: PASS");
    _initializationStatus = InitializationStatus::PASS;
    OnInitializationPass.Invoke();
}

void InitializableSystem::InitializationFail() {
    // A second failure report for the same attempt stops here, so it cannot schedule a second
    // retry.
    if (_initializationStatus != InitializationStatus::PENDING) return;
    Engine::Log::Error(LogPrefix() + ".Initialize]: FAIL");
    _initializationStatus = InitializationStatus::FAIL;
    // Listeners hear of the failure before any new attempt begins.
    OnInitializationFail.Invoke();
    if (!_retryInitializationOnFail) return;
    Engine::Log::Info(LogPrefix() + ".Initialize]: RETRY");
    Retry();
}

void InitializableSystem::Retry() {
    if (_initializationRetryDelay > 0) {
        Invoke("StartInitialization", _initializationRetryDelay, [this] { StartInitialization(); });
    } else if (_startInitializationDepth > 0) {
        // A failure inside the attempt's own call would restart it without end in one call
        // chain; the new attempt waits for the next frame instead.
        RetryOnNextFrame();
    } else {
        StartInitialization();
    }
}

void InitializableSystem::RetryOnNextFrame() {
    const int64_t frame = Engine::Time::frameCount();
    Invoke("StartInitialization", 0, [this, frame] {
        if (Engine::Time::frameCount() == frame)
            RetryOnNextFrame();  // still the failing frame: a call added now runs next frame
        else
            StartInitialization();
    });
}

Engine::Sequence InitializableSystem::WaitToInitialize(float waitInterval) {
    return WaitLoop(Engine::Ref<InitializableSystem>(this), 0, 0, waitInterval, false);
}

Engine::Sequence InitializableSystem::WaitToInitializeOrTimeOut(float realStartTime, float maxTime, float waitInterval) {
    return WaitLoop(Engine::Ref<InitializableSystem>(this), realStartTime, maxTime, waitInterval, true);
}

Engine::Sequence InitializableSystem::WaitLoop(Engine::Ref<InitializableSystem> self, float realStartTime, float maxTime, float waitInterval, bool timed) {
    for (;;) {
        // The reference is tested on every pass, so the wait also ends if the system is gone.
        if (!self || self->IsInitialized()) co_return;
        // realStartTime must be a realtimeSinceStartup reading. The limit is tested only between
        // waits: with maxTime 5 and interval 2 the wait ends at about 6 seconds. Callers must
        // check afterwards whether the system is initialized.
        if (timed && Engine::Time::realtimeSinceStartup() - realStartTime >= maxTime) co_return;
        co_await Engine::WaitForSecondsRealtime(waitInterval);
    }
}

}  // namespace Quillfen
