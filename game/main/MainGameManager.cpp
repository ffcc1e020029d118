/*
 * Takes a round from set-up to the next one: SetupGame loads content and draws the target,
 * IntroSequence presents it and ends in StartGame, AddProgress counts correct balloons, and a full
 * bar leads through RunCelebration and EndOfCelebration to Transition. ClickNextGame then goes
 * back to SetupGame in the same scene. Because the scene objects are reused, set-up first stops
 * the sequences and tweens of the last round and puts the objects back at the places Start
 * recorded. _playing gates the reminder, the repeated name and the end of the round.
 */
#include "game/main/MainGameManager.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "game/main/GameBanner.h"
#include "game/main/GameSounds.h"
#include "game/main/LanguageContent.h"
#include "game/main/MenuReturn.h"
#include "game/main/ModeTable.h"
#include "game/main/Spawner.h"
#include "localization/Localization.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "popups/RemoteConfigPopupsManager.h"

using namespace Engine;

namespace MainGame {

namespace {
constexpr const char* CELEBRATION_FOLDER = "balloonsData/colorBalloons";

float ClipLength(const ClipRef& clip) { return clip ? clip->length() : 0.f; }

// An index outside the list gives a shared empty value, so a target without a voice yields a null
// clip instead of a bad read.
template <class T> const T& At(const std::vector<T>& list, int index) {
    static const T none{};
    return (index >= 0 && index < static_cast<int>(list.size())) ? list[static_cast<size_t>(index)] : none;
}

void ShowImage(const Ref<Image>& image, const SpriteRef& sprite) {
    if (image) image->sprite = sprite;
}
void EnableImage(const Ref<Image>& image, bool on) {
    if (image) image->SetEnabled(on);
}

// A language with an alphabet of its own (Greek, Cyrillic, Arabic, Devanagari, or Latin with
// its own letters) keeps its letters in a folder named after it; the others show A to Z.
std::string PictureFolder(const ModeRow& row, const SO_LanguageContent* language) {
    // Only the letters mode looks for a language folder, and only when a language record exists;
    // an empty listing means the shared folder is used.
    if (row.mode != GameMode::letters || !language) return row.folder;
    std::string own = std::string(row.folder) + "/" + ToString(language->languageCode);
    return Resources::ListNames(own).empty() ? std::string(row.folder) : own;
}
}  // namespace

void MainGameManager::Awake() {
    GameSounds::StopMusic();
    _camera = Camera::main();
    Instance = this;
}

void MainGameManager::OnDestroy() {
    _menuReturn.Release();
    // Cleared only if it still points here, so a manager that has already taken over keeps its
    // place.
    if (Instance == this) Instance = nullptr;
}

void MainGameManager::Start() {
    if (!_camera) _camera = Camera::main();
    // Interface rectangles have their places once the canvases are laid out.
    Canvas::ForceUpdateCanvases();
    // Recorded before SetupGame, whose intro moves both objects; later rounds start from these
    // values.
    if (_head) _headInitPosition = _head->transform().position();
    if (_floor) _floorInitPosition = _floor->transform().position();
    if (balloonAnimationCanvas) {
        // Both images move under one parent before the bubble's place is read. The intro tweens
        // the bubble's anchored position to the target's, and the two compare only within the same
        // parent.
        for (auto* image : {bubbleBalloonImage.Get(), targetBalloonImage.Get()})
            if (image) image->transform().SetParent(&balloonAnimationCanvas->transform(), true);
    }
    if (Image* bubble = bubbleBalloonImage.Get())
        if (RectTransform* rect = bubble->rectTransform()) {
            _bubbleBallonInitPosition = rect->anchoredPosition();
            _bubbleBallonInitSize = rect->sizeDelta();
        }
    SetupGame();
}

// Goes through the screen centre of the rectangle and drops the result onto the plane z = 0.
// Without a camera or a rectangle it gives the transform's own position.
Vector3 MainGameManager::WorldPointOf(const Image& image) const {
    Camera* camera = _camera ? _camera : Camera::main();
    auto* rect = image.rectTransform();
    if (!camera || !rect) return image.transform().position();
    Vector2 screen = rect->ScreenCenter();
    Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = 0;
    return world;
}

// ---- set-up ----

void MainGameManager::SetupGame() {
    // A new game replaces the one running: its intro and celebration stop here.
    StopSequence(_introSequence);
    // The stored handles are what make this possible: a sequence started without keeping its
    // handle would run on into the new round.
    StopSequence(_endOfCelebration);
    StopSequence(_transition);
    KillIntroTweens();
    // Left running, this tween would complete during the new round and start EndOfCelebration
    // there.
    if (pandaCelebration) Tweens::Kill(&pandaCelebration->transform());
    _celebrating = false;
    _playing = false;
    if (_spawner) {
        _spawner->StopGame();
        _spawner->StopCelebration();
    }

    const SO_LanguageContent* language = nullptr;
    if (auto* contents = LanguageContentManager::Instance.Get()) {
        auto* localization = Quillfen::Localization::Instance.Get();
        // English stands in while there is no localization manager. Without the content manager
        // the record stays null, which SetupMode accepts.
        language = contents->Get(localization ? localization->language() : SystemLanguage::English);
    }
    // A failed set-up has already been reported, and the report raises OnGameSetUp itself, so this
    // early return does not raise it again.
    if (!SetupMode(StoredGameModeValue(), language)) return;
    _balloonsCelebration = Resources::LoadAll<Sprite>(CELEBRATION_FOLDER);
    if (_balloonsCelebration.empty()) return ReportMissingContent(CELEBRATION_FOLDER);
    GameBanner::ShowForNewGame();

    _currentProgress = 0;
    if (progressSlider) {
        // Stopped before the reset, or a fill still under way would write its old value over the
        // zero.
        Tweens::Kill(progressSlider.Get());
        progressSlider->SetValue(0);
    }
    if (targetCompleteParticle && targetBalloonImage) targetCompleteParticle->transform().SetPosition(WorldPointOf(*targetBalloonImage));
    if (_head) _head->transform().SetPosition(_headInitPosition);
    if (_floor) _floor->transform().SetPosition(_floorInitPosition);
    _introSequence = StartSequence(IntroSequence());
    OnGameSetUp.Invoke();
}

// Loads the list for the mode's kind, sets totalIndex to the number of possible targets, and only
// then draws the target, which needs both. False means the problem is already reported and the
// scene is leaving.
bool MainGameManager::SetupMode(int storedMode, const SO_LanguageContent* language) {
    const ModeRow& row = ModeTable::RowFor(storedMode);
    _mode = row.mode;
    const Prefab* templ = Prefabs::Find(row.balloonTemplate);
    if (!templ) {
        ReportMissingContent(row.balloonTemplate);
        return false;
    }
    balloonTemplate = templ;
    switch (row.kind) {
        case ModeKind::Faces:
            _balloonsFaces = Resources::LoadAll<SO_BalloonFace>(row.folder);
            totalIndex = static_cast<int>(_balloonsFaces.size());
            break;
        // Here the targets are the pictures in _letters, while _balloonsSprites holds the balloon
        // bodies they are shown on. In the Animals case _balloonsSprites holds the targets
        // themselves.
        case ModeKind::Pictures:
            if (!LoadPictureFamily(PictureFolder(row, language).c_str())) return false;
            totalIndex = static_cast<int>(_letters.size());
            break;
        case ModeKind::Numbers:
            balloonsNumberData = Resources::LoadAll<SO_BalloonNumber>(row.folder);
            totalIndex = static_cast<int>(balloonsNumberData.size());
            break;
        case ModeKind::Shapes:
            balloonsShapeData = Resources::LoadAll<SO_BalloonShape>(row.folder);
            totalIndex = static_cast<int>(balloonsShapeData.size());
            break;
        case ModeKind::Animals:
            _balloonsSprites = Resources::LoadAll<Sprite>(row.folder);
            totalIndex = static_cast<int>(_balloonsSprites.size());
            break;
    }
    // Must come before SetupTarget, which draws from 0 up to totalIndex and dereferences the
    // chosen entry.
    if (totalIndex <= 0) {
        ReportMissingContent(row.folder);
        return false;
    }
    // The row holds pointers to members, which pick the fields of the language record to read.
    // Only clips is tested, so a row that names clips must name an intro too. Without clips or a
    // record, both voice fields keep what they already hold.
    if (row.clips && language) {
        _balloonsClips = language->*row.clips;
        _introClip = language->*row.intro;
    }
    SetupTarget();
    return true;
}

// Only an empty set of balloon bodies is reported here; an empty picture folder shows up in the
// caller as totalIndex 0.
bool MainGameManager::LoadPictureFamily(const char* folder) {
    _balloonsSprites = Resources::LoadAll<Sprite>(CELEBRATION_FOLDER);
    _letters = Resources::LoadAll<Sprite>(folder);
    if (_balloonsSprites.empty()) {
        ReportMissingContent(CELEBRATION_FOLDER);
        return false;
    }
    return true;
}

void MainGameManager::SetupTarget() {
    // The previous target is not excluded, so the same one can come up twice running.
    currentIndexTarget = Random::Range(0, totalIndex);
    Log::Info("[MainGameManager.SetupGame] " + ToString(_mode) + ": target " + std::to_string(currentIndexTarget) + " of " + std::to_string(totalIndex));
    switch (ModeTable::RowFor(static_cast<int>(_mode)).kind) {
        case ModeKind::Pictures:
            // front() relies on LoadPictureFamily having refused an empty list.
            ShowImage(targetBalloonImage, _balloonsSprites.front());
            ShowImage(targetBalloonSubImage, At(_letters, currentIndexTarget));
            EnableImage(targetBalloonSubImage, true);
            ShowImage(bubbleBalloonImage, _balloonsSprites.front());
            EnableImage(bubbleBalloonSubImage, true);
            ShowImage(bubbleBalloonSubImage, At(_letters, currentIndexTarget));
            break;
        case ModeKind::Numbers:
        case ModeKind::Shapes: {
            // At gives null for an index outside the list, so this dereference rests on the target
            // having been drawn from this same list's size.
            const auto& looks = _mode == GameMode::numbers ? At(balloonsNumberData, currentIndexTarget)->sprites
                                                           : At(balloonsShapeData, currentIndexTarget)->sprites;
            // An entry without sprites gives a null picture, and the intro then keeps the bubble
            // hidden.
            SpriteRef first = looks.empty() ? nullptr : looks.front();
            ShowImage(targetBalloonImage, first);
            ShowImage(bubbleBalloonImage, first);
            EnableImage(targetBalloonSubImage, false);
            EnableImage(bubbleBalloonSubImage, false);
            break;
        }
        case ModeKind::Faces: {
            SpriteRef body = At(_balloonsFaces, currentIndexTarget)->balloonSprite;
            ShowImage(targetBalloonImage, body);
            ShowImage(bubbleBalloonImage, body);
            EnableImage(targetBalloonSubImage, false);
            EnableImage(bubbleBalloonSubImage, false);
            break;
        }
        case ModeKind::Animals:
            ShowImage(targetBalloonImage, At(_balloonsSprites, currentIndexTarget));
            EnableImage(bubbleBalloonSubImage, false);
            // The intro bubble shows the animal the voice names, not the scene's picture.
            ShowImage(bubbleBalloonImage, At(_balloonsSprites, currentIndexTarget));
            EnableImage(targetBalloonSubImage, false);
            break;
    }
}

void MainGameManager::ReportMissingContent(const std::string& what) {
    Log::Error("[MainGameManager.SetupGame] missing content: " + what + "; back to the menu");
    // Set before the event, so that listeners can tell a failed set-up from a finished one by
    // contentMissing().
    _contentMissing = true;
    OnGameSetUp.Invoke();
    SceneManager::LoadScene(MenuReturn::MENU_SCENE);
}

// ---- intro ----

void MainGameManager::KillIntroTweens() {
    for (GameObject* go : {_floor.Get(), _head.Get()})
        if (go) Tweens::Kill(&go->transform());
    if (bubbleBalloonImage) {
        // The bubble has tweens under two owners: its scale belongs to the transform, its place
        // and size to the image. Both must be stopped, or the old flight would pull against the
        // next intro.
        Tweens::Kill(&bubbleBalloonImage->transform());
        Tweens::Kill(bubbleBalloonImage.Get());
    }
    if (_pandaBubble) Tweens::Kill(_pandaBubble.Get());
}

// Marks count in seconds from the start, with the lengths of the two clips added. With an intro
// clip of 2 s and a name of 1 s, the intro speaks at 3, the speech bubble fades in at 5, the name
// and picture come at 5.2, the flight to the target card starts at 7.2 and play begins at 11.2.
Sequence MainGameManager::IntroSequence() {
    Log::Info("START ANIMATION!");
    Image* bubble = bubbleBalloonImage.Get();
    Image* target = targetBalloonImage.Get();
    // The last intro left the bubble at the target's size: every intro starts from the first's.
    if (RectTransform* rect = bubble ? bubble->rectTransform() : nullptr) {
        rect->SetSizeDelta(_bubbleBallonInitSize);
        rect->SetAnchoredPosition(_bubbleBallonInitPosition);
    }
    // When there is an anchor, its position wins over the anchored position restored just above.
    if (bubble && bubbleAnchor) bubble->transform().SetPosition(bubbleAnchor->transform().position());
    // The card stays hidden until the bubble has flown to its place.
    if (target) target->gameObject().SetActive(false);
    // A bubble without a picture would pop up as a bare card.
    if (bubble) bubble->gameObject().SetActive(bubble->sprite != nullptr);

    // Start values at once, so nothing shows before its step.
    Transform* floor = _floor ? &_floor->transform() : nullptr;
    Transform* head = _head ? &_head->transform() : nullptr;
    const float floorY = _floorInitPosition.y, headY = _headInitPosition.y;
    // Takes 3 s, so the floor arrives as the intro voice starts.
    if (floor) Tweens::MoveY(*floor, floorY, 3.f).SetFrom(floorY - 1000.f);
    // The head waits 1000 units above its place until the floor has gone down again.
    if (head) head->SetPosition({_headInitPosition.x, headY + 1000.f, _headInitPosition.z});
    if (_pandaBubble) {
        Color c = _pandaBubble->color;
        c.a = 0;
        _pandaBubble->color = c;
    }
    if (bubble) bubble->transform().SetLocalScale({0, 0, 0});

    // Every step waits for its mark on one clock, so frame rounding never adds up.
    const double start = Time::time();
    // The mark is captured by value because the condition is still tested after this lambda has
    // returned. The small tolerance accepts a frame that lands a hair before the mark.
    auto at = [start](double mark) { return WaitUntil([until = start + mark] { return Time::time() >= until - 1e-6; }); };
    // A missing clip counts as 0 s, so the intro still runs through; with neither clip, play
    // begins at 8.2 s.
    const float L1 = ClipLength(_introClip);
    const ClipRef voice = At(_balloonsClips, currentIndexTarget);
    const float L2 = ClipLength(voice);

    co_await at(3);
    GameSounds::PlayClip(_introClip);
    co_await at(3 + L1);

    if (Image* pandaBubble = _pandaBubble.Get())
        Tweens::Float([pandaBubble] { return pandaBubble->color.a; }, [pandaBubble](float a) { pandaBubble->color.a = a; }, 1.f, 0.2f,
                      pandaBubble);
    co_await at(3.2 + L1);

    GameSounds::PlayClip(voice);
    if (bubble) Tweens::Scale(bubble->transform(), 1.f, 1.f).SetEase(Ease::OutBounce);
    co_await at(4.2 + L1 + L2);

    GameSounds::PlayNamed(GameSounds::INFLATE);
    if (bubble && target) {
        RectTransform* from = bubble->rectTransform();
        RectTransform* to = target->rectTransform();
        if (from && to) {
            // The four tweens run for 4 s, which is the gap between the marks 4.2 and 8.2. Each
            // one writes a single component and reads the other afresh, so the x and y tweens,
            // like width and height, do not undo each other.
            const Vector2 pos = to->anchoredPosition(), size = to->sizeDelta();
            Tweens::Float([from] { return from->anchoredPosition().x; }, [from](float v) { from->SetAnchoredPosition({v, from->anchoredPosition().y}); },
                          pos.x, 4.f, bubble);
            Tweens::Float([from] { return from->anchoredPosition().y; }, [from](float v) { from->SetAnchoredPosition({from->anchoredPosition().x, v}); },
                          pos.y, 4.f, bubble);
            Tweens::Float([from] { return from->sizeDelta().x; }, [from](float v) { from->SetSizeDelta({v, from->sizeDelta().y}); }, size.x, 4.f, bubble);
            Tweens::Float([from] { return from->sizeDelta().y; }, [from](float v) { from->SetSizeDelta({from->sizeDelta().x, v}); }, size.y, 4.f, bubble);
        }
    }
    if (floor) Tweens::MoveY(*floor, floorY - 1000.f, 1.f);
    // The delay lets the floor finish its 1 s way down before the head comes to its place.
    if (head) Tweens::MoveY(*head, headY, 1.f).SetDelay(1.f);
    // The speech bubble held the picture; it does not stay behind empty.
    if (Image* pandaBubble = _pandaBubble.Get())
        Tweens::Float([pandaBubble] { return pandaBubble->color.a; }, [pandaBubble](float a) { pandaBubble->color.a = a; }, 0.f, 0.3f,
                      pandaBubble);
    co_await at(8.2 + L1 + L2);

    // The bubble now has the card's place and size, so the exchange is not seen as a jump.
    if (target) target->gameObject().SetActive(true);
    if (bubble) bubble->gameObject().SetActive(false);
    StartGame();
}

void MainGameManager::StartGame() {
    _playing = true;
    // The reminder counts from the start of play, not from the name spoken during the intro.
    _lastHeard = Time::time();
    _remindedInGap = false;
    if (_spawner) _spawner->StartGame();
}

// ---- hearing the target again ----

void MainGameManager::Update() {
    // With the name last heard at 20 s, the reminder comes at 35 s; a tap that repeats it at 30 s
    // moves that to 45 s. After one reminder the flag stays set until a correct balloon.
    if (_playing && !_remindedInGap && Time::time() - _lastHeard >= REMINDER_SECONDS - 1e-6) {
        // Set before speaking, so a target without a voice is not tried again every frame.
        _remindedInGap = true;
        SayTargetName("reminder");
    }
}

void MainGameManager::RepeatTargetName() {
    // Taps while the name is still being said do not pile voices up.
    if (!_playing || Time::time() < _nameEndsAt) return;
    SayTargetName("tap");
}

// Moves the clock and opens a new gap; no sound is started here.
void MainGameManager::OnCorrectPop() {
    _lastHeard = Time::time();
    _remindedInGap = false;
}

void MainGameManager::SayTargetName(const char* why) {
    const ClipRef voice = At(_balloonsClips, currentIndexTarget);
    if (!voice) return;
    GameSounds::PlayClip(voice);
    _lastHeard = Time::time();
    // Only repeats set this mark, so a tap is not held back by the name spoken in the intro.
    _nameEndsAt = _lastHeard + voice->length();
    Log::Info(std::string("[MainGameManager] the target's name again (") + why + ")");
}

// ---- progress and celebration ----

void MainGameManager::AddProgress() {
    // The tenth step must reach 1. With both the step and the sum in 64 bits, ten times 0.1 gives
    // 0.9999999999999999 and the bar would need an eleventh balloon.
    _currentProgress += PROGRESS_STEP;
    // The slider only follows: the end of the round is decided by _currentProgress, without
    // waiting for this tween.
    if (Slider* slider = progressSlider.Get())
        Tweens::Float([slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, _currentProgress, 0.2f, slider);
    // About four correct balloons in ten are praised.
    if (Random::value() > 0.6f) {
        auto* contents = LanguageContentManager::Instance.Get();
        auto* localization = Quillfen::Localization::Instance.Get();
        if (contents)
            if (auto* language = contents->Get(localization ? localization->language() : SystemLanguage::English))
                GameSounds::PlayClip(language->GetRandomOkAudio());
    }
    // Testing _playing makes the celebration start once, even if more progress arrives after the
    // bar is full.
    if (_currentProgress >= 1.f && _playing) {
        _playing = false;
        if (_spawner) _spawner->StopGame();
        RunCelebration();
    }
}

void MainGameManager::RunCelebration() {
    Log::Info("[MainGameManager] celebration");
    _celebrating = true;
    if (!victoryClips.empty()) GameSounds::PlayClip(victoryClips[static_cast<size_t>(Random::Range(0, static_cast<int>(victoryClips.size())))]);
    if (auto* contents = LanguageContentManager::Instance.Get()) {
        auto* localization = Quillfen::Localization::Instance.Get();
        if (auto* language = contents->Get(localization ? localization->language() : SystemLanguage::English))
            GameSounds::PlayClip(language->GetRandomOkAudio());
    }
    Camera* camera = _camera ? _camera : Camera::main();
    if (pandaCelebration && camera) {
        Transform& panda = pandaCelebration->transform();
        // From half a screen below the view to half a screen above it, at constant speed.
        Vector3 from = camera->ViewportToWorldPoint({0.5f, -0.5f, 0});
        Vector3 to = camera->ViewportToWorldPoint({0.5f, 1.5f, 0});
        from.z = to.z = 0;
        panda.SetPosition(from);
        // The tween's completion is what ends the celebration, so its length sets the timing.
        Tweens::Move(panda, to, CELEBRATION_SECONDS).SetEase(Ease::Linear).OnComplete([this] { _endOfCelebration = StartSequence(EndOfCelebration()); });
    } else {
        // Without a panda or a camera, a timer of the same length ends the celebration instead.
        Invoke("EndOfCelebration", CELEBRATION_SECONDS, [this] { _endOfCelebration = StartSequence(EndOfCelebration()); });
    }
    if (_spawner) _spawner->StartCelebration();
}

// From a full bar it takes 10 s of celebration and 3 s of delay before the transition starts, and
// 0.4 s more until it is complete. _celebrating stays true through the delay.
Sequence MainGameManager::EndOfCelebration() {
    if (_spawner) _spawner->StopCelebration();
    co_await WaitForSeconds(TRANSITION_DELAY);
    _celebrating = false;
    // Runs as a sequence of its own and is not awaited, so the popups are told while the fade is
    // starting.
    _transition = StartSequence(Transition(TRANSITION_SECONDS));
    // A round is a game played: the popups of its end open over the transition.
    if (auto* popups = Quillfen::RemoteConfigPopupsManager::Instance.Get()) popups->GameFinished(1);
}

Sequence MainGameManager::Transition(float duration) {
    CanvasGroup* group = m_transitionCanvasGroup.Get();
    Image* rainbow = m_transitionRainbow.Get();
    if (!group) co_return;
    group->gameObject().SetActive(true);
    auto set = [group, rainbow](float v) {
        group->alpha = v;
        if (rainbow) rainbow->SetFillAmount(v);
    };
    set(0);
    float elapsed = 0;
    // With frames of 0.1 s and a duration of 0.4 s, this shows 0, 0.25, 0.5 and 0.75. The loop
    // ends before showing the full value, which is why it is set once more afterwards.
    while (elapsed < duration) {
        set(std::clamp(elapsed / duration, 0.f, 1.f));
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
    set(1);
}

// True from the first frame of the fade, not just at its end, until StartNextGame hides the group.
bool MainGameManager::IsTransitionShown() const { return m_transitionCanvasGroup && m_transitionCanvasGroup->gameObject().activeSelf(); }

// ---- leaving and the next game ----

void MainGameManager::ClickNextGame() {
    auto* ads = Quillfen::AdsManager::Instance.Get();
    auto* popups = Quillfen::RemoteConfigPopupsManager::Instance.Get();
    if (ads && popups && ads->WillInterstitialBeShown()) {
        // The popups before an ad, then the interstitial; the next round starts once it closes.
        if (_nextGameHeld) return;
        // Further clicks are ignored until the callback clears this, so one round is started for
        // one ad.
        _nextGameHeld = true;
        // The manager may be destroyed before the popups call back; the reference then tests false
        // and nothing is touched.
        Ref<MainGameManager> self(this);
        popups->BeforeInterstitial([self] {
            if (!self) return;
            self->_nextGameHeld = false;
            self->StartNextGame();
        });
        return;
    }
    // On this path the next round starts at once, without waiting for an ad to close.
    if (ads) ads->ShowInterstitialAd();
    StartNextGame();
}

void MainGameManager::StartNextGame() {
    if (m_transitionCanvasGroup) m_transitionCanvasGroup->gameObject().SetActive(false);
    SetupGame();
}

void MainGameManager::GoToMenu() { _menuReturn.GoToMenu(*this); }



}  // namespace MainGame
