#include "analytics/MonetizationSystemAwaiter.h"

#include "ads/AdsManager.h"
#include "analytics/FirebaseManager.h"
#include "platform/core/Time.h"

using namespace Engine;

namespace Quillfen {

namespace {
// Waits end on the first frame after their second, so each overshoots by up to a frame; without
// this slack a test due exactly at the maximum would be skipped.
constexpr double FRAME_SLACK = 0.1;
}  // namespace

void MonetizationSystemAwaiter::Start() { StartSequence(Await()); }

bool MonetizationSystemAwaiter::AllSystemsReady() {
    AdsManager* ads = AdsManager::Instance.Get();
    FirebaseManager* firebase = FirebaseManager::Instance.Get();
    return ads && ads->IsInitialized() && firebase && firebase->IsInitialized();
}

Sequence MonetizationSystemAwaiter::Await() {
    const double startTime = Time::unscaledTimeAsDouble();
    co_await WaitForSecondsRealtime(_settings._minWaitSeconds);
    bool ready = AllSystemsReady();
    while (!ready) {
        co_await WaitForSecondsRealtime(TEST_INTERVAL);
        if (Time::unscaledTimeAsDouble() - startTime > static_cast<double>(_settings._maxWaitSeconds) + FRAME_SLACK) break;
        ready = AllSystemsReady();
    }
    if (ready) OnAllSystemsInitialized.Invoke();
    else OnTimeOut.Invoke();
}

}  // namespace Quillfen
