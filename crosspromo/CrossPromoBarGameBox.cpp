/*
 * Runs one icon of the bar from hidden to tappable. The bar creates the box, calls Initialize to
 * tie it to a catalogue index and start its picture, and later calls Show, which relies on that
 * index. The game's record is looked up in the loader by index each time instead of being held as
 * a pointer, so every use copes with a missing loader or record. A picture that fails reports back
 * through IconFailed, which updates both the box and the shared record.
 */
#include "crosspromo/CrossPromoBarGameBox.h"

#include "analytics/EventManager.h"
#include "crosspromo/CrossPromoInfoLoader.h"
#include "crosspromo/Effects.h"
#include "crosspromo/GamePictures.h"
#include "crosspromo/OutsideLink.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

namespace Quillfen::CrossPromo {

namespace {
// Sorting order of the icon that draws attention, above its neighbours on the bar's canvas.
constexpr int ATTENTION_ORDER = 20;
}

void CrossPromoBarGameBox::Awake() {
    m_RT = dynamic_cast<RectTransform*>(&transform());
    m_CG = GetComponent<CanvasGroup>();
    if (!m_CG) m_CG = &gameObject().AddComponent<CanvasGroup>();
    // Keeps the box invisible until the fade in Show raises alpha.
    m_CG->alpha = 0;
    if (m_button) m_button->onClick.Subscribe(*this, [this] { Click(); });
}

CrossPromoBarGameBox& CrossPromoBarGameBox::Initialize(int32_t index, Utilities::BannerGameClickAction redirectTo) {
    _index = index;
    m_redirectTo = redirectTo;
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    const CrossPromoGameInfo* info = loader ? loader->GameInfo(index) : nullptr;
    // False without a loader or record, which also keeps the box from being picked for attention.
    m_hasIcon = info && info->m_hasIcon;
    if (m_gameIcon) {
        // The load may finish after the bar has destroyed this box, so the callback holds a
        // checked reference instead of using `this` directly.
        Ref<CrossPromoBarGameBox> self(this);
        std::string url = info && !info->m_iconSpritesURLs.empty() ? info->m_iconSpritesURLs.front() : std::string();
        LoadGamePicture(*m_gameIcon, url, PictureKind::Icon, [self, index](bool loaded) {
            if (self && !loaded) self->IconFailed(index);
        });
    }
    return *this;
}

void CrossPromoBarGameBox::Show() {
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    const CrossPromoGameInfo* info = loader ? loader->GameInfo(_index) : nullptr;
    Ref<CrossPromoBarGameBox> self(this);
    // Frames are played only from two pictures up; Initialize has already started loading a single
    // icon.
    if (info && info->m_iconSpritesURLs.size() > 1 && m_gameIcon)
        StartSequence(IconFrames(m_gameIcon, info->m_iconSpritesURLs, [self, index = _index] {
            if (self) self->IconFailed(index);
        }));
    Ref<CanvasGroup> group = m_CG;
    StartSequence(FadeIn([group](float share) {
        if (!group) return;
        group->alpha = share;
        // At full opacity the group has done its work and is switched off.
        if (share >= 1) group->SetEnabled(false);
    }));
}

// May run long after Initialize, whenever a picture fails. The bar reads HasIcon when it picks its
// candidate, so only failures before that moment affect the current choice.
void CrossPromoBarGameBox::IconFailed(int32_t index) {
    m_hasIcon = false;
    // Remembered with the game, so the icon is no candidate for attention next time either.
    if (auto* loader = CrossPromoInfoLoader::Instance.Get())
        if (CrossPromoGameInfo* info = loader->GameInfo(index)) info->m_hasIcon = false;
}

void CrossPromoBarGameBox::DrowAttention() {
    if (m_canvas) {
        // The search starts at the canvas's parent; starting at the object itself would find the
        // icon's own canvas.
        const Canvas* parent = m_canvas->transform().parent() ? m_canvas->transform().parent()->gameObject().GetComponentInParent<Canvas>() : nullptr;
        m_canvas->overrideSorting = true;
        // Relative to the surrounding canvas: an order of 3 there gives 23, and without a parent
        // canvas it is 20.
        m_canvas->sortingOrder = (parent ? parent->SortingCanvas().EffectiveSortingOrder() : 0) + ATTENTION_ORDER;
    }
    // Started as two separate sequences, so the pulse and the wiggle run side by side.
    StartSequence(Zoom(Ref<GameObject>(&gameObject()), 0.25f));
    StartSequence(Wiggle(Ref<GameObject>(&gameObject()), 5.f));
}

void CrossPromoBarGameBox::Click() {
    auto* loader = CrossPromoInfoLoader::Instance.Get();
    const CrossPromoGameInfo* info = loader ? loader->GameInfo(_index) : nullptr;
    // From here on the loader is known to exist too, because the record came from it.
    if (!info) return;
    if (m_redirectTo == Utilities::BannerGameClickAction::GAME) {
        // Element 0 is the bar link. This path sends no BannerClick event.
        OpenOutsideLink(info->m_links[0]);
        return;
    }
    // Sent before the move to the store scene; without an event manager the store still opens.
    if (auto* events = EventManager::Instance.Get()) events->Send("BannerClick", "Game", info->m_bundle);
    loader->GoToStoreScene(_index, info->m_bundle);
}

}  // namespace Quillfen::CrossPromo
