/*
 * Switches a popup's panel between two layouts when the popup opens or the banner's visibility
 * changes. Both events end in ApplyLayout: an opening asks the banner manager for the current
 * state, while a visibility change brings the state with it. The opening subscription lasts from
 * Start to OnDestroy, the visibility one from OnEnable to OnDisable.
 */
#include "popups/CollapsibleBannerPopupAdapter.h"

#include "ads/collapsible/CollapsibleBannerManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "popups/Popup.h"

using namespace Engine;

namespace Quillfen {

namespace {
std::vector<Ref<GameObject>> Refs(const std::vector<GameObject*>& objects) { return {objects.begin(), objects.end()}; }
}  // namespace

CollapsibleBannerPopupAdapter::CollapsibleBannerPopupAdapter(const Setup& setup)
    : popup(setup.popup),
      panel(setup.panel ? &setup.panel->gameObject() : nullptr),
      normalPanelRect(setup.normalPanelRect),
      collapsedPanelRect(setup.collapsedPanelRect),
      normalModeObjects(Refs(setup.normalModeObjects)),
      collapsedModeObjects(Refs(setup.collapsedModeObjects)) {}

void CollapsibleBannerPopupAdapter::Start() {
    if (Popup* p = popup.Get()) _openSubscription = p->OnOpen.Subscribe(*this, [this] { OnPopupOpen(); });
    // Enabled before the managers of a scene started straight away existed.
    if (!_visibilitySubscription) OnEnable();
}

void CollapsibleBannerPopupAdapter::OnDestroy() {
    if (Popup* p = popup.Get()) p->OnOpen.Unsubscribe(_openSubscription);
    _openSubscription = 0;
}

void CollapsibleBannerPopupAdapter::OnEnable() {
    // Start may call this a second time. Subscribing again would overwrite the first id, and that
    // subscription could no longer be removed by it.
    if (_visibilitySubscription) return;
    if (CollapsibleBannerManager* manager = CollapsibleBannerManager::Instance.Get())
        _visibilitySubscription = manager->OnCollapsibleBannerChangedVisibility.Subscribe(*this, [this](bool visible) { ApplyLayout(visible); });
}

void CollapsibleBannerPopupAdapter::OnDisable() {
    if (CollapsibleBannerManager* manager = CollapsibleBannerManager::Instance.Get())
        manager->OnCollapsibleBannerChangedVisibility.Unsubscribe(_visibilitySubscription);
    _visibilitySubscription = 0;
}

void CollapsibleBannerPopupAdapter::OnPopupOpen() {
    CollapsibleBannerManager* manager = CollapsibleBannerManager::Instance.Get();
    // Picks up banner changes missed while disabled. Without a manager the banner counts as
    // hidden, which gives the normal layout.
    ApplyLayout(manager && manager->isCollapsibleBannerVisible());
}

void CollapsibleBannerPopupAdapter::ApplyLayout(bool collapsed) {
    _collapsed = collapsed;
    const PanelRect& rect = collapsed ? collapsedPanelRect : normalPanelRect;
    // If the panel is gone or its transform is not a RectTransform, the rectangle is skipped but
    // the object lists below still switch.
    if (auto* p = panel ? dynamic_cast<RectTransform*>(&panel->transform()) : nullptr) {
        p->SetAnchoredPosition(rect.anchoredPosition);
        p->SetSizeDelta(rect.sizeDelta);
        p->SetAnchorMin(rect.anchorMin);
        p->SetAnchorMax(rect.anchorMax);
    }
    for (auto& object : normalModeObjects)
        if (GameObject* o = object.Get()) o->SetActive(!collapsed);
    // Runs last, so an object in both lists follows this one.
    for (auto& object : collapsedModeObjects)
        if (GameObject* o = object.Get()) o->SetActive(collapsed);
}

}  // namespace Quillfen
