/*
 * Follows a choice in the menu from the button press to the loaded scene, and checks two helpers
 * around it: the watcher that logs scene loads and the titles that follow the language. The
 * fixture registers scenes that record their names and replaces the menu's sound callbacks, so a
 * test sees loads and sounds as plain lists. A choice is stored in the preferences, and its scene
 * follows only after a delay, so the tests look both before and after that delay.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/menu/Menu.h"
#include "game/menu/MenuButton.h"
#include "game/menu/SceneLoadAds.h"
#include "localization/Localization.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Text.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

struct MenuFlow : ::testing::Test {
    Testing::Harness h;
    std::vector<std::string> loaded;
    std::vector<std::string> sounds;
    Menu* menu = nullptr;

    void SetUp() override {
        for (auto [name, index] : {std::pair{"01_Menu", 1}, {"02_Classic", 2}, {"03_Main", 3}})
            SceneManager::RegisterScene(name, index, [this](Scene& s) { loaded.push_back(s.name()); });
        menu = &h.Create("Menu").AddComponent<Menu>();
        DontDestroyOnLoad(menu->gameObject());
        // Each call counts as one sound, whatever the clip; nothing is played.
        menu->playSound = [this](const std::shared_ptr<const AudioClip>&) { sounds.push_back("clip"); };
        // 2205 samples at 22050 Hz make a clip of 0.1 s. Modes other than frutas get no clip,
        // which is how the classic test can expect silence.
        auto name = std::shared_ptr<const AudioClip>(AudioClip::Create("frutasButton", 1, 22050, std::vector<int16_t>(2205)));
        menu->buttonName = [name](GameMode mode) { return mode == GameMode::frutas ? name : nullptr; };
        h.Step();
    }
    // The button has not started when it is returned, so the caller steps the harness before
    // clicking.
    MenuButton& Button(const std::string& name, GameMode mode) {
        auto& b = h.Create(name).AddComponent<MenuButton>();
        b.gameMode = mode;
        return b;
    }
};

}  // namespace

// The later clicks fall between the first click and its scene load. They must not change the
// stored mode, load a second scene or speak a second name.
TEST_F(MenuFlow, TwoModeButtonsInQuickSuccessionStartOnlyTheFirst) {
    MenuButton& fruit = Button("frutas", GameMode::frutas);
    MenuButton& letters = Button("letters", GameMode::letters);
    h.Step();
    fruit.ClickButton();
    h.Step(3);
    letters.ClickButton();
    fruit.ClickButton();
    h.RunSeconds(0.45f);  // the first punch has ended; the start waits 0.5 s
    EXPECT_TRUE(menu->clicked);
    EXPECT_EQ(PlayerPrefs::GetInt("GameMode", -1), 6);
    EXPECT_TRUE(loaded.empty());
    h.RunSeconds(1.5f);
    // Read again after the load, in case the letters click had only been put off.
    EXPECT_EQ(PlayerPrefs::GetInt("GameMode", -1), 6);
    EXPECT_EQ(loaded, std::vector<std::string>{"03_Main"});
    EXPECT_EQ(sounds.size(), 1u);
}

// Looks at 0.4 s and again at 0.6 s, on either side of the half second.
TEST_F(MenuFlow, ClassicLoadsItsSceneSilentlyAfterHalfASecond) {
    menu->StartGame(GameMode::classic);
    h.RunSeconds(0.4f);
    EXPECT_TRUE(loaded.empty());
    h.RunSeconds(0.2f);
    EXPECT_EQ(loaded, std::vector<std::string>{"02_Classic"});
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("GameMode", -1), 5);
}

TEST(SceneLoadAdsTest, OneWatcherNotesEveryLoadAndTheFirstMenuOnly) {
    Testing::Harness h;
    SceneManager::RegisterScene("01_Menu", 1, [](Scene&) {});
    SceneManager::RegisterScene("03_Main", 3, [](Scene&) {});
    auto& first = h.Create("SceneLoadAds").AddComponent<SceneLoadAds>();
    // The Ref turns false once its object is destroyed, which is how the test sees the extra
    // watcher remove itself.
    Ref<GameObject> second(&h.Create("SceneLoadAds2"));
    second->AddComponent<SceneLoadAds>();
    h.Step();
    EXPECT_FALSE(second);
    for (const char* scene : {"01_Menu", "03_Main", "01_Menu"}) SceneManager::LoadScene(scene);
    // Two of the three loads are the menu. A surviving second watcher would log each of them twice
    // and make this 4.
    EXPECT_EQ(h.Log().Count("SCENE NAME: 01_Menu"), 2);
    EXPECT_EQ(h.Log().Count("LOAD AD ON THIS SCENE"), 1);
    EXPECT_EQ(h.Log().Count("DON'T LOAD AD FIRST TIME"), 1);
    EXPECT_TRUE(first.showAdFirstTime);
    EXPECT_EQ(first.nextScene, "01_Menu");
}

TEST(MenuTitlesTest, ALanguageChangeRetitlesEveryModeAtOnce) {
    Testing::Harness h;
    const char* tmp = std::getenv("BALLOONS_TEST_TMP");
    auto root = std::filesystem::path(tmp ? tmp : "/tmp") / "menu-titles";
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // localization reads it.
    std::ofstream(root / "Texts.csv") << "code,English,Russian\nmode_frutas,Fruit,Фрукты\nfor_parents,For parents,Для родителей\n";
    // The resource root is shared by the whole process, so it is put back at the end for later
    // tests.
    std::string previousRoot = Resources::Root();
    Resources::SetRoot(root.string());
    Quillfen::Localization::Setup setup;
    setup.languages = {SystemLanguage::English, SystemLanguage::Russian};
    auto& localization = h.Create("Localization").AddComponent<Quillfen::Localization>(std::move(setup));
    localization.SetLanguage(SystemLanguage::English);

    auto& menu = h.Create("Menu").AddComponent<Menu>();
    auto& a = h.Create("TitleA").AddComponent<Text>();
    auto& b = h.Create("TitleB").AddComponent<Text>();
    auto& parents = h.Create("Parents").AddComponent<Text>();
    // Two fields share one key, so a language change has to reach each of them and not just the
    // first.
    menu.titles = {{.fields = {&a, &b}, .textKey = "mode_frutas"}, {.fields = {&parents}, .textKey = "for_parents"}};
    h.Step();
    EXPECT_EQ(a.text(), "Fruit");
    EXPECT_EQ(parents.text(), "For parents");
    // No step follows before the checks: the new texts must be in place when SetLanguage returns.
    localization.SetLanguage(SystemLanguage::Russian);
    EXPECT_EQ(a.text(), "Фрукты");
    EXPECT_EQ(b.text(), "Фрукты");
    EXPECT_EQ(parents.text(), "Для родителей");
    Resources::SetRoot(previousRoot);
}
