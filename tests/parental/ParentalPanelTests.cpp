/*
 * Opens the real parental panel with a fake ad network behind it and checks what its links, rating
 * button, sound switches and language selector do. PanelScreen adds the ads and audio managers to
 * the shared screen, and tests reach the widgets through the parts the panel builder returns. Taps
 * go through the pointer path. Results are read from the opened addresses, the log, the stored
 * preferences and the adapter's count of shown ads. The last test needs no panel and puts
 * OpenHyperlinks on a text of its own.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"
#include "audio/AudioManager.h"
#include "parental/OpenHyperlinks.h"
#include "parental/ParentalPanel.h"
#include "parental/ParentalPanelView.h"
#include "parental/SoundSwitch.h"
#include "platform/device/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/Popup.h"
#include "tests/parental/ParentalFixture.h"

using namespace Engine;
using namespace Quillfen;

namespace {

// An adapter that always has an app-open ad ready and counts the ones shown.
class AppOpenAdapter : public AdsNetwork {
public:
    AdsNetworkType NetworkName() const override { return AdsNetworkType::ADMOB; }
    bool IsSDKActive() const override { return true; }
    void SetIds() override {}
    void SetTestIds() override {}
    // Reports readiness inside the call itself, so a test has no SDK start-up to wait for.
    void InitializeSDK() override { OnSDKInitializedEvent(); }
    bool HasAppOpenAd() const override { return true; }
    // Only the app-open format counts as loaded, so each call that reaches SystemShow for a loaded
    // ad is an app-open ad and one counter is enough.
    bool IsAdLoaded(AdFormat f) const override { return f == AdFormat::APP_OPEN_AD; }
    void SystemShow(AdFormat) override { ++shows; }
    void SystemCreate(AdFormat) override {}
    int shows = 0;

protected:
    void DestroyAllAdFormats() override {}
};

// The panel on the screen, with the ads manager showing app-open ads on every return to the app
// (every second pause notification) and the audio manager keeping the switches.
struct PanelScreen : Testing::ParentalScreen {
    ParentalPanelParts p;
    AppOpenAdapter* adapter = nullptr;
    AudioManager* audio = nullptr;

    explicit PanelScreen(bool eventSystem = true) : ParentalScreen(eventSystem) {
        auto& ads = h.Create("Ads");
        adapter = &ads.AddComponent<AppOpenAdapter>();
        AdsManagerSettings settings;
        settings.m_adsToUse[static_cast<size_t>(FormatIndex(AdFormat::APP_OPEN_AD))] = true;
        settings.m_detectANR = false;
        auto& manager = ads.AddComponent<AdsManager>(settings);
        audio = &h.Create("Audio").AddComponent<AudioManager>();
        p = BuildParentalPanel({.scaler = Testing::SCREEN});
        h.Step();
        manager.StartInitialization();
        World::Get().SendApplicationPause(true);  // the pause of the launch itself shows nothing
    }
    void Open() {
        p.popup->Open();
        h.RunSeconds(0.4f);  // the card pops in
    }
    // The app goes to the background and comes back.
    void LeaveAndReturn() {
        World::Get().SendApplicationPause(true);
        World::Get().SendApplicationPause(false);
    }
    float CardHeight() const { return dynamic_cast<RectTransform&>(p.card->transform()).size().y; }
};

// A screen point over link `link` of a text, found by sweeping its lines.
std::optional<Vector2> PointOnLink(const Text& text, int link) {
    // Corner 0 to corner 1 spans the height and corner 0 to corner 3 the width. The sweep starts 2
    // units inside the edge and moves in steps of 3, so a link area narrower than a step could be
    // missed. The first hit is returned, which lies near an edge of the link and not at its
    // middle.
    Vector3 corners[4];
    dynamic_cast<const RectTransform&>(text.transform()).GetWorldCorners(corners);
    for (float y = corners[0].y + 2; y < corners[1].y; y += 3)
        for (float x = corners[0].x + 2; x < corners[3].x; x += 3)
            if (text.FindIntersectingLink({x, y}) == link) return Vector2{x, y};
    // An empty result means the link was not hit anywhere, so callers assert on it before using
    // the point.
    return std::nullopt;
}

// Must match the log text exactly, since the tests count its occurrences to see that an ad was
// held back.
const std::string APP_PAUSED = "App paused internally/intentionally. Show AppOpenAd cancelled";

}  // namespace

TEST(ParentalPanel, EveryLinkOpensItsAddressOnceAndTheReturnShowsNoAppOpenAd) {
    PanelScreen s;
    s.Open();
    // PanelScreen passes no addresses to the builder, so a default-constructed ParentalLinks
    // supplies the expected ones.
    const ParentalLinks links;
    ASSERT_TRUE(s.p.notice->text().find("<link=privacy>") != std::string::npos);
    const auto noticeLink = PointOnLink(*s.p.notice, 0);
    ASSERT_TRUE(noticeLink);
    struct Case {
        std::string what;
        std::function<void()> tap;
        std::string url;
    };
    // The lambdas hold references to the screen and the notice point, so they may only run while
    // this test's locals live. The notice link must lead to the same address as the privacy
    // button.
    const std::vector<Case> cases{
        {"more games", [&] { s.Tap(*s.p.moreGames); }, links.URL_MORE_Android},
        {"web site", [&] { s.Tap(*s.p.website); }, links.URL_BRISORA},
        {"privacy", [&] { s.Tap(*s.p.privacy); }, links.URL_PRIVACY},
        {"rate", [&] { s.Tap(*s.p.rate); }, "https://play.google.com/store/apps/details?id=" + Application::identifier()},
        {"Instagram", [&] { s.Tap(*s.p.social[0]); }, links.RRSS_URL[0]},
        {"TikTok", [&] { s.Tap(*s.p.social[1]); }, links.RRSS_URL[1]},
        {"Facebook", [&] { s.Tap(*s.p.social[2]); }, links.RRSS_URL[2]},
        {"Twitter", [&] { s.Tap(*s.p.social[3]); }, links.RRSS_URL[3]},
        {"notice link", [&] { s.TapAt(*noticeLink); }, links.URL_PRIVACY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Addresses and log lines pile up over the loop, so each case compares with counts taken
        // just before its own tap.
        const size_t opened = Application::OpenedUrls().size();
        const int cancelled = s.h.Log().Count(APP_PAUSED);
        c.tap();
        ASSERT_EQ(Application::OpenedUrls().size(), opened + 1);
        EXPECT_EQ(Application::OpenedUrls().back(), c.url);
        s.LeaveAndReturn();
        // Exactly one more cancellation per link shows that every tap holds back the ad anew, and
        // does not rely on an earlier one.
        EXPECT_EQ(s.h.Log().Count(APP_PAUSED), cancelled + 1);
        EXPECT_EQ(s.adapter->shows, 0);
    }
    EXPECT_TRUE(s.p.popup->isOpen());
    // A return that no link caused greets the player with the ad.
    s.LeaveAndReturn();
    // The last link's exemption was used up by its own return, so this return goes through and the
    // count rises from 0 to 1.
    EXPECT_EQ(s.adapter->shows, 1);
}

// With rateFlow set, the tap calls it and opens no store page, yet the next return is still
// treated as caused by the panel and shows no ad.
TEST(ParentalPanel, RatingGoesThroughTheRatingFlowOnceOneIsSet) {
    PanelScreen s;
    int rated = 0;
    s.p.panel->rateFlow = [&] { ++rated; };
    s.Open();
    s.Tap(*s.p.rate);
    EXPECT_EQ(rated, 1);
    EXPECT_TRUE(Application::OpenedUrls().empty());
    s.LeaveAndReturn();
    EXPECT_EQ(s.adapter->shows, 0);
    EXPECT_TRUE(s.h.Log().Contains(APP_PAUSED));
}

TEST(ParentalPanel, ALanguageChangeRefitsTheCardASecondLaterAndOpeningRefitsAtOnce) {
    PanelScreen s(false);  // no event system: nothing else lays the card out
    s.p.popup->Open();
    s.h.Step();  // the texts show their words
    const float english = s.CardHeight();
    s.localization->SetLanguage(SystemLanguage::German);
    // The words change within SetLanguage, with no frame in between, while the card keeps its old
    // height until the delayed refit.
    EXPECT_EQ(s.p.card->transform().Find("Title")->gameObject().GetComponentInChildren<Text>()->text(), "Elternbereich");
    // The two waits straddle the one-second delay: at 0.9 s the height is unchanged, at 1.1 s it
    // has grown.
    s.h.RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(s.CardHeight(), english);
    s.h.RunSeconds(0.2f);
    const float german = s.CardHeight();
    EXPECT_GT(german, english + 20);  // the long intro takes more lines
    s.p.popup->Close();
    s.localization->SetLanguage(SystemLanguage::English);
    s.p.popup->Open();
    // No frame runs between the language change and this line, so the height can only be right if
    // Open itself refits the card.
    EXPECT_FLOAT_EQ(s.CardHeight(), english);
}

TEST(ParentalPanel, TheSwitchesFlipTheStoredSoundSettingsAndShowThem) {
    PanelScreen s;
    s.Open();
    // Reads the colour afresh on each call, so the same helper serves before and after a tap.
    auto trackColor = [](SoundSwitch* sw) { return sw->track->color; };
    EXPECT_EQ(trackColor(s.p.music), s.p.music->onColor);
    s.Tap(*s.p.music->button);
    // The default of -1 tells a setting that was never stored apart from one stored as 0.
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::PP_Music, -1), 0);
    EXPECT_FALSE(s.audio->musicEnabled());
    EXPECT_TRUE(s.audio->sfxEnabled());
    EXPECT_EQ(trackColor(s.p.music), s.p.music->offColor);
    // The knob's anchored x is negative when the switch is off and positive when it is on.
    EXPECT_LT(dynamic_cast<RectTransform&>(s.p.music->knob->transform()).anchoredPosition().x, 0.f);
    s.Tap(*s.p.effects->button);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::PP_Sfx, -1), 0);
    s.Tap(*s.p.music->button);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::PP_Music, -1), 1);
    EXPECT_GT(dynamic_cast<RectTransform&>(s.p.music->knob->transform()).anchoredPosition().x, 0.f);
    // A switch set elsewhere shows on the panel at the next frame.
    s.audio->SetSFX(true);
    s.h.Step();
    EXPECT_EQ(trackColor(s.p.effects), s.p.effects->onColor);

    // The language selector steps the language and stores it.
    s.Tap(*s.p.nextLanguage);
    // The fixture lists English and then German, so one step from English lands on German. The
    // stored value is the enum's number.
    EXPECT_EQ(s.localization->language(), SystemLanguage::German);
    EXPECT_EQ(PlayerPrefs::GetInt(Localization::PP_Language, -1), static_cast<int>(SystemLanguage::German));
}

TEST(OpenHyperlinks, TheLinkUnderThePointerTakesTheHoverColourAndOnlyALinkOpens) {
    Testing::ParentalScreen s;
    Canvas& canvas = UI::Canvas({.scaler = Testing::SCREEN});
    const Color ink{0.2f, 0.2f, 0.2f, 1};
    Text& text = UI::Text(canvas.transform(), {.rect = {.name = "Notice", .anchor = UI::Anchor::Center, .size = {900, 60}},
                                               .text = "<link=first>First page</link> and then <link=https://example.org/second>Second</link>",
                                               .fontSize = 30,
                                               .color = ink,
                                               .alignment = TextAnchor::MiddleCenter});
    auto& links = text.gameObject().AddComponent<OpenHyperlinks>();
    // The id "first" is a name that needs this table to become an address, while the second link's
    // id is already an address. The test covers both ways.
    links.namedLinks = {{"first", "https://example.org/first"}};
    const Color blue{0.1f, 0.2f, 0.8f, 1};
    links.linkColor = blue;
    s.h.Step();
    const auto first = PointOnLink(text, 0), second = PointOnLink(text, 1);
    ASSERT_TRUE(first && second);
    // Character indexes leave out the tags. "First page" takes 0 to 9, so firstChars + 1 is 11,
    // the "a" of "and", which is plain text.
    const int firstChars = text.GetLinks()[0].characterCount, secondStart = text.GetLinks()[1].firstCharacterIndex;
    auto colorOf = [&](int i) { return text.GetCharacterColor(i); };
    EXPECT_EQ(colorOf(0), blue);  // links read as links
    EXPECT_EQ(colorOf(firstChars + 1), ink);

    // Moving the mouse does not press anything, and the hover colour is checked after the step
    // that follows.
    Input::FeedMouseMove(*first);
    s.h.Step();
    EXPECT_EQ(links.currentLink(), 0);
    for (int i = 0; i < firstChars; ++i) EXPECT_EQ(colorOf(i), links.hoverColor) << i;
    EXPECT_EQ(colorOf(secondStart), blue);

    Input::FeedMouseMove(*second);
    s.h.Step();
    EXPECT_EQ(links.currentLink(), 1);
    // All characters of the first link must return to the link colour, not just the one that was
    // under the pointer.
    for (int i = 0; i < firstChars; ++i) EXPECT_EQ(colorOf(i), blue) << i;
    EXPECT_EQ(colorOf(secondStart), links.hoverColor);

    Input::FeedMouseMove({5, 5});  // off the text
    s.h.Step();
    EXPECT_FALSE(links.isLinkHighlighted());
    EXPECT_EQ(colorOf(secondStart), blue);

    // A new text (another language) colours its own links.
    text.SetText("Plain <link=first>Link</link>");
    s.h.Step();
    EXPECT_EQ(colorOf(0), ink);
    // In "Plain Link" the L has index 6, so the colours follow the new text and not the ranges of
    // the old one.
    EXPECT_EQ(colorOf(6), blue);
    // Puts the first text back so that the points found earlier lie on the links again for the
    // clicks below.
    text.SetText("<link=first>First page</link> and then <link=https://example.org/second>Second</link>");
    s.h.Step();

    // A click between the links opens nothing; a click on a link opens its page.
    const Vector2 between{(first->x + second->x) / 2, first->y};
    // Confirms that the midpoint really misses both links, since otherwise the click below would
    // prove nothing.
    ASSERT_EQ(text.FindIntersectingLink(between), -1);
    s.TapAt(between);
    EXPECT_TRUE(Application::OpenedUrls().empty());
    // The second link is tapped first, so the order of the opened addresses also shows which tap
    // opened which page.
    s.TapAt(*second);
    s.TapAt(*first);
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://example.org/second", "https://example.org/first"}));
}
