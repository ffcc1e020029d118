// Finding components by type: base classes and interfaces, the order of a walk over the world,
// destroyed and inactive components, walks that add and destroy, and a long random run checked
// against a plain scan of the world.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/Harness.h"

using namespace Engine;

namespace {

struct Shape : Component {};
struct Round : Shape {};
struct Ball : Round {};
struct Box : Shape {};
struct Other : Component {};
// An interface: not a component itself.
struct Glowing {
    virtual ~Glowing() = default;
    int brightness = 1;
};
struct Lamp : Component, Glowing {};
struct GlowBall : Ball, Glowing {};
// The component part is not the first base: finding it must move the pointer.
struct Tagged : Glowing, Box {};

// What a plain scan of the world returns: objects in creation order, components in the order
// they were added.
template <class T> std::vector<T*> Scan(bool includeInactive = false) {
    std::vector<T*> out;
    World::Get().ForEachObject([&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy()) return;
        for (auto& c : go.components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}

template <class T, class C> T* AsT(C& c) { return dynamic_cast<T*>(&c); }

TEST(ComponentLookup, BaseClassesAndInterfacesAreFoundInTheOrderOfTheWorld) {
    Testing::Harness h;
    EXPECT_TRUE(FindObjectsOfType<Shape>().empty());  // a list kept from before any component exists
    GameObject& first = h.Create("first");
    Box& box = first.AddComponent<Box>();
    GameObject& second = h.Create("second");
    Ball& ball = second.AddComponent<Ball>();
    second.AddComponent<Other>();
    GameObject& third = h.Create("third");
    Lamp& lamp = third.AddComponent<Lamp>();
    GameObject& fourth = h.Create("fourth", &third.transform());
    Tagged& tagged = fourth.AddComponent<Tagged>();
    GlowBall& glowBall = fourth.AddComponent<GlowBall>();
    // Added last, but its object came first: found before the others (lists made later, as
    // the one of Round, start from a scan of the world).
    Round& late = first.AddComponent<Round>();

    EXPECT_EQ(FindObjectsOfType<Shape>(), (std::vector<Shape*>{&box, &late, &ball, &tagged, &glowBall}));
    EXPECT_EQ(FindObjectsOfType<Round>(), (std::vector<Round*>{&late, &ball, &glowBall}));
    EXPECT_EQ(FindObjectsOfType<Box>(), (std::vector<Box*>{&box, &tagged}));
    EXPECT_EQ(FindObjectsOfType<Glowing>(), (std::vector<Glowing*>{AsT<Glowing>(lamp), AsT<Glowing>(tagged), AsT<Glowing>(glowBall)}));
    EXPECT_EQ(FindObjectsOfType<Component>().size(), 7u);
    EXPECT_EQ(FindObjectOfType<Round>(), &late);
    EXPECT_EQ(FindObjectOfType<Glowing>(), AsT<Glowing>(lamp));
    EXPECT_EQ(FindObjectOfType<Lamp>(), &lamp);

    // The same answers on one object.
    EXPECT_EQ(fourth.GetComponent<Glowing>(), AsT<Glowing>(tagged));
    EXPECT_EQ(fourth.GetComponent<Box>(), &tagged);
    EXPECT_EQ(fourth.GetComponent<Round>(), &glowBall);
    EXPECT_EQ(fourth.GetComponent<Other>(), nullptr);
    EXPECT_EQ(fourth.GetComponents<Shape>(), (std::vector<Shape*>{&tagged, &glowBall}));
    EXPECT_EQ(third.GetComponentsInChildren<Glowing>(), (std::vector<Glowing*>{AsT<Glowing>(lamp), AsT<Glowing>(tagged), AsT<Glowing>(glowBall)}));
    EXPECT_EQ(fourth.GetComponentInParent<Lamp>(), &lamp);
    FindObjectOfType<Glowing>()->brightness = 5;  // the pointer is the interface part, usable as such
    EXPECT_EQ(lamp.brightness, 5);
}

TEST(ComponentLookup, DestroyedComponentsNeverAppearAndInactiveOnesOnlyWhenAsked) {
    Testing::Harness h;
    GameObject& parent = h.Create("parent");
    Round& a = parent.AddComponent<Round>();
    GameObject& child = h.Create("child", &parent.transform());
    Round& b = child.AddComponent<Round>();
    GameObject& other = h.Create("other");
    Round& c = other.AddComponent<Round>();
    Round& d = other.AddComponent<Round>();
    d.SetEnabled(false);  // disabled components are still found, as before

    parent.SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Round>(), (std::vector<Round*>{&c, &d}));
    EXPECT_EQ(FindObjectsOfType<Round>(true), (std::vector<Round*>{&a, &b, &c, &d}));
    EXPECT_EQ(FindObjectOfType<Round>(), &c);
    EXPECT_EQ(FindObjectOfType<Round>(true), &a);
    parent.SetActive(true);
    EXPECT_EQ(FindObjectsOfType<Round>(), (std::vector<Round*>{&a, &b, &c, &d}));

    // Destroyed during a frame: gone for the rest of that frame already.
    struct Destroyer : Component {
        Component* victim = nullptr;
        std::vector<Round*> seenInLateUpdate;
        void Update() override { Destroy(*victim); }
        void LateUpdate() override { seenInLateUpdate = FindObjectsOfType<Round>(); }
    };
    auto& destroyer = h.Create("destroyer").AddComponent<Destroyer>();
    destroyer.victim = &c;
    h.Step();
    EXPECT_EQ(destroyer.seenInLateUpdate, (std::vector<Round*>{&a, &b, &d}));
    EXPECT_EQ(FindObjectsOfType<Round>(true), (std::vector<Round*>{&a, &b, &d}));
    World::Get().Destroy(destroyer.gameObject());

    // A destroyed object takes its children's components along.
    World::Get().Destroy(parent);
    EXPECT_EQ(FindObjectsOfType<Round>(true), (std::vector<Round*>{&d}));

    // Anything kept from the components of a type can tell when they changed.
    const uint64_t version = World::Get().ObjectsOfTypeVersion<Round>();
    d.SetEnabled(true);
    FindObjectsOfType<Round>();
    EXPECT_EQ(World::Get().ObjectsOfTypeVersion<Round>(), version);
    World::Get().Destroy(d);
    EXPECT_NE(World::Get().ObjectsOfTypeVersion<Round>(), version);

    World::Reset();
    EXPECT_TRUE(FindObjectsOfType<Round>(true).empty());
    Round& fresh = h.Create("fresh").AddComponent<Round>();
    EXPECT_EQ(FindObjectsOfType<Shape>(), (std::vector<Shape*>{&fresh}));
}

TEST(ComponentLookup, AWalkVisitsEachComponentOnceWhileItAddsAndDestroys) {
    Testing::Harness h;
    GameObject& first = h.Create("first");
    Box& one = first.AddComponent<Box>();
    GameObject& second = h.Create("second");
    Box& two = second.AddComponent<Box>();
    Box& doomed = h.Create("third").AddComponent<Box>();
    Box* appended = nullptr;
    Box* inserted = nullptr;
    std::vector<Shape*> visited;
    World::Get().ForEachObjectOfType<Shape>([&](Shape& s) {
        visited.push_back(&s);
        if (&s != &one) return;
        appended = &h.Create("fourth").AddComponent<Box>();  // after everything: visited now
        inserted = &first.AddComponent<Box>();               // before the walk's position: later
        World::Get().Destroy(doomed);
    });
    EXPECT_EQ(visited, (std::vector<Shape*>{&one, &two, appended}));
    EXPECT_EQ(FindObjectsOfType<Shape>(), (std::vector<Shape*>{&one, inserted, &two, appended}));
}

TEST(ComponentLookup, ARandomRunAgreesWithAPlainScanOfTheWorld) {
    Testing::Harness h;
    std::mt19937 random(12345);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::vector<Ref<GameObject>> objects;
    auto live = [&] {
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        return objects.size();
    };
    for (int step = 0; step < 3000; ++step) {
        const size_t n = live();
        switch (n == 0 ? 0 : pick(8)) {
            case 0: case 1: {
                Transform* parent = n > 0 && pick(2) == 0 ? &objects[pick(n)]->transform() : nullptr;
                objects.emplace_back(&h.Create("o", parent));
                break;
            }
            case 2: case 3: {
                GameObject& go = *objects[pick(n)];
                switch (pick(7)) {
                    case 0: go.AddComponent<Shape>(); break;
                    case 1: go.AddComponent<Round>(); break;
                    case 2: go.AddComponent<Ball>(); break;
                    case 3: go.AddComponent<Box>(); break;
                    case 4: go.AddComponent<Lamp>(); break;
                    case 5: go.AddComponent<GlowBall>(); break;
                    default: go.AddComponent<Tagged>(); break;
                }
                break;
            }
            case 4: {
                GameObject& go = *objects[pick(n)];
                if (!go.components().empty()) World::Get().Destroy(*go.components()[pick(go.components().size())]);
                break;
            }
            case 5: World::Get().Destroy(*objects[pick(n)]); break;
            case 6: { GameObject& go = *objects[pick(n)]; go.SetActive(!go.activeSelf()); break; }
            default: h.Step(); break;
        }
        if (step % 7 == 0) {
            const bool inactive = pick(2) == 0;
            ASSERT_EQ(FindObjectsOfType<Shape>(inactive), Scan<Shape>(inactive)) << "step " << step;
            ASSERT_EQ(FindObjectsOfType<Glowing>(inactive), Scan<Glowing>(inactive)) << "step " << step;
            ASSERT_EQ(FindObjectsOfType<Component>(inactive), Scan<Component>(inactive)) << "step " << step;
            // First looked up when the world is already full: its list starts from a scan.
            if (step > 1500) {
                ASSERT_EQ(FindObjectsOfType<Ball>(inactive), Scan<Ball>(inactive)) << "step " << step;
            }
        }
    }
}

}  // namespace
