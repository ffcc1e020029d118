#include "popups/RateNativo.h"

#include "ads/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/sdk/review/ReviewManager.h"

using namespace Engine;
using Engine::Review::ReviewErrorCode;

namespace Quillfen {

RateNativo::RateNativo(std::string url) : androidRateUrl(std::move(url)) {}
RateNativo::~RateNativo() = default;

void RateNativo::EnsureClient() {
    if (!_reviewManager) _reviewManager = std::make_unique<Review::ReviewManager>();
}

void RateNativo::Start() { EnsureClient(); }

void RateNativo::Rate() {
    if (androidRateRequested) return;
    EnsureClient();
    StartSequence(InitAndroidRateFlowRequestOperation());
}

Sequence RateNativo::InitAndroidRateFlowRequestOperation() {
    EnsureClient();
    androidRateRequested = true;
    abrirUrl = true;
    // Waits named, capturing by reference: g++ 12 destroys a lambda temporary of a co_await
    // twice, and a captured copy of an operation with it.
    Review::ReviewOperation<Review::ReviewInfo> request = _reviewManager->RequestReviewFlow();
    WaitUntil requested([&request] { return request.IsDone(); });
    co_await requested;
    if (request.Error() != ReviewErrorCode::NoError) {
        FlowFailed("requested", request.Error());
        co_return;
    }
    Review::ReviewInfo reviewInfo = request.GetResult();
    co_await NextFrame{};
    Review::ReviewOperation<Review::VoidResult> launch = _reviewManager->LaunchReviewFlow(reviewInfo);
    WaitUntil launched([&launch] { return launch.IsDone(); });
    co_await launched;
    if (launch.Error() != ReviewErrorCode::NoError) {
        FlowFailed("launched", launch.Error());
        co_return;
    }
    co_await WaitForSeconds(STORE_PAGE_DELAY);
    // The app keeps its focus only when the service showed nothing.
    if (abrirUrl) OpenFallbackPage();
    androidRateRequested = false;
}

// A failed flow ends with the store page; it clears the flag too, so that a later Rate() can try
// again.
void RateNativo::FlowFailed(const char* step, Review::ReviewErrorCode error) {
    Log::Warning(std::string("[RateNativo] the review flow could not be ") + step + " (" + Review::ToString(error) + "); opening the store page");
    androidRateRequested = false;
    OpenFallbackPage();
}

void RateNativo::OpenFallbackPage() {
    const std::string url = androidRateUrl + Application::identifier();
    if (url.empty()) return;
    Log::Info("[RateNativo] opening the store page");
    // Coming back from the store page is no reason for an app-open ad.
    if (auto* ads = AdsManager::Instance.Get()) ads->SetAppPausedInternally();
    Application::OpenURL(url);
}

void RateNativo::OnApplicationFocus(bool focused) {
    if (!focused) abrirUrl = false;
}

}  // namespace Quillfen
