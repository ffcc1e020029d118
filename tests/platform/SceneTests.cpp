/*
 * Checks when scene loads take effect and which objects outlive them. The fixture registers two
 * scenes that each build one named object, so a lookup by name shows which scene is live, and a
 * subscriber records the name of each loaded scene. A load asked from the test body has acted when
 * the call returns, while one asked inside Update is held until that frame ends, so those tests
 * step the harness before checking.
 */
#include <gtest/gtest.h>

#include "tests/support/Harness.h"

using namespace Engine;

namespace {
struct Marker : Component {};

struct SceneTest : ::testing::Test {
    Testing::Harness h;
    std::vector<std::string> loaded;
    void SetUp() override {
        SceneManager::RegisterScene("Splash", 0, [](Scene&) { World::Get().CreateObject("SplashThing").AddComponent<Marker>(); });
        SceneManager::RegisterScene("01_Menu", 1, [](Scene&) { World::Get().CreateObject("MenuThing").AddComponent<Marker>(); });
        SceneManager::sceneLoaded().Subscribe([this](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    }
    // The subscriber captures this fixture, so it has to go before the fixture does; a later load
    // would otherwise call into a destroyed object.
    void TearDown() override { SceneManager::sceneLoaded().Clear(); }
};
}  // namespace

TEST_F(SceneTest, LoadReplacesTheSceneAndKeepsPersistentObjects) {
    SceneManager::LoadScene(0);
    auto& keeper = World::Get().CreateObject("Keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> splashThing(World::Get().Find("SplashThing"));
    ASSERT_TRUE(splashThing);
    SceneManager::LoadScene("01_Menu");
    EXPECT_FALSE(splashThing);
    EXPECT_NE(World::Get().Find("Keeper"), nullptr);
    EXPECT_NE(World::Get().Find("MenuThing"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "01_Menu");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Splash", "01_Menu"}));
}

TEST_F(SceneTest, LoadDuringAFrameWaitsForTheEndOfThatFrame) {
    struct Loader : Component {
        bool stillSplash = false, asked = false;
        void Update() override {
            // Loader outlives the load, so Update runs again in the second step. Without this
            // guard it would ask for another load and overwrite stillSplash with false, as
            // SplashThing is gone by then.
            if (asked) return;
            asked = true;
            SceneManager::LoadScene("01_Menu");
            stillSplash = World::Get().Find("SplashThing") != nullptr;
        }
    };
    SceneManager::LoadScene(0);
    auto& loader = World::Get().CreateObject("Loader").AddComponent<Loader>();
    DontDestroyOnLoad(loader.gameObject());
    h.Step(2);
    EXPECT_TRUE(loader.stillSplash);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "01_Menu");
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    SceneManager::LoadScene(0);
    auto op = SceneManager::LoadSceneAsync(1);
    op->allowSceneActivation = false;
    h.Step(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Splash");
    op->allowSceneActivation = true;
    h.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "01_Menu");
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAnError) {
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(h.Log().Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(SceneTest, UnloadAskedInTheSameFrameAsALoadIsHarmless) {
    struct Asker : Component {
        void Update() override {
            // Frames count from 0, so this is the first step. Asker survives the load and would
            // otherwise repeat all three requests in the second one.
            if (Time::frameCount() != 1) return;
            SceneManager::LoadScene("Splash", LoadSceneMode::Additive);
            SceneManager::LoadScene("01_Menu");  // unloads every scene, the additive one too
            SceneManager::UnloadScene("Splash");  // names a scene that is gone by then
        }
    };
    SceneManager::LoadScene(0);
    auto& asker = World::Get().CreateObject("Asker").AddComponent<Asker>();
    DontDestroyOnLoad(asker.gameObject());
    h.Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "01_Menu");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(World::Get().Find("SplashThing"), nullptr);
}

TEST_F(SceneTest, PersistentObjectsKeepTheirSequencesAndCallsAcrossALoad) {
    struct Ticker : Component {
        int ticks = 0, calls = 0;
        Sequence Tick() {
            for (;;) {
                co_await WaitForSeconds(0.1f);
                ++ticks;
            }
        }
        // The callback calls Call again, so each run books the next one 0.1 s later.
        void Call() { Invoke("Call", 0.1f, [this] { ++calls; Call(); }); }
    };
    SceneManager::LoadScene(0);
    auto& keep = World::Get().CreateObject("Keep").AddComponent<Ticker>();
    DontDestroyOnLoad(keep.gameObject());
    auto& drop = World::Get().CreateObject("Drop").AddComponent<Ticker>();
    for (Ticker* t : {&keep, &drop}) {
        t->StartSequence(t->Tick());
        t->Call();
    }
    Ref<Ticker> dropped(&drop);
    h.RunSeconds(0.5f);
    SceneManager::LoadScene("01_Menu");
    EXPECT_FALSE(dropped);
    const int ticks = keep.ticks, calls = keep.calls;
    h.RunSeconds(0.5f);
    // Half a second holds five waits of 0.1 s; asking for four leaves room for waits that end on a
    // frame boundary.
    EXPECT_GE(keep.ticks, ticks + 4);
    EXPECT_GE(keep.calls, calls + 4);
    // Only keep's Tick is left: drop's ended with its object, and keep's pending Invoke is not
    // counted as a sequence.
    EXPECT_EQ(World::Get().Sequences().Count(), 1u);
}
