/*
 * Drives objects and components through creation, activation, frames and destruction, and checks
 * which notifications arrive and in what order. Recorder components write each notification
 * through a global pointer into the list of the running LifecycleTest, and the tests compare that
 * list with the expected one. Outside a frame, creating, enabling and destroying act at once,
 * while Start and Update wait for the harness to step; a destroy made during a frame waits for its
 * end. Events, delayed calls and component walks are checked against the same lifetimes. The
 * ObjectPool tests count through the pool's callbacks instead.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/pool/ObjectPool.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {
// Points into the running fixture, and is null between tests.
std::vector<std::string>* g_calls = nullptr;
void Note(const std::string& what) {
    if (g_calls) g_calls->push_back(what);
}

// The tag is read when a notification arrives. On an active object Awake and OnEnable come inside
// AddComponent, before the caller can set the tag, so they are logged as "r"; a later OnDestroy
// carries the new tag. Under an inactive parent the waking waits, and the new tag is used from the
// start.
struct Recorder : Component {
    std::string tag = "r";
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override { Note(tag + ".Start"); }
    void Update() override { Note(tag + ".Update"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

// Looks up its sibling when it wakes: the sibling must already exist.
struct SiblingFinder : Component {
    bool foundSibling = false;
    void Awake() override { foundSibling = GetComponent<Recorder>() != nullptr; }
};

struct LifecycleTest : ::testing::Test {
    Testing::Harness h;
    // Declared after the harness and so destroyed before it. TearDown clears g_calls first, so a
    // notification sent while the harness goes down is dropped instead of written to a dead list.
    std::vector<std::string> calls;
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
};
}  // namespace

TEST_F(LifecycleTest, StepsRunInEngineOrder) {
    auto& go = h.Create("A");
    auto& r = go.AddComponent<Recorder>();
    // Waking and enabling are over when AddComponent returns; Start waits for the first step.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    h.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    calls.clear();
    r.SetEnabled(false);
    // Adds nothing to the list, because a disabled component gets no Update.
    h.Step();
    r.SetEnabled(true);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAndStartsWhenFirstActivated) {
    auto& parent = h.Create("Parent");
    // Must come before the child gets its Recorder, which would otherwise wake inside
    // AddComponent.
    parent.SetActive(false);
    auto& child = h.Create("Child", &parent.transform());
    child.AddComponent<Recorder>();
    h.Step(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    h.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndEmptiesHandles) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool stillThere = false;
        void Update() override {
            Destroy(*victim);
            // A fresh handle made right after Destroy still finds the victim, because the removal
            // waits for the end of the frame.
            stillThere = static_cast<bool>(Ref<GameObject>(victim));
        }
    };
    auto& victim = h.Create("Victim");
    victim.AddComponent<Recorder>();
    auto& child = h.Create("Child", &victim.transform());
    auto& childRecorder = child.AddComponent<Recorder>();
    // Set after waking, so the child's first notes are tagged "r" as well; its OnDestroy is the
    // one that has to be told apart from the parent's.
    childRecorder.tag = "c";
    Ref<Recorder> handle(&childRecorder);
    auto& killer = h.Create("Killer").AddComponent<Killer>();
    killer.victim = &victim;
    h.Step();
    EXPECT_TRUE(killer.stillThere);
    EXPECT_FALSE(handle);
    EXPECT_EQ(World::Get().Find("Victim"), nullptr);
    // Children go before their parent.
    auto first = std::find(calls.begin(), calls.end(), "c.OnDestroy");
    auto second = std::find(calls.begin(), calls.end(), "r.OnDestroy");
    EXPECT_LT(first, second);
}

TEST_F(LifecycleTest, TemplateCopiesWakeAfterAllTheirComponentsExist) {
    Prefab prefab{"Manager", [](GameObject& go) {
                      // Added before the Recorder on purpose: its Awake can find the sibling only
                      // if waking is held back until the whole builder has run.
                      go.AddComponent<SiblingFinder>();
                      go.AddComponent<Recorder>();
                  }};
    auto& copy = Instantiate(prefab);
    // The last argument keeps the prefab's own name, without the "(Clone)" ending.
    auto& exact = Instantiate(prefab, nullptr, true);
    EXPECT_EQ(copy.name(), "Manager(Clone)");
    EXPECT_EQ(exact.name(), "Manager");
    EXPECT_TRUE(copy.GetComponent<SiblingFinder>()->foundSibling);
}

TEST_F(LifecycleTest, FindsComponentsByTypeHonouringActiveState) {
    auto& a = h.Create("A");
    a.AddComponent<Recorder>();
    auto& b = h.Create("B", &a.transform());
    b.AddComponent<SiblingFinder>();
    // B is switched off after its component woke. Searches then pass over it unless told to
    // include inactive objects, while the transform lookups below still find it.
    b.SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectOfType<SiblingFinder>(), nullptr);
    EXPECT_NE(FindObjectOfType<SiblingFinder>(true), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<SiblingFinder>(), nullptr);
    EXPECT_NE(a.GetComponentInChildren<SiblingFinder>(true), nullptr);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(a.transform().Find("B"), &b.transform());
}

TEST_F(LifecycleTest, HandlersOfDestroyedOwnersAreNeverCalled) {
    Event<int> ev;
    int seen = 0;
    auto& owner = h.Create("Owner");
    auto& c = owner.AddComponent<Recorder>();
    // Passing the component ties the handler to its lifetime. Destroy acts at once here, so the
    // second raise adds nothing; a handler still attached would bring the sum to 11.
    ev.Subscribe(c, [&](int v) { seen += v; });
    ev.Invoke(1);
    Destroy(owner);
    ev.Invoke(10);
    EXPECT_EQ(seen, 1);
}

TEST_F(LifecycleTest, RaisingUsesASnapshotOfHandlers) {
    Event<> ev;
    int calls2 = 0;
    // Declared ahead of the handler and captured by reference, because the id is known only once
    // Subscribe has returned.
    SubscriptionId self = 0;
    self = ev.Subscribe([&] {
        ++calls2;
        ev.Unsubscribe(self);
        ev.Subscribe([&] { calls2 += 100; });  // added during the raise: not called this time
    });
    // The first raise counts 1, removes the handler and adds another that must wait. The second
    // raise runs just the new one: 1 + 100 = 101.
    ev.Invoke();
    EXPECT_EQ(calls2, 1);
    ev.Invoke();
    EXPECT_EQ(calls2, 101);
}

TEST_F(LifecycleTest, DelayedCallsRunOnceAndDieWithTheirOwner) {
    auto& go = h.Create("Caller");
    auto& c = go.AddComponent<Recorder>();
    int fired = 0;
    c.Invoke("Ping", 0.5f, [&] { ++fired; });
    c.Invoke("Pong", 0.5f, [&] { fired += 10; });
    c.CancelInvoke("Pong");
    EXPECT_TRUE(c.IsInvoking("Ping"));
    // After 0.45 s nothing is due. Another 0.1 s passes the 0.5 s mark, and Ping alone counts; the
    // cancelled Pong would have made it 11.
    h.RunSeconds(0.45f);
    EXPECT_EQ(fired, 0);
    h.RunSeconds(0.1f);
    EXPECT_EQ(fired, 1);
    c.Invoke("Ping", 0.1f, [&] { ++fired; });
    // Destroyed before the 0.1 s are over, so the second Ping never fires although time runs well
    // past it.
    Destroy(go);
    h.RunSeconds(0.5f);
    EXPECT_EQ(fired, 1);
}

TEST(ObjectPool, KeepsAtMostTheLargestSizeAndDiscardsTheRest) {
    int created = 0, destroyed = 0;
    // Items are the numbers 1, 2 and 3 in order of creation. With room for two, releasing 1 and 2
    // fills the pool and 3 goes to the destroy callback. The next Get hands out 2 again without
    // creating anything.
    ObjectPool<int> pool([&] { return ++created; }, {}, {}, [&](int&) { ++destroyed; }, 2, 2);
    int a = pool.Get(), b = pool.Get(), c = pool.Get();
    EXPECT_EQ(pool.CountAll(), 3);
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.Get(), b);  // last released comes back first
    EXPECT_EQ(created, 3);
}

namespace {
// Destroys its own object, or another one, from inside an engine notification.
struct SelfDestroyer : Component {
    // Runs while AddComponent or Instantiate is still on the call stack, so the object's memory
    // has to last until those calls return.
    void Awake() override { Destroy(gameObject()); }
};
// The flag picks the notification that destroys the victim: OnEnable when set, OnDestroy when not.
// The handle turns empty once the victim is gone, so it is not destroyed twice.
struct OtherDestroyer : Component {
    Ref<GameObject> victim;
    bool onEnable = false;
    void OnEnable() override {
        if (onEnable && victim) Destroy(*victim);
    }
    void OnDestroy() override {
        if (!onEnable && victim) Destroy(*victim);
    }
};
}  // namespace

TEST_F(LifecycleTest, DestroyingFromInsideNotificationsOutsideAFrameIsSafe) {
    // Outside a frame a destroy takes effect at once; the memory must outlive the call stack.
    auto& self = h.Create("Self");
    self.AddComponent<Recorder>().tag = "self";
    Ref<GameObject> selfRef(&self);
    // The reference AddComponent returns is left unused, as the object has already been destroyed
    // by then.
    self.AddComponent<SelfDestroyer>();
    EXPECT_FALSE(selfRef);
    EXPECT_EQ(calls.back(), "self.OnDestroy");

    Prefabs::Register(Prefab{"Bomb", [](GameObject& go) { go.AddComponent<SelfDestroyer>(); go.AddComponent<Recorder>(); }});
    // The copy destroys itself while Instantiate wakes it. Instantiate still returns a reference,
    // and a handle made from it must come out empty.
    Ref<GameObject> bomb(&Instantiate(*Prefabs::Find("Bomb")));
    EXPECT_FALSE(bomb);

    // OnDestroy of one object destroying the next, and the next one's parent.
    auto& a = h.Create("A");
    auto& b = h.Create("B");
    auto& bChild = h.Create("BChild", &b.transform());
    bChild.AddComponent<Recorder>().tag = "bChild";
    a.AddComponent<OtherDestroyer>().victim = &b;
    // Sets off a chain: A's OnDestroy destroys B, which takes BChild along, all before this call
    // returns.
    Destroy(a);
    EXPECT_EQ(World::Get().Find("B"), nullptr);
    EXPECT_EQ(calls.back(), "bChild.OnDestroy");

    // OnEnable during a hierarchy activation destroying a sibling later in the walk.
    auto& parent = h.Create("Parent");
    // Keeps OnEnable from running inside AddComponent, where the flag and the victim would not be
    // set yet.
    parent.SetActive(false);
    auto& first = h.Create("First", &parent.transform());
    auto& second = h.Create("Second", &parent.transform());
    second.AddComponent<Recorder>().tag = "second";
    auto& d = first.AddComponent<OtherDestroyer>();
    d.onEnable = true;
    d.victim = &second;
    parent.SetActive(true);
    // First destroyed Second from its OnEnable while the parent was still being activated, so one
    // child remains.
    EXPECT_EQ(parent.transform().childCount(), 1);
    h.Step();
    EXPECT_EQ(World::Get().ObjectCount(), 2u);  // Parent and First
}

TEST(ObjectPool, ASecondReleaseOfTheSameItemIsRefused) {
    Testing::Harness h;
    int created = 0, released = 0;
    ObjectPool<int> pool([&] { return ++created; }, {}, [&](int&) { ++released; });
    int a = pool.Get();
    pool.Release(a);
    // Refused: the release callback does not run again, the item is not stored twice, and a log
    // line tells of it.
    pool.Release(a);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_TRUE(h.Log().Contains("[ObjectPool] an item already released"));
    // The first Get reuses item 1 and the second has to create item 2. Had the double release been
    // stored, both would have received 1.
    int first = pool.Get(), second = pool.Get();
    EXPECT_NE(first, second);  // never the same item to two takers
    EXPECT_EQ(pool.CountActive(), 2);

    // Handles to objects: the same check; handles whose object is gone are let through.
    ObjectPool<Ref<GameObject>> objects([&] { return Ref<GameObject>(&h.Create("Item")); });
    Ref<GameObject> x = objects.Get(), y = objects.Get();
    objects.Release(x);
    objects.Release(x);
    EXPECT_EQ(objects.CountInactive(), 1);
    // Empties the handle y. Empty handles cannot be told apart, so both releases below are taken:
    // 1 + 2 = 3 inactive.
    Destroy(*y);
    objects.Release(y);
    objects.Release(y);
    EXPECT_EQ(objects.CountInactive(), 3);
}

TEST_F(LifecycleTest, WalkingComponentsInPlaceMatchesTheLists) {
    struct Other : Component {};
    auto& a = h.Create("A");
    a.AddComponent<Recorder>().tag = "a1";
    // Sits between the two Recorders, so the walk has to step over a component of another type.
    a.AddComponent<Other>();
    a.AddComponent<Recorder>().tag = "a2";
    auto& b = h.Create("B");
    b.AddComponent<Recorder>().tag = "b";
    auto& hidden = h.Create("Hidden");
    hidden.AddComponent<Recorder>().tag = "hidden";
    hidden.SetActive(false);
    auto& none = h.Create("None");
    none.AddComponent<Other>();

    std::vector<Recorder*> walked;
    for (Recorder* r : a.EachComponent<Recorder>()) walked.push_back(r);
    EXPECT_EQ(walked, a.GetComponents<Recorder>());
    EXPECT_EQ(none.EachComponent<Recorder>().begin(), none.EachComponent<Recorder>().end());
    for (bool inactive : {false, true}) {
        walked.clear();
        World::Get().ForEachObjectOfType<Recorder>([&](Recorder& r) { walked.push_back(&r); }, inactive);
        EXPECT_EQ(walked, World::Get().FindObjectsOfType<Recorder>(inactive));
        // a1, a2 and b make three; the inactive object's Recorder is the fourth.
        EXPECT_EQ(walked.size(), inactive ? 4u : 3u);
    }
    // A component added while walking does not upset the walk; one being destroyed is skipped.
    Destroy(*a.GetComponents<Recorder>()[1]);
    h.Step();
    int seen = 0;
    for (Recorder* r : a.EachComponent<Recorder>()) {
        ++seen;
        // Grows the component list in the middle of the walk, which must go on without visiting a1
        // twice or losing its place.
        if (seen == 1) a.AddComponent<Other>();
        EXPECT_EQ(r->tag, "a1");
    }
    EXPECT_EQ(seen, 1);
}

TEST_F(LifecycleTest, ActivationStartedFromOnEnableFinishesBothHierarchies) {
    // Waking one hierarchy may wake another before the first walk is over.
    struct Activator : Component {
        GameObject* other = nullptr;
        void OnEnable() override {
            if (other) other->SetActive(true);
        }
    };
    auto& first = h.Create("First");
    first.SetActive(false);
    auto& firstChild = h.Create("FirstChild", &first.transform());
    auto& second = h.Create("Second");
    second.SetActive(false);
    for (int i = 0; i < 3; ++i) h.Create("SecondChild", &second.transform()).AddComponent<Recorder>().tag = "s" + std::to_string(i);
    // First is still inactive, so the Activator's OnEnable waits for SetActive below and finds its
    // target already set.
    first.AddComponent<Activator>().other = &second;
    firstChild.AddComponent<Recorder>().tag = "f";
    first.SetActive(true);
    // Checks that each Recorder was enabled, not in which order the two hierarchies finished.
    for (const char* tag : {"f", "s0", "s1", "s2"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::string(tag) + ".OnEnable"), calls.end()) << tag;
    EXPECT_TRUE(second.activeInHierarchy());
}
