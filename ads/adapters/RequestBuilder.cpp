/*
 * Turns the builder's fields into extras on a fresh request; the fields are only read, so one
 * builder can serve many requests. With both flags false no extra is added.
 */
#include "ads/adapters/RequestBuilder.h"

namespace Quillfen {

Engine::MobileAds::AdRequest RequestBuilder::Build() const {
    using Engine::MobileAds::AdPosition;
    Engine::MobileAds::AdRequest request;
    if (childDirected) request.AddExtra("npa", "1");
    if (collapsibleBanner) {
        if (bannerPosition == AdPosition::Bottom)
            request.AddExtra("collapsible", "bottom");
        else if (bannerPosition == AdPosition::Top)
            request.AddExtra("collapsible", "top");
    }
    return request;
}

}  // namespace Quillfen
