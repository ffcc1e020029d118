// The revenue phases on the fixed step: play time stored in 10 s ticks, one phase step per
// tick, the low-end set of lengths on devices with little memory.
#include <gtest/gtest.h>

#include <climits>

#include "platform/device/Application.h"
#include "tests/ads/AdsFixture.h"

using namespace Quillfen;

namespace {

// Collects the phases announced by the manager, so a test can check their order as well as the
// current phase.
struct PhasesTest : AdsTest::AdsTestBase {
    std::vector<AdPhase> changes;

    // A started manager whose ads system runs with `config`, after `storedSeconds` of earlier play.
    void StartWith(const AdsConfiguration& config, int storedSeconds, int memoryMB = 4096) {
        Engine::Application::Settings().systemMemorySizeMB = memoryMB;
        // Stored before the manager exists, since the starting phase depends on it. With 0 the key
        // is left absent, which Stored reports as -1.
        if (storedSeconds > 0) Engine::PlayerPrefs::SetInt(AdsManager::PP_PLAY_TIME, storedSeconds);
        AddAdapter();
        Make(AdsTest::UsingFormats({AdFormat::BANNER}));
        // The lengths have to be in place before the start, where the first phase is chosen.
        // Subscribing before it too means that an announcement of the starting phase would be
        // caught.
        manager->SetAdsConfiguration(config);
        manager->OnAdPhaseChanged.Subscribe([this](AdPhase p) { changes.push_back(p); });
        manager->StartInitialization();
        h.RunSeconds(0.2f);  // consent answered, ads system started
        ASSERT_TRUE(manager->IsInitialized());
    }
    int Stored() { return Engine::PlayerPrefs::GetInt(AdsManager::PP_PLAY_TIME, -1); }
};

AdsConfiguration Lengths(int noAds, int high, int medium) {
    AdsConfiguration c;
    c.TimeNoAds = noAds;
    c.TimeHighCPM = high;
    c.TimeMediumCPM = medium;
    return c;
}

}  // namespace

TEST_F(PhasesTest, DefaultLengthsStartInNormalWithoutATimer) {
    StartWith(AdsConfiguration{}, 0);
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::NORMAL_CPM);
    // Long enough for three ticks if a timer were running.
    h.RunSeconds(30);
    EXPECT_EQ(Stored(), -1);  // never written
    EXPECT_TRUE(changes.empty());
}

TEST_F(PhasesTest, PlayTimeWalksThroughEveryPhaseOneStepAtATime) {
    StartWith(Lengths(60, 120, 300), 0);
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::NO_ADS);
    struct Mark { float at; AdPhase phase; int stored; };
    // Seconds after the start; each tick lands 10 s of real time after the previous one.
    const Mark marks[] = {{9.9f, AdPhase::NO_ADS, -1}, {10.f, AdPhase::NO_ADS, 10},     {59.9f, AdPhase::NO_ADS, 50},
                          {60.f, AdPhase::HIGH_CPM, 60}, {179.9f, AdPhase::HIGH_CPM, 170}, {180.f, AdPhase::MEDIUM_CPM, 180},
                          {479.9f, AdPhase::MEDIUM_CPM, 470}, {480.f, AdPhase::NORMAL_CPM, 480}, {600.f, AdPhase::NORMAL_CPM, 480}};
    // Each mark is measured from this one moment and not from the previous mark, so rounding to
    // whole frames does not add up over ten minutes. The extra 0.02 s is just over one frame of
    // 1/60 s, which lets the tick at 10 land while 9.9 stays short of it.
    const float start = Engine::Time::realtimeSinceStartup();
    for (const Mark& m : marks) {
        h.RunSeconds(start + m.at - Engine::Time::realtimeSinceStartup() + 0.02f);
        EXPECT_EQ(manager->CurrentAdPhase(), m.phase) << "at " << m.at;
        EXPECT_EQ(Stored(), m.stored) << "at " << m.at;
        EXPECT_EQ(Engine::PlayerPrefs::PendingWrites(), 0u) << "each tick is flushed";
    }
    // The ends are 60, 180 and 480 seconds. The stored time stays at 480 at the 600 mark, because
    // counting stops once NORMAL_CPM is reached.
    EXPECT_EQ(changes, (std::vector<AdPhase>{AdPhase::HIGH_CPM, AdPhase::MEDIUM_CPM, AdPhase::NORMAL_CPM}));
    for (const char* line : {"HIGH_CPM phase started", "MEDIUM_CPM phase started", "NORMAL_CPM phase started"})
        EXPECT_EQ(h.Log().Count(line), 1) << line;
}

TEST_F(PhasesTest, StoredPlayTimeStartsLaterAndStepsOnTheThirdTick) {
    // 450 lies between the ends at 180 and 480, so play resumes in MEDIUM_CPM. The ticks then
    // store 460, 470 and 480, and the third reaches the end.
    StartWith(Lengths(60, 120, 300), 450);
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::MEDIUM_CPM);
    EXPECT_TRUE(changes.empty());  // the starting phase raises nothing
    h.RunSeconds(20.05f);
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::MEDIUM_CPM);
    EXPECT_EQ(Stored(), 470);
    h.RunSeconds(10);
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::NORMAL_CPM);
    EXPECT_EQ(Stored(), 480);
}

// After two ticks the play time is 20: that ends NO_ADS for the 1536 MB device, whose own length
// is 20, but not for the 2048 MB one, which uses 60. HIGH_CPM is seen even with a length of 0,
// since a tick moves on by one phase at most.
TEST_F(PhasesTest, LowEndDevicesUseTheirOwnLengths) {
    AdsConfiguration c = Lengths(60, 0, 0);
    c.LowEndTimeNoAds = 20;
    for (int memory : {1536, 2048}) {
        SCOPED_TRACE(memory);
        StartWith(c, 0, memory);
        h.RunSeconds(20.05f);
        EXPECT_EQ(manager->CurrentAdPhase(), memory == 1536 ? AdPhase::HIGH_CPM : AdPhase::NO_ADS);
        Engine::World::Get().Destroy(*object);
        h.Step();
        // Makes Object build a new one for the next round instead of using the destroyed one; the
        // stored play time is wiped as well, so that round also starts from nothing.
        object = nullptr;
        changes.clear();
        Engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(PhasesTest, HugeRemoteLengthsDoNotWrapRoundToAnEarlierEnd) {
    // 50 + INT_MAX wraps below 100 in 32 bits, which would put this user in NORMAL_CPM at once.
    StartWith(Lengths(50, INT_MAX, INT_MAX), 100);
    // 100 seconds are past the 50 of NO_ADS, and HIGH_CPM ends at 50 + 2147483647, which needs 64
    // bits; the end of MEDIUM_CPM adds the same length once more.
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::HIGH_CPM);
    h.RunSeconds(10.05f);
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::HIGH_CPM);
    EXPECT_EQ(manager->AdsConfig().GetPhaseTime(AdPhase::MEDIUM_CPM, false), 50 + 2 * int64_t{INT_MAX});
}

TEST_F(PhasesTest, ABannerWantedDuringNoAdsIsShownAtTheNextPhase) {
    StartWith(Lengths(10, 0, 0), 0);
    auto& adapter = *object->GetComponent<AdsTest::FakeAdapter>();
    manager->ShowBanner(false);
    // Outside NO_ADS this call withdraws the wish; here it has to survive, or no banner would
    // appear when the phase ends.
    manager->DestroyBanner();  // in NO_ADS the wish stays
    EXPECT_TRUE(manager->ShouldShowBanner());
    EXPECT_TRUE(adapter.creates.empty());
    // One tick brings the play time to 10, the whole length of NO_ADS. The half second after it
    // gives the manager frames in which to ask the adapter for the banner.
    h.RunSeconds(10.05f);
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::HIGH_CPM);
    h.RunSeconds(0.5f);
    ASSERT_FALSE(adapter.creates.empty());
    EXPECT_EQ(adapter.creates.front(), AdFormat::BANNER);
}

TEST_F(PhasesTest, TheTestSwitchStartsEveryoneInNormal) {
    // No play time and a first phase of 60 seconds would normally mean NO_ADS, so NORMAL_CPM below
    // can come only from the switch.
    Engine::PlayerPrefs::SetInt(AdsManager::PP_PLAY_TIME, 0);
    AddAdapter();
    auto settings = AdsTest::UsingFormats({AdFormat::INTERSTITIAL});
    settings.m_avoidNoAdsPhaseForTest = true;
    Make(settings);
    manager->SetAdsConfiguration(Lengths(60, 60, 60));
    Start(0.2f);
    EXPECT_EQ(manager->CurrentAdPhase(), AdPhase::NORMAL_CPM);
    EXPECT_FLOAT_EQ(manager->AdsConfig().TimeBetweenFullScreenAds, 1);
}
