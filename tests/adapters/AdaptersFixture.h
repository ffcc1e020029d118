#pragma once
// The real ads manager with real adapters over fresh ad SDK stand-ins whose answers come
// quickly, and readers for the request file and what is on screen.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/adapters/AdmobAdsNetwork.h"
#include "ads/adapters/LevelPlayAdsNetwork.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "tests/ads/AdsFixture.h"

namespace AdaptersTest {

using Quillfen::AdFormat;

class AdaptersTestBase : public AdsTest::AdsTestBase {
protected:
    // Stand-in behaviour over quick defaults (consent answers at once, ads load in 0.2 s).
    void Sdk(nlohmann::json sections = nlohmann::json::object(), nlohmann::json consent = nlohmann::json::object()) {
        nlohmann::json all = {{"consent", {{"updateSeconds", 0.05}, {"formSeconds", 0.05}, {"answer", "person"}}},
                              {"android", {{"watchdogSeconds", 30}}},
                              {"mobileAds", {{"startSeconds", 0.1}, {"loadSeconds", 0.2}}},
                              {"levelPlay", {{"startSeconds", 0.1}, {"loadSeconds", 0.2}}}};
        if (consent.is_object()) all["consent"].merge_patch(consent);
        if (sections.is_object()) all.merge_patch(sections);
        Engine::Sdk::SetBehaviourJson(all.dump());
    }
    void SetUp() override {
        AdsTest::AdsTestBase::SetUp();
        Sdk();
    }

    // A fresh world and stand-ins, for the next case of a table.
    void Restart() {
        TearDown();
        Engine::World::Reset();
        Engine::PlayerPrefs::Open("");
        SetUp();
        object = nullptr;
        manager = nullptr;
        h.Log().Clear();
    }

    Quillfen::AdmobAdsNetwork& AddAdmob(Quillfen::AdmobAdsNetwork::Settings s = DefaultAdmob()) {
        return Object().AddComponent<Quillfen::AdmobAdsNetwork>(std::move(s));
    }
    Quillfen::LevelPlayAdsNetwork& AddLevelPlay() {
        return Object().AddComponent<Quillfen::LevelPlayAdsNetwork>(Quillfen::LevelPlayAdsNetwork::Settings{.m_appKey_android = "lp-key"});
    }
    static Quillfen::AdmobAdsNetwork::Settings DefaultAdmob() {
        Quillfen::AdmobAdsNetwork::Settings s;
        s.m_ids_android.banner = {"banner-high", "banner-medium", "banner-normal"};
        s.m_ids_android.interstitial = {"inter-high", "inter-medium", "inter-normal"};
        s.m_ids_android.rewarded = "rewarded";
        s.m_ids_android.rewardedInterstitial = "rewarded-inter";
        s.m_ids_android.appOpenAd = "app-open";
        s.m_ids_android.native = "native";
        return s;
    }

    // Every ad request the stand-ins recorded.
    std::vector<nlohmann::json> Requests() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "ad_requests.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<nlohmann::json> RequestsOf(const std::string& format) {
        std::vector<nlohmann::json> out;
        for (auto& r : Requests())
            if (r["format"] == format) out.push_back(r);
        return out;
    }

    // A live button of that name, as a person would find it on screen.
    static Engine::Button* OnScreen(const std::string& name) {
        for (auto* b : Engine::FindObjectsOfType<Engine::Button>())
            if (b->gameObject().name() == name && b->isActiveAndEnabled()) return b;
        return nullptr;
    }
    void Tap(const std::string& name) {
        Engine::Button* b = OnScreen(name);
        ASSERT_TRUE(b) << name << " is not on screen";
        const Engine::Vector2 at = Engine::UI::PointerDriver::CenterOf(dynamic_cast<Engine::RectTransform&>(b->transform()));
        Engine::UI::PointerDriver::Press(at);
        h.Step();
        Engine::UI::PointerDriver::Release(at);
        h.Step();
    }
    // Runs until the line is in the log (at most `seconds`).
    bool RunUntil(const std::string& line, float seconds = 10) {
        for (float t = 0; t < seconds; t += Testing::Harness::FRAME) {
            if (h.Log().Contains(line)) return true;
            h.Step();
        }
        return h.Log().Contains(line);
    }
};

}  // namespace AdaptersTest
