// EventManager: both services, their switches, the parameter kinds.
#include "tests/analytics/AnalyticsFixture.h"

using namespace Engine;
using Quillfen::EventManager;
using P = EventManager::Parameter;

namespace {

using EventManagerTest = Testing::ReadyAnalyticsTest;

// Sends one event through each of three Send forms for every switch combination: a parameter list,
// no parameters, and a key with a text value. A service that is switched on must hold exactly
// three of them, the other none.
TEST_F(EventManagerTest, SwitchesChooseTheServices) {
    struct Case {
        bool firebase, singular;
    };
    const Case cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.firebase) + std::to_string(c.singular));
        events->sendFirebase = c.firebase;
        events->sendSingular = c.singular;
        // The log is not cleared between cases, so the name carries the switches: ev_fs, ev_s,
        // ev_f and ev_. Counting by name then leaves out records of earlier cases.
        std::string name = std::string("ev_") + (c.firebase ? "f" : "") + (c.singular ? "s" : "");
        events->Send(name, {P("a", "1")});
        events->Send(name + "_bare");
        events->Send(name + "_text", "k", "v");
        for (const char* service : {"firebase", "singular"}) {
            bool wanted = std::string(service) == "firebase" ? c.firebase : c.singular;
            int found = 0;
            for (auto& r : ServiceRecords(service))
                if (r["name"] == name || r["name"] == name + "_bare" || r["name"] == name + "_text") ++found;
            EXPECT_EQ(found, wanted ? 3 : 0) << service;
        }
    }
}

TEST_F(EventManagerTest, ParameterKindsReachBothServicesUnchanged) {
    // 1 << 53 is 9007199254740992, too large for 32 bits, so a narrowing on the way to either
    // service would show.
    events->Send("kinds", {P("i", int64_t{7}), P("t", "7"), P("d", 7.25), P("big", int64_t{1} << 53)});
    for (const char* service : {"firebase", "singular"}) {
        SCOPED_TRACE(service);
        auto r = ServiceRecords(service);
        ASSERT_EQ(r.size(), 1u);
        auto& p = r[0]["params"];
        // The kind is checked apart from the value because the JSON library treats 7 and 7.0 as
        // equal.
        EXPECT_TRUE(p["i"].is_number_integer());
        EXPECT_EQ(p["i"], 7);
        EXPECT_TRUE(p["t"].is_string());
        EXPECT_EQ(p["t"], "7");
        EXPECT_TRUE(p["d"].is_number_float());
        EXPECT_EQ(p["d"], 7.25);
        EXPECT_EQ(p["big"].get<int64_t>(), int64_t{1} << 53);
    }
}

TEST_F(EventManagerTest, ParameterConvertsByItsKind) {
    struct Case {
        P param;
        P::Type type;
    };
    const Case cases[] = {{P("a", "x"), P::Type::String}, {P("b", 1.5), P::Type::Double}, {P("c", int64_t{-3}), P::Type::Long}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.param.type(), c.type);
        auto converted = static_cast<Firebase::Analytics::Parameter>(c.param);
        EXPECT_EQ(converted.name, c.param.eventName());
        // Equal indexes mean that the converted value holds the same alternative, not just a
        // similar number.
        EXPECT_EQ(converted.value.index(), c.param.eventValue().index());
        EXPECT_TRUE(converted.value == c.param.eventValue());
    }
}

TEST_F(EventManagerTest, EmptyParameterListIsAnEventWithoutParameters) {
    events->Send("empty", std::vector<P>{});
    for (const char* service : {"firebase", "singular"}) {
        auto r = ServiceRecords(service);
        ASSERT_EQ(r.size(), 1u) << service;
        // The params entry must be present as an empty object; a null would fail is_object.
        EXPECT_TRUE(r[0]["params"].is_object() && r[0]["params"].empty());
    }
}

TEST_F(EventManagerTest, SingularIsNotHeldBackDuringTheCheck) {
    // SetUp has already taken its managers past the check, so the world and the SDK are reset and
    // new managers built to get back to the time before it.
    World::Reset();
    Sdk::ResetAll();
    // A file of its own keeps this run apart from records already written.
    Sdk::AnalyticsLog::Get().SetPath((dir / "analytics2.jsonl").string());
    Behaviour({});
    CreateManagers();
    // No frame has run yet, so Firebase queues this event while Singular takes it at once.
    events->Send("early");
    Sdk::AnalyticsLog::Get().Flush();
    ASSERT_TRUE(RunUntil([&] { return !firebase->checkingDependencies(); }));
    Sdk::AnalyticsLog::Get().SetPath((dir / "analytics.jsonl").string());
    std::ifstream in(dir / "analytics2.jsonl");
    std::vector<std::string> order;
    // Each line is one record in the order of writing, so the order of services in the file shows
    // who got the event first.
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["name"] == "early") order.push_back(j["service"]);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"singular", "firebase"}));
}

}  // namespace
