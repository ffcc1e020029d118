#pragma once
// Rating the app: asks the store's in-app review service for its review card and, when no card
// appears (the service decides, and may show nothing), opens the app's store page instead.
//
//   AdsManager::Instance->SetAppPausedInternally();   // callers do this first
//   RateNativo::Instance->Rate();
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "platform/routine/Sequence.h"

namespace Engine::Review {
class ReviewManager;
}

namespace Quillfen {

class RateNativo : public Singleton<RateNativo> {
public:
    static constexpr const char* ANDROID_RATE_URL = "https://play.google.com/store/apps/details?id=";
    // Game seconds after a launch that showed nothing before the store page opens.
    static constexpr float STORE_PAGE_DELAY = 0.25f;

    // The fallback page is `androidRateUrl` followed by the app's package identifier.
    explicit RateNativo(std::string androidRateUrl = ANDROID_RATE_URL);
    ~RateNativo() override;

    // Starts the review flow unless one is under way.
    void Rate();
    void SetIOSIDNumber(std::string iOSidNumber) { iOS_id_number = std::move(iOSidNumber); }
    // The flow itself; Rate starts it.
    Engine::Sequence InitAndroidRateFlowRequestOperation();
    bool isFlowRunning() const { return androidRateRequested; }

    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    void OpenFallbackPage();
    void EnsureClient();

    std::string iOS_id_number;
    std::unique_ptr<Engine::Review::ReviewManager> _reviewManager;
    std::string androidRateUrl;
    bool androidRateRequested = false;
    bool abrirUrl = false;
};

}  // namespace Quillfen
