#pragma once
// The menu's native ad: the element that holds it and the text and image items that would show
// each part. No network loads native ads in this build, so nothing fills the layout; the items
// and the event a filled layout raises are here so that the format can be completed without
// changing the menu.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Image;
class Text;
class EventSystem;
}  // namespace Engine

namespace Quillfen {

struct NativeItemText {
    Engine::Ref<Engine::Text> m_display;
    Engine::Ref<Engine::GameObject> m_registrable;
};

struct NativeItemImage {
    Engine::Ref<Engine::Image> m_display;
    Engine::Ref<Engine::GameObject> m_registrable;
};

class NativeAdDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> m_nativeAdGO;  // hidden while there is no ad
    NativeItemText m_headline, m_advertiser, m_body, m_store, m_price, m_stars, m_callToAction;
    NativeItemImage m_icon, m_adChoice;
    std::vector<NativeItemImage> m_images;
    Engine::Ref<Engine::GameObject> m_starImagesHolder;
    std::vector<Engine::Ref<Engine::Image>> m_starImages;

    // Raised when a layout has been filled.
    Engine::Event<> OnNativeAdInitialized;

private:
    bool _headlineActive = false, _advertiserActive = false, _bodyActive = false, _storeActive = false, _priceActive = false,
         _starsActive = false, _callToActionActive = false, _iconActive = false, _adChoiceActive = false, _starImagesActive = false;
    Engine::Ref<Engine::EventSystem> _eventSystem;
    bool _isCollisionEnabled = true;
};

// Puts the native ad's menu element at the position the remote ad settings ask for.
class NativeAdRemoteMenuOrder : public Engine::Component {
public:
    Engine::Ref<NativeAdDisplay> m_nativeAdDisplay;
    Engine::Ref<Engine::GameObject> m_nativeAdMenuElementGO;
    int m_menuOrder = -1;

    void Awake() override;
    void OnDestroy() override;
    // The remote order, else m_menuOrder; a negative result leaves the element where it is, and
    // one beyond the last sibling puts it last.
    void ApplyOrder();

private:
    Engine::SubscriptionId _subscription = 0;
};

// On an object registered for a native ad's clicks: reports touches on its collider.
class NativeAdColliderCheck : public Engine::Component, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(const Engine::PointerEventData& e) override;
};

}  // namespace Quillfen
