#pragma once
// The app as it starts, for tests of the scenes it builds: headless launch options with a
// folder of the test's own for data and settings, the packaged content, every scene registered;
// a person's taps on buttons by name; everything put back afterwards. Needs the scenes library.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/menu/AppAutoplay.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/LaunchOptions.h"
#include "platform/device/SettingsFile.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "tests/support/Harness.h"

namespace Testing {

class AppScene {
public:
    // `name` names the scratch folder; `settings`, when given, is the settings file's text.
    explicit AppScene(Harness& h, const std::string& name, const std::string& settings = "") : _h(h) {
        const char* base = std::getenv("BALLOONS_TEST_TMP");
        dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / (name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        Engine::LaunchOptions::Current() = {};
        Engine::LaunchOptions::Current().headless = true;
        Engine::LaunchOptions::Current().dataDir = (dir / "data").string();
        if (!settings.empty()) {
            std::ofstream(dir / "settings.json") << settings;
            Engine::LaunchOptions::Current().settingsFile = (dir / "settings.json").string();
        }
        Engine::SettingsFile::Reset();
        Engine::Resources::SetRoot(BALLOONS_RESOURCE_DIR);
        RegisterAllScenes();
    }
    ~AppScene() {
        Engine::World::Reset();
        Engine::Sdk::AnalyticsLog::Get().Close();
        Engine::Sdk::AnalyticsLog::Get().SetPath("");
        Engine::LaunchOptions::Current() = {};
        Engine::SettingsFile::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    AppScene(const AppScene&) = delete;
    AppScene& operator=(const AppScene&) = delete;

    void Load(const std::string& scene, float seconds) {
        Engine::SceneManager::LoadScene(scene);
        _h.RunSeconds(seconds);
    }
    // A press and release on a screen point, as a finger would.
    void Tap(Engine::Vector2 at) {
        Engine::UI::PointerDriver::Press(at);
        _h.Step();
        Engine::UI::PointerDriver::Release(at);
        _h.Step();
    }
    // A person's tap on the button of that name, which must be there to take it.
    void TapButton(const std::string& name) {
        Engine::Button* b = AppAutoplay::FindButton(name);
        ASSERT_TRUE(b) << name;
        Tap(Engine::UI::PointerDriver::CenterOf(dynamic_cast<Engine::RectTransform&>(b->transform())));
    }

    std::filesystem::path dir;

private:
    Harness& _h;
};

}  // namespace Testing
