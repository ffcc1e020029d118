#pragma once
// Hands every paid-ad event of the ads manager to the attribution service as ad revenue.
#include "ads/AdCallbackInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Quillfen {

class OnPaidAdSingularEventSender : public Engine::Component {
public:
    void Start() override;
    void OnDisable() override;
    void OnPaidEvent(const AdRevenueData& data);

private:
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Quillfen
