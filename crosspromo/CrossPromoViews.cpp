/*
 * Builds the cross promotion's objects for scene builders: each builder creates the visual
 * children first, then adds the behaviour component to the root and hands it references to the
 * children it works with. Two helpers are shared, one for loading spinners and one for promotion
 * cards, and most of the art comes from one resource folder. Siblings created later draw over
 * earlier ones, so the order of the calls is part of the look. The component is returned so that
 * the caller can go on setting its fields.
 */
#include "crosspromo/CrossPromoViews.h"

#include "crosspromo/CrossPromoBar.h"
#include "crosspromo/CrossPromoStoreButton.h"
#include "crosspromo/CrossPromoStoreManager.h"
#include "crosspromo/CrossPromotionButton.h"
#include "crosspromo/Effects.h"
#include "crosspromo/StoreScreenHelpers.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "widgets/Label.h"
#include "widgets/LabelButton.h"
#include "widgets/RoundedRect.h"

using namespace Engine;
namespace W = Quillfen::Widgets;
namespace Anchor = Engine::UI::Anchor;
namespace Pivot = Engine::UI::Pivot;

namespace Quillfen::CrossPromo {

namespace {

// Puts the cross promotion's resource folder in front of the name. Art that lives elsewhere, such
// as the home button's picture, has to call LoadOrPlaceholder with its full path instead.
std::shared_ptr<Sprite> Art(const std::string& name) { return Sprite::LoadOrPlaceholder(std::string(Utilities::RESOURCE_FOLDER) + "/" + name); }

// The turning comes from LocalRotateUI at its default of -200 degrees per second, so one turn
// takes 360 / 200 = 1.8 s. The picture takes no raycasts, so a spinner lying on a button does not
// swallow its taps.
GameObject& Spinner(Transform& parent, const UI::RectDef& rect) {
    Image& spinner = UI::Image(parent, {.rect = rect, .sprite = Art("ui/loading"), .preserveAspect = true, .raycastTarget = false});
    spinner.gameObject().AddComponent<LocalRotateUI>();
    return spinner.gameObject();
}

// Fills in only the fields that CrossPromotionButton declares, so T must derive from it; the
// callers add the remote keys of their own kind. Start copies the default picture and link into
// use, so these fields must be set before it runs.
template <class T> T& PromotionButton(Transform& parent, const PromotionButtonDef& def) {
    Button& card = UI::Button(parent, {.rect = def.rect, .sprite = W::RoundedRect({.fill = {1, 1, 1, 0.95f}, .radius = 0.24f})});
    Image& picture = UI::Image(card.transform(), {.rect = {.name = "Picture", .size = {-12, -12}}, .preserveAspect = true, .raycastTarget = false});
    auto& promotion = card.gameObject().AddComponent<T>();
    promotion.button = &card;
    promotion.image = &picture;
    // An empty path means no built-in picture at all, not the placeholder: the sprite stays null
    // until a remote picture loads.
    promotion.default_sprite = def.defaultPicture.empty() ? nullptr : Sprite::LoadOrPlaceholder(def.defaultPicture);
    promotion.default_android_link = def.defaultLink;
    return promotion;
}

}  // namespace

CrossPromoBar& BuildCrossPromoBar(Transform& parent, const CrossPromoBarDef& def) {
    GameObject& root = UI::Rect(parent, def.rect);
    if (def.background)
        UI::Image(root.transform(), {.rect = {.name = "Background"}, .sprite = W::RoundedRect({.fill = {1, 1, 1, 0.45f}, .radius = 0.3f}), .raycastTarget = false});
    GameObject& grid = UI::Rect(root.transform(), {.name = "Grid"});
    grid.AddComponent<GridLayoutGroup>().childAlignment = TextAnchor::MiddleCenter;
    // Comes after the grid so that the spinner draws over the icons rather than under them.
    GameObject& loading = Spinner(root.transform(), {.name = "Loading"});
    auto& bar = root.AddComponent<CrossPromoBar>();
    bar.m_redirectTo = def.redirectTo;
    bar.m_orientation = def.orientation;
    bar.m_gridGO = &grid;
    bar.m_loadingGO = &loading;
    return bar;
}

CrossPromoStoreButton& BuildStoreButton(Transform& parent, const StoreButtonDef& def) {
    Button& button = UI::Button(parent, {.rect = def.rect, .sprite = W::RoundedRect({.radius = 0.3f, .border = {0.36f, 0.42f, 0.75f, 1}})});
    // A raw image is used because the drifting effect works by moving the uvRect of a texture.
    auto& clouds = UI::Rect(button.transform(), {.name = "Clouds", .size = {-22, -22}}).AddComponent<RawImage>();
    clouds.texture = Art("ui/clouds");
    clouds.raycastTarget = false;
    // The effect looks up the raw image on its own object in Awake, so it belongs on this object
    // and after that component; without one its FixedUpdate does nothing.
    clouds.gameObject().AddComponent<ButtonCloudsEffect>();
    // Logo and title split the button at 32% of its width, and the negative sizes shrink each
    // part. On a button 300 units wide the logo gets 96 - 14 = 82 units and the title 204 - 14 =
    // 190. Change both anchors together or the two will overlap.
    Image& logo = UI::Image(button.transform(), {.rect = {.name = "Logo", .anchor = {{0, 0}, {0.32f, 1}}, .size = {-14, -14}},
                                                 .sprite = Art("ui/store_logo"),
                                                 .preserveAspect = true,
                                                 .raycastTarget = false});
    // Shares the logo's strip, 3 units further in on each side.
    GameObject& loading = Spinner(button.transform(), {.name = "Loading", .anchor = {{0, 0}, {0.32f, 1}}, .size = {-20, -20}});
    Text& title = W::Label(button.transform(), {.rect = {.name = "Title", .anchor = {{0.32f, 0}, {1, 1}}, .size = {-14, -10}}, .size = 26, .minSize = 12});
    title.raycastTarget = false;
    auto& store = button.gameObject().AddComponent<CrossPromoStoreButton>();
    store.m_logoGO = &logo.gameObject();
    store.m_loadingGO = &loading;
    store.m_cloudsIMG = &clouds;
    store.m_moreGamesText = &title;
    store.m_button = &button;
    return store;
}

SingleCrossPromotionButton& BuildSinglePromotionButton(Transform& parent, const PromotionButtonDef& def, const std::string& linkKey,
                                                       const std::string& imageKey) {
    auto& b = PromotionButton<SingleCrossPromotionButton>(parent, def);
    // The order is link key, then picture key. These are names of remote values, not the values
    // themselves, and swapping them would make the picture's address the link of a tap.
    b.m_crossPromo_Android = {linkKey, imageKey};
    return b;
}

MultipleCrossPromotionButton& BuildMultiplePromotionButton(Transform& parent, const PromotionButtonDef& def, const std::string& listKey) {
    auto& b = PromotionButton<MultipleCrossPromotionButton>(parent, def);
    b.remoteConfig_key_android = listKey;
    return b;
}

CrossPromoStoreManager& BuildStoreScreen(const StoreScreenDef& def) {
    Canvas& canvas = UI::Canvas({.name = "CrossPromoStoreCanvas", .scaler = def.scaler});
    UI::Image(canvas.transform(), {.rect = {.name = "Background"}, .sprite = Art("ui/store_background"), .raycastTarget = false});
    GameObject& safe = UI::Rect(canvas.transform(), {.name = "SafeArea"});
    safe.AddComponent<SafeAreaResizer>();

    // The body first, so the header draws over the list as it scrolls up.
    GameObject& body = UI::Rect(safe.transform(), {.name = "Body"});
    Image& scrollArea = UI::Image(body.transform(), {.rect = {.name = "ScrollArea"}, .color = Color::Clear()});  // takes drags between boxes
    // Anchored and pivoted at the top, so the list grows downwards when its height changes and its
    // first row stays in place.
    GameObject& grid = UI::Rect(scrollArea.transform(), {.name = "Grid", .anchor = Anchor::TopStretch, .pivot = Pivot::TopCenter});
    auto& list = grid.AddComponent<VerticalLayoutGroup>();
    list.childAlignment = TextAnchor::UpperCenter;
    // The layout group only positions the rows. With control and expansion off, each row keeps the
    // size it was given instead of being stretched to fill the list.
    list.childControlWidth = list.childControlHeight = false;
    list.childForceExpandWidth = list.childForceExpandHeight = false;
    // Takes the height from the layout's preferred height, so the scrolling range follows the
    // number and size of the rows.
    grid.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = scrollArea.gameObject().AddComponent<ScrollRect>();
    scroll.content = &grid;

    GameObject& header = UI::Image(safe.transform(), {.rect = {.name = "Header"}, .sprite = Art("ui/header")}).gameObject();
    Button& home = UI::Button(header.transform(), {.rect = {.name = "HomeButton", .anchor = Anchor::MiddleLeft, .pivot = Pivot::MiddleLeft, .pos = {16, 0}, .size = {64, 64}},
                                                   .sprite = Sprite::LoadOrPlaceholder("ui/button_home"),
                                                   .preserveAspect = true});
    Image& logo = UI::Image(header.transform(), {.rect = {.name = "Logo", .size = {0, -12}}, .sprite = Art("ui/publisher_logo"), .preserveAspect = true, .raycastTarget = false});
    Button& more = W::LabelButton(header.transform(), {.rect = {.name = "MoreGamesButton", .anchor = Anchor::MiddleRight, .pivot = Pivot::MiddleRight, .pos = {-16, 0}, .size = {250, 54}},
                                                       .color = W::YES,
                                                       .textSize = 26});

    auto& manager = canvas.gameObject().AddComponent<CrossPromoStoreManager>();
    manager.m_gridGO = &grid;
    manager.m_SafeAreaRT = &safe;
    manager.m_homeButtonRT = &home.gameObject();
    manager.m_headerRT = &header;
    manager.m_brisoraLogoRT = &logo.gameObject();
    manager.m_bodyRT = &body;
    manager.m_scrollAreaRT = &scrollArea.gameObject();
    manager.m_homeButton = &home;
    manager.m_moreGamesButton = &more;
    // The label is looked up by its object name, so renaming that child in the label button would
    // leave m_moreGamesText unset.
    if (Transform* label = more.transform().Find("Label")) manager.m_moreGamesText = label->gameObject().GetComponent<Text>();
    return manager;
}

}  // namespace Quillfen::CrossPromo
