/*
 * Keeps a store button dimmed until the catalogue has been read, then lets a tap open the store
 * scene. Each enabling starts WhenEnabled, which creates the loader if needed and either finds the
 * catalogue ready or waits for its event. The title follows both the loader's language and the
 * game's localization. The loader subscriptions last while the button is enabled, the localization
 * one until it is destroyed.
 */
#include "crosspromo/CrossPromoStoreButton.h"

#include "crosspromo/CrossPromoInfoLoader.h"
#include "crosspromo/CrossPromoStoreManager.h"
#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace Quillfen::CrossPromo {

void CrossPromoStoreButton::Awake() {
    if (m_button) m_button->onClick.Subscribe(*this, [this] { ClickOfferwallButton(); });
}

void CrossPromoStoreButton::Start() {
    if (auto* localization = Localization::Instance.Get()) _languageSubscription = localization->OnChangeLanguage.Subscribe(*this, [this] { UpdateTitle(); });
}

void CrossPromoStoreButton::OnDestroy() {
    if (auto* localization = Localization::Instance.Get()) localization->OnChangeLanguage.Unsubscribe(_languageSubscription);
}

void CrossPromoStoreButton::OnEnable() {
    SetUsable(false);
    StartSequence(WhenEnabled());
}

Sequence CrossPromoStoreButton::WhenEnabled() {
    if (!CrossPromoInfoLoader::Instance) {
        EnsureInfoLoader();
        // The new loader is used only after this frame ends, as EnsureInfoLoader requires.
        co_await WaitForEndOfFrame{};
    }
    auto ready = [this] {
        SetUsable(true);
        UpdateTitle();
    };
    if (auto* loader = CrossPromoInfoLoader::Instance.Get(); loader && loader->IsRawDataRetrieved()) {
        ready();
    } else {
        // Serves once: the handler drops its own subscription before making the button usable.
        _waitingForCatalogue = CrossPromoInfoLoader::OnRawDataRetrieved().Subscribe(*this, [this, ready] {
            CrossPromoInfoLoader::OnRawDataRetrieved().Unsubscribe(_waitingForCatalogue);
            _waitingForCatalogue = 0;
            ready();
        });
    }
    // The title is set even while the catalogue is still awaited.
    UpdateTitle();
    if (Scene* active = SceneManager::GetActiveScene()) {
        PlayerPrefs::SetString(Utilities::_PP_backSceneKey, active->name());
        PlayerPrefs::Save();
    }
    _loaderLanguage = CrossPromoInfoLoader::OnLanguageChanged().Subscribe(*this, [this] { UpdateTitle(); });
}

void CrossPromoStoreButton::OnDisable() {
    CrossPromoInfoLoader::OnLanguageChanged().Unsubscribe(_loaderLanguage);
    CrossPromoInfoLoader::OnRawDataRetrieved().Unsubscribe(_waitingForCatalogue);
    _loaderLanguage = _waitingForCatalogue = 0;
}

void CrossPromoStoreButton::SetUsable(bool usable) {
    if (m_cloudsIMG) m_cloudsIMG->color.a = usable ? 1.f : 0.5f;
    if (m_logoGO) m_logoGO->SetActive(usable);
    if (m_loadingGO) m_loadingGO->SetActive(!usable);
    m_clickable = usable;
}

// A language missing from the table falls back to English, so the English entry must exist: at()
// throws without it.
void CrossPromoStoreButton::UpdateTitle() {
    if (!m_moreGamesText) return;
    const auto& table = Utilities::MoreGamesLocalization();
    auto it = table.find(ScreenLanguage());
    m_moreGamesText->SetText(it != table.end() ? it->second : table.at(LanguageCode::EN));
}

void CrossPromoStoreButton::ClickOfferwallButton() {
    if (!m_clickable) return;
    // Without a loader the scene is opened directly, and no entry details or orientation change
    // are recorded.
    if (auto* loader = CrossPromoInfoLoader::Instance.Get())
        loader->GoToStoreScene(-1, std::nullopt);
    else
        SceneManager::LoadScene(Utilities::_DefaultCrossPromoStoreSceneName);
}

}  // namespace Quillfen::CrossPromo
