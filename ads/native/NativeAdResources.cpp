/*
 * Constructors that fill two plain records, one with a native ad's content and one with the scene
 * objects that show it. Arguments are taken by value and moved into the members, so a caller
 * handing over temporaries avoids copying the strings and lists.
 */
#include "ads/native/NativeAdResources.h"

namespace Quillfen {

// The six texts share one type, so a swapped pair still compiles; keep to the order given here,
// which is not the field order of NativeAdDisplay. Moving a texture hands over its shared
// ownership.
NativeAdResources::NativeAdResources(std::string advertiserText, std::string bodyText, std::string callToActionText, std::string headlineText,
                                     std::string priceText, std::string storeText, double startRating, NativeAdTexture adChoiceLogoTexture,
                                     NativeAdTexture iconTexture, std::vector<NativeAdTexture> imageTextureList)
    : m_advertiserText(std::move(advertiserText)),
      m_bodyText(std::move(bodyText)),
      m_callToActionText(std::move(callToActionText)),
      m_headlineText(std::move(headlineText)),
      m_priceText(std::move(priceText)),
      m_storeText(std::move(storeText)),
      m_starRating(startRating),
      m_adChoiceLogoTexture(std::move(adChoiceLogoTexture)),
      m_iconTexture(std::move(iconTexture)),
      m_imageTextureList(std::move(imageTextureList)) {}

// The references here are also interchangeable to the compiler.
NativeAdDisplayObjects::NativeAdDisplayObjects(ObjectRef advertiserText, ObjectRef bodyText, ObjectRef callToActionText, ObjectRef headlineText,
                                               ObjectRef priceText, ObjectRef storeText, ObjectRef adChoiceLogoGraphic, ObjectRef iconGraphic,
                                               std::vector<ObjectRef> imageGraphicList)
    : m_advertiserTextObject(std::move(advertiserText)),
      m_bodyTextObject(std::move(bodyText)),
      m_callToActionTextObject(std::move(callToActionText)),
      m_headlineTextObject(std::move(headlineText)),
      m_priceTextObject(std::move(priceText)),
      m_storeTextObject(std::move(storeText)),
      m_adChoiceLogoGraphicObject(std::move(adChoiceLogoGraphic)),
      m_iconGraphicObject(std::move(iconGraphic)),
      m_imageGraphicObjectsList(std::move(imageGraphicList)) {}

}  // namespace Quillfen
