#pragma once
// A fresh engine and fresh stand-ins per test, with a data folder and a resource root of the
// test's own, and readers for what the stand-ins wrote.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device/LaunchOptions.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/SdkReset.h"
#include "platform/sdk/common/AnalyticsLog.h"
#include "tests/support/Harness.h"

namespace Testing {

class StandInTest : public ::testing::Test {
protected:
    // Built before SetUp and destroyed after TearDown, so both resets run while the harness
    // exists.
    Harness h;
    std::filesystem::path dir;

    void SetUp() override {
        // A variable that is set but empty counts as unset and falls back to the system's
        // temporary folder.
        const char* base = std::getenv("BALLOONS_TEST_TMP");
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) /
              ("sdk-" + std::string(info->test_suite_name()) + "-" + info->name());
        // Clears what a run that died before TearDown may have left, so old records cannot be
        // counted as new.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "resources");
        Engine::LaunchOptions::Current() = {};
        // Must follow the line above, which would wipe it.
        Engine::LaunchOptions::Current().dataDir = dir.string();
        _oldRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot((dir / "resources").string());
        Engine::Sdk::ResetAll();
        Engine::Sdk::AnalyticsLog::Get().SetPath((dir / "analytics.jsonl").string());
    }
    void TearDown() override {
        Engine::Sdk::ResetAll();
        Engine::Sdk::AnalyticsLog::Get().SetPath("");
        Engine::LaunchOptions::Current() = {};
        Engine::Resources::SetRoot(_oldRoot);
        std::error_code ec;
        // The error_code overload keeps a failed delete from throwing out of TearDown.
        std::filesystem::remove_all(dir, ec);
    }

    void WriteFile(const std::filesystem::path& path, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is complete before
        // the caller goes on. The parent folder must already exist.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // Every record written so far, flushed first.
    std::vector<nlohmann::json> Records() {
        Engine::Sdk::AnalyticsLog::Get().Flush();
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        // The log holds one JSON value per line. A malformed line throws and fails the test, while
        // a file that does not exist gives an empty list.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<nlohmann::json> RecordsNamed(const std::string& name) {
        std::vector<nlohmann::json> out;
        for (auto& r : Records())
            if (r["name"] == name) out.push_back(r);
        return out;
    }
    bool RunUntil(const std::function<bool()>& done, double limit = 10) { return h.RunUntil(done, limit); }

private:
    std::string _oldRoot;
};

}  // namespace Testing
