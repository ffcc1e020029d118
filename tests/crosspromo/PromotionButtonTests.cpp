/*
 * Two kinds of promotion button are exercised here: one with a single remote link and picture, and
 * one that draws a game from a weighted remote list. The first tests call the weighted draw
 * directly with chosen numbers. The others build a button on a real canvas with a built-in
 * promotion, let remote values arrive or fail, then tap through the age gate and compare the page
 * opened. Throughout, the built-in link and picture are what must remain when remote data is
 * absent or refused.
 */
#include <map>
#include <random>
#include <string>
#include <vector>

#include "crosspromo/CrossPromotionButton.h"
#include "crosspromo/CrossPromoViews.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/ui/ImageDownload.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Builder.h"
#include "tests/crosspromo/CrossPromoFixture.h"

using namespace Engine;
using namespace Quillfen::CrossPromo;
using nlohmann::json;

namespace {

constexpr const char* DEFAULT_LINK = "https://play.example/details?id=com.builtin.game";
constexpr const char* DEFAULT_PICTURE = "crosspromo/games/tiny_trains_icon";
// The scheme sends this through the remote picture path while the file itself is packaged, so no
// network is needed. The built-in picture above is a plain resource path.
constexpr const char* REMOTE_PICTURE = "resource://crosspromo/games/piano_pets_icon";

class Promotion : public Testing::CrossPromoTest {
protected:
    // Screen replaces this on each call; a gate from before a world reset is no longer usable.
    Quillfen::AgeGate gate;
    Canvas* canvas = nullptr;

    // The remote file is written first because the managers are started after this call. The event
    // system must exist for taps to reach a button.
    void Screen(const json& remote) {
        Remote(remote);
        EventSystem::EnsureExists();
        canvas = &UI::Canvas({.name = "Screen", .scaler = Testing::SCREEN});
        gate = Gate();
    }
    PromotionButtonDef Def() { return {.rect = {.name = "Promotion", .anchor = UI::Anchor::Center, .size = {150, 150}}, .defaultPicture = DEFAULT_PICTURE, .defaultLink = DEFAULT_LINK}; }
    std::string OpenedByTap(const Component& button) {
        // Comparing counts tells a new page from one opened by an earlier tap: if nothing opens,
        // the result is empty and not the previous address.
        size_t before = Application::OpenedUrls().size();
        Tap(button);
        EXPECT_TRUE(gate.popup->isOpen());
        AnswerAsAnAdult(gate);
        return Application::OpenedUrls().size() > before ? Application::OpenedUrls().back() : std::string();
    }
    // The picture checks compare shared pointers, so they hold only while loading the same path
    // gives the same sprite object.
    static std::shared_ptr<Sprite> Packaged(const char* path) { return Resources::Load<Sprite>(path); }
};

}  // namespace

TEST(CrossPromoWeights, OneThreeAndSixAreChosenATenthThreeTenthsAndSixTenthsOfTheTime) {
    // The weights add up to 10, so the shares are 0 to 0.1, 0.1 to 0.4 and 0.4 to 1.
    std::vector<CrossPromotionJson> sorted{{"a", "", 1, "one"}, {"b", "", 3, "three"}, {"c", "", 6, "six"}};
    // A fixed seed repeats the same draws on each run, so the counts below cannot pass one day and
    // fail the next.
    std::mt19937 draws(20240601u);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    std::map<size_t, int> counts;
    constexpr int N = 100000;
    for (int i = 0; i < N; ++i) ++counts[MultipleCrossPromotionButton::ChooseWeighted(sorted, u(draws))];
    // With 100000 draws the standard deviation of a share is at most about 0.0016, so 0.01 leaves
    // more than six of them as margin.
    EXPECT_NEAR(counts[0] / double(N), 0.1, 0.01);
    EXPECT_NEAR(counts[1] / double(N), 0.3, 0.01);
    EXPECT_NEAR(counts[2] / double(N), 0.6, 0.01);
    // Edges of the walk: the first entry at 0, the last just below 1.
    EXPECT_EQ(MultipleCrossPromotionButton::ChooseWeighted(sorted, 0.f), 0u);
    // 0.9999999 of 10 falls just short of the total, inside the last share.
    EXPECT_EQ(MultipleCrossPromotionButton::ChooseWeighted(sorted, 0.9999999f), 2u);
}

TEST(CrossPromoWeights, ZeroAndNegativeWeightsNeverLeaveTheChoiceEmpty) {
    std::vector<CrossPromotionJson> zeros{{"a", "", 0, "a"}, {"b", "", 0, "b"}};
    // A total of zero leaves nothing to divide, and each draw is expected to give the first entry.
    for (float u : {0.f, 0.5f, 0.99f}) EXPECT_EQ(MultipleCrossPromotionButton::ChooseWeighted(zeros, u), 0u);
    // Negative weights count as nothing: they are never chosen over a positive one.
    std::vector<CrossPromotionJson> negative{{"n", "", -5, "n"}, {"p", "", 2, "p"}};
    // With -5 counted as 0 the total is 2. A draw of 0.3 reaches 0.6, past the first entry's empty
    // share, and gives index 1; a draw of exactly 0 still stops at index 0.
    for (float u : {0.f, 0.3f, 0.99f}) EXPECT_EQ(MultipleCrossPromotionButton::ChooseWeighted(negative, u), u == 0.f ? 0u : 1u) << u;
    std::vector<CrossPromotionJson> allNegative{{"n", "", -5, "n"}, {"m", "", -1, "m"}};
    EXPECT_EQ(MultipleCrossPromotionButton::ChooseWeighted(allNegative, 0.7f), 0u);
    // Float rounding of a large total cannot walk past the end.
    std::vector<CrossPromotionJson> big{{"a", "", 16777217, "a"}, {"b", "", 16777217, "b"}, {"c", "", 3, "c"}};
    // 16777217 is 2 to the 24th plus 1, the first whole number a float cannot hold, and 0.99999994
    // is the largest float below 1. The test asks only for a valid index, not for a certain one.
    EXPECT_LT(MultipleCrossPromotionButton::ChooseWeighted(big, 0.99999994f), 3u);
}

TEST_F(Promotion, TheBuiltInPromotionShowsUntilTheRemotePictureHasLoadedThenBoth) {
    // The blanks, tab and line break around both values must be gone by the time they are used.
    Screen({{"promo_link", "  https://play.example/details?id=com.remote.game \n"}, {"promo_image", "\t" + std::string(REMOTE_PICTURE) + " "}});
    // Not waiting leaves Firebase unfinished, which is the state the next checks are about.
    StartManagers(false);
    auto& button = BuildSinglePromotionButton(canvas->transform(), Def(), "promo_link", "promo_image");
    h.Step();
    EXPECT_FALSE(firebase->IsInitialized());
    EXPECT_EQ(button.image->sprite, Packaged(DEFAULT_PICTURE));
    EXPECT_EQ(button.link, DEFAULT_LINK);
    // A tap before Firebase passed opens the built-in link.
    EXPECT_EQ(OpenedByTap(*button.button), DEFAULT_LINK);
    // Answering the gate above ran for over half a second against Firebase delays of 0.05, yet the
    // built-in link was expected: a tap already made keeps its page.
    ASSERT_TRUE(RunUntil([&] { return button.link == "https://play.example/details?id=com.remote.game"; }));
    // No step lies between the wait and this check, so link and picture have to change together.
    EXPECT_EQ(button.image->sprite, Packaged("crosspromo/games/piano_pets_icon"));
    EXPECT_EQ(OpenedByTap(*button.button), "https://play.example/details?id=com.remote.game");
}

TEST_F(Promotion, MissingOrUnsafeRemoteValuesLeaveTheBuiltInPromotion) {
    struct Case {
        json remote;
        const char* logged;
    };
    // Half a promotion is no promotion: a link without a picture, or a good one of either beside a
    // refused one, must change neither the link nor the picture.
    const Case cases[] = {
        {json::object(), "RemoteConfig key 'promo_link' does not exist"},
        {{{"promo_link", DEFAULT_LINK}}, "RemoteConfig key 'promo_image' does not exist"},
        {{{"promo_link", "javascript:alert(1)"}, {"promo_image", REMOTE_PICTURE}}, "the remote link is not a web or store page"},
        {{{"promo_link", "file:///sdcard/x"}, {"promo_image", REMOTE_PICTURE}}, "the remote link is not a web or store page"},
        {{{"promo_link", "https://play.example/x"}, {"promo_image", "file:///etc/passwd"}}, "picture file:///etc/passwd not loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote.dump());
        // Each round repeats the parts of SetUp that a new world and a reset SDK need. The canvas,
        // gate and manager pointers of the round before are stale until Screen and StartManagers
        // set them again.
        World::Reset();
        Quillfen::CrossPromo::RegisterTemplates();
        Engine::Sdk::ResetAll();
        Engine::Sdk::SetBehaviourJson(R"({"firebase": {"dependencySeconds": 0.05, "fetchSeconds": 0.05}})");
        Screen(c.remote);
        ASSERT_TRUE(StartManagers());
        // Here the button is built after the values are active, the opposite order to the test
        // above.
        auto& button = BuildSinglePromotionButton(canvas->transform(), Def(), "promo_link", "promo_image");
        h.RunSeconds(0.2f);
        EXPECT_TRUE(h.Log().Contains(c.logged));
        EXPECT_EQ(button.link, DEFAULT_LINK);
        EXPECT_EQ(button.image->sprite, Packaged(DEFAULT_PICTURE));
        // Two cases expect the same message, so without this the second could pass on the first
        // one's log.
        h.Log().Clear();
    }
}

TEST_F(Promotion, TheMultipleButtonPicksByWeightAndNamesTheChosenGame) {
    json list = json::array({{{"link", "https://play.example/a"}, {"img", REMOTE_PICTURE}, {"prob", 0}, {"nombre", "Never"}},
                             {{"link", "https://play.example/b"}, {"img", REMOTE_PICTURE}, {"prob", 5}, {"nombre", "Always"}},
                             {{"link", 42}, {"img", REMOTE_PICTURE}, {"prob", 5}, {"nombre", "Broken"}},
                             "not an entry"});
    // A wrong type leaves the default: that entry has no link and is never safe to open.
    list[2].erase("link");
    // Weights are now 0, 5 and 0 and the fourth item is no object, so "b" holds the whole share
    // and the outcome is known.
    list[2]["prob"] = 0;
    // The list goes out as a string that holds JSON text, not as a nested array.
    Screen({{"promotions", list.dump()}});
    ASSERT_TRUE(StartManagers());
    // The seed source is static and shared by all buttons: it is set before the button is built
    // and cleared after the draw so that later tests do not inherit it.
    MultipleCrossPromotionButton::seedSource = [] { return 7u; };
    auto& button = BuildMultiplePromotionButton(canvas->transform(), Def(), "promotions");
    ASSERT_TRUE(RunUntil([&] { return button.link == "https://play.example/b"; }));
    MultipleCrossPromotionButton::seedSource = nullptr;
    ASSERT_TRUE(button.currentCrossPromotion.has_value());
    EXPECT_EQ(button.currentCrossPromotion->nombre, "Always");
    EXPECT_EQ(OpenedByTap(*button.button), "https://play.example/b");
    // One tap gives one event, and it carries the nombre of the drawn entry, not its link.
    auto games = Events("more_games");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["params"]["game"], "Always");
    // The index counts from zero: the plain string is the fourth item. It is reported while the
    // rest of the list stays in use.
    EXPECT_TRUE(h.Log().Contains("[MultipleCrossPromotionButton] remote value 'promotions' key '[3]'"));
}

TEST_F(Promotion, AnEmptyOrUnreadableListIsAFailureAndATapNamesNoGame) {
    // Among these are a list without entries, an object where a list belongs, and JSON that breaks
    // off; all end like a missing key.
    for (const char* text : {"[]", "", "{\"link\": 1}", "[{\"link\": "}) {
        SCOPED_TRACE(text);
        World::Reset();
        Quillfen::CrossPromo::RegisterTemplates();
        Engine::Sdk::ResetAll();
        Engine::Sdk::SetBehaviourJson(R"({"firebase": {"dependencySeconds": 0.05, "fetchSeconds": 0.05}})");
        Screen({{"promotions", text}});
        ASSERT_TRUE(StartManagers());
        auto& button = BuildMultiplePromotionButton(canvas->transform(), Def(), "promotions");
        h.RunSeconds(0.2f);
        EXPECT_TRUE(h.Log().Contains("RemoteConfig key 'promotions' does not exist"));
        EXPECT_FALSE(button.currentCrossPromotion.has_value());
        // A failed list still leaves a working button, which opens the built-in page but has no
        // game to report.
        EXPECT_EQ(OpenedByTap(*button.button), DEFAULT_LINK);
        EXPECT_TRUE(Events("more_games").empty());
        h.Log().Clear();
    }
}
