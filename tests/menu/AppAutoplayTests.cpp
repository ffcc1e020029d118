/*
 * Lets an automatic player loose on small made-up scenes and checks which buttons it presses. Each
 * scene is registered as a builder that runs when the scene loads and hangs click recorders on its
 * buttons. The recorders append to a vector owned by the test, so the order of its entries is the
 * order of the bot's choices. The bot and its managers are kept across loads, while the tests move
 * time on through the harness.
 */
#include <gtest/gtest.h>

#include "game/menu/AppAutoplay.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "tests/support/Harness.h"
#include "widgets/LabelButton.h"

using namespace Engine;

namespace {

// A scene with one canvas and named buttons; each click is recorded.
void BuildButtons(std::vector<std::string>& clicks, std::initializer_list<std::pair<const char*, std::function<void()>>> buttons) {
    EventSystem::EnsureExists();
    Canvas& canvas = UI::Canvas({.scaler = {.referenceResolution = {1280, 720}, .match = 0.5f}});
    // Steps of 250 with buttons 200 wide leave gaps of 50: the first button is placed at 150, the
    // second at 400.
    float x = 150;
    for (auto& [name, action] : buttons) {
        Button& b = Quillfen::Widgets::LabelButton(canvas.transform(), {.rect = {.name = name, .anchor = UI::Anchor::MiddleLeft, .pos = {x, 0}, .size = {200, 100}}, .text = name});
        x += 250;
        // The handler outlives this call and the caller's initializer list, so it holds its own
        // copies of the name and the action.
        std::string n = name;
        auto act = action;
        b.onClick.Subscribe(b, [&clicks, n, act] {
            // The click is noted before the action runs, so it stands in the record ahead of
            // anything a scene load sets off.
            clicks.push_back(n);
            if (act) act();
        });
    }
}

}  // namespace

TEST(AppAutoplayTest, StartsThePlannedModeAndComesHomeAfterItsPlayTime) {
    Testing::Harness h;
    std::vector<std::string> clicks;
    int menuLoads = 0;
    SceneManager::RegisterScene("01_Menu", 1, [&](Scene&) {
        ++menuLoads;
        BuildButtons(clicks, {{"animals", nullptr}, {"frutas", [] { SceneManager::LoadScene("03_Main"); }}});
    });
    SceneManager::RegisterScene("03_Main", 3, [&](Scene&) {
        BuildButtons(clicks, {{"NextButton", nullptr}, {"HomeButton", [] { SceneManager::LoadScene("01_Menu"); }}});
    });
    auto& bot = h.Create("Bot").AddComponent<AppAutoplay>();
    DontDestroyOnLoad(bot.gameObject());
    // The menu offers animals first, so a lone frutas click shows that the plan was followed and
    // not the button order.
    bot.plan = {"frutas"};
    bot.secondsPerGame = 5;
    SceneManager::LoadScene("01_Menu");
    h.RunSeconds(4);
    EXPECT_EQ(clicks, std::vector<std::string>{"frutas"});
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "03_Main");
    // The game was entered within the first 4 s, so its five seconds of play end before 9 s; this
    // run goes on to 9.5 s.
    h.RunSeconds(5.5f);
    // Home after its five seconds of play, then the plan starts over.
    ASSERT_GE(clicks.size(), 2u);
    EXPECT_EQ(clicks[1], "HomeButton");
    EXPECT_EQ(menuLoads, 2);
}

TEST(AppAutoplayTest, AnswersTheTopPopupButNeverWithTheWayOut) {
    Testing::Harness h;
    std::vector<std::string> clicks;
    auto& managers = h.Create("Managers");
    managers.AddComponent<Quillfen::PopupManager>();
    DontDestroyOnLoad(managers);
    Quillfen::Popup* popup = nullptr;
    SceneManager::RegisterScene("01_Menu", 1, [&](Scene&) {
        BuildButtons(clicks, {});
        Canvas& canvas = UI::Canvas({.name = "Question", .sortingOrder = 1000, .scaler = {.referenceResolution = {1280, 720}, .match = 0.5f}});
        popup = &canvas.gameObject().AddComponent<Quillfen::Popup>();
        popup->SetCanvas(&canvas);
        // Exit comes first and either button closes the popup, so only the recorded name tells a
        // right answer from a wrong one.
        for (auto [name, x] : {std::pair{"Exit", 300.f}, {"KeepPlaying", 700.f}}) {
            Button& b = Quillfen::Widgets::LabelButton(canvas.transform(), {.rect = {.name = name, .anchor = UI::Anchor::MiddleLeft, .pos = {x, 0}, .size = {200, 100}}, .text = name});
            std::string n = name;
            b.onClick.Subscribe(b, [&clicks, n, &popup] {
                clicks.push_back(n);
                popup->Close();
            });
        }
    });
    auto& bot = h.Create("Bot").AddComponent<AppAutoplay>();
    DontDestroyOnLoad(bot.gameObject());
    bot.plan = {};
    SceneManager::LoadScene("01_Menu");
    // A bot choosing blindly between the two buttons would get through five rounds only once in 32
    // tries.
    for (int i = 0; i < 5; ++i) {
        popup->Open();
        h.RunSeconds(4);
        ASSERT_FALSE(popup->isOpen());
    }
    EXPECT_EQ(clicks, std::vector<std::string>(5, "KeepPlaying"));
}
