#pragma once
// The ads manager passed, with an adapter that notes the banner type of every banner request
// (what a network is asked for), and the collapsible-banner manager beside it.
#include <vector>

#include "ads/AdsManager.h"
#include "ads/collapsible/CollapsibleBannerManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/ads/AdsFixture.h"

namespace AdsRemoteTest {

using Quillfen::BannerType;

class BannerTypeAdapter : public AdsTest::FakeAdapter {
public:
    void SystemCreate(AdFormat f) override {
        AdsTest::FakeAdapter::SystemCreate(f);
        if (f == AdFormat::BANNER) requested.push_back(Quillfen::AdsManager::Instance->currentBanner());
    }
    std::vector<BannerType> requested;
};

class CollapsibleTest : public AdsTest::AdsTestBase {
protected:
    BannerTypeAdapter* adapter = nullptr;
    Quillfen::CollapsibleBannerManager* rules = nullptr;
    Quillfen::AdCallbackInfo info{Quillfen::AdsNetworkType::ADMOB, std::string("banner-unit"), std::nullopt};

    // A launch: the ads manager passed, the rules manager created and started.
    void Launch(const Quillfen::CollapsibleBannerConfiguration& config = {}, Quillfen::CollapsibleBannerManager::Settings settings = {._printLog = true}) {
        adapter = &Object().AddComponent<BannerTypeAdapter>();
        Make(AdsTest::UsingFormats({Quillfen::AdFormat::BANNER}));
        Start();
        ASSERT_TRUE(manager->IsInitialized());
        rules = &Object().AddComponent<Quillfen::CollapsibleBannerManager>(settings);
        rules->SetCollapsibleBannerCofiguration(config);
        h.Step();
        rules->StartInitialization();
    }
    // The network answers the banner request in flight with a banner.
    void Fill() {
        adapter->loaded[Quillfen::Slot(Quillfen::AdFormat::BANNER)] = true;
        manager->BannerOnLoadedEvent(info);
    }
    // A new game on a screen that allows collapsible banners: the banner is asked for and filled.
    BannerType NewGame() {
        const size_t before = adapter->requested.size();
        rules->ShowBanner(true, true);
        if (adapter->requested.size() == before) return BannerType::NONE;
        Fill();
        return adapter->requested.back();
    }
    // A game played and left, as the game screens do when they go to the menu.
    BannerType PlayGame() {
        BannerType type = NewGame();
        rules->DestroyBanner();
        return type;
    }
    int StoredCount() { return Engine::PlayerPrefs::GetInt(Quillfen::CollapsibleBannerManager::CURRENT_GAME, -1); }
};

}  // namespace AdsRemoteTest
