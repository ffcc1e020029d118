/*
 * Checks a per-class Instance that an object fills when it is created and that reads as empty once
 * that object is destroyed. A later object takes the place only if it is created while the place
 * is empty, so the order of creation and destruction decides the result. No test here needs a Step
 * for the registration itself.
 */
#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "tests/foundation/TestSystems.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

struct AudioBox : Quillfen::Singleton<AudioBox> {
    int ownWork = 0;
    void Awake() override {
        // The override replaces the base step, so without this call Instance would stay empty for
        // this class.
        Singleton::Awake();
        ++ownWork;  // runs whether or not this object became Instance
    }
};
struct Other : Quillfen::Singleton<Other> {};

}  // namespace

TEST(Singleton, FirstLiveObjectIsInstanceUntilDestroyed) {
    Testing::Harness h;
    EXPECT_FALSE(AudioBox::Instance);
    auto& first = h.Create("First").AddComponent<AudioBox>();
    auto& second = h.Create("Second").AddComponent<AudioBox>();
    EXPECT_EQ(AudioBox::Instance.Get(), &first);
    EXPECT_EQ(first.ownWork, 1);
    EXPECT_EQ(second.ownWork, 1);
    EXPECT_TRUE(second.IsAlive());  // the newer object is neither registered nor destroyed
    EXPECT_FALSE(Other::Instance);  // one instance per class

    Destroy(first.gameObject());
    EXPECT_FALSE(AudioBox::Instance);  // a destroyed instance reads as empty
    // The surviving second object does not take over; the next one created does.
    auto& third = h.Create("Third").AddComponent<AudioBox>();
    EXPECT_EQ(AudioBox::Instance.Get(), &third);
}

TEST(Singleton, InstanceGoesWithItsSceneAndIsReplacedByTheNextLoad) {
    Testing::Harness h;
    SceneManager::RegisterScene("A", 0, [](Scene&) { World::Get().CreateObject("Manager").AddComponent<AudioBox>(); });
    SceneManager::LoadScene("A");
    h.Step();
    AudioBox* before = AudioBox::Instance.Get();
    ASSERT_NE(before, nullptr);
    SceneManager::LoadScene("A");
    h.Step();
    // The old object went with its scene, so the place was free for the one that the second load
    // creates.
    ASSERT_TRUE(AudioBox::Instance);
    EXPECT_EQ(World::Get().FindObjectsOfType<AudioBox>().size(), 1u);
    EXPECT_EQ(AudioBox::Instance.Get(), World::Get().FindObjectOfType<AudioBox>());
}

TEST(Singleton, InitializableSingletonRegistersOnCreation) {
    Testing::Harness h;
    using FoundationTests::FirebaseManager;
    auto& first = h.Create("A").AddComponent<FirebaseManager>();
    h.Create("B").AddComponent<FirebaseManager>();
    // Registration belongs to creation and not to the start step, so it is visible at once, and
    // the second object has not displaced the first.
    EXPECT_EQ(FirebaseManager::Instance.Get(), &first);
    Destroy(first.gameObject());
    EXPECT_FALSE(FirebaseManager::Instance);
    auto& next = h.Create("C").AddComponent<FirebaseManager>();
    EXPECT_EQ(FirebaseManager::Instance.Get(), &next);
}
