#pragma once
// Rating the app: asks the store's in-app review service for its review card and, when no card
// appears (the service decides, and may show nothing) or the service fails, opens the app's store
// page instead (telling the ads manager first that the app leaves on purpose).
//
//   AdsManager::Instance->SetAppPausedInternally();   // callers do this first: the card is outside the app too
//   RateNativo::Instance->Rate();
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "platform/routine/Sequence.h"

namespace Engine::Review {
class ReviewManager;
enum class ReviewErrorCode;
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
    void FlowFailed(const char* step, Engine::Review::ReviewErrorCode error);
    void EnsureClient();

    std::string iOS_id_number;
    std::unique_ptr<Engine::Review::ReviewManager> _reviewManager;
    std::string androidRateUrl;
    bool androidRateRequested = false;
    bool abrirUrl = false;
};

}  // namespace Quillfen
