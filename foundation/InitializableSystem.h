#pragma once
// A component whose set-up ends later than its creation (it waits for an outside service).
// It reports PENDING, then PASS or FAIL, raises a pass or fail event, may retry after a
// failure, and offers two waits that other timed sequences use to wait for it.
#include <string>

#include "foundation/InitializationStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Quillfen {

class InitializableSystem : public Engine::Component {
public:
    // Starts initialisation when the object starts, if `_initializeOnStart` is set. A derived
    // system with a start step of its own replaces this one and must be started from outside.
    void Start() override;

    // Begins an attempt: status PENDING, then Initialize. No guard on the current status.
    void StartInitialization();
    bool IsInitialized() const { return _initializationStatus == InitializationStatus::PASS; }
    InitializationStatus initializationStatus() const { return _initializationStatus; }

    Engine::Event<> OnInitializationPass;
    Engine::Event<> OnInitializationFail;

    // Ends once the status is PASS, testing every `waitInterval` real seconds (first test at
    // once). Also ends if the system is destroyed, as it can then never pass.
    Engine::Sequence WaitToInitialize(float waitInterval);
    // Ends at PASS, or once `maxTime` real seconds have passed since `realStartTime`.
    Engine::Sequence WaitToInitializeOrTimeOut(float realStartTime, float maxTime, float waitInterval);

    // Scene settings.
    void SetInitializeOnStart(bool value) { _initializeOnStart = value; }
    void SetRetryInitializationOnFail(bool value) { _retryInitializationOnFail = value; }
    void SetInitializationRetryDelay(float seconds) { _initializationRetryDelay = seconds; }
    bool initializeOnStart() const { return _initializeOnStart; }
    float initializationRetryDelay() const { return _initializationRetryDelay; }

protected:
    // The derived system's own work; it must, now or later, call InitializationPass or
    // InitializationFail.
    virtual void Initialize() = 0;
    void InitializationPass();
    void InitializationFail();
    bool retryInitializationOnFail() const { return _retryInitializationOnFail; }
    // "[<run-time class name>" — the opening of every line this system logs.
    std::string LogPrefix() const;

    bool _initializeOnStart = true;
    bool _retryInitializationOnFail = false;
    float _initializationRetryDelay = -1;

private:
    void Retry();
    void RetryOnNextFrame();
    static Engine::Sequence WaitLoop(Engine::Ref<InitializableSystem> self, float realStartTime, float maxTime, float waitInterval, bool timed);

    InitializationStatus _initializationStatus = InitializationStatus::NONE;
    int _startInitializationDepth = 0;  // > 0 while StartInitialization is on the call stack
};

}  // namespace Quillfen
