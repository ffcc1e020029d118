#include "crosspromo/OutsideLink.h"

#include "ads/AdsManager.h"
#include "crosspromo/Utilities.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"

namespace Quillfen::CrossPromo {

namespace {
AdultGate& Gate() {
    static AdultGate gate;
    return gate;
}
}  // namespace

void SetAdultGate(AdultGate gate) { Gate() = std::move(gate); }

void OpenOutsideLink(const std::string& url, std::function<void()> afterOpening) {
    if (!Utilities::IsOpenableURL(url)) {
        Engine::Log::Warning("[QFN-CrossPromo] refused to open a link that is not a web or store page");
        return;
    }
    auto open = [url, afterOpening = std::move(afterOpening)] {
        if (AdsManager* ads = AdsManager::Instance.Get()) ads->SetAppPausedInternally();
        Engine::Application::OpenURL(url);
        if (afterOpening) afterOpening();
    };
    if (Gate())
        Gate()(std::move(open));
    else
        open();
}

}  // namespace Quillfen::CrossPromo
