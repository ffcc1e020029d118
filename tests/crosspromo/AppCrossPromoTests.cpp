// The cross promotion in the scenes the app builds, with the packaged content and the app's
// managers: the menu's bar into the store and back, pictures of a remote catalogue from a local
// server kept for a run without it, the transition screen, the catalogue from the packaged file
// by the settings, and the whole-app bot in the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "crosspromo/CrossPromoBar.h"
#include "crosspromo/CrossPromoBarGameBox.h"
#include "crosspromo/CrossPromoInfoLoader.h"
#include "crosspromo/CrossPromoStoreGameBox.h"
#include "crosspromo/CrossPromoStoreManager.h"
#include "crosspromo/CrossPromotionButton.h"
#include "game/menu/AppAutoplay.h"
#include "platform/device/Application.h"
#include "platform/device/LaunchOptions.h"
#include "platform/device/SettingsFile.h"
#include "platform/net/HttpGet.h"
#include "platform/net/ImageCache.h"
#include "platform/ui/ImageDownload.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/SdkReset.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "tests/net/PictureServer.h"
#include "tests/support/Harness.h"

using namespace Engine;
using namespace Quillfen::CrossPromo;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Gives each test its own data folder and the launch options of a headless app. Run and Finish are
// separate from SetUp and TearDown so that one test can play two runs of the app over the same
// data folder. Launch options are global, so a test changes them after SetUp and before Run.
struct AppCrossPromo : ::testing::Test {
    Testing::Harness h;
    fs::path dir;

    void SetUp() override {
        const char* base = std::getenv("BALLOONS_TEST_TMP");
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run side by side out of each other's
        // folders. Anything left under the same name is removed before the data folder is made, so
        // each test starts with no kept pictures.
        dir = fs::path(base ? base : fs::temp_directory_path().string()) / ("crosspromo-app-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        LaunchOptions::Current() = {};
        LaunchOptions::Current().headless = true;
        LaunchOptions::Current().dataDir = (dir / "data").string();
        Resources::SetRoot(BALLOONS_RESOURCE_DIR);
    }
    void TearDown() override {
        // The run ends before its options are cleared and its folder is removed, so nothing of the
        // app is still at work there. The removal takes an error code, so a folder that cannot be
        // deleted does not throw out of TearDown.
        Finish();
        LaunchOptions::Current() = {};
        SettingsFile::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // One run of the app from the scene given, as main() starts it.
    void Run(const std::string& scene) {
        SettingsFile::Reset();
        RegisterAllScenes();
        SceneManager::LoadScene(scene);
        h.Step();
    }
    // The end of a run: everything goes, the data folder stays.
    void Finish() {
        // The world goes first, so its objects can start no more requests while the open ones are
        // waited for. A test that calls this between two runs has it called again by TearDown for
        // the second.
        World::Reset();
        Net::WaitForRequests();
        Sdk::AnalyticsLog::Get().Close();
        Sdk::AnalyticsLog::Get().SetPath("");
    }
    bool RunUntil(const std::function<bool()>& done, double limit = 20) { return h.RunUntil(done, limit); }
    std::string Active() const { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : ""; }
    // Press and release fall in separate steps, so the app sees the button held for a frame. The
    // point is worked out once, before the press, so both land on the same spot even if the button
    // moves meanwhile. A button without a RectTransform makes the reference cast throw.
    void Tap(Button& b) {
        Vector2 at = UI::PointerDriver::CenterOf(dynamic_cast<RectTransform&>(b.transform()));
        UI::PointerDriver::Press(at);
        h.Step();
        UI::PointerDriver::Release(at);
        h.Step();
    }
    static CrossPromoBar* Bar() { return FindObjectOfType<CrossPromoBar>(); }
    // Polled while scenes load, so a missing bar, a destroyed box or a picture still on its way
    // all answer false instead of failing the test.
    static bool BarShowsIcons() {
        CrossPromoBar* bar = Bar();
        // An empty list needs its own check: the loop below would run over no boxes and report
        // success.
        if (!bar || bar->gameBoxes().empty()) return false;
        for (auto& b : bar->gameBoxes()) {
            auto* picture = b ? b->m_gameIcon->GetComponent<DownloadedImage>() : nullptr;
            if (!picture || !picture->loaded()) return false;
        }
        return true;
    }
    void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
};

}  // namespace

TEST_F(AppCrossPromo, TheMenuBarShowsTheBundledGamesAndATapOpensTheStoreWhoseHomeButtonReturns) {
    Run("01_Menu");
    ASSERT_TRUE(RunUntil(BarShowsIcons));
    EXPECT_EQ(Bar()->gameBoxes().size(), 6u);
    Button* second = Bar()->gameBoxes()[1]->m_button.Get();
    // Waits past the half-second fade-in of the icons before tapping one.
    h.RunSeconds(0.6f);
    Tap(*second);
    ASSERT_TRUE(RunUntil([&] { return Active() == Utilities::_DefaultCrossPromoStoreSceneName; }));
    auto* store = FindObjectOfType<CrossPromoStoreManager>();
    ASSERT_TRUE(store);
    // The conditions are read from left to right, so the first box is looked at only once the
    // store is built and has one.
    ASSERT_TRUE(RunUntil([&] { return store->built() && !store->gameBoxes().empty() && store->gameBoxes()[0]->GetComponent<StoreEntry>()->shown(); }));
    auto* featured = store->gameBoxes()[0]->GetComponent<CrossPromoStoreFeatured>();
    ASSERT_TRUE(featured);
    // Indexes count from 0, so the second icon of the bar is game 1, and the store has to open on
    // that same game.
    EXPECT_EQ(featured->Index(), 1);
    EXPECT_EQ(featured->m_gameNameText->text(), "Dino Dots");
    EXPECT_EQ(store->gameBoxes().size(), 7u);  // the featured slot and six boxes
    // A game leaves the app: the gate first.
    Tap(*store->gameBoxes()[1]->GetComponent<StoreEntry>()->m_button);
    EXPECT_TRUE(h.Log().Contains("[Popup.Open] name = AgeVerification"));
    EXPECT_TRUE(Application::OpenedUrls().empty());
    // Key down and key up each get their own step. The gate has to be gone before the home button
    // is tapped, as it stands in front of the store.
    Input::FeedKey(KeyCode::Escape, true);  // closed again with the back key
    h.Step();
    Input::FeedKey(KeyCode::Escape, false);
    h.Step();
    Button* home = AppAutoplay::FindButton("HomeButton");
    ASSERT_TRUE(home);
    Tap(*home);
    ASSERT_TRUE(RunUntil([&] { return Active() == "01_Menu"; }));
    ASSERT_TRUE(RunUntil(BarShowsIcons));
    // Checked again at the end, because closing the gate without an answer must not open the
    // game's page either.
    EXPECT_TRUE(Application::OpenedUrls().empty());
}

TEST_F(AppCrossPromo, RemotePicturesComeFromTheServerAreKeptAndShowInALaterRunWithoutIt) {
    auto server = std::make_unique<Testing::PictureServer>();
    json games = json::array();
    const char* pictures[] = {"/red.png", "/blue.png", "/photo.jpg", "/art.svg"};
    // Positions 1 to 4 put the four games in the bar in the order of the pictures, so box 0 shows
    // the first picture and box 3 the last.
    for (int i = 0; i < 4; ++i)
        games.push_back({{"Android_Bundle", "com.served.g" + std::to_string(i)},
                         {"Icon", {server->Url(pictures[i])}},
                         {"Titles", json::array({json::array({"EN", "Game " + std::to_string(i)})})},
                         {"CrossPromoBannerPosition", i + 1}});
    WriteFile(dir / "remote.json", json{{"CrossPromoOffer", {{"GameName", "balloons"}, {"GameInfoList", games}}}}.dump());
    LaunchOptions::Current().remoteConfigFile = (dir / "remote.json").string();

    Run("01_Menu");
    ASSERT_TRUE(RunUntil(BarShowsIcons));
    EXPECT_EQ(Bar()->gameBoxes().size(), 4u);
    for (const char* p : pictures) EXPECT_TRUE(h.Log().Contains("[ImageCache] downloaded and kept " + server->Url(p))) << p;
    EXPECT_EQ(Bar()->gameBoxes()[0]->m_gameIcon->sprite->pixelSize(), (Vector2{32, 32}));
    for (const char* p : pictures) EXPECT_TRUE(fs::exists(dir / "data" / "image_cache" / Net::ImageCache::FileNameOf(server->Url(p)))) << p;
    // The server's answer count after the first run. If it is unchanged after the second, the
    // server supplied none of the pictures shown there.
    const int asked = server->Answers();
    Finish();

    server->Stop();
    // Cleared so that the two checks for absent messages below cover the second run alone; the
    // first did log its downloads.
    h.Log().Clear();
    Run("01_Menu");
    ASSERT_TRUE(RunUntil(BarShowsIcons));
    EXPECT_EQ(server->Answers(), asked);
    EXPECT_FALSE(h.Log().Contains("not retrieved"));
    EXPECT_FALSE(h.Log().Contains("downloaded and kept"));
    EXPECT_EQ(Bar()->gameBoxes()[3]->m_gameIcon->sprite->pixelSize(), (Vector2{64, 64}));
}

TEST_F(AppCrossPromo, TheTransitionScreenCarriesTheBarAndTwoPromotionButtons) {
    LaunchOptions::Current().mode = "frutas";
    Run("03_Main");
    h.RunSeconds(1);
    // The argument true includes inactive objects. The transition screen is hidden at this point,
    // so a plain search would not find its bar and buttons.
    auto* single = FindObjectOfType<SingleCrossPromotionButton>(true);
    auto* multiple = FindObjectOfType<MultipleCrossPromotionButton>(true);
    CrossPromoBar* bar = FindObjectOfType<CrossPromoBar>(true);
    ASSERT_TRUE(single && multiple && bar);
    EXPECT_EQ(bar->m_orientation, Utilities::Orientation::VERTICAL);
    // The bar and buttons sit on the transition screen, shown only with it.
    EXPECT_FALSE(bar->isActiveAndEnabled());
    EXPECT_EQ(single->GetComponentInParent<Canvas>()->gameObject().name(), "TransitionCanvas");
    EXPECT_EQ(single->m_crossPromo().m_link, "CrossPromo_Link");
    EXPECT_EQ(multiple->remoteConfig_key(), "CrossPromotions");
}

TEST_F(AppCrossPromo, TheSettingsCanChooseThePackagedCatalogueFile) {
    // Two faulty settings stand beside the valid one: -3 lies outside 0 to 600, and WAIT_SECOND is
    // a key the loader reports. Both are logged, and the catalogue must still load from the chosen
    // file.
    WriteFile(dir / "settings.json", R"({"managers": {"CrossPromoInfoLoader": {"DATA_SOURCE_IN_EDITOR": "FILE", "MAX_WAIT_SECONDS": -3, "WAIT_SECOND": 1}}})");
    WriteFile(dir / "remote.json", R"({"CrossPromoOffer": ""})");
    LaunchOptions::Current().settingsFile = (dir / "settings.json").string();
    LaunchOptions::Current().remoteConfigFile = (dir / "remote.json").string();
    Run("01_Menu");
    ASSERT_TRUE(RunUntil(BarShowsIcons));
    EXPECT_EQ(CrossPromoInfoLoader::Instance->GameCount(), 7);
    EXPECT_TRUE(h.Log().Contains("managers.CrossPromoInfoLoader.MAX_WAIT_SECONDS' is not between 0 and 600 seconds"));
    EXPECT_TRUE(h.Log().Contains("managers.CrossPromoInfoLoader.WAIT_SECOND'"));
}

// The bot starts in the store rather than the menu and has to find its own way out. By then the
// store's objects are gone, so its steps are checked from the log, which shows that each happened
// but not in which order.
TEST_F(AppCrossPromo, TheBotInTheStoreSwipesMeetsTheGateAndGoesHome) {
    LaunchOptions::Current().autoplay = true;
    Run(Utilities::_DefaultCrossPromoStoreSceneName);
    ASSERT_TRUE(RunUntil([&] { return Active() == "01_Menu"; }, 30));
    EXPECT_TRUE(h.Log().Contains("[AppAutoplay] tap Background"));
    EXPECT_TRUE(h.Log().Contains("[Popup.Open] name = AgeVerification"));
    EXPECT_TRUE(h.Log().Contains("[AppAutoplay] tap HomeButton"));
    EXPECT_FALSE(h.Log().Contains("[Application.OpenURL]"));
}
