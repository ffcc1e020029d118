/*
 * Checks how the order and visibility of menu buttons follow a list of settings, first from
 * built-in defaults and then from a JSON value delivered remotely. The fixture builds a grid of
 * five buttons plus one foreign child, and hands the manager two callbacks: one for the
 * configuration system, one for its text value. Whether the system passes before or after the
 * manager's first step decides which path a test takes. Results are read back from the grid's
 * children, not from the manager.
 */
#include <gtest/gtest.h>

#include "foundation/InitializableSystem.h"
#include "game/menu/MenuButton.h"
#include "game/menu/MenuButtonSettings.h"
#include "game/menu/MenuButtonsManager.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

// Remote configuration that passes when the test says so.
struct FakeRemoteConfig : Quillfen::InitializableSystem {
    // Left empty so that initialization ends only when a test calls Pass, which lets the tests
    // choose the moment.
    void Initialize() override {}
    void Pass() { InitializationPass(); }
};

// The grid's children are created in this order and the defaults list them in it too, so it is the
// expected order whenever defaults win.
const std::vector<std::string> IDS = {"faces", "shapes", "letters", "numbers", "animals"};

struct MenuButtons : ::testing::Test {
    Testing::Harness h;
    GameObject* grid = nullptr;
    MenuButtonsManager* manager = nullptr;
    FakeRemoteConfig* remote = nullptr;
    std::string remoteValue;

    void SetUp() override {
        grid = &h.Create("Grid");
        std::vector<MenuButton*> buttons;
        for (auto& id : IDS) buttons.push_back(&h.Create(id, &grid->transform()).AddComponent<MenuButton>());
        h.Create("Decoration", &grid->transform());  // not a mode button
        auto& managerObject = h.Create("MenuButtonsManager");
        remote = &managerObject.AddComponent<FakeRemoteConfig>();
        // Together with the empty Initialize this keeps the configuration pending until Pass.
        remote->SetInitializeOnStart(false);
        manager = &managerObject.AddComponent<MenuButtonsManager>();
        manager->SetMenuButtons(buttons);
        std::vector<MenuButtonSettings> defaults;
        for (auto& id : IDS) defaults.push_back({id, false});
        defaults[1].hidden = true;  // shapes hidden by default
        manager->SetDefaultSettings(defaults);
        // The value is read through the fixture at call time, so a test may set it after SetUp. A
        // key other than games_settings gets an empty text, which counts as a broken value.
        manager->SetRemoteConfig([this] { return remote; }, [this](const std::string& key) { return key == "games_settings" ? remoteValue : ""; });
    }
    // Walks all children, so hidden buttons and the decoration are part of the order.
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (auto* child : grid->transform().children()) out.push_back(child->gameObject().name());
        return out;
    }
    bool Shown(const std::string& id) const { return grid->transform().Find(id)->gameObject().activeSelf(); }
    // The step comes first so that the manager has started on its defaults; the pass then delivers
    // the value late.
    void StartWithRemote(std::string value) {
        remoteValue = std::move(value);
        h.Step();
        remote->Pass();
    }
};

}  // namespace

// Before the pass the waiting remote value must have no effect, though it is already set.
// Afterwards its five entries take positions 0 to 4, which pushes the decoration to the end again.
TEST_F(MenuButtons, DefaultsApplyAtStartAndRemoteValueAfterThePass) {
    remoteValue = R"([{"id":"animals","hidden":false},{"id":"numbers"},{"id":"letters"},{"id":"shapes","hidden":false},{"id":"faces","hidden":true}])";
    h.Step();
    EXPECT_FALSE(Shown("shapes"));
    EXPECT_EQ(Order(), (std::vector<std::string>{"faces", "shapes", "letters", "numbers", "animals", "Decoration"}));
    remote->Pass();
    EXPECT_EQ(Order(), (std::vector<std::string>{"animals", "numbers", "letters", "shapes", "faces", "Decoration"}));
    EXPECT_TRUE(Shown("shapes"));
    EXPECT_FALSE(Shown("faces"));
}

// Here the pass precedes the manager's first step, so no later signal comes and the value has to
// be read at start.
TEST_F(MenuButtons, RemoteReadAtOnceWhenConfigurationIsAlreadyReady) {
    remote->Pass();
    remoteValue = R"([{"id":"letters","hidden":true}])";
    h.Step();
    EXPECT_FALSE(Shown("letters"));
    EXPECT_EQ(Order().front(), "letters");
}

TEST_F(MenuButtons, UnknownIdsUseUpTheirPlaceAndUnlistedButtonsKeepTheirs) {
    StartWithRemote(R"([{"id":"nothing"},{"id":"animals","extra":3}])");
    // "nothing" takes position 0, so animals goes to position 1; the others keep their order.
    EXPECT_EQ(Order(), (std::vector<std::string>{"faces", "animals", "shapes", "letters", "numbers", "Decoration"}));
    // The list doesn't mention shapes, so it stays hidden as the defaults left it.
    EXPECT_FALSE(Shown("shapes"));
    EXPECT_FALSE(h.Log().Contains("Failed retrieving RemoteConfig info"));
}

// The twenty unknown entries use up positions 0 to 19 and faces asks for position 20 among six
// children. It must land last, behind even the decoration.
TEST_F(MenuButtons, PositionsBeyondTheChildrenStayAmongThem) {
    std::string many = "[";
    for (int i = 0; i < 20; ++i) many += R"({"id":"x"},)";
    many += R"({"id":"faces"}])";
    StartWithRemote(many);
    EXPECT_EQ(Order().back(), "faces");
    EXPECT_EQ(Order().size(), 6u);
}

// An empty list and null parse without a failure line, yet they end in the default layout just as
// broken text does. One bad entry fails the whole list. The 100,000 nested brackets must come back
// as a failure and not exhaust the stack.
TEST_F(MenuButtons, EmptyNullAndBrokenValues) {
    // (remote value, failure line expected)
    const std::vector<std::pair<std::string, bool>> cases = {
        {"[]", false},
        {"null", false},
        {"{not json", true},
        {R"({"id":"faces"})", true},
        {R"([{"id":5}])", true},
        {R"([{"id":"faces","hidden":"yes"}])", true},
        {"", true},
        {R"([{"id":"faces"}, 3])", true},
        {R"([{"id":"faces","hidden":true}, )" + std::string(100000, '[') + std::string(100000, ']') + "]", true},
        {std::string(100000, '['), true},
    };
    for (auto& [value, fails] : cases) {
        SCOPED_TRACE(value);
        // A failure line left from the previous case would otherwise count for this one.
        h.Log().Clear();
        // Move a button first so that re-applied defaults show.
        grid->transform().Find("animals")->SetSiblingIndex(0);
        grid->transform().Find("shapes")->gameObject().SetActive(true);
        std::vector<MenuButtonSettings> parsed;
        EXPECT_EQ(ParseMenuButtonSettings(value, parsed), !fails);
        remoteValue = value;
        manager->ApplySettings({});
        // Reading goes through the manager's own path.
        auto& m = h.Create("Second").AddComponent<MenuButtonsManager>();
        std::vector<MenuButton*> buttons;
        for (auto& id : IDS) buttons.push_back(grid->transform().Find(id)->gameObject().GetComponent<MenuButton>());
        m.SetMenuButtons(buttons);
        m.SetDefaultSettings({{"faces", false}, {"shapes", true}, {"letters", false}, {"numbers", false}, {"animals", false}});
        // Passed before the second manager's first step, so that it reads the value at start.
        remote->Pass();
        m.SetRemoteConfig([this] { return remote; }, [this](const std::string&) { return remoteValue; });
        h.Step();
        EXPECT_EQ(h.Log().Contains("[MenuButtonsManager] Failed retrieving RemoteConfig info. Loading dedault data."), fails);
        EXPECT_EQ(Order(), (std::vector<std::string>{"faces", "shapes", "letters", "numbers", "animals", "Decoration"}));
        EXPECT_FALSE(Shown("shapes"));
        // Removed before the next case, which makes a second manager of its own over the same
        // buttons.
        Destroy(m.gameObject());
        h.Step();
    }
}
