// The menu the app builds, with the packaged content and the app's managers, as a family sees
// and hears it: the mode cards whole on every screen shape in rows that fit, their title
// pictures inside them in every language, every card speaking its name over the music turned
// down, the exit question's buttons, popups that fit a narrow screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ads/AdsManager.h"
#include "ads/native/NativeAdDisplay.h"
#include "game/menu/AppAutoplay.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Input.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/AppScene.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/Harness.h"

using namespace Engine;
using Testing::DrawnFrame;
using Testing::DrawnPicture;

namespace {

// The same word serves three times: with button_ before it as the card's sprite name, as the key
// in the maps below, and as the name of the clip the card speaks.
const char* const CARDS[] = {"colors", "shapes", "letters", "numbers", "animals", "classic",
                             "frutas", "transportes", "instrumentos", "juguetes", "profesiones"};

// The menu of one run of the app on a screen of `width` x `height` in `language`.
struct AppMenu {
    // Members are built in this order: the app scene needs the harness, and the recorder is in
    // place before the constructor loads the menu, so the music's start is caught too.
    Testing::Harness h;
    Testing::AppScene app{h, "menu-scene"};
    RecordingAudioBackend& heard = Audio::UseRecorder();

    // Size, safe area, language and the stored rate value are all set before the load, because the
    // menu is built from them. A ratePrompt of 0 leaves the preference unset.
    AppMenu(int width, int height, SystemLanguage language = SystemLanguage::English, int ratePrompt = 0, Rect safeArea = {}) {
        Screen::SetSize(width, height);
        Screen::SetSafeArea(safeArea);
        Application::Settings().systemLanguage = language;
        if (ratePrompt) PlayerPrefs::SetInt("Rate_Popup", ratePrompt);
        app.Load("01_Menu", 1.5f);
    }
    // Takes the recorder out of use at the end of the run, so the next AppMenu begins with its
    // own.
    ~AppMenu() { Audio::UseSilence(); }
    void Tap(Vector2 at) { app.Tap(at); }
    void TapButton(const std::string& name) { app.TapButton(name); }
    // The key is held for one step so that a frame sees it go down. The half second after the
    // release gives a popup time to open or close.
    void Back() {
        Input::FeedKey(KeyCode::Escape, true);
        h.Step();
        Input::FeedKey(KeyCode::Escape, false);
        h.RunSeconds(0.5f);
    }
};

// The mode cards drawn, by mode.
std::map<std::string, DrawnPicture> Cards(const DrawnFrame& frame) {
    // A card that was not drawn is left out, so the size of the map tells whether all are there.
    std::map<std::string, DrawnPicture> out;
    for (const char* card : CARDS)
        if (const auto* p = frame.First(std::string("button_") + card)) out[card] = *p;
    return out;
}

// How many cards each row holds, from the top.
std::vector<int> Rows(const std::map<std::string, DrawnPicture>& cards) {
    // Centres are grouped by tens of pixels, so small differences don't split a row: 502 and 498
    // both give 50. Screen y grows upwards, hence the descending key order for rows from the top.
    std::map<int, int, std::greater<>> rows;
    for (const auto& [mode, p] : cards) ++rows[static_cast<int>(std::lround(p.Center().y / 10))];
    std::vector<int> out;
    for (auto [y, n] : rows) out.push_back(n);
    return out;
}

// Rectangles must share more than half a pixel on both axes to count, which allows for rounding.
// With a from 0 to 100, a neighbour starting at 99.6 is clear, as 99.6 is not below 99.5, while
// one starting at 99 overlaps.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
}

// Every card whole on the screen, none over another or in the strip kept along the bottom,
// each with one title picture inside it; the parents' button shows its picture.
void ExpectWholeCardsWithTheirTitles(const DrawnFrame& frame) {
    auto cards = Cards(frame);
    // A failed assertion leaves only this helper; the calling test goes on with its own checks.
    ASSERT_EQ(cards.size(), std::size(CARDS));
    // The geometric mean of the width and height ratios to 1280 x 720, as a canvas scaler with
    // match 0.5 works it out. At 2400 x 1080 it is the root of 2.8125, about 1.68, so the strip of
    // 100 units is about 168 pixels high.
    const float canvasScale = std::sqrt(float(Screen::width()) * float(Screen::height()) / (1280.f * 720.f));
    std::vector<const DrawnPicture*> titles;
    for (const auto& p : frame.pictures)
        if (p.sprite.size() > 5 && p.sprite.compare(p.sprite.size() - 5, 5, "Title") == 0) titles.push_back(&p);
    // Counted over the whole frame, so a stray title outside the cards is noticed as well as a
    // missing one.
    EXPECT_EQ(titles.size(), std::size(CARDS));
    for (const auto& [mode, card] : cards) {
        EXPECT_TRUE(card.Inside(Screen::safeArea())) << mode;
        EXPECT_GE(card.screen.y, 100 * canvasScale) << mode << " is in the bottom strip";
        for (const auto& [other, o] : cards)
            if (other != mode) {
                EXPECT_FALSE(Overlap(card.screen, o.screen)) << mode << " and " << other;
            }
        int inside = 0;
        for (const auto* t : titles) inside += t->Inside(card.screen);
        // Zero means that the title is missing or sticks out of its card; two means that another
        // card's title has landed here.
        EXPECT_EQ(inside, 1) << mode << ": its title picture";
    }
    // The top bar: the parents' button and the language selector stay clear of the cards.
    const auto* parents = frame.First("forParents");
    ASSERT_TRUE(parents);
    // The arrows are looked up as buttons and measured by their world corners, while the parents'
    // button is measured as a drawn picture.
    Button* next = AppAutoplay::FindButton("NextLanguage");
    ASSERT_TRUE(next);
    Vector3 arrow[4];
    dynamic_cast<RectTransform&>(next->transform()).GetWorldCorners(arrow);
    for (const auto& [mode, card] : cards) {
        EXPECT_FALSE(Overlap(card.screen, parents->screen)) << mode << " and the parents' button";
        // Corner 0 is the lower left one, so the top edge of a card may at most touch the lower
        // edge of the arrow.
        EXPECT_LE(card.screen.y + card.screen.height, arrow[0].y) << mode << " and the language selector";
    }
    // The top bar's buttons apart from one another, the rating star among them when it shows.
    std::vector<std::pair<std::string, Rect>> bar{{"parents", parents->screen}};
    // A name that isn't found is skipped, since the star is not there in every run; those found
    // must also lie within the screen's width.
    for (const char* name : {"PrevLanguage", "NextLanguage", "RateStar"})
        if (Button* b = AppAutoplay::FindButton(name)) {
            Vector3 c[4];
            dynamic_cast<RectTransform&>(b->transform()).GetWorldCorners(c);
            bar.push_back({name, Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y}});
            EXPECT_TRUE(bar.back().second.x >= -0.5f && bar.back().second.x + bar.back().second.width <= Screen::width() + 0.5f) << name;
        }
    // Starting j after i compares each pair once and never a button with itself.
    for (size_t i = 0; i < bar.size(); ++i)
        for (size_t j = i + 1; j < bar.size(); ++j) EXPECT_FALSE(Overlap(bar[i].second, bar[j].second)) << bar[i].first << " and " << bar[j].first;
}

}  // namespace

// The row counts add up to the eleven cards in each case. Wide screens get 6 and 5, the squarer
// 1024 x 768 gets 4, 4 and 3, portrait gets three to a row, and the very low 1280 x 400 has room
// for just one row.
TEST(MenuLayout, EveryCardIsWholeOnEveryScreenShapeInRowsThatFitTheShape) {
    struct Case { int width, height; std::vector<int> rows; };
    for (const Case& c : {Case{1280, 720, {6, 5}}, Case{1280, 800, {6, 5}}, Case{2400, 1080, {6, 5}}, Case{1024, 768, {4, 4, 3}},
                          Case{720, 1280, {3, 3, 3, 2}}, Case{1080, 2340, {3, 3, 3, 2}}, Case{1280, 400, {11}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        AppMenu menu(c.width, c.height);
        const DrawnFrame frame = DrawnFrame::Capture();
        ExpectWholeCardsWithTheirTitles(frame);
        EXPECT_EQ(Rows(Cards(frame)), c.rows);
        // Each row is centred on the screen.
        auto cards = Cards(frame);
        // Keeps the leftmost and rightmost edge of each row, using the same grouping by tens as
        // Rows. The shorter last row is held to the centre like the full ones, within two pixels.
        std::map<int, std::pair<float, float>> spans;
        for (const auto& [mode, p] : cards) {
            // The first card of a row sets its span; the later ones can only widen it.
            auto [it, fresh] = spans.try_emplace(static_cast<int>(std::lround(p.Center().y / 10)), p.screen.x, p.screen.x + p.screen.width);
            if (!fresh) it->second = {std::min(it->second.first, p.screen.x), std::max(it->second.second, p.screen.x + p.screen.width)};
        }
        for (auto [y, span] : spans) EXPECT_NEAR((span.first + span.second) / 2, c.width / 2.f, 2.f);
    }
}

TEST(MenuLayout, TheCardsAndTheTopBarKeepInsideTheSafeArea) {
    // The usable width runs from 140 to 2260, which leaves 140 pixels on either side. The helper
    // already measures the cards against the safe area, but not the parents' button, so that is
    // checked below.
    AppMenu menu(2400, 1080, SystemLanguage::English, 0, {140, 0, 2120, 1080});  // notches left and right
    const DrawnFrame frame = DrawnFrame::Capture();
    ExpectWholeCardsWithTheirTitles(frame);
    ASSERT_TRUE(frame.First("forParents"));
    EXPECT_TRUE(frame.First("forParents")->Inside(Screen::safeArea()));
}

TEST(MenuLayout, AResizedWindowReflowsTheCards) {
    AppMenu menu(1280, 720);
    EXPECT_EQ(Rows(Cards(DrawnFrame::Capture())), (std::vector<int>{6, 5}));
    Screen::SetSize(720, 1280);
    // The same menu must rearrange itself within two steps; nothing is reloaded after the size
    // changes.
    menu.h.Step(2);
    const DrawnFrame portrait = DrawnFrame::Capture();
    ExpectWholeCardsWithTheirTitles(portrait);
    EXPECT_EQ(Rows(Cards(portrait)), (std::vector<int>{3, 3, 3, 2}));
    Screen::SetSize(1024, 768);
    menu.h.Step(2);
    EXPECT_EQ(Rows(Cards(DrawnFrame::Capture())), (std::vector<int>{4, 4, 3}));
}

// The first part starts the app afresh in each language. The second changes the language of a
// running menu three times, where titles already laid out have to be replaced and fitted again.
TEST(MenuLayout, TitlePicturesStayInsideTheirCardsInEveryScriptAndAfterALanguageChange) {
    for (SystemLanguage language : {SystemLanguage::German, SystemLanguage::Russian, SystemLanguage::Arabic, SystemLanguage::Hindi}) {
        SCOPED_TRACE(ToString(language));
        AppMenu menu(1024, 768, language);
        ExpectWholeCardsWithTheirTitles(DrawnFrame::Capture());
    }
    AppMenu menu(720, 1280, SystemLanguage::Dutch);
    for (int i = 0; i < 3; ++i) {
        menu.TapButton("NextLanguage");
        menu.h.Step();
        ExpectWholeCardsWithTheirTitles(DrawnFrame::Capture());
    }
}

TEST(MenuVoices, EveryCardSpeaksItsNameOverTheMusicTurnedDown) {
    AppMenu menu(1280, 720);
    for (const char* card : CARDS) {
        SCOPED_TRACE(card);
        SceneManager::LoadScene("01_Menu");  // a fresh menu takes a new choice
        // Long enough for the new menu to settle and for the music to be back at full volume.
        menu.h.RunSeconds(2.5f);
        const RecordingAudioBackend::Voice* music = nullptr;
        // Voices from earlier rounds stay in the record, so stopped ones are passed over and the
        // latest music voice still playing is kept.
        for (const auto& v : menu.heard.Voices())
            if (v.request.clip && v.request.clip->name() == "music_menu" && !v.stopped) music = &v;
        ASSERT_TRUE(music);
        const float full = music->volume;
        EXPECT_NEAR(full, 1.f, 1e-4f);  // back up once the last name was said
        // Only voices from this index on can come from the tap; the same name in older entries
        // must not count.
        const size_t before = menu.heard.Voices().size();
        const DrawnFrame frame = DrawnFrame::Capture();
        const auto* drawn = frame.First(std::string("button_") + card);
        ASSERT_TRUE(drawn);
        menu.Tap(drawn->Center());
        // Stops short of the half second after which the chosen mode's scene starts to load.
        menu.h.RunSeconds(0.45f);  // the card's press animation, then its name
        bool spoke = false;
        for (size_t i = before; i < menu.heard.Voices().size(); ++i) {
            const auto& v = menu.heard.Voices()[i];
            // The length check asks for a real recording: a clip with the right name but 0.2 s or
            // less doesn't count as speech.
            spoke |= v.request.clip && v.request.clip->name() == card && v.request.clip->length() > 0.2f;
        }
        EXPECT_TRUE(spoke);
        menu.h.RunSeconds(0.1f);
        for (const auto& v : menu.heard.Voices())
            if (v.request.clip && v.request.clip->name() == "music_menu" && !v.stopped) {
                // The music starts from a volume of about 1, so under the voice it may be at most
                // about 0.35.
                EXPECT_LE(v.volume, full * 0.35f);
            }
    }
}

// Asking a second time after KeepPlaying shows that staying leaves the question usable, and that
// the quit request comes from Exit alone.
TEST(ExitQuestion, TheBackKeyAsksKeepPlayingStaysAndExitClosesTheGame) {
    AppMenu menu(1280, 720);
    menu.Back();
    ASSERT_TRUE(menu.h.Log().Contains("[Popup.Open] name = ExitPopup"));
    menu.TapButton("KeepPlaying");
    menu.h.RunSeconds(0.5f);
    EXPECT_FALSE(Application::IsQuitRequested());
    menu.Back();
    menu.TapButton("Exit");
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST(Popups, TheExitQuestionAndTheRatePromptFitANarrowScreenWithButtonsClearOfTheEdge) {
    AppMenu menu(720, 1280, SystemLanguage::German, 1);  // the second run: the rate prompt opens
    menu.h.RunSeconds(1);
    auto check = [&](const char* card, std::initializer_list<const char*> buttons) {
        // The card has no handle of its own here, so it is found as the grandparent of the first
        // named button. Inactive buttons are passed over, as a closed popup's buttons stay in the
        // world.
        RectTransform* cardRect = nullptr;
        for (Button* b : World::Get().FindObjectsOfType<Button>())
            if (b->gameObject().activeInHierarchy() && b->gameObject().name() == *buttons.begin())
                cardRect = dynamic_cast<RectTransform*>(b->transform().parent()->parent());
        ASSERT_TRUE(cardRect) << card;
        Vector3 c[4];
        cardRect->GetWorldCorners(c);
        const Rect cardOnScreen{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
        const Rect screen = DrawnFrame::Screen();
        EXPECT_TRUE(cardOnScreen.x >= 0 && cardOnScreen.y >= 0 && cardOnScreen.x + cardOnScreen.width <= screen.width + 0.5f &&
                    cardOnScreen.y + cardOnScreen.height <= screen.height + 0.5f)
            << card;
        // One margin, taken from the width, serves the sides and the bottom: a card 600 pixels
        // wide asks for 30.
        const float edge = cardOnScreen.width * 0.05f;
        for (const char* name : buttons) {
            Button* b = AppAutoplay::FindButton(name);
            ASSERT_TRUE(b) << name;
            Vector3 bc[4];
            dynamic_cast<RectTransform&>(b->transform()).GetWorldCorners(bc);
            EXPECT_GE(bc[0].x, cardOnScreen.x + edge) << name;
            EXPECT_LE(bc[2].x, cardOnScreen.x + cardOnScreen.width - edge) << name;
            EXPECT_GE(bc[0].y, cardOnScreen.y + edge) << name;
        }
    };
    check("PopupRate", {"Yes", "No", "DontAskAgain"});
    // The prompt has to be answered and closed first, because while it is open the back key
    // answers it and does not bring up the exit question.
    menu.TapButton("No");
    menu.h.RunSeconds(1);
    menu.Back();
    check("ExitPopup", {"KeepPlaying", "Exit"});
}

TEST(MenuLayout, TheNativeAdWaitsHiddenAmongTheCardsAndTakesItsRemotePlace) {
    AppMenu menu(1280, 720);
    const DrawnFrame before = DrawnFrame::Capture();
    // The argument includes inactive objects, so a display that isn't showing is found too.
    auto displays = FindObjectsOfType<Quillfen::NativeAdDisplay>(true);
    ASSERT_EQ(displays.size(), 1u);
    GameObject& element = *displays[0]->m_nativeAdGO.Get();
    EXPECT_FALSE(element.activeSelf()) << "no network fills native ads: nothing to show";
    ASSERT_EQ(element.transform().parent()->gameObject().name(), "ModeButtons");
    EXPECT_EQ(Cards(before).size(), std::size(CARDS)) << "every card keeps its cell";

    // AdsConfig is copied, changed in one field and handed back, which keeps the other settings as
    // they were.
    Quillfen::AdsConfiguration config = Quillfen::AdsManager::Instance->AdsConfig();
    config.NativeAdOrder = 3;
    Quillfen::AdsManager::Instance->SetAdsConfiguration(config);
    // Raised by hand, since no ad arrives in the test. The element should then move to sibling
    // index 3, the fourth place among the children.
    displays[0]->OnNativeAdInitialized.Invoke();
    EXPECT_EQ(element.transform().GetSiblingIndex(), 3);
}
