#pragma once
// A button any scene can carry that opens the store screen: unusable (clouds dim, a spinner)
// until the catalogue is ready, titled "More Games" in the promotion language.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
class GameObject;
class RawImage;
class Text;
}  // namespace Engine

namespace Quillfen::CrossPromo {

class CrossPromoStoreButton : public Engine::Component {
public:
    // Scene set-up.
    Engine::Ref<Engine::GameObject> m_logoGO;
    Engine::Ref<Engine::GameObject> m_loadingGO;
    Engine::Ref<Engine::RawImage> m_cloudsIMG;
    Engine::Ref<Engine::Text> m_moreGamesText;
    Engine::Ref<Engine::Button> m_button;

    bool clickable() const { return m_clickable; }
    void ClickOfferwallButton();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Sequence WhenEnabled();
    void SetUsable(bool usable);
    void UpdateTitle();
    bool m_clickable = false;
    Engine::SubscriptionId _languageSubscription = 0, _loaderLanguage = 0, _waitingForCatalogue = 0;
};

}  // namespace Quillfen::CrossPromo
