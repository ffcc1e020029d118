// The main game as a child meets it, checked through what is drawn and heard on the fixed step:
// the intro's voice and the picture in the panda's bubble, a correct balloon's name over a happy
// pop, a wrong one's burst, the praise, the pace of the balloons and of the celebration, the
// picture on the target card, the name said again, and touch circles for small fingers.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "game/main/Balloon.h"
#include "game/main/MainGameBot.h"
#include "game/main/Spawner.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerDriver.h"
#include "tests/game/GameContent.h"
#include "tests/game/GameScene.h"
#include "tests/support/DrawnFrame.h"

using namespace Engine;
using namespace MainGame;
using GameTest::GameScene;
using Testing::DrawnFrame;

namespace {

constexpr float FRAME = Testing::Harness::FRAME;

bool IsBalloonBody(const std::string& sprite) { return sprite.size() == 2 && sprite[0] == 'c'; }

// The drawables showing a balloon body this frame.
std::set<const Drawable*> BalloonsDrawn(const DrawnFrame& frame) {
    std::set<const Drawable*> out;
    for (const auto& p : frame.pictures)
        if (IsBalloonBody(p.sprite) && p.alpha > 0.01f) out.insert(p.drawable);
    return out;
}

// Game times at which a balloon comes into the picture, over `seconds` of play.
std::vector<double> BalloonArrivals(GameScene& s, float seconds) {
    std::vector<double> at;
    std::set<const Drawable*> before = BalloonsDrawn(DrawnFrame::Capture());
    const double until = Time::time() + seconds;
    while (Time::time() < until) {
        s.h.Step();
        std::set<const Drawable*> now = BalloonsDrawn(DrawnFrame::Capture());
        for (const Drawable* d : now)
            if (!before.count(d)) at.push_back(Time::time());
        before = std::move(now);
    }
    return at;
}

std::vector<double> Gaps(double from, const std::vector<double>& at) {
    std::vector<double> gaps;
    for (double t : at) {
        gaps.push_back(t - from);
        from = t;
    }
    return gaps;
}

int PraiseHeard(const GameScene& s) {
    int n = 0;
    for (const auto& v : s.heard.Voices())
        if (v.request.clip && v.request.clip->name().rfind("ok", 0) == 0) ++n;
    return n;
}

// A balloon of the pool showing content `index`, standing still at `where`.
Ref<Balloon> Place(int index, Vector3 where) {
    Ref<Balloon> b = Spawner::Instance->balloonsPool->Get();
    b->Init(index);
    Tweens::Kill(&b->transform());
    b->transform().SetPosition(where);
    return b;
}

// The screen's density for one test, put back afterwards whatever happens.
struct ScreenDpi {
    explicit ScreenDpi(float dpi) : saved(Screen::dpi()) { Screen::SetDpi(dpi); }
    ~ScreenDpi() { Screen::SetDpi(saved); }
    float saved;
};

int WrongIndex(const MainGameManager& m) { return (m.currentIndexTarget + 1) % m.totalIndex; }

// The part of a sprite's name that names its content ("n3" of the look "n3_2").
std::string Content(const std::string& sprite) { return sprite.substr(0, sprite.find('_')); }

}  // namespace

TEST(MainGameSound, ACorrectBalloonSaysItsNameOverAHappyPopAndAnotherBurstsWithABang) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    ASSERT_TRUE(s.RunUntilPlaying());
    MainGameManager& m = *s.manager();
    const AudioClip* name = m._balloonsClips[static_cast<size_t>(m.currentIndexTarget)].get();

    Balloon* right = nullptr;
    ASSERT_TRUE(s.RunUntil(30, [&] { return (right = MainGameBot::PickBalloon(false)) != nullptr; }));
    s.heard.Clear();
    s.TapWorld(right->transform().position());
    EXPECT_EQ(s.HeardAt(name).size(), 1u);
    EXPECT_EQ(s.HeardAt("pop_happy").size(), 1u);
    EXPECT_TRUE(s.HeardAt("explotion").empty());

    Balloon* wrong = nullptr;
    ASSERT_TRUE(s.RunUntil(30, [&] { return (wrong = MainGameBot::PickBalloon(true)) != nullptr; }));
    const Vector2 at = UI::PointerDriver::WorldToScreen(wrong->transform().position());
    s.heard.Clear();
    s.TapScreen(at);
    EXPECT_EQ(s.HeardAt("explotion").size(), 1u);
    EXPECT_TRUE(s.HeardAt("pop_happy").empty());
    for (const auto& clip : m._balloonsClips) EXPECT_TRUE(s.HeardAt(clip.get()).empty()) << clip->name();
    // The burst's sparkles fly where the balloon was.
    const DrawnFrame frame = DrawnFrame::Capture();
    auto sparks = frame.Of("particles/pop");
    ASSERT_FALSE(sparks.empty());
    const Vector2 c = sparks.front()->Center();
    EXPECT_LT(std::hypot(c.x - at.x, c.y - at.y), 150.f);
}

TEST(MainGameIntro, TheVoiceIntroducesTheThemeThenNamesTheTargetGrowingInThePandasBubble) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    MainGameManager& m = *s.manager();
    auto introAndName = [&](double t0) {
        const float L1 = m._introClip->length();
        s.RunUntil(static_cast<float>(t0 + 4.3 + L1 - Time::time()), [] { return false; });
        const auto intro = s.HeardAt(m._introClip.get());
        const auto name = s.HeardAt(m._balloonsClips[static_cast<size_t>(m.currentIndexTarget)].get());
        EXPECT_EQ(intro.size(), 1u);
        EXPECT_EQ(name.size(), 1u);
        if (!intro.empty()) {
            EXPECT_NEAR(intro.back() - t0, 3.0, 2 * FRAME);
        }
        if (!name.empty()) {
            EXPECT_NEAR(name.back() - t0, 3.2 + L1, 2 * FRAME);
        }
        // The grown picture: the target's balloon with its fruit, inside the speech bubble.
        const DrawnFrame frame = DrawnFrame::Capture();
        const auto* speech = frame.First("panda_bubble");
        if (!speech) {
            ADD_FAILURE() << "no speech bubble";
            return Rect{};
        }
        // Drawn by the game's canvas, not by a balloon still rising from the last game.
        const Testing::DrawnPicture *body = nullptr, *fruit = nullptr;
        for (const auto* p : frame.By(speech->drawable)) {
            if (p->sprite == m._balloonsSprites.front()->name()) body = p;
            if (p->sprite == m._letters[static_cast<size_t>(m.currentIndexTarget)]->name()) fruit = p;
        }
        EXPECT_TRUE(body && fruit);
        if (!body || !fruit) return Rect{};
        EXPECT_TRUE(body->Inside(speech->screen)) << "the picture is in the bubble";
        EXPECT_TRUE(fruit->Inside(body->screen, 1));
        EXPECT_GT(body->screen.height, speech->screen.height * 0.4f);
        return body->screen;
    };
    const Rect first = introAndName(Time::time() - FRAME);
    ASSERT_TRUE(s.RunUntilPlaying());
    s.heard.Clear();
    m.ClickNextGame();
    const Rect second = introAndName(Time::time());
    // Every intro's picture has the first one's size, not the small target's it flew to.
    EXPECT_NEAR(second.width, first.width, 1.f);
    EXPECT_NEAR(second.height, first.height, 1.f);
}

TEST(MainGamePraise, AboutFourInTenCorrectBalloonsArePraised) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    ASSERT_TRUE(s.RunUntilPlaying());
    Spawner::Instance->StopGame();
    MainGameManager& m = *s.manager();
    s.heard.Clear();
    const int N = 100;
    for (int i = 0; i < N; ++i) Place(m.currentIndexTarget, {0, -2, 0})->OnPointerDown(PointerEventData{});
    s.RunUntil(1.5f, [] { return false; });
    ASSERT_TRUE(s.h.Log().Contains("[MainGameManager] celebration"));
    const int praised = PraiseHeard(s) - 1;  // the celebration adds one of its own
    EXPECT_GT(praised, N * 25 / 100);
    EXPECT_LT(praised, N * 55 / 100);
}

TEST(MainSpawner, BalloonsComeIntoThePictureEveryZeroToOneAndAHalfSeconds) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    ASSERT_TRUE(s.RunUntilPlaying());
    const double start = Time::time();
    const std::vector<double> gaps = Gaps(start, BalloonArrivals(s, 90));
    ASSERT_GT(gaps.size(), 60u);
    const double mean = std::accumulate(gaps.begin(), gaps.end(), 0.0) / double(gaps.size());
    EXPECT_NEAR(mean, 0.75, 0.12);
    EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), 1.5 + 2 * FRAME);
    EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), 1.25);
    EXPECT_LT(gaps.front(), 1.5 + 2 * FRAME);  // the first balloon within 1.5 s of the start
}

TEST(MainGameCelebration, ColouredBalloonsRiseEveryZeroToEightTenthsOfASecondAsThePandaFloatsUp) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    ASSERT_TRUE(s.RunUntilPlaying());
    MainGameManager& m = *s.manager();
    for (int i = 0; i < 10; ++i) Place(m.currentIndexTarget, {0, -2, 0})->OnPointerDown(PointerEventData{});
    ASSERT_TRUE(s.RunUntil(1.f, [&] { return m.IsCelebrating(); }));
    const double start = Time::time();
    const DrawnFrame before = DrawnFrame::Capture();
    const auto* pandaBefore = before.First("game/panda_celebration");
    const float pandaFrom = pandaBefore ? pandaBefore->screen.y : 0;
    const std::vector<double> gaps = Gaps(start, BalloonArrivals(s, 9.5f));
    ASSERT_FALSE(gaps.empty());
    const double mean = std::accumulate(gaps.begin(), gaps.end(), 0.0) / double(gaps.size());
    // A gap never longer than 0.8 s, so 9.5 s hold at least a dozen; on average 0.4 s.
    EXPECT_GE(gaps.size(), 14u);
    EXPECT_NEAR(mean, 0.4, 0.2);
    EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), 0.8 + 2 * FRAME);
    const DrawnFrame after = DrawnFrame::Capture();
    const auto* pandaAfter = after.First("game/panda_celebration");
    ASSERT_TRUE(pandaBefore && pandaAfter);
    EXPECT_GT(pandaAfter->screen.y, pandaFrom + Screen::height() * 0.8f);
}

TEST(MainGameTarget, TheCardShowsThePictureOfTheBalloonsThatCount) {
    for (GameMode mode : {GameMode::frutas, GameMode::letters, GameMode::numbers, GameMode::faces, GameMode::animals}) {
        SCOPED_TRACE(ToString(mode));
        GameScene s("03_Main", static_cast<int>(mode));
        ASSERT_TRUE(s.RunUntilPlaying());
        MainGameManager& m = *s.manager();
        // What the card shows: the content picture drawn on top inside the frame.
        const DrawnFrame card = DrawnFrame::Capture();
        const auto* frame = card.First("target_frame");
        ASSERT_TRUE(frame);
        std::string shown;
        for (const auto* p : card.By(frame->drawable))
            if (p->sprite != "target_frame" && !p->sprite.empty() && p->Inside(frame->screen))
                shown = Content(p->sprite);  // the last one drawn: the inner picture where there is one
        ASSERT_FALSE(shown.empty());
        // A balloon drawn with that picture, uncovered, well inside the screen: a tap on it counts.
        Vector2 at{};
        ASSERT_TRUE(s.RunUntil(40, [&] {
            const DrawnFrame f = DrawnFrame::Capture();
            for (size_t i = 0; i < f.pictures.size(); ++i) {
                const auto& p = f.pictures[i];
                const Vector2 c = p.Center();
                if (Content(p.sprite) != shown || p.Inside(frame->screen) || c.y < Screen::height() * 0.15f || c.y > Screen::height() * 0.6f ||
                    c.x < Screen::width() * 0.1f || c.x > Screen::width() * 0.9f)
                    continue;
                bool covered = false;  // by anything drawn over it
                for (size_t j = i + 1; j < f.pictures.size(); ++j)
                    covered |= f.pictures[j].owner != p.owner && f.pictures[j].alpha > 0.01f && f.pictures[j].screen.Contains(c);
                if (covered) continue;
                at = c;
                return true;
            }
            return false;
        }));
        s.heard.Clear();
        const float before = m.currentProgress();
        s.TapScreen(at);
        EXPECT_TRUE(s.HeardAt("explotion").empty());
        EXPECT_TRUE(s.RunUntil(1.2f, [&] { return m.currentProgress() > before; }));
    }
}

// A fruit round whose balloons have stopped coming, so no correct balloon is touched by chance.
struct QuietRound : ::testing::Test {
    GameScene s{"03_Main", static_cast<int>(GameMode::frutas)};
    MainGameManager* m = nullptr;
    const AudioClip* name = nullptr;  // the target's spoken name

    void SetUp() override {
        ASSERT_TRUE(s.RunUntilPlaying());
        Spawner::Instance->StopGame();
        m = s.manager();
        name = m->_balloonsClips[static_cast<size_t>(m->currentIndexTarget)].get();
    }
};

TEST_F(QuietRound, TheNameIsSaidAgainAfterFifteenSecondsWithoutACorrectBalloonOncePerGap) {
    const double start = Time::time();
    s.heard.Clear();
    auto runTo = [&](double t) { s.RunUntil(static_cast<float>(t - Time::time()), [] { return false; }); };
    runTo(start + 15 - 2 * FRAME);
    EXPECT_TRUE(s.HeardAt(name).empty());
    runTo(start + 15 + 2 * FRAME);
    EXPECT_EQ(s.HeardAt(name).size(), 1u);
    runTo(start + 40);
    EXPECT_EQ(s.HeardAt(name).size(), 1u);  // once in a gap, however long

    // A correct balloon starts a new gap.
    Place(m->currentIndexTarget, {0, -2, 0})->OnPointerDown(PointerEventData{});
    const double pop = Time::time();
    EXPECT_EQ(s.HeardAt(name).size(), 2u);
    runTo(pop + 15 - 2 * FRAME);
    EXPECT_EQ(s.HeardAt(name).size(), 2u);
    runTo(pop + 15 + 2 * FRAME);
    EXPECT_EQ(s.HeardAt(name).size(), 3u);
    EXPECT_EQ(s.h.Log().Count("the target's name again (reminder)"), 2);
}

TEST_F(QuietRound, ATapOnTheTargetCardOrThePandaSaysTheNameAgain) {
    s.RunUntil(1.f, [] { return false; });
    const DrawnFrame frame = DrawnFrame::Capture();
    ASSERT_TRUE(frame.First("target_frame") && frame.First("head"));
    s.heard.Clear();
    s.TapScreen(frame.First("target_frame")->Center());
    EXPECT_EQ(s.HeardAt(name).size(), 1u);
    s.TapScreen(frame.First("target_frame")->Center());  // still speaking: no second voice over it
    EXPECT_EQ(s.HeardAt(name).size(), 1u);
    s.RunUntil(name->length(), [] { return false; });
    s.TapScreen(frame.First("head")->Center());
    EXPECT_EQ(s.HeardAt(name).size(), 2u);
    EXPECT_TRUE(s.HeardAt("explotion").empty());
}

TEST(MainBalloon, ATouchCircleIsAtLeastTenMillimetresAcrossAndTheBalloonOnTopWins) {
    GameScene s("03_Main", static_cast<int>(GameMode::frutas));
    ASSERT_TRUE(s.RunUntilPlaying());
    Spawner::Instance->StopGame();
    MainGameManager& m = *s.manager();
    ScreenDpi dpi(160);
    // 1.1 units beside a balloon's touch centre: outside its picture, 79 px at 72 px a unit.
    const Vector3 beside{1.1f, -1.f + 0.252f, 0};
    struct Case { float dpi; bool bursts; };
    for (Case c : {Case{160, false}, Case{480, true}}) {  // 10 mm: 63 px, 189 px
        SCOPED_TRACE(c.dpi);
        Screen::SetDpi(c.dpi);
        Ref<Balloon> b = Place(WrongIndex(m), {0, -1, 0});
        s.h.Step();
        s.heard.Clear();
        s.TapWorld(beside);
        EXPECT_EQ(s.HeardAt("explotion").size(), c.bursts ? 1u : 0u);
        EXPECT_EQ(b->gameObject().activeSelf(), !c.bursts);
        if (b->gameObject().activeSelf()) Spawner::Instance->balloonsPool->Release(b);
    }
    // Two balloons whose circles overlap: the one drawn on top takes the touch.
    Ref<Balloon> under = Place(WrongIndex(m), {0, -1, 0});
    Ref<Balloon> over = Place(m.currentIndexTarget, {1.6f, -1, 0});
    s.h.Step();
    s.heard.Clear();
    s.TapWorld({0.8f, -1.f + 0.252f, 0});
    EXPECT_TRUE(under->gameObject().activeSelf());
    EXPECT_EQ(s.HeardAt("pop_happy").size(), 1u);
    EXPECT_TRUE(s.HeardAt("explotion").empty());
}
