#include "platform/sdk/common/TestAdViews.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Sdk {

namespace {

// Above the game and its popups, below the consent form and the review card (30000).
constexpr int TEST_AD_SORTING_ORDER = 29000;
constexpr Color AD_BACK{0.12f, 0.16f, 0.24f, 1};
constexpr Color AD_PANEL{0.20f, 0.27f, 0.40f, 1};
constexpr Color STRIP{0.97f, 0.97f, 0.94f, 1};
constexpr Color STRIP_EDGE{0.55f, 0.58f, 0.62f, 1};
constexpr Color BADGE{1.0f, 0.80f, 0.15f, 1};
constexpr Color INK{0.10f, 0.10f, 0.12f, 1};
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color ACCENT{0.16f, 0.55f, 0.95f, 1};

// Rounded corners that keep their size whatever the rectangle's.
std::shared_ptr<Sprite> Rounded() {
    static std::shared_ptr<Sprite> sprite = [] {
        auto s = Sprite::FromSvg("test_ad_rounded",
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">"
                                 "<rect x=\"0\" y=\"0\" width=\"48\" height=\"48\" rx=\"14\" fill=\"#FFFFFF\"/></svg>");
        // The border of 16 is wider than the corner radius of 14, so the curves lie wholly in the
        // parts that slicing does not stretch.
        s->SetBorder({16, 16, 16, 16});
        return s;
    }();
    return sprite;
}

Text& Label(Transform& parent, const char* name, const std::string& text, UI::RectDef rect, int size, bool bold, Color color,
            TextAnchor align = TextAnchor::MiddleCenter) {
    // The rectangle is taken by value, so the name can be filled in without touching the caller's
    // copy.
    rect.name = name;
    return UI::Text(parent, {.rect = rect,
                             .text = text,
                             .fontSize = size,
                             .bold = bold,
                             .color = color,
                             .alignment = align,
                             .bestFit = true,
                             .minSize = 8,
                             .maxSize = size,
                             .richText = false,
                             .raycastTarget = false});
}

// The yellow "Test ad" mark every test ad carries.
void Badge(Transform& parent, UI::RectDef rect, int fontSize) {
    rect.name = "TestAdBadge";
    Image& badge = UI::Image(parent, {.rect = rect, .sprite = Rounded(), .color = BADGE, .type = ImageType::Sliced, .raycastTarget = false});
    Label(badge.transform(), "Label", "Test ad", {}, fontSize, true, INK);
}

Button& TextButton(Transform& parent, const char* name, const std::string& text, UI::RectDef rect, Color fill, Color ink, int fontSize) {
    rect.name = name;
    Button& b = UI::Button(parent, {.rect = rect, .sprite = Rounded(), .color = fill});
    // Sliced like the other rounded shapes; a plain stretch would distort the corners on wide
    // buttons.
    b.GetComponent<Image>()->type = ImageType::Sliced;
    // The negative size is an inset from the button: 6 units at the left and right, 3 at the top
    // and bottom.
    Label(b.transform(), "Label", text, {.size = {-12, -6}}, fontSize, true, ink);
    return b;
}

Canvas& AdCanvas(const char* name, UI::CanvasScaler scaler) {
    // The buttons get their clicks through the event system, and a scene that has no UI of its own
    // may lack one.
    EventSystem::EnsureExists();
    Canvas& canvas = UI::Canvas({.name = name, .sortingOrder = TEST_AD_SORTING_ORDER, .scaler = scaler});
    // The ad outlives a scene change, so it has to be destroyed explicitly.
    World::Get().DontDestroyOnLoad(canvas.gameObject());
    return canvas;
}

// ---- banner ----

class TestBannerView : public Component {
public:
    TestBannerLook look;
    Ref<GameObject> strip;
    Ref<GameObject> collapse;
    bool expanded = false;
    // Seconds spent expanded. Update stops adding once the banner is collapsed.
    double shownFor = 0;

    void Collapse() {
        if (!expanded) return;
        // Cleared before the callback, so a second call from inside onCollapse, or a tap after the
        // timer, does nothing and the caller hears of the collapse once.
        expanded = false;
        // Back to the normal strip size. The pivot lies on the anchored point, so a strip at a
        // screen edge shrinks towards that edge.
        if (auto* r = strip ? dynamic_cast<RectTransform*>(&strip->transform()) : nullptr) r->SetSizeDelta({static_cast<float>(look.widthPx), static_cast<float>(look.heightPx)});
        if (GameObject* c = collapse.Get()) c->SetActive(false);
        if (look.onCollapse) look.onCollapse();
    }
    void Update() override {
        // A negative collapseSeconds means the banner folds only by its tab; zero folds it on the
        // first Update.
        if (!expanded || look.collapseSeconds < 0) return;
        // Unscaled time keeps the ad's timer going while the game has its time scale at zero.
        shownFor += Time::unscaledDeltaTime();
        if (shownFor >= look.collapseSeconds) Collapse();
    }
};

struct Placement {
    UI::Anchors anchor;
    Vector2 pivot;
};
// Anchor and pivot name the same point, which keeps the strip flush with its edge or corner at any
// size. Bottom leaves the switch for the final return, which also serves a value outside the enum.
Placement PlaceOf(TestBannerPlace place) {
    switch (place) {
        case TestBannerPlace::Top: return {UI::Anchor::TopCenter, UI::Pivot::TopCenter};
        case TestBannerPlace::TopLeft: return {UI::Anchor::TopLeft, UI::Pivot::TopLeft};
        case TestBannerPlace::TopRight: return {UI::Anchor::TopRight, UI::Pivot::TopRight};
        case TestBannerPlace::BottomLeft: return {UI::Anchor::BottomLeft, UI::Pivot::BottomLeft};
        case TestBannerPlace::BottomRight: return {UI::Anchor::BottomRight, UI::Pivot::BottomRight};
        case TestBannerPlace::Center: return {UI::Anchor::Center, UI::Pivot::Center};
        case TestBannerPlace::Bottom: break;
    }
    return {UI::Anchor::BottomCenter, UI::Pivot::BottomCenter};
}
bool AtTop(TestBannerPlace p) { return p == TestBannerPlace::Top || p == TestBannerPlace::TopLeft || p == TestBannerPlace::TopRight; }

// ---- full screen ----

class TestFullScreenView : public Component {
public:
    TestFullScreenLook look;
    // Set only when this view did the pausing, so Resume never lifts a pause that was already
    // there.
    bool pausedApp = false;  // this ad sent the app to the background
    Ref<GameObject> close, closeWait, countdown, rewardLine;
    Ref<Text> closeWaitText, countdownText;
    double shownFor = 0;
    bool closed = false;

    // An ad without a countdown counts as run to its end whenever it is closed.
    bool RanToEnd() const { return look.countdownSeconds <= 0 || shownFor >= look.countdownSeconds; }
    void Close() {
        if (closed) return;
        // Set first, so a tap and the closeItselfSeconds timer cannot both report the closing.
        closed = true;
        // The result and the callback are copied to locals before Destroy, because both belong to
        // the view that is going away. The app is resumed before onClosed runs, so the callback
        // finds it awake.
        const bool ranToEnd = RanToEnd();
        auto onClosed = look.onClosed;
        World::Get().Destroy(gameObject());
        Resume();
        if (onClosed) onClosed(ranToEnd);
    }
    void Resume() {
        if (!pausedApp) return;
        pausedApp = false;
        Application::SetPaused(false);
    }
    // Covers an ad destroyed without Close, which would otherwise leave the app paused. After a
    // normal Close the flag is already down and this does nothing.
    void OnDestroy() override { Resume(); }
    void Update() override {
        shownFor += Time::unscaledDeltaTime();
        // A negative delay counts as zero, so the close button is there from the start.
        const double closeAt = std::max(look.closeButtonSeconds, 0.0);
        // Once the wait is over the button replaces the number, and the activeSelf test keeps this
        // to a single switch.
        if (GameObject* c = close.Get(); c && !c->activeSelf() && shownFor >= closeAt) {
            c->SetActive(true);
            if (GameObject* w = closeWait.Get()) w->SetActive(false);
        } else if (Text* t = closeWaitText.Get(); t && shownFor < closeAt) {
            // Rounded up, so the number does not reach 0 before the button appears: with closeAt 5
            // and 1.2 seconds shown, 3.8 are left and the text says 4.
            t->SetText(std::to_string(static_cast<int>(std::ceil(closeAt - shownFor))));
        }
        if (look.countdownSeconds > 0) {
            if (!RanToEnd()) {
                if (Text* t = countdownText.Get())
                    t->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(look.countdownSeconds - shownFor))) + " s");
            } else if (GameObject* cd = countdown.Get(); cd && cd->activeSelf()) {
                cd->SetActive(false);
                if (GameObject* r = rewardLine.Get()) r->SetActive(true);
            }
        }
        // Comes last because Close destroys the object, and the texts above should not be touched
        // after that.
        if (look.closeItselfSeconds >= 0 && shownFor >= look.closeItselfSeconds) Close();
    }
};

}  // namespace

GameObject& BuildTestBanner(const TestBannerLook& look) {
    // One canvas unit per screen pixel: the strip is exactly as high as the SDK says.
    Canvas& canvas = AdCanvas("TestAd.Banner", {});
    GameObject& root = canvas.gameObject();
    auto& view = root.AddComponent<TestBannerView>();
    view.look = look;
    // A collapsible look whose expanded height is no greater than its normal one is built as a
    // plain banner, without picture or tab.
    view.expanded = look.collapsible && look.expandedHeightPx > look.heightPx;

    const Placement at = PlaceOf(look.place);
    const float w = static_cast<float>(look.widthPx);
    const float h = static_cast<float>(view.expanded ? look.expandedHeightPx : look.heightPx);
    Image& edge = UI::Image(canvas.transform(), {.rect = {.name = "Strip", .anchor = at.anchor, .pivot = at.pivot, .size = {w, h}}, .color = STRIP_EDGE});
    view.strip = &edge.gameObject();
    // The inner face, one pixel inside the edge.
    Image& face = UI::Image(edge.transform(), {.rect = {.name = "Face", .size = {-2, -2}}, .color = STRIP, .raycastTarget = false});
    // Sizes follow the normal height, not the expanded one. A 50 pixel strip gets a mark of 25 and
    // a font of 17; at 90 pixels both reach their limits of 40 and 30.
    const float mark = std::clamp(static_cast<float>(look.heightPx) * 0.5f, 14.f, 40.f);
    const int font = static_cast<int>(std::clamp(static_cast<float>(look.heightPx) * 0.34f, 9.f, 30.f));
    // Badge and caption keep to the strip's own height, at its outer edge, also when expanded.
    const UI::Anchors band = AtTop(look.place) ? UI::Anchor::TopStretch : UI::Anchor::BottomStretch;
    const Vector2 bandPivot = AtTop(look.place) ? UI::Pivot::TopCenter : UI::Pivot::BottomCenter;
    // Two less than the strip's height, because the face it sits in is one pixel smaller on each
    // side.
    GameObject& line = UI::Rect(face.transform(), {.name = "Line", .anchor = band, .pivot = bandPivot, .size = {0, static_cast<float>(look.heightPx) - 2}});
    // For a 50 pixel strip, badge and button are 80 wide each. The caption gives up 80 + 80 + 32 =
    // 192 of the width, which leaves 8 at each outer edge and 8 between the neighbours.
    const float badge = mark * 3.2f, cta = mark * 3.2f;
    Badge(line.transform(), {.anchor = UI::Anchor::MiddleLeft, .pivot = UI::Pivot::MiddleLeft, .pos = {8, 0}, .size = {badge, mark}}, font * 4 / 5);
    Label(line.transform(), "Caption", "Nice job! This is a " + look.caption + ".",
          {.anchor = UI::Anchor::Stretch, .pos = {(badge - cta) / 2, 0}, .size = {-badge - cta - 32, -4}}, font, false, INK);
    // The strip takes every touch; its call to action is what opens the ad.
    Button& click = TextButton(line.transform(), "TestAdBanner", "Open",
                               {.anchor = UI::Anchor::MiddleRight, .pivot = UI::Pivot::MiddleRight, .pos = {-8, 0}, .size = {cta, mark}}, ACCENT, WHITE, font);
    auto onClick = look.onClick;
    click.onClick.Subscribe(view, [onClick] {
        if (onClick) onClick();
    });
    // The picture is made shorter than the face by the strip's height plus 16, and moved half a
    // strip height away from the line. With heights 50 and 250 the face is 248 and the picture 182
    // high, centred 25 off the middle, which leaves 10 to the line and 8 at the far edge.
    if (view.expanded) {
        // A panel: a big picture area above the strip's line, and the fold tab on its edge.
        Image& art = UI::Image(face.transform(), {.rect = {.name = "Picture", .anchor = UI::Anchor::Stretch, .pos = {0, AtTop(look.place) ? -static_cast<float>(look.heightPx) / 2 : static_cast<float>(look.heightPx) / 2},
                                                         .size = {-24, -static_cast<float>(look.heightPx) - 16}},
                                                .sprite = Rounded(), .color = AD_PANEL, .type = ImageType::Sliced, .raycastTarget = false});
        Label(art.transform(), "Title", "Collapsible test ad", {.size = {-24, -24}}, std::max(font * 2, 18), true, WHITE);
        // The tab sits on the edge facing the middle of the screen. Its pivot is the opposite one,
        // so it hangs outside the strip and covers none of the picture.
        const UI::Anchors tabAt = AtTop(look.place) ? UI::Anchor::BottomCenter : UI::Anchor::TopCenter;
        const Vector2 tabPivot = AtTop(look.place) ? UI::Pivot::TopCenter : UI::Pivot::BottomCenter;
        Button& tab = TextButton(edge.transform(), TEST_AD_COLLAPSE_BUTTON, AtTop(look.place) ? "Collapse  ^" : "Collapse  v",
                                 {.anchor = tabAt, .pivot = tabPivot, .pos = {0, 0}, .size = {150, 40}}, WHITE, INK, 20);
        view.collapse = &tab.gameObject();
        Ref<TestBannerView> viewRef(&view);
        tab.onClick.Subscribe(view, [viewRef] {
            // The reference is tested because the click may come when the view no longer exists.
            if (viewRef) viewRef->Collapse();
        });
    }
    // Handed over hidden: the caller shows the banner by activating the root.
    root.SetActive(false);
    return root;
}

GameObject& BuildTestFullScreenAd(const TestFullScreenLook& look) {
    Canvas& canvas = AdCanvas("TestAd.FullScreen", {.referenceResolution = {1280, 720}, .match = 0.5f});
    GameObject& root = canvas.gameObject();
    auto& view = root.AddComponent<TestFullScreenView>();
    view.look = look;
    Ref<TestFullScreenView> viewRef(&view);

    // Opaque and taking every touch: the app waits under the ad.
    UI::Image(canvas.transform(), {.rect = {.name = "Backdrop"}, .color = AD_BACK});
    Badge(canvas.transform(), {.anchor = UI::Anchor::TopLeft, .pivot = UI::Pivot::TopLeft, .pos = {28, -28}, .size = {170, 56}}, 30);
    Image& card = UI::Image(canvas.transform(), {.rect = {.name = "Card", .anchor = UI::Anchor::Center, .size = {760, 420}}, .sprite = Rounded(), .color = AD_PANEL,
                                                 .type = ImageType::Sliced, .raycastTarget = false});
    Label(card.transform(), "Title", "Test ad: " + look.kind, {.anchor = UI::Anchor::TopCenter, .pos = {0, -80}, .size = {680, 80}}, 52, true, WHITE);
    Label(card.transform(), "Body", "This ad is only a test. Real ads would show here.", {.anchor = UI::Anchor::Center, .pos = {0, 10}, .size = {640, 60}}, 28, false,
          {0.85f, 0.89f, 0.95f, 1});
    Button& cta = TextButton(card.transform(), "TestAdLearnMore", "Learn more", {.anchor = UI::Anchor::BottomCenter, .pos = {0, 80}, .size = {280, 76}}, ACCENT, WHITE, 30);
    auto onClick = look.onClick;
    cta.onClick.Subscribe(view, [onClick] {
        if (onClick) onClick();
    });

    // Shared by the close button and the waiting number, so one takes the other's exact place.
    const UI::RectDef corner{.anchor = UI::Anchor::TopRight, .pivot = UI::Pivot::TopRight, .pos = {-28, -28}, .size = {84, 84}};
    Button& close = TextButton(canvas.transform(), TEST_AD_CLOSE_BUTTON, "X", corner, WHITE, INK, 44);
    close.onClick.Subscribe(view, [viewRef] {
        if (viewRef) viewRef->Close();
    });
    view.close = &close.gameObject();
    // Until the close button comes, the seconds left stand in its corner.
    UI::RectDef waitRect = corner;
    Image& wait = UI::Image(canvas.transform(), {.rect = waitRect, .sprite = Rounded(), .color = {1, 1, 1, 0.25f}, .type = ImageType::Sliced, .raycastTarget = false});
    wait.gameObject().SetName("TestAdCloseWait");
    view.closeWait = &wait.gameObject();
    view.closeWaitText = &Label(wait.transform(), "Seconds", "", {}, 40, true, WHITE);
    // The starting state must agree with the test in Update: exactly one of the two corner objects
    // is active at a time.
    const bool closeAtOnce = look.closeButtonSeconds <= 0;
    close.gameObject().SetActive(closeAtOnce);
    wait.gameObject().SetActive(!closeAtOnce);

    // The countdown and the reward line share one position and are swapped by Update. Without a
    // countdown neither is built and their references in the view stay empty.
    if (look.countdownSeconds > 0) {
        Text& cd = Label(canvas.transform(), TEST_AD_COUNTDOWN, "", {.anchor = UI::Anchor::TopCenter, .pos = {0, -56}, .size = {520, 60}}, 36, true, BADGE);
        view.countdown = &cd.gameObject();
        view.countdownText = &cd;
        Text& earned = Label(canvas.transform(), "TestAdRewardEarned", "Reward earned!", {.anchor = UI::Anchor::TopCenter, .pos = {0, -56}, .size = {520, 60}}, 36, true, BADGE);
        earned.gameObject().SetActive(false);
        view.rewardLine = &earned.gameObject();
    }
    view.Update();  // the first texts, before the first frame draws them
    // The call above already added a frame's time, which would shorten every timer by that much.
    view.shownFor = 0;
    // If the app is paused already, the flag stays false and closing the ad leaves that pause as
    // it was.
    if (look.pausesApp && !Application::isPaused()) {
        view.pausedApp = true;
        Application::SetPaused(true);
    }
    return root;
}

}  // namespace Engine::Sdk
