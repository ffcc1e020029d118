/*
 * Builds the whole parental panel in code and returns pointers to its parts. A canvas holds one
 * card, whose vertical column stacks title, intro, link rows, privacy notice, social row and
 * settings, and whose height follows that content. The Popup and ParentalPanel components go on
 * the canvas object last, once the controls they are given exist. Some clicks are subscribed here
 * and others by ParentalPanel from the fields it receives, so a new button should be wired in one
 * of the two places, not both.
 */
#include "parental/ParentalPanelView.h"

#include "parental/KioskOffButton.h"
#include "parental/OpenHyperlinks.h"
#include "parental/ParentalPanel.h"
#include "parental/SoundSwitch.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/Popup.h"
#include "widgets/CloseButton.h"
#include "widgets/LanguageSelector.h"
#include "widgets/Label.h"
#include "widgets/LabelButton.h"
#include "widgets/PopupWindow.h"
#include "widgets/RoundedRect.h"

using namespace Engine;
using namespace Quillfen::Widgets;

namespace Quillfen {

namespace {

// One button of the social row: name becomes the object's name, while label is shown as written
// instead of being looked up by a text code.
struct SocialPage {
    const char* name;
    const char* label;
    Color color;
};
// In SocialMediaNetwork order.
const SocialPage SOCIAL_PAGES[] = {{"Instagram", "Instagram", {0.76f, 0.21f, 0.52f, 1}},
                                   {"TikTok", "TikTok", {0.15f, 0.15f, 0.18f, 1}},
                                   {"Facebook", "Facebook", {0.23f, 0.35f, 0.60f, 1}},
                                   {"Twitter", "Twitter", {0.11f, 0.63f, 0.95f, 1}}};

// Gives an object the size its layout group should aim for. Callers pass -1 for an axis they leave
// to the layout, such as the width of a row or the height of a button inside one.
LayoutElement& Sized(GameObject& object, float width, float height) {
    auto& element = object.AddComponent<LayoutElement>();
    element.preferredWidth = width;
    element.preferredHeight = height;
    return element;
}

// A row of the card: children side by side, centred, at their preferred widths.
GameObject& Row(Transform& card, const std::string& name, float height, float spacing = 16) {
    GameObject& row = UI::Rect(card, {.name = name});
    Sized(row, -1, height);
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = spacing;
    layout.childAlignment = TextAnchor::MiddleCenter;
    // Spare width stays outside the children, so they sit together in the middle. Height is the
    // opposite: children stretch to the row, which is why buttons are given no height of their
    // own.
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = true;
    return row;
}

// A wrapped text whose height follows its lines.
Text& Paragraph(Transform& card, const std::string& name, const std::string& code, int size) {
    Text& text = Label(card, {.rect = {.name = name}, .textCode = code, .size = size, .bold = false});
    // Best fit would shrink the letters to the box, while here the box has to grow with the
    // letters. It is turned off and the size set outright before the fitter is added.
    text.resizeTextForBestFit = false;
    text.SetFontSize(size);
    auto& fitter = text.gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return text;
}

// Builds a button with a caption on the left and a sliding track on the right, then adds the
// SoundSwitch that gets the button, track and knob. The kind tells it which sound it is for.
SoundSwitch& Switch(Transform& row, const std::string& name, const std::string& code, SoundSwitch::Kind kind) {
    Button& button = UI::Button(row, {.rect = {.name = name}, .sprite = RoundedRect({.fill = {0.93f, 0.92f, 0.99f, 1}, .radius = 0.3f, .border = {0.80f, 0.76f, 0.95f, 1}})});
    Sized(button.gameObject(), 300, -1);
    // The box stretches with the button, less 112 units, and is moved 46 to the left. On a button
    // 300 wide it is 188 wide and, measured between centres, runs from 10 to 198. The track, 76
    // wide and centred 48 from the right edge, runs from 214 to 290, so caption and track stay 16
    // apart.
    GameObject& labelBox = UI::Rect(button.transform(), {.name = "Label", .anchor = {{0, 0}, {1, 1}}, .pos = {-46, 0}, .size = {-112, -12}});
    Label(labelBox.transform(), {.textCode = code, .size = 26, .minSize = 12});
    // Neither track nor knob is a raycast target, so they don't take the pointer from the button
    // they lie on.
    Image& track = UI::Image(button.transform(), {.rect = {.name = "Track", .anchor = UI::Anchor::MiddleRight, .pos = {-48, 0}, .size = {76, 40}},
                                                  .sprite = RoundedRect({.fill = Color::White(), .radius = 0.5f}),
                                                  .raycastTarget = false});
    Image& knob = UI::Image(track.transform(), {.rect = {.name = "Knob", .anchor = UI::Anchor::Center, .size = {32, 32}},
                                                .sprite = RoundedRect({.fill = Color::White(), .radius = 0.5f, .border = {0.75f, 0.75f, 0.8f, 1}}),
                                                .raycastTarget = false});
    auto& soundSwitch = button.gameObject().AddComponent<SoundSwitch>();
    soundSwitch.kind = kind;
    soundSwitch.button = &button;
    soundSwitch.track = &track;
    soundSwitch.knob = &knob.gameObject();
    return soundSwitch;
}

}  // namespace

ParentalPanelParts BuildParentalPanel(const ParentalPanelDef& def) {
    ParentalPanelParts p;
    p.canvas = &UI::Canvas({.name = def.name, .parent = def.parent, .sortingOrder = def.sortingOrder, .scaler = def.scaler});
    GameObject& root = p.canvas->gameObject();
    // The height of 560 is just a starting value, since the fitter below replaces it with the
    // height of the content. The width stays as given. The widest row is the social one: 220 + 4 *
    // 165 + 4 * 14 = 936, so with 36 of padding on each side a cardWidth under 1008 leaves it less
    // than its preferred width.
    Image& card = UI::Image(p.canvas->transform(), {.rect = {.name = "Card", .anchor = UI::Anchor::Center, .size = {def.cardWidth, 560}},
                                                    .sprite = RoundedRect({.fill = CARD, .radius = 0.06f, .border = {0.85f, 0.80f, 0.95f, 1}})});
    p.card = &card.gameObject();
    Transform& c = card.transform();
    auto& column = card.gameObject().AddComponent<VerticalLayoutGroup>();
    column.padding = {.left = 36, .right = 36, .top = 26, .bottom = 30};
    column.spacing = 14;
    column.childAlignment = TextAnchor::UpperCenter;
    // Rows keep their own heights instead of sharing out spare space.
    column.childForceExpandHeight = false;
    auto& cardFitter = card.gameObject().AddComponent<ContentSizeFitter>();
    cardFitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    GameObject& title = UI::Rect(c, {.name = "Title"});
    Sized(title, -1, 58);
    Label(title.transform(), {.textCode = "parents_title", .size = 42});
    Paragraph(c, "Intro", "parents_intro", 26);

    // Two links a row: the privacy policy has the longest words of every language
    // ("Datenschutzerklärung", "конфиденциальности").
    GameObject& links = Row(c, "Links", 70);
    GameObject& moreLinks = Row(c, "MoreLinks", 70);
    // Makes one link button, 420 wide, so a row of two takes 420 + 16 + 420 = 856. The click is
    // not attached here.
    auto link = [&](GameObject& row, const std::string& name, const std::string& code, Color color) {
        Button& b = LabelButton(row.transform(), {.rect = {.name = name}, .color = color, .textCode = code, .textSize = 30});
        Sized(b.gameObject(), 420, -1);
        return &b;
    };
    p.moreGames = link(links, "MoreGames", "parents_more_games", NEUTRAL);
    p.website = link(links, "Website", "parents_website", NEUTRAL);
    p.privacy = link(moreLinks, "Privacy", "parents_privacy", NEUTRAL);
    p.rate = link(moreLinks, "Rate", "parents_rate", YES);

    p.notice = &Paragraph(c, "PrivacyNotice", "parents_privacy_notice", 24);
    p.notice->raycastTarget = true;  // takes the clicks on its links
    p.noticeLinks = &p.notice->gameObject().AddComponent<OpenHyperlinks>();
    // The ids the notice's text may use in its link tags. A link with the id "privacy" opens
    // URL_PRIVACY, whereas an id missing from this table would be opened as if it were an address,
    // so renaming a key means changing the text in each language too.
    p.noticeLinks->namedLinks = {{"privacy", def.links.URL_PRIVACY}, {"website", def.links.URL_BRISORA}};
    p.noticeLinks->linkColor = Darker(NEUTRAL, 0.8f);

    GameObject& follow = Row(c, "Follow", 66, 14);
    GameObject& followLabel = UI::Rect(follow.transform(), {.name = "FollowUs"});
    Sized(followLabel, 220, -1);
    Label(followLabel.transform(), {.textCode = "parents_follow", .size = 28, .minSize = 12});
    // The index ties three lists together: SOCIAL_PAGES[i] gives the look, p.social[i] the button,
    // and ParentalPanel later opens RRSS_URL[i] for it. Reordering one of them alone would send
    // buttons to the wrong page.
    for (size_t i = 0; i < std::size(SOCIAL_PAGES); ++i) {
        Button& b = LabelButton(follow.transform(), {.rect = {.name = SOCIAL_PAGES[i].name}, .color = SOCIAL_PAGES[i].color, .text = SOCIAL_PAGES[i].label, .textSize = 24});
        Sized(b.gameObject(), 165, -1);
        p.social[i] = &b;
    }

    GameObject& settings = Row(c, "Settings", 72, 18);
    LanguageSelectorParts language = LanguageSelector(settings.transform(), {.rect = {.name = "LanguageSelector", .size = {290, 72}}, .buttonSize = 56, .nameSize = 28});
    // The selector comes with its own rectangle, but inside a row the layout needs a preferred
    // width as well. The whole row then takes 290 + 300 + 300 + 2 * 18 = 926.
    Sized(*language.root, 290, -1);
    p.previousLanguage = language.previous;
    p.nextLanguage = language.next;
    p.music = &Switch(settings.transform(), "MusicSwitch", "music", SoundSwitch::Kind::Music);
    p.effects = &Switch(settings.transform(), "EffectsSwitch", "sound_effects", SoundSwitch::Kind::Sfx);

    // A run in kiosk mode lets a grown-up end it here.
    if (Application::kiosk()) {
        GameObject& kiosk = Row(c, "Kiosk", 70);
        p.kioskOff = &LabelButton(kiosk.transform(), {.rect = {.name = "KioskOff"}, .color = NO, .textCode = "parents_kiosk_off", .textSize = 30});
        Sized(p.kioskOff->gameObject(), 600, -1);
        p.kioskOff->gameObject().AddComponent<KioskOffButton>().button = p.kioskOff;
    }

    p.closeButton = &CloseButton(c, {.rect = {.name = "Close", .anchor = UI::Anchor::TopRight, .pos = {-44, -44}, .size = {60, 60}}});
    // The button is a child of the card but not a row of its column. Without this the column would
    // stack it below the settings instead of leaving it in the top right corner.
    p.closeButton->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;

    p.popup = &root.AddComponent<Popup>();
    p.popup->SetCanvas(p.canvas);
    p.popup->SetScreenName(def.screenName);
    BindCardAnimations({.canvas = p.canvas, .card = p.card, .buttons = {}}, p.popup->OnOpenAnimation, p.popup->OnCloseAnimation, *p.popup);

    p.panel = &root.AddComponent<ParentalPanel>();
    p.panel->popup = p.popup;
    // The card's fitter is the root from which ParentalPanel collects the nested ones, including
    // those of the two paragraphs.
    p.panel->contentSizeFitter = &cardFitter;
    p.panel->moreGamesButton = p.moreGames;
    p.panel->closeButton = p.closeButton;
    // Keeps the order of SOCIAL_PAGES, as the panel pairs these buttons with its addresses by
    // index.
    for (Button* b : p.social) p.panel->socialMediaButtons.emplace_back(b);
    p.panel->links = def.links;
    // The handlers outlive this function, so they capture a copy of this reference and not the
    // local p. These three buttons have no field in ParentalPanel, which is why their clicks are
    // attached here.
    Ref<ParentalPanel> panel(p.panel);
    p.website->onClick.Subscribe(*p.panel, [panel] { panel->OpenBrisora(); });
    p.privacy->onClick.Subscribe(*p.panel, [panel] { panel->OpenPrivacy(); });
    p.rate->onClick.Subscribe(*p.panel, [panel] { panel->ClickRateApp(); });
    return p;
}

}  // namespace Quillfen
