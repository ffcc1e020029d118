/*
 * Stands between the screens and the ads manager: ShowBanner picks a normal or a collapsible
 * banner from the stage, the game count and the countdown, then forwards the request. While a
 * collapsible banner is in play, a timer sequence adds up its visible seconds; hiding pauses it,
 * showing it again in the same game resumes it, and reaching the limit swaps in a normal banner.
 * SetCollapsible is where the in-play and visible flags change, so the timer, the flags and the
 * event stay in step.
 */
#include "ads/collapsible/CollapsibleBannerManager.h"

#include "ads/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Engine;

namespace Quillfen {

namespace {
AdsManager* Ads() { return AdsManager::Instance.Get(); }
}  // namespace

void CollapsibleBannerManager::Start() { ReadStoredGameCount(); }

void CollapsibleBannerManager::ReadStoredGameCount() {
    // ShowBanner may run before Start, and the games it counts are not stored until the stage is
    // reached. A second read would undo them: stored 0, one game makes 1, and reading again would
    // give 0.
    if (_storedCountRead) return;
    _storedCountRead = true;
    _currentGame = PlayerPrefs::GetInt(CURRENT_GAME, 0);
    if (_currentGame < 0) {
        Log::Warning("[CollapsibleBannerManager] the stored game count is " + std::to_string(_currentGame) + "; counting from 0");
        _currentGame = 0;
    }
}

void CollapsibleBannerManager::Initialize() {
    ReadStoredGameCount();
    // A stored count that already reaches StartingGame skips the counting stage. With Frequency 2
    // the countdown starts at 1, so the first allowed new game gets a normal banner and the second
    // a collapsible one.
    if (_currentGame >= _collapsibleBannerConfig.StartingGame) {
        _stage = Stage::Collapsibles;
        _gamesToCollapsible = _collapsibleBannerConfig.Frequency - 1;
    }
    if (_settings._printLog)
        Decision("Collapsible manager:\nstartingGame: " + std::to_string(_collapsibleBannerConfig.StartingGame) +
                 "\nfrequency: " + std::to_string(_collapsibleBannerConfig.Frequency) +
                 "\nmaxTime: " + std::to_string(_collapsibleBannerConfig.MaxSecondsInGame));
}

void CollapsibleBannerManager::Decision(const std::string& text) {
    if (!_settings._printLog) return;
    if (AdsManager* ads = Ads()) ads->Log(text, AdFormat::BANNER, true);
    else Log::Info(text);
}

void CollapsibleBannerManager::ShowBanner(bool isCollapsible, bool newGame) {
    ReadStoredGameCount();
    if (_settings.DEBUG_forceCollapsibleAlways) _collapsibleBannerConfig.Enabled = 0;
    // With the rules off the caller's choice goes through unchanged; no game is counted and no
    // timer is started.
    if (!IsEnabled()) {
        if (AdsManager* ads = Ads()) ads->ShowBanner(isCollapsible);
        return;
    }
    Decision("Collapsible Manager -> ShowBanner");
    if (!newGame) {
        // Within the same game a collapsible banner still in play continues with the time it has
        // left instead of starting a new period.
        if (isCollapsible && _collapsibleBannerEnabled) {
            if (AdsManager* ads = Ads()) ads->ShowBanner(true);
            SetCollapsible(CollapsibleAction::Resume);
            return;
        }
        return ShowNormal(false);
    }
    Decision("Collapsible Manager -> New Game");
    if (_stage == Stage::Collapsibles) {
        Decision("Collapsible Manager -> _stage == Stage.Collapsibles");
        // A screen that does not allow a collapsible banner leaves the countdown alone, so the one
        // that is due waits for the next new game that allows it.
        if (!isCollapsible) return ShowNormal(true);
        Decision("Collapsible Manager -> _gamesToCollapsible: " + std::to_string(_gamesToCollapsible));
        // With Frequency 3 a collapsible banner sets the countdown to 2; the next two allowed
        // games lower it to 1 and 0 with normal banners, and the third shows a collapsible one.
        if (_gamesToCollapsible <= 0) return ShowCollapsible();
        --_gamesToCollapsible;
        Decision("Collapsible Manager -> _gamesToCollapsible: " + std::to_string(_gamesToCollapsible));
        return ShowNormal(true);
    }
    Decision("Collapsible Manager -> _stage == Stage.NoCollapsibles");
    ++_currentGame;
    Decision("Collapsible Manager -> _currentGame: " + std::to_string(_currentGame));
    // Counting from 0 with StartingGame 2, the first new game makes 1 and gets a normal banner;
    // the second makes 2 and switches the stage.
    if (_currentGame >= _collapsibleBannerConfig.StartingGame) {
        // The game that reaches the start shows one, whatever the screen said.
        SwitchStage();
        return ShowCollapsible();
    }
    ShowNormal(true);
}

// A banner on screen keeps the type it was requested with, so a game that changes the type
// takes the old one down first and the network is asked for the new type.
void CollapsibleBannerManager::ShowCollapsible() {
    Decision("Collapsible Manager -> Show collapsible");
    _gamesToCollapsible = _collapsibleBannerConfig.Frequency - 1;
    if (AdsManager* ads = Ads()) {
        if (ads->IsBannerShowing() && ads->currentBanner() != BannerType::COLLAPSIBLE) ads->DestroyBanner();
        ads->ShowBanner(true);
    }
    SetCollapsible(CollapsibleAction::Start);
}

void CollapsibleBannerManager::ShowNormal(bool newGame) {
    if (newGame && _collapsibleBannerEnabled) DestroyBanner();
    if (AdsManager* ads = Ads()) ads->ShowBanner(false);
}

// The count is stored only here: until the stage is reached once, each launch counts again
// from the stored value.
void CollapsibleBannerManager::SwitchStage() {
    _stage = Stage::Collapsibles;
    Decision("Collapsible Manager -> _stage == Stage.Collapsibles");
    PlayerPrefs::SetInt(CURRENT_GAME, _currentGame);
    PlayerPrefs::Save();
}

void CollapsibleBannerManager::HideBanner() {
    const bool rules = IsEnabled();
    if (AdsManager* ads = Ads()) ads->HideBanner();
    // Pausing keeps the in-play flag and the elapsed time: hidden after 10 of 30 seconds, the
    // banner has 20 left when it returns.
    if (rules && _collapsibleBannerEnabled) SetCollapsible(CollapsibleAction::Pause);
}

void CollapsibleBannerManager::DestroyBanner() {
    const bool rules = IsEnabled();
    if (AdsManager* ads = Ads()) ads->DestroyBanner();
    if (rules) SetCollapsible(CollapsibleAction::Stop);
}

void CollapsibleBannerManager::SetCollapsible(CollapsibleAction action) {
    switch (action) {
        case CollapsibleAction::Start:
            StartTimer(true);
            _collapsibleBannerEnabled = true;
            _collapsibleBannerVisible = true;
            break;
        case CollapsibleAction::Stop:
            StopSequence(_timer);
            _collapsibleBannerEnabled = false;
            _collapsibleBannerVisible = false;
            _elapsedTime = 0;
            break;
        case CollapsibleAction::Pause:
            StopSequence(_timer);
            _collapsibleBannerVisible = false;
            break;
        case CollapsibleAction::Resume:
            StartTimer(false);
            _collapsibleBannerVisible = true;
            break;
    }
    // Raised after the flags are set, so a listener that reads the getters sees the new state. It
    // follows each action, even one that leaves the visibility as it was.
    OnCollapsibleBannerChangedVisibility.Invoke(_collapsibleBannerVisible);
}

void CollapsibleBannerManager::StartTimer(bool fromZero) {
    // Two running timers would both add to _elapsedTime and use up the limit twice as fast, so the
    // old one ends first.
    StopSequence(_timer);
    _timer = StartSequence(VisibleTimer(fromZero));
}

// Visible time on 1 s real-time ticks, so a game paused on screen still counts; a tick that
// ends while the app is in the background does not.
Sequence CollapsibleBannerManager::VisibleTimer(bool fromZero) {
    if (fromZero) _elapsedTime = 0;
    // The limit is read again on each pass, so a configuration set meanwhile applies to a running
    // banner. Only whole ticks count: a pause at 10.6 seconds resumes from 10.
    while (_elapsedTime < static_cast<float>(_collapsibleBannerConfig.MaxSecondsInGame)) {
        co_await WaitForSecondsRealtime(1.f);
        if (!Application::isPaused()) _elapsedTime += 1;
    }
    Decision("OnMaxCollapsibleBannerShowTimeReached");
    DestroyBanner();
    ShowNormal(false);
}

}  // namespace Quillfen
