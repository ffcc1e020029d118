#pragma once
// How the AdMob adapter builds every ad request: "npa" = "1" (non-personalised ads) for a
// child-directed app, and for a collapsible banner "collapsible" = "bottom" or "top" by where the
// banner sits (no such extra at any other position).
#include "platform/sdk/mobileads/MobileAds.h"

namespace Quillfen {

struct RequestBuilder {
    bool childDirected = false;
    bool collapsibleBanner = false;
    Engine::MobileAds::AdPosition bannerPosition = Engine::MobileAds::AdPosition::Bottom;

    Engine::MobileAds::AdRequest Build() const;
};

}  // namespace Quillfen
