#pragma once
// Managers on one object, as the app builds them, over fresh stand-ins.
#include "analytics/EventManager.h"
#include "analytics/FirebaseManager.h"
#include "platform/sdk/common/SdkConfig.h"
#include "tests/sdk/StandInFixture.h"

namespace Testing {

class AnalyticsTest : public StandInTest {
protected:
    Quillfen::FirebaseManager* firebase = nullptr;
    Quillfen::EventManager* events = nullptr;

    // Quick answers unless a test asks for other behaviour.
    void Behaviour(nlohmann::json firebaseSection) {
        nlohmann::json all = {{"firebase", {{"dependencySeconds", 0.1}, {"fetchSeconds", 0.1}, {"tokenSeconds", 0.2}}},
                              {"singular", {{"startSeconds", 0.2}}}};
        // Only the keys named in the patch object change: {{"tokenSeconds", 1.0}} leaves
        // dependencySeconds at 0.1.
        all["firebase"].merge_patch(firebaseSection);
        Engine::Sdk::SetBehaviourJson(all.dump());
    }
    void CreateManagers(bool retry = false, float retryDelay = -1) {
        auto& go = h.Create("Managers");
        firebase = &go.AddComponent<Quillfen::FirebaseManager>();
        // Both retry settings go in before any frame runs, so the first attempt already sees them.
        firebase->SetRetryInitializationOnFail(retry);
        firebase->SetInitializationRetryDelay(retryDelay);
        events = &go.AddComponent<Quillfen::EventManager>();
    }
    std::vector<nlohmann::json> ServiceRecords(const std::string& service, bool withConsent = false) {
        std::vector<nlohmann::json> out;
        // Consent records share the log with events, so they are dropped unless asked for;
        // otherwise they would upset event counts.
        for (auto& r : Records())
            if (r["service"] == service && (withConsent || r["name"] != "set_consent")) out.push_back(r);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<nlohmann::json>& records) {
        std::vector<std::string> out;
        for (auto& r : records) out.push_back(r["name"].get<std::string>());
        return out;
    }
    int ErrorLines() {
        int n = 0;
        for (auto& l : h.Log().Lines()) n += l.level == Engine::LogLevel::Error;
        return n;
    }
};

// Managers made and past their dependency check: events go straight to both services.
class ReadyAnalyticsTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        Behaviour({});
        CreateManagers();
        RunUntil([&] { return !firebase->checkingDependencies(); });
    }
};

}  // namespace Testing
