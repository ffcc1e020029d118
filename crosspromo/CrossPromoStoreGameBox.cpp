/*
 * Fills the store's entries and reveals each once it has a picture. Initialize waits for the end
 * of the frame, then sets the name strip, starts the picture and applies name and colour. The
 * picture's arrival calls Show, which fades the overlay and enables the button. Callbacks hold a
 * Ref to the entry and test it, because the entry may be gone by the time a picture or fade step
 * arrives.
 */
#include "crosspromo/CrossPromoStoreGameBox.h"

#include "crosspromo/CrossPromoInfoLoader.h"
#include "crosspromo/GamePictures.h"
#include "crosspromo/OutsideLink.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace Quillfen::CrossPromo {

namespace {
CrossPromoGameInfo* Info(int32_t index) {
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    return loader ? loader->GameInfo(index) : nullptr;
}
}  // namespace

void StoreEntry::Awake() {
    m_RT = dynamic_cast<RectTransform*>(&transform());
    if (m_button) {
        // Stays off until the fade in Show has finished, so an entry whose picture fails to load
        // cannot be tapped.
        m_button->SetInteractable(false);
        m_button->onClick.Subscribe(*this, [this] { Click(); });
    }
}

RectTransform* StoreEntry::NameRect() const { return m_gameNameText ? dynamic_cast<RectTransform*>(&m_gameNameText->transform()) : nullptr; }

void StoreEntry::OnEnable() {
    if (m_fadeImg) {
        m_fadeImg->gameObject().SetActive(true);
        m_fadeImg->color.a = 1;
    }
}

void StoreEntry::Initialize(int32_t index, LanguageCode systemLanguage) {
    _index = index;
    m_systemLanguage = systemLanguage;
    StartSequence(InitializeAfterFrame(index));
}

Sequence StoreEntry::InitializeAfterFrame(int32_t index) {
    // The strip's height is computed from the entry's size, which a parent layout may set only
    // after creation.
    co_await WaitForEndOfFrame{};
    if (RectTransform* name = NameRect()) name->SetAnchors({0, 0}, {1, NameTop()});
    LoadPicture(index);
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    if (m_gameNameText && loader) m_gameNameText->SetText(loader->GetGameName(index, m_systemLanguage));
    if (const CrossPromoGameInfo* info = Info(index); info && m_background) m_background->color = info->m_color;
}

void StoreEntry::Show() {
    StartFrames(_index);
    Ref<StoreEntry> self(this);
    // The share runs up to 1 while the overlay's alpha runs down: at 0.25 it is 0.75. Only the
    // last step hides the overlay and enables the button.
    StartSequence(FadeIn([self](float share) {
        if (!self) return;
        if (self->m_fadeImg) self->m_fadeImg->color.a = 1 - share;
        if (share < 1) return;
        if (self->m_fadeImg) self->m_fadeImg->gameObject().SetActive(false);
        if (self->m_button) self->m_button->SetInteractable(true);
        self->_shown = true;
    }));
}

void StoreEntry::Click() {
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    const CrossPromoGameInfo* info = Info(_index);
    if (!loader || !info) return;
    // The first link belongs to visits from the bar, the second to those from the store button.
    // The added parameter names the tapped bar game, or "StoreButton" when there is none.
    const bool fromBar = loader->StoreThrough() == Utilities::StoreThrough::BannerGame;
    const std::string from = fromBar && loader->ClickedBannerGame() ? *loader->ClickedBannerGame() : "StoreButton";
    OpenOutsideLink(Utilities::AddParamsToURL(info->m_links[fromBar ? 0 : 1], {{"pscn", from}}));
}

float CrossPromoStoreGameBox::NameTop() const {
    // The strip below the square icon.
    if (!m_RT) return 0.25f;
    Vector2 size = m_RT->size();
    // The icon takes a square as wide as the entry and the name gets the rest: a 100 by 130 box
    // gives 1 - 100/130, about 0.23. The 0.25 covers an entry without a rectangle or height.
    return size.y > 0 ? 1 - size.x / size.y : 0.25f;
}

void CrossPromoStoreGameBox::LoadPicture(int32_t index) {
    const CrossPromoGameInfo* info = Info(index);
    m_hasIcon = info && info->m_hasIcon;
    if (!m_gameIcon) return;
    Ref<CrossPromoStoreGameBox> self(this);
    std::string url = info && !info->m_iconSpritesURLs.empty() ? info->m_iconSpritesURLs.front() : std::string();
    LoadGamePicture(*m_gameIcon, url, PictureKind::Icon, [self](bool loaded) {
        if (!self) return;
        if (loaded)
            self->Show();
        else
            self->m_hasIcon = false;
    });
}

void CrossPromoStoreGameBox::StartFrames(int32_t index) {
    const CrossPromoGameInfo* info = Info(index);
    // Frames need at least two pictures; a single icon stays still.
    if (!info || info->m_iconSpritesURLs.size() < 2 || !m_gameIcon) return;
    Ref<CrossPromoStoreGameBox> self(this);
    StartSequence(IconFrames(m_gameIcon, info->m_iconSpritesURLs, [self] {
        if (self) self->m_hasIcon = false;
    }));
}

void CrossPromoStoreFeatured::LoadPicture(int32_t index) {
    const CrossPromoGameInfo* info = Info(index);
    if (!m_gameIcon) return;
    Ref<CrossPromoStoreFeatured> self(this);
    if (!info || info->m_featuredSpriteURL.empty()) {
        // A game without a featured picture (a bar game tapped while others are featured):
        // the default picture with its name and colour.
        m_gameIcon->sprite = Utilities::GetDefaultFeatured();
        m_hasFeatured = false;
        // Nothing has to be fetched for the default picture, so the entry is revealed at once.
        Show();
        return;
    }
    LoadGamePicture(*m_gameIcon, info->m_featuredSpriteURL, PictureKind::Featured, [self](bool loaded) {
        if (!self) return;
        self->m_hasFeatured = loaded;
        if (loaded) self->Show();
    });
}

}  // namespace Quillfen::CrossPromo
