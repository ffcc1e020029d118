/*
 * Builds the cross promotion's objects in code and registers a builder for each under a fixed
 * name. RegisterTemplates hands the builders to Prefabs; the getters at the end go through Find,
 * which registers the whole set with default settings when a name is missing. A box builder adds
 * components and children to the root it is given, then stores pointers to those parts in the box
 * component.
 */
#include "crosspromo/Templates.h"

#include "crosspromo/CrossPromoBarGameBox.h"
#include "crosspromo/CrossPromoStoreGameBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "widgets/Label.h"
#include "widgets/RoundedRect.h"

using namespace Engine;
namespace W = Quillfen::Widgets;

namespace Quillfen::CrossPromo {

namespace {

void BuildBarGameBox(GameObject& root) {
    root.UseTransform<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    root.AddComponent<CanvasGroup>();
    auto& box = root.AddComponent<CrossPromoBarGameBox>();
    // A white card round the icon, so every icon reads on any background.
    UI::Image(root.transform(), {.rect = {.name = "Card"}, .sprite = W::RoundedRect({.fill = {1, 1, 1, 0.95f}, .radius = 0.24f}), .raycastTarget = false});
    // One element is both picture and button: m_gameIcon below is the Image on the button's own
    // object.
    Button& icon = UI::Button(root.transform(), {.rect = {.name = "Icon", .size = {-8, -8}}, .preserveAspect = true});
    box.m_canvas = &canvas;
    box.m_gameIcon = icon.GetComponent<Image>();
    box.m_button = &icon;
}

// What a store box and the featured slot share: the tinted card (the button), the picture,
// the name and the white overlay.
template <class Entry> void BuildStoreEntry(GameObject& root, UI::Anchors picture, Vector2 pictureInset, int nameSize) {
    root.UseTransform<RectTransform>();
    // Entry must offer m_background, m_gameIcon, m_gameNameText, m_fadeImg and m_button with these
    // pointer types, or the template does not compile for it.
    auto& entry = root.AddComponent<Entry>();
    Button& card = UI::Button(root.transform(), {.rect = {.name = "Background"}, .sprite = W::RoundedRect({.radius = 0.12f})});
    // Anchors are fractions of the card. Both callers start the picture at 0.2 of the height, just
    // where the name strip ends, so moving one edge means moving the other.
    Image& image = UI::Image(card.transform(), {.rect = {.name = "Picture", .anchor = picture, .size = pictureInset}, .preserveAspect = true, .raycastTarget = false});
    Text& name = W::Label(card.transform(), {.rect = {.name = "Name", .anchor = {{0, 0}, {1, 0.2f}}, .size = {-16, -6}}, .size = nameSize, .minSize = 12, .color = Color::White()});
    // Like the picture, the name ignores pointer events, so a tap on it reaches the card, which is
    // the button.
    name.raycastTarget = false;
    // The overlay hangs from the root and is added after the card, so it is drawn over the card,
    // picture and name. Its radius repeats the card's to make the corners match.
    Image& fade = UI::Image(root.transform(), {.rect = {.name = "Fade"}, .sprite = W::RoundedRect({.radius = 0.12f}), .raycastTarget = false});
    entry.m_background = card.GetComponent<Image>();
    entry.m_gameIcon = &image;
    entry.m_gameNameText = &name;
    entry.m_fadeImg = &fade;
    entry.m_button = &card;
}

// A scene that never registered the templates gets them with the defaults.
const Prefab& Find(const char* name) {
    if (const Prefab* p = Prefabs::Find(name)) return *p;
    RegisterTemplates();
    // The second lookup is dereferenced untested, so name must be one that RegisterTemplates
    // registers.
    return *Prefabs::Find(name);
}

}  // namespace

void RegisterTemplates(const CrossPromoInfoLoaderSettings& loaderSettings) {
    // The settings are captured by value, because the builder can run after this call has
    // returned, when a reference to the default argument would dangle.
    Prefabs::Register(Prefab{Utilities::_crossPromoInfoLoaderName,
                             [loaderSettings](GameObject& root) { root.AddComponent<CrossPromoInfoLoader>(loaderSettings); }});
    Prefabs::Register(Prefab{Utilities::_crossPromoBarGameBoxName, BuildBarGameBox});
    Prefabs::Register(Prefab{Utilities::_crossPromoStoreGameBoxName, [](GameObject& root) {
                                 // The picture is the square above the name strip.
                                 BuildStoreEntry<CrossPromoStoreGameBox>(root, {{0, 0.2f}, {1, 1}}, {-28, -28}, 30);
                             }});
    Prefabs::Register(Prefab{Utilities::_crossPromoStoreFeaturedName, [](GameObject& root) {
                                 BuildStoreEntry<CrossPromoStoreFeatured>(root, {{0, 0.2f}, {1, 1}}, {-48, -40}, 38);  // inside the rounded corners
                             }});
}

// Whichever getter is called first in a scene without registration fills in the other templates
// too.
const Prefab& InfoLoaderTemplate() { return Find(Utilities::_crossPromoInfoLoaderName); }
const Prefab& BarGameBoxTemplate() { return Find(Utilities::_crossPromoBarGameBoxName); }
const Prefab& StoreGameBoxTemplate() { return Find(Utilities::_crossPromoStoreGameBoxName); }
const Prefab& StoreFeaturedTemplate() { return Find(Utilities::_crossPromoStoreFeaturedName); }

}  // namespace Quillfen::CrossPromo
