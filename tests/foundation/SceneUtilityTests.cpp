/*
 * Covers small scene components: unique and persistent objects across scene loads, device
 * settings, activation by platform and shake detection. An instancer copies templates but skips a
 * name for which an active, marked object already exists, and a persistent component carries such
 * a copy into the next scene. Some components act as soon as they are added and others in their
 * start step, which is why some tests call Step before checking and others do not.
 */
#include <gtest/gtest.h>

#include "foundation/Accelerometer.h"
#include "foundation/ActivateOnBuildTarget.h"
#include "foundation/Multitouch.h"
#include "foundation/NeverSleepPhone.h"
#include "foundation/PersistentObject.h"
#include "foundation/UniqueNamedObject.h"
#include "foundation/UniqueNamedObjectInstancer.h"
#include "tests/support/Harness.h"

using namespace Engine;
using namespace Quillfen::Utils;

namespace {

struct Manager : Component {};

// The three components do separate jobs: the marker lets an instancer recognise the copy,
// PersistentObject keeps it across loads, and Manager gives the test a component to hold a Ref to.
Prefab ManagerTemplate(const std::string& name) {
    return Prefab{name, [](GameObject& go) {
                      go.AddComponent<UniqueNamedObject>();
                      go.AddComponent<PersistentObject>();
                      go.AddComponent<Manager>();
                  }};
}

// Inactive objects are counted as well, which the expected 2 for Audio depends on where one of the
// two is inactive.
int CountNamed(const std::string& name) {
    int n = 0;
    World::Get().ForEachObject([&](GameObject& go) { n += go.name() == name; });
    return n;
}

}  // namespace

TEST(UniqueNamedObjectInstancer, EachManagerExistsOnceAcrossSceneLoads) {
    Testing::Harness h;
    // Both scenes build an instancer on every load, so each load is a new chance for a second
    // Audio or Ads to appear.
    auto buildMenu = [](Scene&) {
        World::Get().CreateObject("Instancer").AddComponent<UniqueNamedObjectInstancer>(
            std::vector<Prefab>{ManagerTemplate("Audio"), ManagerTemplate("Ads")});
        World::Get().CreateObject("Menu");
    };
    SceneManager::RegisterScene("01_Menu", 1, buildMenu);
    SceneManager::RegisterScene("02_Other", 2, buildMenu);
    SceneManager::LoadScene("01_Menu");
    h.Step(2);
    EXPECT_EQ(CountNamed("Audio"), 1);
    EXPECT_EQ(CountNamed("Ads"), 1);
    EXPECT_EQ(CountNamed("Audio(Clone)"), 0);  // copies keep the exact template name
    EXPECT_EQ(CountNamed("Instancer"), 0);     // the instancer removes itself
    // A Ref turns false when its object is destroyed, so it tells the original copy from a new one
    // of the same name.
    Ref<Manager> audio(World::Get().Find("Audio")->GetComponent<Manager>());

    for (const char* next : {"01_Menu", "02_Other", "01_Menu"}) {
        SCOPED_TRACE(next);
        SceneManager::LoadScene(next);
        h.Step(2);
        EXPECT_EQ(CountNamed("Audio"), 1);
        EXPECT_EQ(CountNamed("Ads"), 1);
        EXPECT_TRUE(audio);  // the first copy survived every load
    }
}

TEST(UniqueNamedObjectInstancer, InactiveOrUnmarkedObjectsDoNotCount) {
    Testing::Harness h;
    auto& inactive = h.Create("Audio");
    inactive.AddComponent<UniqueNamedObject>();
    inactive.SetActive(false);
    h.Create("Ads");  // same name, but not marked
    auto& marked = h.Create("Popups");
    marked.AddComponent<UniqueNamedObject>();
    h.Create("Instancer").AddComponent<UniqueNamedObjectInstancer>(
        std::vector<Prefab>{ManagerTemplate("Audio"), ManagerTemplate("Ads"), ManagerTemplate("Popups"),
                            Prefab{"Bare", [](GameObject&) {}}});
    // The inactive Audio and the unmarked Ads do not stop a copy, giving 1 + 1 = 2 each; the
    // active, marked Popups does, so it stays at 1. The copies exist without a Step.
    EXPECT_EQ(CountNamed("Audio"), 2);
    EXPECT_EQ(CountNamed("Ads"), 2);
    EXPECT_EQ(CountNamed("Popups"), 1);
    // A template without the marker still gets one, so the next instancer recognises it.
    ASSERT_NE(World::Get().Find("Bare"), nullptr);
    EXPECT_NE(World::Get().Find("Bare")->GetComponent<UniqueNamedObject>(), nullptr);
}

TEST(SceneUtilities, PersistentObjectSurvivesFromItsStart) {
    Testing::Harness h;
    SceneManager::RegisterScene("A", 0, [](Scene&) {
        World::Get().CreateObject("Keep").AddComponent<PersistentObject>();
        World::Get().CreateObject("Drop");
    });
    SceneManager::LoadScene("A");
    // The frames let the start step of Keep run before the scene is loaded again, since that step
    // is what makes it persistent.
    h.Step(2);
    Ref<GameObject> keep(World::Get().Find("Keep"));
    Ref<GameObject> drop(World::Get().Find("Drop"));
    ASSERT_TRUE(keep && drop);
    SceneManager::LoadScene("A");
    h.Step(2);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    EXPECT_EQ(CountNamed("Keep"), 2);  // a plain persistent object is not made unique
}

TEST(SceneUtilities, DeviceSwitches) {
    Testing::Harness h;
    Screen::SetRefreshRate(90);
    h.Create("Sleep").AddComponent<NeverSleepPhone>();
    EXPECT_FALSE(Screen::neverSleep());
    h.Step();
    EXPECT_TRUE(Screen::neverSleep());
    EXPECT_EQ(Application::targetFrameRate(), 90);

    Input::SetMultiTouchEnabled(true);
    h.Create("Touch").AddComponent<Multitouch>();
    // Multitouch has acted as soon as it was added, whereas NeverSleepPhone above needed a Step.
    EXPECT_FALSE(Input::multiTouchEnabled());
    h.Create("Touch2").AddComponent<Multitouch>(true);
    EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST(SceneUtilities, ActivateOnBuildTargetFollowsThePlatform) {
    struct Case { RuntimePlatform platform; bool android, iOS, webGL, active; } cases[] = {
        {RuntimePlatform::Android, true, false, false, true},
        {RuntimePlatform::Android, false, true, true, false},
        {RuntimePlatform::IPhonePlayer, false, true, false, true},
        {RuntimePlatform::WebGL, true, true, false, false},
    };
    for (const auto& c : cases) {
        Testing::Harness h;
        Application::Settings().platform = c.platform;
        auto& go = h.Create("Target");
        go.SetActive(!c.active);
        go.SetActive(true);
        // Only the flag of the running platform counts: on Android with android off, the iOS and
        // webGL flags do not keep the object active.
        go.AddComponent<ActivateOnBuildTarget>(c.android, c.iOS, c.webGL);
        EXPECT_EQ(go.activeSelf(), c.active);
    }
}

TEST(Accelerometer, StillPhoneNeverShakesAndAJoltShakesWhileItLasts) {
    Testing::Harness h;
    Input::SetAcceleration({0, -1, 0});
    auto& acc = h.Create("Acc").AddComponent<Accelerometer>();
    int shakes = 0;
    acc.OnShake.Subscribe([&] { ++shakes; });
    h.Step();
    EXPECT_FLOAT_EQ(acc.shakeDetectionThreshold, 4);
    EXPECT_FLOAT_EQ(acc.lowPassFilterFactor, 1.f / 60.f);
    h.Step(300);
    EXPECT_EQ(shakes, 0);

    Input::SetAcceleration({2.2f, -1, 0});  // 2.2 g against the filtered value
    h.Step(3);
    // The threshold of 4 is compared with a squared length: 2.2 squared is 4.84 and shakes, while
    // 1.5 squared is 2.25 and does not. The event is raised in each frame over the threshold, so
    // three frames give three shakes.
    EXPECT_EQ(shakes, 3);
    Input::SetAcceleration({1.5f, -1, 0});  // under the threshold
    h.Step();
    EXPECT_EQ(shakes, 3);
    Input::SetAcceleration({0, -1, 0});
    // Long enough for the filtered value to settle back near the resting -1, and the way back
    // raises no shake.
    h.Step(600);
    EXPECT_EQ(shakes, 3);
    EXPECT_NEAR(acc.lowPassValue.y, -1.f, 0.01f);
}
