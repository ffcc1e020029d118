/*
 * Waits for an entry's dependencies one after another, then starts its system whether or not they
 * passed.
 */
#include "foundation/InitializableSystemInitializationOrder.h"

#include "platform/core/Time.h"

namespace Quillfen {

void InitializableSystemInitializationOrder::Start() {
    for (const auto& entry : _parallelInitializations) StartSequence(InitializeAfterDependencies(entry));
}

Engine::Sequence InitializableSystemInitializationOrder::InitializeAfterDependencies(SystemInitializationDependencies entry) {
    // One start time serves every wait, so the limit covers the whole list: with a limit of 10
    // seconds, a first dependency that takes 7 leaves 3 for the second.
    const float t0 = Engine::Time::realtimeSinceStartup();
    for (const auto& dependency : entry.dependencies) {
        // A dependency already destroyed can never pass; it does not hold the entry back.
        if (InitializableSystem* system = dependency.Get())
            co_await system->WaitToInitializeOrTimeOut(t0, entry.secondsTimeout, DEPENDENCY_TEST_INTERVAL);
    }
    if (InitializableSystem* system = entry.initializableSystem.Get()) system->StartInitialization();
}

}  // namespace Quillfen
