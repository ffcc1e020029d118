/*
 * Connects the panel's controls to the two things it does: opening outside addresses and refitting
 * its layout. Start subscribes from the public fields, so these must be filled before it runs.
 * Addresses pass through OpenURL to OpenOutsidePage, while the fitters gathered in Start are run
 * by AdaptContentSize on opening, one frame later, and after a language change. A rating flow,
 * when set, takes the place of the store page.
 */
#include "parental/ParentalPanel.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "localization/Localization.h"
#include "parental/OutsidePage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "popups/Popup.h"

namespace Quillfen {

void ParentalPanel::Start() {
    if (moreGamesButton) moreGamesButton->onClick.Subscribe(*this, [this] { ClickMoreGames(); });
    if (closeButton) closeButton->onClick.Subscribe(*this, [this] {
        if (popup) popup->Close();
    });
    for (size_t i = 0; i < links.RRSS_URL.size(); ++i) {
        // Buttons and addresses are paired by index. An address without a button is logged and
        // skipped, and the later ones still get theirs.
        if (i >= socialMediaButtons.size() || !socialMediaButtons[i]) {
            Engine::Log::Warning("[ParentalPanel] no button for social page " + std::to_string(i));
            continue;
        }
        socialMediaButtons[i]->onClick.Subscribe(*this, [this, i] { OpenRRSS(static_cast<int>(i)); });
    }
    _allContentSizeFitters.clear();
    if (contentSizeFitter) {
        // The card is hidden until the panel opens, so hidden fitters count too.
        for (auto* f : contentSizeFitter->gameObject().GetComponentsInChildren<Engine::ContentSizeFitter>(true)) _allContentSizeFitters.emplace_back(f);
        // Reversed so that nested fitters settle before the ones around them: an outer size
        // depends on the inner ones.
        std::reverse(_allContentSizeFitters.begin(), _allContentSizeFitters.end());
    }
    if (popup) popup->OnOpen.Subscribe(*this, [this] {
        AdaptContentSize();
        // Texts shown for the first time take their words when they start, on the next frame.
        StartSequence(AdaptContentSizeNextFrame());
    });
    if (Localization* localization = Localization::Instance.Get())
        _languageSubscription = localization->OnChangeLanguage.Subscribe(*this, [this] { Invoke("AdaptContentSize", 1.f, [this] { AdaptContentSize(); }); });
}

// Localization is reached through its singleton and may already be gone at this point, hence the
// check.
void ParentalPanel::OnDestroy() {
    if (Localization* localization = Localization::Instance.Get()) localization->OnChangeLanguage.Unsubscribe(_languageSubscription);
}

void ParentalPanel::AdaptContentSize() {
    for (auto& f : _allContentSizeFitters)
        if (f) f->SetLayout();
}

Engine::Sequence ParentalPanel::AdaptContentSizeNextFrame() {
    // The fit made on opening measured the old words, so a second one follows once the new words
    // are in.
    co_await Engine::NextFrame{};
    AdaptContentSize();
}

void ParentalPanel::ClickMoreGames() { OpenURL(URL_MOREGAMES()); }

void ParentalPanel::OpenRRSS(int rrss) {
    if (rrss < 0 || rrss >= static_cast<int>(links.RRSS_URL.size())) return;
    OpenURL(links.RRSS_URL[static_cast<size_t>(rrss)]);
}

void ParentalPanel::OpenBrisora() { OpenURL(links.URL_BRISORA); }

void ParentalPanel::OpenPrivacy() { OpenURL(links.URL_PRIVACY); }

void ParentalPanel::ClickRateApp() {
    // Announced here because a rating flow does not pass through OpenOutsidePage, which would
    // otherwise do it.
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->SetAppPausedInternally();
    if (rateFlow) {
        rateFlow();
        return;
    }
    OpenURL(StorePageFor(links, Engine::Application::identifier()));
}

void ParentalPanel::OpenURL(const std::string& url) { OpenOutsidePage(url); }

}  // namespace Quillfen
