/*
 * Tests the promotion bar on a bare screen: how many icons fit, where a tap leads, how animated
 * icons change frames, and which icon wiggles to draw attention. Show is the usual way in: it sets
 * the remote catalogue, starts the managers, loads a scene holding one bar and waits until icons
 * exist. Boxes, Wiggling and Picture then read that bar, so they need it built first. The two
 * tests that expect no icons build the bar themselves, since Show would fail waiting for them.
 */
#include <set>
#include <string>
#include <vector>

#include "crosspromo/CrossPromoBar.h"
#include "crosspromo/CrossPromoBarGameBox.h"
#include "crosspromo/CrossPromoViews.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/ui/ImageDownload.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/crosspromo/CrossPromoFixture.h"

using namespace Engine;
using namespace Quillfen::CrossPromo;
using nlohmann::json;

namespace {

json Games(int n, int featuredEvery = 0) {
    json games = json::array();
    // Positions start at 1, so each game belongs in the bar and keeps its order. With
    // featuredEvery at 0 the left side of the test is false and the remainder by zero is never
    // computed; with 2, games 0, 2, 4 and so on are featured.
    for (int i = 0; i < n; ++i) games.push_back(Testing::Game("com.bar.g" + std::to_string(i), i + 1, featuredEvery && i % featuredEvery == 0));
    return games;
}

class Bar : public Testing::CrossPromoTest {
protected:
    // Set when the screen is built and owned by the scene, so it is good only as long as that
    // scene lives.
    CrossPromoBar* bar = nullptr;
    Quillfen::AgeGate gate;

    // A screen with a bar `width` x `height` in screen pixels; the catalogue first.
    void Show(const json& games, float width = 1000, float height = 200, Utilities::BannerGameClickAction redirect = Utilities::BannerGameClickAction::STORE) {
        RemoteCatalogue(Testing::Catalogue(games));
        ASSERT_TRUE(StartManagers());
        // An empty scene under the store's name gives a tap somewhere to go without building the
        // real store.
        SceneManager::RegisterScene(Utilities::_DefaultCrossPromoStoreSceneName, 4, [](Scene&) {});
        // The sizes and the redirect are captured by value because the scene keeps this builder,
        // and their parameters end with Show. The bar and gate are members, reached through the
        // fixture.
        SceneManager::RegisterScene("Screen", 1, [&, width, height, redirect](Scene&) {
            EventSystem::EnsureExists();
            Canvas& canvas = UI::Canvas({.name = "Screen"});
            GameObject& strip = UI::Rect(canvas.transform(), {.name = "Strip", .anchor = UI::Anchor::Center, .size = {width, height}});
            bar = &BuildCrossPromoBar(strip.transform(), {.redirectTo = redirect, .background = false});
            gate = Gate();
        });
        SceneManager::LoadScene("Screen");
        h.Step();
        ASSERT_TRUE(RunUntil([&] { return bar && !bar->gameBoxes().empty(); }, 5)) << "no icons";
        h.Step(2);
    }
    std::vector<CrossPromoBarGameBox*> Boxes() {
        std::vector<CrossPromoBarGameBox*> out;
        // Destroyed boxes are skipped, so a place in the result can differ from the place in the
        // bar's own list. The plain pointers must not be kept across a disabling of the bar, which
        // destroys the icons.
        for (auto& b : bar->gameBoxes())
            if (b) out.push_back(b.Get());
        return out;
    }
    static const DownloadedImage* Picture(CrossPromoBarGameBox& box) { return box.m_gameIcon->GetComponent<DownloadedImage>(); }
    // The icon that draws attention is known by its canvas overriding the sorting order. Null
    // means no icon has been chosen yet.
    CrossPromoBarGameBox* Wiggling() {
        for (auto* b : Boxes())
            if (b->m_canvas->overrideSorting) return b;
        return nullptr;
    }
};

}  // namespace

// A count n fits when n sizes and n - 1 gaps stay strictly below the length. With size 100 and
// spacing -20, twelve take 1200 - 220 = 980 and thirteen would take 1060, so 1000 holds twelve.
// The size and the step from one icon to the next must both be positive, and NaN or an infinite
// length gives 0, so that the count always ends.
TEST(CrossPromoBarFit, TheLargestCountBelowTheLengthAndNoneForSizesThatMakeNoSense) {
    struct Case {
        float size, spacing, length;
        int count;
    };
    const Case cases[] = {
        {150, 10, 1000, 6},      // 6 x 150 + 5 x 10 = 950; seven would be 1110
        {150, 10, 950, 5},       // exactly six: the comparison is strict
        {150, 10, 149, 0},
        {100, -20, 1000, 12},    // overlapping icons still end
        {0, 10, 1000, 0},        // a step of zero would never end
        {10, -10, 1000, 0},
        {10, -30, 1000, 0},
        {-5, 10, 1000, 0},
        {std::nanf(""), 1, 1000, 0},
        {10, 1, std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CrossPromoBar::FittingCount(c.size, c.spacing, c.length), c.count) << c.size << " " << c.spacing << " " << c.length;
}

TEST_F(Bar, ABarTwoHundredHighAndAThousandWideShowsSixIconsOfOneHundredFifty) {
    // Eight games are offered but only six fit, so here the width sets the limit and not the
    // catalogue.
    Show(Games(8));
    EXPECT_FLOAT_EQ(bar->gameBoxSize(), 150);
    EXPECT_FLOAT_EQ(bar->gameBoxSpacing(), 10);
    EXPECT_EQ(bar->maxGameBoxAmount(), 6);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(boxes[static_cast<size_t>(i)]->Index(), i);
    // Laid out in a row of 150-unit squares with gaps of 10, the loading indicator gone.
    auto* first = dynamic_cast<RectTransform*>(&boxes[0]->transform());
    auto* second = dynamic_cast<RectTransform*>(&boxes[1]->transform());
    EXPECT_FLOAT_EQ(first->size().x, 150);
    // Centres lie one icon and one gap apart: 150 + 10 = 160.
    EXPECT_NEAR(second->ScreenCenter().x - first->ScreenCenter().x, 160, 0.01);
    EXPECT_FALSE(bar->m_loadingGO->activeSelf());
    // The icons fade in over half a second.
    h.RunSeconds(0.5f);
    for (auto* b : boxes) EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b->transform()), 1.f);
}

TEST_F(Bar, FourBarGamesShowFourIconsAndStoreOnlyGamesNone) {
    json games = Games(4);
    // Position 0 means the store only. Six icons would fit this bar, so the limit of 4 comes from
    // the number of bar games.
    games.push_back(Testing::Game("com.bar.storeonly", 0));
    Show(games);
    EXPECT_EQ(Boxes().size(), 4u);
    EXPECT_EQ(bar->maxGameBoxAmount(), 4);
}

TEST_F(Bar, ATapOpensTheStoreWithThatGameAndSendsBannerClick) {
    Show(Games(5));
    CrossPromoBarGameBox* third = Boxes()[2];
    h.RunSeconds(0.6f);
    Tap(*third->m_button);
    h.Step();
    EXPECT_EQ(ActiveScene(), Utilities::_DefaultCrossPromoStoreSceneName);
    EXPECT_EQ(Loader()->FeaturedIndex(), 2);
    EXPECT_EQ(Loader()->StoreThrough(), Utilities::StoreThrough::BannerGame);
    // Compared as an optional, so a loader that recorded no game at all fails here too.
    EXPECT_EQ(Loader()->ClickedBannerGame(), std::optional<std::string>("com.bar.g2"));
    auto clicks = Events("BannerClick");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["params"]["Game"], "com.bar.g2");
    // The store's way back is stored by the bar too.
    EXPECT_EQ(PlayerPrefs::GetString(Utilities::_PP_backSceneKey), "Screen");
}

TEST_F(Bar, WithTheGameRedirectATapAsksTheGateAndAnAdultOpensTheBarLink) {
    Show(Games(3), 1000, 200, Utilities::BannerGameClickAction::GAME);
    h.RunSeconds(0.6f);
    Tap(*Boxes()[1]->m_button);
    EXPECT_TRUE(Application::OpenedUrls().empty()) << "the gate stands in front of the page";
    EXPECT_TRUE(gate.popup->isOpen());
    AnswerAsAnAdult(gate);
    ASSERT_EQ(Application::OpenedUrls().size(), 1u);
    // The link is the one marked for the bar, CP_BNR; visits from the store carry CP_STR instead.
    EXPECT_EQ(Application::OpenedUrls()[0], "https://play.example/details?id=com.bar.g1&pcn=CP_BNR.balloons");
    EXPECT_TRUE(Events("BannerClick").empty());
    EXPECT_EQ(ActiveScene(), "Screen");
}

TEST_F(Bar, AnAnimatedIconShowsItsFramesInTurnEveryHalfSecond) {
    json games = Games(2);
    games[0]["Icon"] = {"resource://crosspromo/games/piano_pets_icon", "resource://crosspromo/games/piano_pets_icon_2",
                        "resource://crosspromo/games/dino_dots_icon"};
    Show(games);
    const DownloadedImage& picture = *Picture(*Boxes()[0]);
    // Every load the icon asks for, with its time and frame: the first at Initialize.
    std::vector<std::pair<double, std::string>> loads;
    // Show has already let the first load happen, so counting starts from there and the loop
    // records only the frame changes.
    uint64_t seen = picture.loads();
    const double start = Time::unscaledTime();
    // At half a second each, 2.3 seconds hold four changes, the last at about 2.0; a fifth would
    // come at about 2.5.
    while (Time::unscaledTime() - start < 2.3) {
        h.Step();
        if (picture.loads() != seen) loads.emplace_back(Time::unscaledTime(), picture.url());
        seen = picture.loads();
    }
    ASSERT_EQ(seen, 5u) << "the first load and four frames";
    ASSERT_EQ(loads.size(), 4u);
    // The first change loads frame 0 again, then come 1 and 2, and the fourth wraps round to 0.
    const std::string frames[] = {games[0]["Icon"][0], games[0]["Icon"][1], games[0]["Icon"][2], games[0]["Icon"][0]};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(loads[k].second, frames[k]) << k;
        if (k > 0) {
            // A change can only happen on a step, so the gap may be off by about a frame to either
            // side.
            EXPECT_NEAR(loads[k].first - loads[k - 1].first, 0.5, 1.5 * Testing::Harness::FRAME) << k;
        }
    }
    EXPECT_EQ(Picture(*Boxes()[1])->loads(), 1u) << "a single icon is loaded once";
}

TEST_F(Bar, AnIconThatCannotBeFetchedShowsTheDefaultAndIsNeverTheOneToWiggle) {
    json games = Games(3);
    games[0]["Icon"] = {"resource://crosspromo/games/no_such_icon"};
    games[2]["Icon"] = {"https://127.0.0.1:1/offline.png"};
    Show(games);
    // The third icon's failure comes from a connection attempt and may take several steps, so it
    // is awaited before the draws below.
    ASSERT_TRUE(RunUntil([&] { return !Boxes()[2]->HasIcon(); }, 5));
    EXPECT_FALSE(Boxes()[0]->HasIcon());
    EXPECT_TRUE(h.Log().Contains("[QFN-CrossPromo] Game icon not retrieved: resource://crosspromo/games/no_such_icon - FAIL"));
    EXPECT_EQ(Boxes()[0]->m_gameIcon->sprite, Utilities::GetDefaultIcon());
    // Attention is drawn once per enabling, each time on an icon that has its picture.
    std::set<int> chosen;
    // Each round rebuilds the icons and draws again. An even draw over all three games would pick
    // the second one six times running only once in 3^6 = 729 tries, so a draw that ignored
    // failures would show.
    for (int round = 0; round < 6; ++round) {
        bar->gameObject().SetActive(false);
        h.Step();
        bar->gameObject().SetActive(true);
        ASSERT_TRUE(RunUntil([&] { return bar->attentionAlreadyDrawn(); }, 5));
        ASSERT_TRUE(Wiggling());
        chosen.insert(Wiggling()->Index());
    }
    // Known failures before the draw leave only the second game.
    EXPECT_EQ(chosen, std::set<int>{1});
}

TEST_F(Bar, DisablingRemovesTheIconsAndEnablingAgainDrawsAttentionAnew) {
    Show(Games(6));
    std::set<int> wiggled;
    for (int round = 0; round < 8; ++round) {
        ASSERT_TRUE(Wiggling());
        wiggled.insert(Wiggling()->Index());
        // The wiggling icon pulses and turns.
        h.RunSeconds(0.25f);
        EXPECT_GT(Wiggling()->transform().localScale().x, 1.f);
        EXPECT_NE(Wiggling()->transform().localRotation(), 0.f);
        // Copied before the disabling, because the bar empties its own list at once. The copies
        // let the test see, a step later, that the icons themselves are gone.
        std::vector<Ref<CrossPromoBarGameBox>> old = bar->gameBoxes();
        bar->gameObject().SetActive(false);
        EXPECT_TRUE(bar->gameBoxes().empty());
        EXPECT_FALSE(bar->attentionAlreadyDrawn());
        h.Step();
        for (auto& b : old) EXPECT_FALSE(b) << "icons are destroyed";
        bar->gameObject().SetActive(true);
        ASSERT_TRUE(RunUntil([&] { return bar->attentionAlreadyDrawn(); }, 5));
        EXPECT_EQ(Boxes().size(), 6u);
    }
    // With six icons and eight even draws, two or fewer different ones come up in roughly 0.2
    // percent of cases.
    EXPECT_GT(wiggled.size(), 2u) << "a new random icon each time";
}

TEST_F(Bar, ABarTooSmallForOneIconShowsNone) {
    RemoteCatalogue(Testing::Catalogue(Games(3)));
    ASSERT_TRUE(StartManagers());
    Canvas& canvas = UI::Canvas({.name = "Screen"});
    GameObject& strip = UI::Rect(canvas.transform(), {.name = "Strip", .anchor = UI::Anchor::Center, .size = {100, 200}});
    bar = &BuildCrossPromoBar(strip.transform(), {.background = false});
    // Waits for the catalogue and then half a second more, so that an empty bar means no icon fits
    // 100 units of width, not that the games were still on their way.
    ASSERT_TRUE(RunUntil([&] { return CatalogueReady(); }));
    h.RunSeconds(0.5f);
    EXPECT_EQ(bar->maxGameBoxAmount(), 0);
    EXPECT_TRUE(bar->gameBoxes().empty());
}

TEST_F(Bar, WithoutACatalogueTheLoadingIndicatorStays) {
    Remote({{"CrossPromoOffer", ""}});
    ASSERT_TRUE(StartManagers());
    Canvas& canvas = UI::Canvas({.name = "Screen"});
    bar = &BuildCrossPromoBar(canvas.transform(), {.rect = {.anchor = UI::Anchor::BottomStretch, .size = {0, 120}}});
    h.RunSeconds(1);
    EXPECT_TRUE(Loader());
    EXPECT_TRUE(bar->m_loadingGO->activeSelf());
    EXPECT_TRUE(bar->gameBoxes().empty());
    // The message shows that the loader had finished looking and found nothing, so the indicator
    // is not merely on during a normal wait.
    EXPECT_TRUE(h.Log().Contains("[QFN - CrossPromo] Retrieved Info is NULL"));
}
