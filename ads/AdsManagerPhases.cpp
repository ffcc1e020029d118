// The revenue phases: a new user sees no ads, then the best-paying ones, then medium, then
// ordinary ads, as the play time summed over every run grows. The play time is kept in the
// store in steps of 10 s of real play and flushed at each step.
#include "ads/AdsManager.h"
#include "ads/AdsNetwork.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Quillfen {

namespace {
AdPhase Next(AdPhase phase) { return static_cast<AdPhase>(static_cast<int>(phase) + 1); }
}  // namespace

void AdsManager::InitPhases() {
    m_lastStoredTime = Engine::PlayerPrefs::GetInt(PP_PLAY_TIME, 0);
    const bool lowEnd = m_adsConfig.IsLowMemoryDevice();
    const double played = static_cast<double>(m_lastStoredTime);
    if (played < static_cast<double>(m_adsConfig.GetPhaseTime(AdPhase::NO_ADS, lowEnd)))
        m_currentAdPhase = AdPhase::NO_ADS;
    else if (played < static_cast<double>(m_adsConfig.GetPhaseTime(AdPhase::HIGH_CPM, lowEnd)))
        m_currentAdPhase = AdPhase::HIGH_CPM;
    else if (played < static_cast<double>(m_adsConfig.GetPhaseTime(AdPhase::MEDIUM_CPM, lowEnd)))
        m_currentAdPhase = AdPhase::MEDIUM_CPM;
    else {
        m_currentAdPhase = AdPhase::NORMAL_CPM;
        return;
    }
    StartPhaseTimer();
}

void AdsManager::StartPhaseTimer() {
    StopSequence(m_phaseTimer);
    m_phaseTimer = StartSequence(PhaseTimer(PHASES_ELAPSED_SECONDS));
}

Engine::Sequence AdsManager::PhaseTimer(float saveIntervalSeconds) {
    const bool lowEnd = m_adsConfig.IsLowMemoryDevice();
    for (;;) {
        if (m_currentAdPhase == AdPhase::NORMAL_CPM) {
            m_phaseTimer.Reset();
            co_return;
        }
        co_await Engine::WaitForSecondsRealtime(saveIntervalSeconds);
        m_lastStoredTime += static_cast<int>(saveIntervalSeconds);
        Engine::PlayerPrefs::SetInt(PP_PLAY_TIME, m_lastStoredTime);
        Engine::PlayerPrefs::Save();
        if (static_cast<int64_t>(m_lastStoredTime) < m_adsConfig.GetPhaseTime(m_currentAdPhase, lowEnd)) continue;
        m_currentAdPhase = Next(m_currentAdPhase);
        Log(ToString(m_currentAdPhase) + " phase started", AdFormat::NONE);
        if (OnAdPhaseChanged.HasSubscribers()) OnAdPhaseChanged.Invoke(m_currentAdPhase);
        if (IsUsingAdFormat(AdFormat::BANNER) && m_hasToShowBanner && !IsBannerShowing()) StartBannerReset();
    }
}

void AdsManager::StartBannerReset() {
    StopSequence(m_bannerReset);
    m_bannerReset = StartSequence(BannerResetSequence());
}

// A banner refused in NO_ADS (or lost) is asked for again half a second after it is dropped.
Engine::Sequence AdsManager::BannerResetSequence() {
    if (IsUsingAdFormat(AdFormat::BANNER)) {
        DestroyBanner();
        co_await Engine::WaitForSeconds(0.5f);
        ShowBanner(false);
    }
    m_bannerReset.Reset();
}

}  // namespace Quillfen
