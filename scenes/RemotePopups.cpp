/*
 * Builds popup windows in plain code and hands each one to a component that knows it by a name and
 * a priority. Both public functions send their popups down one path: BuildRemoteWindow makes the
 * window, its Popup and the click sounds, the inGame flag decides whether the card makes room for
 * a banner, and a RatePopup or RemoteConfigPopup goes on the canvas's object last. That order
 * matters, because the later steps use the Popup pointer the first one fills in.
 */
#include "scenes/RemotePopups.h"

#include <memory>
#include <string>

#include "audio/OnClickSound.h"
#include "game/main/SceneParts.h"
#include "game/main/ScreenLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "popups/ButtonForceOpenRemoteConfigPopup.h"
#include "popups/CollapsibleBannerPopupAdapter.h"
#include "popups/EnableObjectsIfRemotePopup.h"
#include "popups/Popup.h"
#include "popups/RatePopup.h"
#include "popups/RemoteConfigPopup.h"
#include "widgets/PopupWindow.h"

using namespace Engine;
using namespace Quillfen::Widgets;
namespace Anchor = Engine::UI::Anchor;

namespace {

// Names the rating popup in three places: its own Setup, the star button and the star's switch.
// They have to agree, or the star would ask for a popup that carries another name.
constexpr const char* RATE_ID = "rate";

// Passed around only while a popup is being built. The popup pointer is null until
// BuildRemoteWindow has added the component, and it owns nothing: the Popup belongs to the
// canvas's object.
struct RemoteWindow {
    PopupWindow window;
    Quillfen::Popup* popup = nullptr;
};

// In the game a collapsible banner opens over the lower part of the screen: while one is up the
// card keeps to the screen above it (shrinking to fit), otherwise it has the whole screen.
constexpr Quillfen::PanelRect WHOLE_SCREEN{.anchorMin = {0, 0}, .anchorMax = {1, 1}};
// Anchors are fractions of the parent, so the lower 38 percent stays free: with a parent 1000
// units high the panel runs from 380 to 1000.
constexpr Quillfen::PanelRect ABOVE_COLLAPSIBLE_BANNER{.anchorMin = {0, 0.38f}, .anchorMax = {1, 1}};

// Resizes the card's parent, not the card. Without a card, or with a parent that is no
// RectTransform, the cast gives null and the popup simply gets no adapter. Call it after
// BuildRemoteWindow, since the adapter is given w.popup.
void MakeRoomForCollapsibleBanner(const RemoteWindow& w) {
    Transform* area = w.window.card ? w.window.card->transform().parent() : nullptr;
    auto* panel = dynamic_cast<RectTransform*>(area);
    if (!panel) return;
    w.window.canvas->gameObject().AddComponent<Quillfen::CollapsibleBannerPopupAdapter>(Quillfen::CollapsibleBannerPopupAdapter::Setup{
        .popup = w.popup, .panel = panel, .normalPanelRect = WHOLE_SCREEN, .collapsedPanelRect = ABOVE_COLLAPSIBLE_BANNER});
}

// The kit's popup window on the stack, with a picture on its top-left corner.
RemoteWindow BuildRemoteWindow(PopupWindowDef def, const char* screenName, const char* picture) {
    // Replaces any scaler the caller put in def; def is a copy, so the caller's own stays as it
    // was.
    def.scaler = MainGame::SCREEN_LAYOUT;
    RemoteWindow w{BuildPopupWindow(def)};
    if (picture)
        UI::Image(w.window.card->transform(), {.rect = {.name = "Picture", .anchor = Anchor::TopLeft, .pos = {30, -20}, .size = {130, 130}},
                                               .sprite = MainGame::SceneParts::Art(picture),
                                               .preserveAspect = true,
                                               .raycastTarget = false});
    w.popup = &w.window.canvas->gameObject().AddComponent<Quillfen::Popup>();
    w.popup->SetCanvas(w.window.canvas);
    w.popup->SetScreenName(screenName);
    // Needs the Popup from the lines above, because it is handed that popup's open and close
    // events.
    BindCardAnimations(w.window, w.popup->OnOpenAnimation, w.popup->OnCloseAnimation, *w.popup);
    for (Button* b : w.window.buttons) b->gameObject().AddComponent<Quillfen::OnClickSound>("click");
    return w;
}

void AddRatePopup(bool inGame) {
    RemoteWindow w = BuildRemoteWindow({.name = "RemoteRatePopup",
                                        .titleCode = "ratepopup_title",
                                        .messageCode = "ratepopup_message",
                                        .buttons = {{.name = "Rate", .textCode = "ratepopup_rate", .color = YES},
                                                    {.name = "Later", .textCode = "ratepopup_later", .color = NEUTRAL},
                                                    {.name = "Never", .textCode = "ratepopup_never", .color = NO, .textSize = 26}},
                                        .cardSize = {820, 450},
                                        .cardBorder = {0.98f, 0.80f, 0.30f, 1}},
                                       "rate_popup_screen", "ui/star");
    if (inGame) MakeRoomForCollapsibleBanner(w);
    // The indices follow the order of the buttons in the definition above: 0 is Rate, 1 is Later,
    // 2 is Never. Reordering that list without changing these would give a button another one's
    // job.
    w.window.canvas->gameObject().AddComponent<Quillfen::RatePopup>(
        Quillfen::RemoteConfigPopup::Setup{.popup = w.popup, .popupName = RATE_ID, .priority = 10},
        Quillfen::RatePopup::Buttons{.rateButton = w.window.buttons[0], .notShowAgainButton = w.window.buttons[2], .closeButtons = {w.window.buttons[1]}});
}

// Holds bare pointers, so the strings must outlive the call; the callers here pass literals. A
// null picture leaves the corner empty.
struct NoteDef {
    const char* id;
    int priority;
    const char* titleCode;
    const char* messageCode;
    const char* screenName;
    const char* picture;
    Color border;
};

// A note with one OK button; a close leaves it for a later moment.
void AddNote(const NoteDef& def, bool inGame) {
    // The id serves twice: "break_time" names the object "Remote_break_time" and is, unprefixed,
    // the popupName given below.
    RemoteWindow w = BuildRemoteWindow({.name = std::string("Remote_") + def.id,
                                        .titleCode = def.titleCode,
                                        .messageCode = def.messageCode,
                                        .buttons = {{.name = "Ok", .textCode = "ok", .color = YES}},
                                        .cardBorder = def.border},
                                       def.screenName, def.picture);
    if (inGame) MakeRoomForCollapsibleBanner(w);
    // One button of the size of the others, not the card's width.
    if (Transform* row = w.window.card->transform().Find("Buttons"))
        if (auto* layout = row->gameObject().GetComponent<HorizontalLayoutGroup>()) layout->padding.left = layout->padding.right = 190;
    // The callback keeps a Ref and tests it, so a tap after the popup is gone does nothing.
    Ref<Quillfen::Popup> popup(w.popup);
    w.window.buttons[0]->onClick.Subscribe(*w.popup, [popup] {
        if (popup) popup->Close();
    });
    w.window.canvas->gameObject().AddComponent<Quillfen::RemoteConfigPopup>(
        Quillfen::RemoteConfigPopup::Setup{.popup = w.popup, .popupName = def.id, .priority = def.priority});
}

// Opens the rating invitation by hand; shown only while the configuration names it.
void AddRateStar(Transform& canvas) {
    // Looked at once, while the menu is being built; on this return neither the star nor its
    // switch is created.
    if (Quillfen::RatePopup::IsShown()) return;  // rated or declined for good
    Button& star = UI::Button(canvas, {.rect = {.name = "RateStar", .anchor = Anchor::TopLeft, .pos = {335, -55}, .size = {84, 84}},
                                       .sprite = MainGame::SceneParts::Art("ui/star"),
                                       .preserveAspect = true});
    star.gameObject().AddComponent<Quillfen::OnClickSound>("click");
    star.gameObject().AddComponent<Quillfen::ButtonForceOpenRemoteConfigPopup>(&star, RATE_ID);
    // Hidden until the switch turns it on. The switch sits on an object of its own, which stays
    // active while the star is off.
    star.gameObject().SetActive(false);
    World::Get().CreateObject("RateStarSwitch").AddComponent<Quillfen::EnableObjectsIfRemotePopup>(
        RATE_ID, std::vector<GameObject*>{&star.gameObject()}, std::vector<GameObject*>{});
}

}  // namespace

// The canvas is used for the star alone; the popups come with canvases of their own. Passing false
// leaves out the banner adapter.
void AddMenuRemotePopups(Transform& menuCanvas) {
    AddRatePopup(false);
    AddNote({"parents_tip", 6, "parentstip_title", "parentstip_message", "parents_tip_popup_screen", "ui/lock", {0.70f, 0.62f, 0.95f, 1}}, false);
    AddRateStar(menuCanvas);
}

// Builds its own rating popup instead of sharing the menu's; the two differ only in the banner
// adapter that true adds.
void AddGameRemotePopups() {
    AddRatePopup(true);
    AddNote({"break_time", 8, "break_title", "break_message", "break_popup_screen", "game/panda", {0.60f, 0.85f, 0.65f, 1}}, true);
    AddNote({"ad_notice", 4, "adnotice_title", "adnotice_message", "ad_notice_popup_screen", "game/head", {0.55f, 0.75f, 0.98f, 1}}, true);
}
