/*
 * Plays days of app use against the real AdsManager and reports requests, loads, impressions and
 * broken rules. Run builds the manager and a simulated network, then alternates Session with
 * stretches in the background. Each Frame steps the world, which lets the network deliver answers
 * that are due, and then CheckFrame compares the manager's request state with the frame before.
 * Sim holds the shared clock, counters and random generator. The draws share one sequence, so
 * adding or moving one changes the rest of a run with the same seed.
 */
#include "tests/ads/AdsSimulation.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkReset.h"
#include "platform/sdk/common/SdkConfig.h"
#include "tests/ads/AdAnswers.h"
#include "tests/support/Harness.h"
#include "tests/support/TestAdapters.h"

using namespace Quillfen;

namespace AdsSim {

namespace {

constexpr double HOUR = 3600;
constexpr double REQUESTED_LIMIT = 120;  // foreground seconds a request may wait for its answer
// Limits the stored texts only; violationCount goes on counting beyond it.
constexpr size_t KEPT_VIOLATIONS = 20;

// The adapter refers to Sim and Sim points to the adapter, so the adapter's methods that use Sim
// are defined after both types.
struct Sim;

// The network: answers each create after a random latency, loaded or failed; shows an ad for a
// while and closes it.
class SimAdapter : public Testing::NoFillAdapter {
public:
    explicit SimAdapter(Sim& sim) : _sim(sim) {}
    bool IsAdLoaded(AdFormat f) const override { return loaded[Slot(f)]; }
    void SystemCreate(AdFormat f) override;
    void SystemShow(AdFormat f) override;
    void SystemDestroy(AdFormat f) override { loaded[Slot(f)] = false; }
    void SystemHideBanner() override { bannerOnScreen = false; }
    void RegisterNativeAdResources(const NativeAdDisplayObjects&) override {}
    std::shared_ptr<NativeAdResources> RetrieveNativeAdResources() override {
        return std::make_shared<NativeAdResources>("Maker", "Body", "Install", "Headline", "Free", "Store", 4.0, nullptr, nullptr,
                                                   std::vector<NativeAdTexture>{});
    }
    void Update() override;

    // Set when a request fills; cleared when the ad is destroyed or, for formats other than the
    // banner, when it is shown.
    std::array<bool, AD_FORMAT_COUNT> loaded{};
    // Written together with `loaded` and not reset, so an entry describes an ad only while the
    // flag for that slot is set.
    std::array<std::chrono::system_clock::time_point, AD_FORMAT_COUNT> loadedAt{};
    // Keeps repeated shows of one banner from counting as several impressions.
    bool bannerOnScreen = false;
    int inFlight = 0;
    bool fullScreenOnScreen = false;

private:
    void Later(double seconds, std::function<void()> answer);
    Sim& _sim;
    struct Pending {
        // Due time on Sim::Now, so time spent in the background counts towards it.
        double at;
        std::function<void()> answer;
    };
    std::vector<Pending> _pending;
};

struct Sim {
    Options o;
    Report r;
    std::mt19937_64 rng;
    AdsManager* manager = nullptr;
    SimAdapter* adapter = nullptr;
    double offset = 0;  // background time the frames skipped
    std::chrono::system_clock::time_point utcStart = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 56);
    // Far enough in the past that the first interstitial passes the gap check.
    double lastFullScreenClose = -1e9;
    // The manager's state at the end of the last frame, by format; CheckFrame finds new requests
    // by comparing with it.
    std::array<AdsManager::RequestStateView, AD_FORMAT_COUNT> seen{};
    // Measured in foreground seconds, because no answer can arrive while the app is away and
    // nothing runs.
    std::array<double, AD_FORMAT_COUNT> requestedSince{};
    // Answers queued by SystemShow keep a reference to this object, so it must stay in place while
    // they are pending.
    AdCallbackInfo info{AdsNetworkType::ADMOB, std::string("sim-unit"), std::nullopt};

    explicit Sim(const Options& options) : o(options), rng(options.seed) {}
    double Now() const { return Engine::Time::unscaledTimeAsDouble() + offset; }
    // Derived from Now, so both clocks handed to the manager jump together after a background
    // stretch. For example, Now() of 14400 is utcStart plus four hours.
    std::chrono::system_clock::time_point Utc() const {
        return utcStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(Now()));
    }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    void Violation(const std::string& what) {
        ++r.violationCount;
        if (r.violations.size() < KEPT_VIOLATIONS) {
            char at[32];
            std::snprintf(at, sizeof at, "[%.2f s] ", Now());
            r.violations.push_back(at + what);
        }
    }
    // The + 1 moves a phase value of -1 to column 0, which Summary heads NO_ADS. The columns there
    // must keep the order of the phase values.
    int PhaseColumn() const { return static_cast<int>(manager->CurrentAdPhase()) + 1; }

    void CheckFrame();
    // The check comes after the step so that it sees what this frame's updates and answers left
    // behind.
    void Frame() {
        Engine::World::Get().Step(static_cast<float>(o.frameSeconds));
        ++r.frames;
        r.foregroundSeconds += o.frameSeconds;
        CheckFrame();
    }
    // Frames until `seconds` pass or the condition holds.
    void RunFor(double seconds, const std::function<bool()>& until = nullptr) {
        // The condition is tested before each frame, so a condition that already holds runs none.
        // Time moves in whole frames: 1 s at 0.3 s a frame runs four frames, 1.2 s.
        const double end = r.foregroundSeconds + seconds;
        while (r.foregroundSeconds < end && !(until && until())) Frame();
    }
    // Returns at once when no ad covers the app. Ads last at most 30 s, so 120 s is just a bound
    // on the loop.
    void WaitWhileFullScreen() { RunFor(120, [this] { return !adapter->fullScreenOnScreen; }); }
    void Session(double length);
};

void SimAdapter::Later(double seconds, std::function<void()> answer) { _pending.push_back({_sim.Now() + seconds, std::move(answer)}); }

void SimAdapter::Update() {
    // Answers come on the main thread, in the order they fall due.
    for (size_t i = 0; i < _pending.size();) {
        if (_pending[i].at <= _sim.Now()) {
            // Moved out and erased before the call, because the answer can make the manager create
            // or show an ad. That adds to `_pending` through Later and may move its elements.
            auto answer = std::move(_pending[i].answer);
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
            answer();
            // The list may have changed during the answer, so the scan starts over. Of several
            // answers due in one frame, the one queued first runs first.
            i = 0;
        } else {
            ++i;
        }
    }
}

void SimAdapter::SystemCreate(AdFormat f) {
    ++_sim.r.requests[Slot(f)];
    if (++inFlight > 1) _sim.Violation("two requests in flight (" + ToString(f) + ")");
    // Whether the request fills and how long it takes are both drawn now, so the result does not
    // depend on what happens while it is pending.
    const bool fills = _sim.Chance(_sim.o.fill);
    Later(_sim.Uniform(0.2, _sim.o.maxLatency), [this, f, fills] {
        // Has to drop before the answer is passed on: the manager may send its next queued request
        // from inside that call, which would otherwise count as two in flight.
        --inFlight;
        AdsManager& m = *_sim.manager;
        const AdCallbackInfo& i = _sim.info;
        if (fills) {
            // The slot is filled before the answer so that IsAdLoaded already returns true when
            // the manager handles it.
            loaded[Slot(f)] = true;
            loadedAt[Slot(f)] = _sim.Utc();
            ++_sim.r.loads[Slot(f)];
        }
        const AdsTest::AdAnswers& answers = AdsTest::AdAnswers::Of(f);
        AdsTest::Answer(m, fills ? answers.loaded : answers.failedToLoad, i);
    });
}

void SimAdapter::SystemShow(AdFormat f) {
    AdsManager& m = *_sim.manager;
    const AdCallbackInfo& i = _sim.info;
    if (!loaded[Slot(f)]) _sim.Violation("show of " + ToString(f) + " with nothing loaded");
    if (f == AdFormat::BANNER) {
        if (!bannerOnScreen) {
            // Only the change from hidden to visible counts as an impression. A banner keeps its
            // loaded flag and does not pause the app, hence the early return below.
            bannerOnScreen = true;
            ++_sim.r.impressions[Slot(f)][_sim.PhaseColumn()];
            m.BannerOnImpressionRecordedEvent(i);
        }
        return;
    }
    if (f == AdFormat::INTERSTITIAL) {
        const double gap = m.AdsConfig().TimeBetweenFullScreenAds;
        // The negated comparison makes a gap of exactly the limit a violation too: with 30 s, 30.0
        // is reported and 30.1 is not.
        if (!(_sim.Now() - _sim.lastFullScreenClose > gap)) _sim.Violation("interstitial within the full-screen gap of the last close");
    }
    if (f == AdFormat::APP_OPEN_AD) {
        // Age comes from the UTC clock, so hours in the background count. Reaching the limit
        // exactly is already too old.
        const double hours = std::chrono::duration<double>(_sim.Utc() - loadedAt[Slot(f)]).count() / HOUR;
        if (hours >= AdsManager::APP_OPEN_ADD_MAX_HOURS_LOADED) _sim.Violation("app-open ad " + std::to_string(hours) + " hours old shown");
    }
    // Done before the failure draw, so a show that fails uses up the ad as well and the format
    // must be requested again.
    loaded[Slot(f)] = false;  // an ad is shown once
    if (_sim.Chance(_sim.o.failToShow)) {
        Later(0.1, [&m, f, &i] { AdsTest::Answer(m, AdsTest::AdAnswers::Of(f).failedToShow, i); });
        return;
    }
    // A full-screen ad covers the app, which is paused until the ad goes away.
    fullScreenOnScreen = true;
    Engine::Application::SetPaused(true);
    ++_sim.r.impressions[Slot(f)][_sim.PhaseColumn()];
    // Sets the order of the events: show and impression at 0.3 s, reward 0.2 s before the end,
    // then the close. For the shortest ad that is 0.3, 4.8 and 5 s.
    const double length = _sim.Uniform(5, 30);
    Later(0.3, [&m, f, &i] {
        AdsTest::Answer(m, AdsTest::AdAnswers::Of(f).show, i);
        AdsTest::Answer(m, AdsTest::AdAnswers::Of(f).impression, i);
    });
    if (f == AdFormat::REWARDED) Later(length - 0.2, [&m, &i] { m.RewardedOnEarnedReward(i); });
    if (f == AdFormat::REWARDED_INTERSTITIAL) Later(length - 0.2, [&m, &i] { m.RewardedInterstitialEarnedReward(i); });
    Later(length, [this, &m, f, &i] {
        fullScreenOnScreen = false;
        // The app resumes before the close is reported, so the manager sees the return to the
        // foreground first and the closed event after it.
        Engine::Application::SetPaused(false);
        // App-open closes are left out because they do not hold interstitials back. The time is
        // stored before the answer, in case handling it leads to another show.
        if (f != AdFormat::APP_OPEN_AD) _sim.lastFullScreenClose = _sim.Now();
        AdsTest::Answer(m, AdsTest::AdAnswers::Of(f).closed, i);
    });
}

void Sim::CheckFrame() {
    const double interval = manager->TimeBetweenAdRequests();
    for (AdFormat f : AD_FORMATS) {
        const AdsManager::RequestStateView now = manager->RequestState(f);
        AdsManager::RequestStateView& before = seen[Slot(f)];
        // A changed request time means a request was made since the last frame. Banners are
        // exempt, as ShowBanner can ask for one at any moment.
        if (now.lastRequestTime != before.lastRequestTime && f != AdFormat::BANNER) {
            const double gap = now.lastRequestTime - before.lastRequestTime;
            const bool atInterval = f == AdFormat::INTERSTITIAL || f == AdFormat::REWARDED;
            // With a 5 s interval, a gap of exactly 5 s is allowed for interstitial and rewarded
            // but reported for the other formats, which must wait longer than the interval.
            if (atInterval ? gap < interval : gap <= interval)
                Violation(ToString(f) + " requested " + std::to_string(gap) + " s after its last request");
        }
        // Starts the timer only when the flag goes up, so the frames that follow measure one
        // unbroken wait.
        if (now.requested && !before.requested) requestedSince[Slot(f)] = r.foregroundSeconds;
        if (now.requested && r.foregroundSeconds - requestedSince[Slot(f)] > REQUESTED_LIMIT) {
            Violation(ToString(f) + " requested flag not cleared for " + std::to_string(REQUESTED_LIMIT) + " s");
            requestedSince[Slot(f)] = r.foregroundSeconds;  // once per stretch
        }
        // Must stay last: the checks above need the old state, and `before` refers to the stored
        // entry itself.
        before = now;
    }
}

// One stay in the app: rounds of the main game between visits to the menu.
void Sim::Session(double length) {
    ++r.sessions;
    // Tested only between menu visits and between rounds, so a session runs over by whatever visit
    // or round is under way.
    const double end = r.foregroundSeconds + length;
    while (r.foregroundSeconds < end) {
        // The menu: sometimes a parent unlocks something with a rewarded ad; a native ad is laid out.
        RunFor(Uniform(5, 30));
        // The result is empty when the manager has no native ad to give, and then no impression is
        // counted.
        if (auto native = manager->GetNativeAdResources(NativeAdDisplayObjects{})) {
            ++r.impressions[Slot(AdFormat::NATIVE_AD)][PhaseColumn()];
            manager->NativeAdOnImpressionRecordedEvent(info);
        }
        // One menu visit in twenty asks for a rewarded ad, split evenly between the two rewarded
        // formats.
        if (Chance(0.05)) {
            if (Chance(0.5))
                manager->ShowRewarded([] {});
            else
                manager->ShowRewardedInterstitial([] {});
            WaitWhileFullScreen();
        }
        // Rounds until the home button.
        manager->ShowBanner(false);
        // Each visit plays at least one round and goes on with a chance of 0.7, so about 1 / 0.3,
        // or 3.3, rounds on average when time allows.
        do {
            ++r.rounds;
            RunFor(Uniform(40, 120));
            if (adapter->bannerOnScreen && Chance(0.01)) manager->BannerOnClickedEvent(info);
            manager->ShowInterstitialAd();  // next round, or home when one will be shown
            WaitWhileFullScreen();
        } while (Chance(0.7) && r.foregroundSeconds < end);
        manager->DestroyBanner();
        // SystemDestroy leaves this flag alone, so it is brought in line with the manager here. If
        // it stayed set, the next banner would not count as an impression.
        adapter->bannerOnScreen = adapter->bannerOnScreen && manager->IsBannerShowing();
    }
}

}  // namespace

int64_t Report::Impressions(AdFormat f) const {
    int64_t n = 0;
    for (int64_t v : impressions[Slot(f)]) n += v;
    return n;
}

double Report::RequestsPerImpression(AdFormat f) const {
    const int64_t n = Impressions(f);
    // A format without impressions gives 0 instead of dividing by zero. Otherwise 30 requests for
    // 12 impressions give 2.50.
    return n ? static_cast<double>(requests[Slot(f)]) / static_cast<double>(n) : 0.0;
}

std::string Report::Summary() const {
    std::ostringstream out;
    char line[200];
    std::snprintf(line, sizeof line, "%.1f days, %lld sessions, %lld rounds, %.1f h in the foreground, %lld frames, %lld violations\n",
                  simulatedSeconds / 86400, static_cast<long long>(sessions), static_cast<long long>(rounds), foregroundSeconds / HOUR,
                  static_cast<long long>(frames), static_cast<long long>(violationCount));
    out << line;
    out << "format                  NO_ADS  HIGH_CPM  MEDIUM_CPM  NORMAL_CPM  requests  loads  req/impr\n";
    for (AdFormat f : AD_FORMATS) {
        const auto& i = impressions[Slot(f)];
        // The widths follow the header line above, and i[0] to i[3] are the columns chosen by
        // PhaseColumn. A change to one needs the same change in the others.
        std::snprintf(line, sizeof line, "%-22s %7lld %9lld %11lld %11lld %9lld %6lld %9.2f\n", ToString(f).c_str(),
                      static_cast<long long>(i[0]), static_cast<long long>(i[1]), static_cast<long long>(i[2]), static_cast<long long>(i[3]),
                      static_cast<long long>(requests[Slot(f)]), static_cast<long long>(loads[Slot(f)]), RequestsPerImpression(f));
        out << line;
    }
    for (const auto& v : violations) out << "violation: " << v << "\n";
    return out.str();
}

Report Run(const Options& options) {
    Testing::Harness h(options.seed);
    Engine::Log::SetEcho(false);
    // The SDK state is shared by the whole process, so it is reset before the run and again at the
    // end to keep runs from affecting each other.
    Engine::Sdk::ResetAll();
    Engine::Sdk::SetBehaviourJson(R"({"consent": {"updateSeconds": 0.05, "formSeconds": 0.05, "answer": "person"}})");
    Sim sim(options);

    Engine::GameObject& object = h.Create("Managers");
    sim.adapter = &object.AddComponent<SimAdapter>(sim);
    AdsManagerSettings settings;
    settings.m_detectANR = false;
    settings.m_adsToUse.fill(true);
    settings.adsConfiguration.TimeNoAds = options.timeNoAds;
    settings.adsConfiguration.TimeHighCPM = options.timeHighCPM;
    settings.adsConfiguration.TimeMediumCPM = options.timeMediumCPM;
    sim.manager = &object.AddComponent<AdsManager>(settings);
    // Both clocks are replaced before the first frame. On the engine's own time the manager would
    // not notice the background stretches, which exist only in `offset`.
    sim.manager->SetRealClock([&sim] { return sim.Now(); });
    sim.manager->SetUtcClock([&sim] { return sim.Utc(); });
    // Takes the manager's starting state as the first comparison; otherwise the initial request
    // time itself could look like a request made in the first frame.
    for (AdFormat f : AD_FORMATS) sim.seen[Slot(f)] = sim.manager->RequestState(f);
    Engine::Application::SendLaunchNotifications();
    sim.Frame();
    sim.manager->StartInitialization();
    // Leaves 1 s for start-up, well above the 0.05 s set for each consent step.
    sim.RunFor(1);
    sim.r.initialized = sim.manager->IsInitialized();

    const double total = options.days * 86400;
    // Counts background time as well, so two days are 172800 s on Now, of which the frames cover
    // only the foreground part.
    while (sim.Now() < total) {
        sim.Session(sim.Uniform(3 * 60, 30 * 60));
        if (sim.Chance(0.03)) sim.manager->SetAppPausedInternally();  // a parent opens a page outside the app
        Engine::Application::SetPaused(true);
        // One frame while paused lets the manager see the pause at the old time. The jump comes
        // after it, and the frame after resuming sees the new time.
        sim.RunFor(sim.o.frameSeconds);
        // Away for minutes to a night: nothing runs, the clocks move on.
        sim.offset += sim.Chance(0.3) ? sim.Uniform(10 * 60, 16 * HOUR) : sim.Uniform(30, 10 * 60);
        Engine::Application::SetPaused(false);
        sim.RunFor(sim.o.frameSeconds);
        sim.WaitWhileFullScreen();  // an app-open ad on the return
    }
    sim.r.simulatedSeconds = sim.Now();
    Engine::Sdk::ResetAll();
    return sim.r;
}

}  // namespace AdsSim
