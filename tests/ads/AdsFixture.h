#pragma once
// The ads manager on its own object with fake adapters, over fresh SDK stand-ins whose answers
// come quickly; fixed 1/60 s frames.
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "ads/SystemControlQFN.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/common/SdkConfig.h"
#include "platform/sdk/consent/Consent.h"
#include "tests/ads/FakeAdapter.h"
#include "tests/sdk/StandInFixture.h"

namespace AdsTest {

inline Quillfen::AdsManagerSettings UsingFormats(std::initializer_list<Quillfen::AdFormat> formats) {
    Quillfen::AdsManagerSettings s;
    s.m_detectANR = false;
    for (Quillfen::AdFormat f : formats) s.m_adsToUse[Quillfen::Slot(f)] = true;
    return s;
}
inline Quillfen::AdsManagerSettings UsingAllFormats() {
    Quillfen::AdsManagerSettings s = UsingFormats({});
    s.m_adsToUse.fill(true);
    return s;
}

class AdsTestBase : public Testing::StandInTest {
protected:
    Engine::GameObject* object = nullptr;
    Quillfen::AdsManager* manager = nullptr;

    void SetUp() override {
        Testing::StandInTest::SetUp();
        Behaviour({});
    }

    // Stand-in behaviour over quick defaults: consent answers in 0.05 s, nobody answers the form
    // unless a test does, and the watchdog is patient (sanitizer builds are slow).
    void Behaviour(const nlohmann::json& consent, const nlohmann::json& android = nlohmann::json::object()) {
        nlohmann::json all = {{"consent", {{"updateSeconds", 0.05}, {"formSeconds", 0.05}, {"answer", "person"}}},
                              {"android", {{"watchdogSeconds", 30}}}};
        all["consent"].merge_patch(consent);
        all["android"].merge_patch(android);
        Engine::Sdk::SetBehaviourJson(all.dump());
    }

    Engine::GameObject& Object() {
        if (!object) object = &h.Create("Managers");
        return *object;
    }
    // An adapter on the managers' object; adapters come before the manager, as a scene places them.
    FakeAdapter& AddAdapter(Quillfen::AdsNetworkType network = Quillfen::AdsNetworkType::ADMOB,
                            std::set<Quillfen::AdFormat> formats = {Quillfen::AD_FORMATS.begin(), Quillfen::AD_FORMATS.end()}) {
        return Object().AddComponent<FakeAdapter>(network, std::move(formats));
    }
    Quillfen::AdsManager& Make(const Quillfen::AdsManagerSettings& settings) {
        manager = &Object().AddComponent<Quillfen::AdsManager>(settings);
        h.Step();
        return *manager;
    }
    // Starts the manager and lets the consent service answer.
    void Start(float seconds = 0.5f) {
        manager->StartInitialization();
        h.RunSeconds(seconds);
    }
    void AnswerForm(Engine::Consent::ConsentForm::Choice choice = Engine::Consent::ConsentForm::Choice::Accept) {
        auto form = Engine::Consent::ConsentForm::Showing();
        ASSERT_TRUE(form) << "no consent form on screen";
        form->Answer(choice);
        h.RunSeconds(0.1f);
    }
    // The lines appear in this order (others may come between).
    void ExpectInOrder(const std::vector<std::string>& lines) {
        int at = 0;
        for (const auto& line : lines) {
            int found = h.Log().IndexOf(line, at);
            EXPECT_GE(found, 0) << "missing or out of order: " << line;
            if (found >= 0) at = found + 1;
        }
    }
    std::array<Quillfen::AdsNetworkType, Quillfen::AD_FORMAT_COUNT> Networks() const {
        std::array<Quillfen::AdsNetworkType, Quillfen::AD_FORMAT_COUNT> out{};
        for (auto f : Quillfen::AD_FORMATS) out[Quillfen::Slot(f)] = manager->GetAdsNetworkType(f);
        return out;
    }
};

}  // namespace AdsTest
