#pragma once
// Starts chosen systems once their dependencies have passed or a shared time limit has run
// out. Each entry runs as its own timed sequence, side by side with the others.
#include <vector>

#include "foundation/InitializableSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Quillfen {

struct SystemInitializationDependencies {
    Engine::Ref<InitializableSystem> initializableSystem;
    std::vector<Engine::Ref<InitializableSystem>> dependencies;
    float secondsTimeout = 0;  // longest total wait, real seconds, for all of `dependencies`
};

class InitializableSystemInitializationOrder : public Engine::Component {
public:
    static constexpr float DEPENDENCY_TEST_INTERVAL = 1.0f;

    void Start() override;

    // Scene settings.
    void SetParallelInitializations(std::vector<SystemInitializationDependencies> entries) { _parallelInitializations = std::move(entries); }
    void AddParallelInitialization(SystemInitializationDependencies entry) { _parallelInitializations.push_back(std::move(entry)); }
    const std::vector<SystemInitializationDependencies>& parallelInitializations() const { return _parallelInitializations; }

private:
    static Engine::Sequence InitializeAfterDependencies(SystemInitializationDependencies entry);

    std::vector<SystemInitializationDependencies> _parallelInitializations;
};

}  // namespace Quillfen
