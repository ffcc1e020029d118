/*
 * Each test gets its own folder and cleared global state from SetUp, and TearDown resets the
 * globals before the folder goes. In between, a test writes its remote values, starts the
 * managers, and builds a screen whose buttons and age gate are then tapped. Remote values travel
 * through a JSON file named in the launch options, so the tests write it before StartManagers.
 * Analytics travel the other way: the SDK log writes JSON lines into the folder and Events reads
 * them back.
 */
#pragma once
// A run for the cross promotion's tests: fresh stand-ins, the packaged content (default icons
// and the bundled games' pictures), remote values from a file of the test's own, Firebase and
// the analytics dispatcher and the popup stack on a persistent object, the picture cache in the
// test's folder, and taps through the pointer path a person uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/EventManager.h"
#include "analytics/FirebaseManager.h"
#include "crosspromo/CrossPromoInfoLoader.h"
#include "crosspromo/Templates.h"
#include "parental/AgeGateView.h"
#include "parental/AgeVerification.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/LaunchOptions.h"
#include "platform/device/Screen.h"
#include "platform/net/HttpGet.h"
#include "platform/net/ImageCache.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/SdkReset.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "tests/support/Harness.h"

namespace Testing {

// At 1280 by 720, the size SetUp gives the screen, both ratios to the reference are 1, so one
// canvas unit is one pixel.
inline constexpr Engine::UI::CanvasScaler SCREEN{.referenceResolution = {1280, 720}, .match = 0.5f};

// One game of a catalogue document.
inline nlohmann::json Game(const std::string& bundle, int position, bool featured = false, nlohmann::json icons = nullptr) {
    // json::array is spelled out for Titles because a braced list of two-element lists that start
    // with strings would become an object. Without icons given, a packaged picture is used, which
    // needs no network.
    nlohmann::json g = {{"Android_Bundle", bundle},
                        {"Android_URL", "https://play.example/details?id=" + bundle},
                        {"Color", "#3366CC"},
                        {"Titles", nlohmann::json::array({nlohmann::json::array({"EN", bundle + " EN"}), nlohmann::json::array({"ES", bundle + " ES"})})},
                        {"CrossPromoBannerPosition", position},
                        {"Icon", icons.is_null() ? nlohmann::json{"resource://crosspromo/games/dino_dots_icon"} : icons}};
    // The key is absent, not null, for a game without a featured picture.
    if (featured) g["Featured"] = nlohmann::json::array({nlohmann::json::array({"EN", "resource://crosspromo/games/dino_dots_featured"})});
    return g;
}
// The GameName set here comes back in the store links, as in pcn=CP_BNR.balloons.
inline nlohmann::json Catalogue(nlohmann::json games) {
    return {{"GameName", "balloons"}, {"Android_StoreURL", "https://play.example/developer?id=Maker"}, {"GameInfoList", std::move(games)}};
}

class CrossPromoTest : public ::testing::Test {
protected:
    Harness h;
    std::filesystem::path dir;
    // Both pointers are set by StartManagers and belong to the Managers object, so they must not
    // be used after the world is reset.
    Quillfen::FirebaseManager* firebase = nullptr;
    Quillfen::EventManager* events = nullptr;

    void SetUp() override {
        const char* base = std::getenv("BALLOONS_TEST_TMP");
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id keep parallel runs apart, as in
        // crosspromo-Store-SomeTest-1234. An unset or empty variable falls back to the system's
        // temporary folder.
        dir = std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) /
              ("crosspromo-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Assigning the defaults wipes the whole struct, so it has to come before the single
        // options are set.
        Engine::LaunchOptions::Current() = {};
        Engine::LaunchOptions::Current().headless = true;
        Engine::LaunchOptions::Current().dataDir = dir.string();
        Engine::Resources::SetRoot(BALLOONS_RESOURCE_DIR);
        Engine::Sdk::ResetAll();
        Engine::Sdk::AnalyticsLog::Get().SetPath((dir / "analytics.jsonl").string());
        // Short but not zero: a test can still see the state before Firebase has passed, while
        // waits stay brief.
        Engine::Sdk::SetBehaviourJson(R"({"firebase": {"dependencySeconds": 0.05, "fetchSeconds": 0.05, "tokenSeconds": 0.05}})");
        Engine::Screen::SetSize(1280, 720);
        Engine::Net::ImageCache::Configure({.folder = (dir / "cache").string()});
        Quillfen::CrossPromo::RegisterTemplates();
    }
    void TearDown() override {
        // The world goes first so that its objects start no more requests, then the outstanding
        // ones are waited for, and only after that is the folder removed.
        Engine::World::Reset();
        Engine::Net::WaitForRequests();
        Engine::Sdk::ResetAll();
        Engine::Sdk::AnalyticsLog::Get().SetPath("");
        Engine::LaunchOptions::Current() = {};
        std::error_code ec;
        // With an error code given, a failed removal does not throw out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }

    // The remote values of the run (a --remote-config file).
    void Remote(const nlohmann::json& values) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(dir / "remote.json") << values.dump();
        Engine::LaunchOptions::Current().remoteConfigFile = (dir / "remote.json").string();
    }
    void RemoteCatalogue(const nlohmann::json& catalogue, nlohmann::json more = nlohmann::json::object()) {
        // A CrossPromoOffer already in more is replaced; its other keys go out unchanged beside
        // the catalogue.
        more["CrossPromoOffer"] = catalogue;
        Remote(more);
    }
    // Firebase, the analytics dispatcher and the popup stack, kept across scenes; true once
    // the remote values are active.
    bool StartManagers(bool waitForThePass = true) {
        auto& managers = h.Create("Managers");
        Engine::DontDestroyOnLoad(managers);
        firebase = &managers.AddComponent<Quillfen::FirebaseManager>();
        events = &managers.AddComponent<Quillfen::EventManager>();
        auto& popups = managers.AddComponent<Quillfen::PopupManager>();
        auto& background = h.Create("PopupBackground", &managers.transform());
        popups.SetBackground(&background.AddComponent<Engine::Canvas>(), &background.AddComponent<Engine::Button>());
        // Without the wait this is true at once and says nothing about Firebase.
        return !waitForThePass || RunUntil([&] { return firebase->IsInitialized(); });
    }
    static std::string ActiveScene() {
        Engine::Scene* s = Engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }
    Quillfen::CrossPromo::CrossPromoInfoLoader* Loader() const { return Quillfen::CrossPromo::CrossPromoInfoLoader::Instance.Get(); }
    // There may be no loader yet, which counts as not ready.
    bool CatalogueReady() const { return Loader() && Loader()->IsRawDataRetrieved(); }

    bool RunUntil(const std::function<bool()>& done, double limit = 10) { return h.RunUntil(done, limit); }

    // The age gate of a screen, answered in 2025.
    Quillfen::AgeGate Gate() {
        Quillfen::AgeGate gate = Quillfen::BuildAgeGate({.scaler = SCREEN});
        // The year is pinned so that the answer 1980 means 45 whatever the clock says.
        gate.gate->currentYear = [] { return 2025; };
        return gate;
    }
    void TapAt(Engine::Vector2 at) {
        // Press and release fall in separate frames, so the event system gets to handle each of
        // them.
        Engine::UI::PointerDriver::Press(at);
        h.Step();
        Engine::UI::PointerDriver::Release(at);
        h.Step();
    }
    // The cast is to a reference, so a component on an object without a RectTransform throws
    // std::bad_cast.
    void Tap(const Engine::Component& c) { TapAt(Engine::UI::PointerDriver::CenterOf(dynamic_cast<const Engine::RectTransform&>(c.transform()))); }
    void Type(Quillfen::AgeGate& gate, const std::string& digits) {
        // The keys are indexed by digit, '7' giving keys[7], so the text may hold nothing but 0 to
        // 9.
        for (char c : digits) Tap(*gate.keys[static_cast<size_t>(c - '0')]);
    }
    // An adult's answer to the open gate, once its card has popped in.
    void AnswerAsAnAdult(Quillfen::AgeGate& gate) {
        h.RunSeconds(0.5f);
        Type(gate, "1980");
        h.Step();
    }

    std::vector<nlohmann::json> Events(const std::string& name) {
        // Records still buffered would be missing from the file read below.
        Engine::Sdk::AnalyticsLog::Get().Flush();
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto r = nlohmann::json::parse(line);
            // Only the Firebase records count, so the same event under another service is not
            // counted twice. A record without a name or service reads as null here and is skipped.
            if (r["name"] == name && r["service"] == "firebase") out.push_back(r);
        }
        return out;
    }
};

}  // namespace Testing
