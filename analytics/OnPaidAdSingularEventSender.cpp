/*
 * Converts each paid-ad record raised by AdsManager into the attribution SDK's own record and
 * reports it as revenue. Start subscribes when an ads manager exists, and OnDisable ends that
 * subscription.
 */
#include "analytics/OnPaidAdSingularEventSender.h"

#include "ads/AdsManager.h"
#include "platform/sdk/attribution/Singular.h"

namespace Quillfen {

void OnPaidAdSingularEventSender::Start() {
    if (AdsManager::Instance)
        _subscription = AdsManager::Instance->OnPaidEvent.Subscribe(*this, [this](const AdRevenueData& d) { OnPaidEvent(d); });
}

void OnPaidAdSingularEventSender::OnDisable() {
    if (AdsManager::Instance) AdsManager::Instance->OnPaidEvent.Unsubscribe(_subscription);
    // Zero is the value the field holds before Start, meaning no subscription.
    _subscription = 0;
}

void OnPaidAdSingularEventSender::OnPaidEvent(const AdRevenueData& data) {
    Engine::Attribution::SingularAdData ad(data.platform, data.currency, data.revenue);
    // Platform, currency and revenue are given in every report; the details from here on are
    // attached only when present, so an unknown one is left out instead of being sent as empty
    // text.
    if (!data.networkName.empty()) ad.WithNetworkName(data.networkName);
    if (!data.unitId.empty()) ad.WithAdUnitId(data.unitId);
    if (!data.unitName.empty()) ad.WithAdUnitName(data.unitName);
    if (!data.impressionId.empty()) ad.WithImpressionId(data.impressionId);
    if (!data.placementName.empty()) ad.WithPlacementName(data.placementName);
    if (!data.type.empty()) ad.WithAdType(data.type);
    Engine::Attribution::SingularSDK::AdRevenue(ad);
}

}  // namespace Quillfen
