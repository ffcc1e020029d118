#pragma once
// Starts the attribution SDK, gives it the app version and the messaging token, and passes
// once the SDK reports that it started.
#include <string>

#include "foundation/InitializableSystem.h"
#include "platform/core/Event.h"
#include "platform/routine/Sequence.h"

namespace Quillfen {

class SingularManager : public InitializableSystem {
public:
    // Real seconds to wait before asking the SDK whether it started.
    float checkIfInitSeconds = 5.0f;

    void OnDestroy() override;

protected:
    void Initialize() override;

private:
    void OnTokenReceived(const std::string& token);
    Engine::Sequence CheckInitialized();
    void UnsubscribeToken();

    Engine::SubscriptionId _tokenSubscription = 0;
};

}  // namespace Quillfen
