/*
 * Moves the native ad's menu element among its siblings whenever the display reports a filled
 * layout. The subscription made in Awake is dropped in OnDestroy, and both check that the display
 * still exists.
 */
#include "ads/native/NativeAdDisplay.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/EventSystem.h"

namespace Quillfen {

void NativeAdRemoteMenuOrder::Awake() {
    if (NativeAdDisplay* display = m_nativeAdDisplay.Get())
        _subscription = display->OnNativeAdInitialized.Subscribe(*this, [this] { ApplyOrder(); });
}

void NativeAdRemoteMenuOrder::OnDestroy() {
    if (NativeAdDisplay* display = m_nativeAdDisplay.Get()) display->OnNativeAdInitialized.Unsubscribe(_subscription);
    _subscription = 0;
}

void NativeAdRemoteMenuOrder::ApplyOrder() {
    int order = m_menuOrder;
    // A remote order of 0 or more wins, 0 being the first place. A negative one, or no manager,
    // leaves m_menuOrder in force, whose default of -1 means no move.
    if (AdsManager* manager = AdsManager::Instance.Get(); manager && manager->AdsConfig().NativeAdOrder >= 0) order = manager->AdsConfig().NativeAdOrder;
    Engine::GameObject* element = m_nativeAdMenuElementGO.Get();
    if (order < 0 || !element) return;
    Engine::Transform* parent = element->transform().parent();
    if (!parent) return;
    // A remote order beyond the menu's elements puts the native ad last instead of nowhere.
    const int last = parent->childCount() - 1;
    // With five children the last index is 4, so an order of 9 becomes 4.
    if (order > last) {
        Engine::Log::Warning("[NativeAdRemoteMenuOrder] order " + std::to_string(order) + " is beyond the last of " + std::to_string(last + 1) +
                             " elements; placed last");
        order = last;
    }
    element->transform().SetSiblingIndex(order);
}

void NativeAdColliderCheck::OnPointerDown(const Engine::PointerEventData&) { Engine::Log::Warning("[Native Ad] Click on: " + gameObject().name()); }

}  // namespace Quillfen
