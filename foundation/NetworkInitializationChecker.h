#pragma once
// Watches the systems that need the network and raises one scene event when all of them have
// passed, or when all have failed or none has passed within a real-time limit.
#include <vector>

#include "foundation/InitializableSystem.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Quillfen {

class NetworkInitializationChecker : public Singleton<NetworkInitializationChecker> {
public:
    float timeoutSecondsToFail = 30;  // real seconds
    // Set in the scene before the object wakes (inside the template's build or a batch).
    std::vector<Engine::Ref<InitializableSystem>> networkSystems;

    Engine::Event<> OnSystemsInitialized;
    Engine::Event<> OnSystemsFailed;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Watch {
        Engine::Ref<InitializableSystem> system;
        Engine::SubscriptionId pass = 0, fail = 0;
    };

    void PassCheck();
    void FailCheck();
    bool All(InitializationStatus status) const;
    bool Any(InitializationStatus status) const;
    void UnsubscribePass();
    void UnsubscribeFail();
    Engine::Sequence TimeOut();
    std::string Prefix() const;

    std::vector<Watch> _watches;
    Engine::SequenceHandle timeoutSequence;
};

}  // namespace Quillfen
