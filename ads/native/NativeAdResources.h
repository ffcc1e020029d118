#pragma once
// The parts of one loaded native ad, which the app lays out itself, and the scene objects that
// show them (handed to the adapter so that the SDK can register them for clicks).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

namespace Quillfen {

using NativeAdTexture = std::shared_ptr<Engine::Sprite>;

// Built by an adapter once a native ad has loaded.
struct NativeAdResources {
    NativeAdResources() = default;
    NativeAdResources(std::string advertiserText, std::string bodyText, std::string callToActionText, std::string headlineText,
                      std::string priceText, std::string storeText, double startRating, NativeAdTexture adChoiceLogoTexture,
                      NativeAdTexture iconTexture, std::vector<NativeAdTexture> imageTextureList);

    std::string m_advertiserText;
    std::string m_bodyText;
    std::string m_callToActionText;
    std::string m_headlineText;
    std::string m_priceText;
    std::string m_storeText;
    double m_starRating = 0;
    NativeAdTexture m_adChoiceLogoTexture;
    NativeAdTexture m_iconTexture;
    std::vector<NativeAdTexture> m_imageTextureList;

    // Called before the manager forgets the record. The pictures are shared and freed with their
    // last user, so nothing is released here.
    void Destroy() {}
};

// Every object to be registered carries a 2D box collider, so touches on it can be detected.
struct NativeAdDisplayObjects {
    using ObjectRef = Engine::Ref<Engine::GameObject>;
    NativeAdDisplayObjects() = default;
    NativeAdDisplayObjects(ObjectRef advertiserText, ObjectRef bodyText, ObjectRef callToActionText, ObjectRef headlineText, ObjectRef priceText,
                           ObjectRef storeText, ObjectRef adChoiceLogoGraphic, ObjectRef iconGraphic, std::vector<ObjectRef> imageGraphicList);

    ObjectRef m_advertiserTextObject;
    ObjectRef m_bodyTextObject;
    ObjectRef m_callToActionTextObject;
    ObjectRef m_headlineTextObject;
    ObjectRef m_priceTextObject;
    ObjectRef m_storeTextObject;
    ObjectRef m_adChoiceLogoGraphicObject;
    ObjectRef m_iconGraphicObject;
    std::vector<ObjectRef> m_imageGraphicObjectsList;
};

}  // namespace Quillfen
