#pragma once
// The cross promotion's objects in the kit's look, for scene builders: the promotion bar, the
// store button, single and multiple promotion buttons, and the whole store screen.
//
//   CrossPromo::BuildCrossPromoBar(canvas.transform(), {.rect = {.name = "CrossPromoBar", .anchor = Anchor::BottomStretch, ...}});
#include <string>

#include "crosspromo/Utilities.h"
#include "platform/ui/Builder.h"

namespace Engine {
class Transform;
}

namespace Quillfen::CrossPromo {

class CrossPromoBar;
class CrossPromoStoreButton;
class CrossPromoStoreManager;
class MultipleCrossPromotionButton;
class SingleCrossPromotionButton;

struct CrossPromoBarDef {
    // The strip; a horizontal one stretches over its parent's width.
    Engine::UI::RectDef rect{.name = "CrossPromoBar"};
    Utilities::BannerGameClickAction redirectTo = Utilities::BannerGameClickAction::STORE;
    Utilities::Orientation orientation = Utilities::Orientation::HORIZONTAL;
    bool background = true;  // a soft card behind the icons
};
CrossPromoBar& BuildCrossPromoBar(Engine::Transform& parent, const CrossPromoBarDef& def);

struct StoreButtonDef {
    Engine::UI::RectDef rect{.name = "CrossPromoStoreButton"};
};
CrossPromoStoreButton& BuildStoreButton(Engine::Transform& parent, const StoreButtonDef& def);

struct PromotionButtonDef {
    Engine::UI::RectDef rect{.name = "CrossPromotionButton"};
    std::string defaultPicture{};  // resource path of the built-in picture
    std::string defaultLink{};     // the built-in link
};
// Reads its link and picture from the remote keys `linkKey` and `imageKey`.
SingleCrossPromotionButton& BuildSinglePromotionButton(Engine::Transform& parent, const PromotionButtonDef& def, const std::string& linkKey,
                                                       const std::string& imageKey);
// Picks one promotion of the JSON list under `listKey`.
MultipleCrossPromotionButton& BuildMultiplePromotionButton(Engine::Transform& parent, const PromotionButtonDef& def, const std::string& listKey);

struct StoreScreenDef {
    Engine::UI::CanvasScaler scaler{};
};
// The store screen: background, safe area, header with the home button, the publisher's logo
// and the more-games button, and the scrolling list.
CrossPromoStoreManager& BuildStoreScreen(const StoreScreenDef& def);

}  // namespace Quillfen::CrossPromo
