// Native ads: the held record handed to a layout, and the menu element's remote position.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/native/NativeAdDisplay.h"
#include "ads/native/NativeAdResources.h"
#include "platform/core/GameObject.h"
#include "tests/ads/AdsShowFixture.h"

using namespace Quillfen;

namespace {
// Adds nothing to the show fixture but a suite name.
struct Native : AdsTest::AdsShowBase {};
}  // namespace

// Walks one ad through its life: not created, loaded, lost by the SDK, removed. Just the loaded
// state hands out a record.
TEST_F(Native, ResourcesGoToALayoutOnlyWhileAnAdIsLoaded) {
    StartWith({AdFormat::NATIVE_AD});
    const NativeAdDisplayObjects objects;
    // Asked before the next frame has run, so the ad has not been created and the refusal differs
    // from the one for an ad that is not loaded.
    EXPECT_EQ(manager->GetNativeAdResources(objects), nullptr);
    EXPECT_TRUE(h.Log().Contains("Native Ad Resources not created.  Register native ad objects cancelled"));
    h.Step();
    ASSERT_EQ(Creates(AdFormat::NATIVE_AD), 1);
    Load(AdFormat::NATIVE_AD);
    // Handing out the record also registers the layout's objects with the adapter, so a refused
    // call must not raise that count.
    auto record = manager->GetNativeAdResources(objects);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_headlineText, "A headline");
    EXPECT_EQ(record->m_callToActionText, "Install");
    EXPECT_DOUBLE_EQ(record->m_starRating, 4.5);
    EXPECT_EQ(adapter->nativeRegistrations, 1) << "the layout's objects are registered for clicks";

    // Changed on the adapter without telling the manager, which therefore has to ask the adapter
    // on each call and not trust the earlier load.
    adapter->loaded[Slot(AdFormat::NATIVE_AD)] = false;  // the SDK dropped it
    EXPECT_EQ(manager->GetNativeAdResources(objects), nullptr);
    EXPECT_TRUE(h.Log().Contains("Native Ad not loaded. Register native ad objects cancelled"));

    // Marked as loaded again first, so that the null below is due to the removal.
    adapter->loaded[Slot(AdFormat::NATIVE_AD)] = true;
    manager->RemoveAds();
    EXPECT_EQ(manager->GetNativeAdResources(objects), nullptr);
    EXPECT_FALSE(adapter->loaded[Slot(AdFormat::NATIVE_AD)]) << "removing ads destroys the native ad";
}

TEST_F(Native, NoAdsPhaseHandsOutNothingWithoutALine) {
    AdsConfiguration config;
    config.TimeNoAds = 600;
    StartWith({AdFormat::NATIVE_AD}, {AD_FORMATS.begin(), AD_FORMATS.end()}, config);
    // Clears the lines written during the start, so the check below sees just what the request
    // itself writes.
    h.Log().Clear();
    EXPECT_EQ(manager->GetNativeAdResources(NativeAdDisplayObjects{}), nullptr);
    EXPECT_FALSE(h.Log().Contains("Native Ad"));
}

TEST_F(Native, MenuElementTakesTheRemoteOrderElseItsOwnClampedToTheLast) {
    StartWith({AdFormat::NATIVE_AD});
    struct Case {
        int remote, own, index;
    };
    // The element starts at index 2 of five. A remote order of 3 wins over its own 0; a remote -1
    // falls back to its own 1; with both at -1 it stays at 2; and 9 is past the end, so it is
    // clamped to 4.
    for (Case c : {Case{3, 0, 3}, Case{-1, 1, 1}, Case{-1, -1, 2}, Case{9, 0, 4}}) {
        SCOPED_TRACE(std::to_string(c.remote) + " " + std::to_string(c.own));
        Engine::GameObject& menu = h.Create("Menu");
        for (int i = 0; i < 5; ++i) h.Create("Element" + std::to_string(i), &menu.transform());
        Engine::GameObject& element = menu.transform().GetChild(2)->gameObject();
        Engine::World::Get().BeginBatch();  // as a scene builds it: fields set before the components wake
        Engine::GameObject& holder = h.Create("NativeAd");
        auto& display = holder.AddComponent<NativeAdDisplay>();
        auto& order = holder.AddComponent<NativeAdRemoteMenuOrder>();
        order.m_nativeAdDisplay = Engine::Ref<NativeAdDisplay>(&display);
        order.m_nativeAdMenuElementGO = Engine::Ref<Engine::GameObject>(&element);
        order.m_menuOrder = c.own;
        Engine::World::Get().EndBatch();
        AdsConfiguration config;
        config.NativeAdOrder = c.remote;
        // Set before the event is raised, as the order is applied when the display reports itself
        // initialized.
        manager->SetAdsConfiguration(config);
        display.OnNativeAdInitialized.Invoke();
        EXPECT_EQ(element.transform().GetSiblingIndex(), c.index);
        Engine::Destroy(menu);
        Engine::Destroy(holder);
        // The step lets the destroyed menu and holder go before the next case builds objects with
        // the same names.
        h.Step();
    }
    EXPECT_TRUE(h.Log().Contains("order 9 is beyond the last of 5 elements; placed last"));
}

// No manager is started: the component reports the touch by itself, with the name of the object it
// sits on.
TEST_F(Native, TouchOnARegisteredObjectIsReported) {
    Engine::GameObject& headline = h.Create("Headline");
    headline.AddComponent<NativeAdColliderCheck>().OnPointerDown({});
    EXPECT_TRUE(h.Log().Contains("[Native Ad] Click on: Headline"));
}
