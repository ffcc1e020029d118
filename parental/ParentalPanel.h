#pragma once
// The parental panel, reached through the age gate: the maker's other games, its web site, its
// social pages, the privacy policy and rating the app. Every link leaves the app, so each one
// opens through OpenOutsidePage. The texts change length with the language, so the layout is
// fitted again when the panel opens and a second after a language change.
#include <functional>
#include <string>
#include <vector>

#include "parental/ParentalSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Engine {
class Button;
class ContentSizeFitter;
}  // namespace Engine

namespace Quillfen {

class Popup;

class ParentalPanel : public Engine::Component {
public:
    enum class SocialMediaNetwork : int { INSTAGRAM = 0, TIKTOK = 1, FACEBOOK = 2, TWITTER = 3 };

    // Scene set-up, before the first frame.
    Engine::Ref<Popup> popup;
    Engine::Ref<Engine::ContentSizeFitter> contentSizeFitter;  // at the root of the content
    Engine::Ref<Engine::Button> moreGamesButton;
    Engine::Ref<Engine::Button> closeButton;
    std::vector<Engine::Ref<Engine::Button>> socialMediaButtons;  // in SocialMediaNetwork order
    ParentalLinks links;
    // The app's rating flow. Until one is set, rating opens the app's page on the store.
    std::function<void()> rateFlow;

    // Bound by the scene to its controls.
    void OpenBrisora();
    void OpenPrivacy();
    void ClickRateApp();

    // Every fitter under the content root, innermost first.
    const std::vector<Engine::Ref<Engine::ContentSizeFitter>>& allContentSizeFitters() const { return _allContentSizeFitters; }

    void Start() override;
    void OnDestroy() override;

private:
    void ClickMoreGames();
    void OpenRRSS(int rrss);
    void OpenURL(const std::string& url);
    void AdaptContentSize();
    Engine::Sequence AdaptContentSizeNextFrame();
    const std::string& URL_MOREGAMES() const { return links.URL_MORE_Android; }

    std::vector<Engine::Ref<Engine::ContentSizeFitter>> _allContentSizeFitters;
    Engine::SubscriptionId _languageSubscription = 0;
};

}  // namespace Quillfen
