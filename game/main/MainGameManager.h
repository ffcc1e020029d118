#pragma once
// Runs the main game scene: reads the mode, loads its content, draws a target, plays the
// spoken intro, starts the spawner, fills the bar with every correct balloon, celebrates a
// full bar and offers the next game behind the rainbow transition.
#include <memory>
#include <string>
#include <vector>

#include "game/main/BalloonContent.h"
#include "game/main/GameMode.h"
#include "game/main/MenuReturn.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace Engine {
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Slider;
class Transform;
}  // namespace Engine

namespace MainGame {

class Spawner;
struct SO_LanguageContent;

class MainGameManager : public Engine::Component {
public:
    static inline MainGameManager* Instance = nullptr;

    static constexpr float PROGRESS_STEP = 0.1f;
    static constexpr float CELEBRATION_SECONDS = 10.f;
    static constexpr float TRANSITION_DELAY = 3.f;
    static constexpr float TRANSITION_SECONDS = 0.4f;
    // Without a correct balloon for this long, the target's name is said again (once per gap).
    static constexpr float REMINDER_SECONDS = 15.f;

    // Content of the current mode.
    std::vector<std::shared_ptr<SO_BalloonFace>> balloonsFaceData;
    std::vector<std::shared_ptr<SO_BalloonNumber>> balloonsNumberData;
    std::vector<std::shared_ptr<SO_BalloonShape>> balloonsShapeData;
    std::vector<SpriteRef> _balloonsSprites;
    std::vector<SpriteRef> _letters;
    std::vector<std::shared_ptr<SO_BalloonFace>> _balloonsFaces;
    std::vector<SpriteRef> _balloonsCelebration;
    const Engine::Prefab* balloonTemplate = nullptr;
    int totalIndex = 0;
    int currentIndexTarget = 0;
    std::vector<ClipRef> _balloonsClips;

    // Scene objects.
    Engine::Ref<Spawner> _spawner;
    const Engine::Prefab* bubbleTemplate = nullptr;
    const Engine::Prefab* balloonCelebrationTemplate = nullptr;
    Engine::Ref<Engine::ParticleSystem> balloonExplotion;
    Engine::Ref<Engine::ParticleSystem> targetCompleteParticle;
    Engine::Ref<Engine::GameObject> _head, _floor;
    Engine::Vector3 _headInitPosition, _floorInitPosition;
    Engine::Ref<Engine::GameObject> balloonAnimationCanvas;
    Engine::Ref<Engine::Image> _pandaBubble;
    Engine::Ref<Engine::Image> targetBalloonImage, targetBalloonSubImage;
    Engine::Ref<Engine::Image> bubbleBalloonImage, bubbleBalloonSubImage;
    Engine::Ref<Engine::GameObject> bubbleAnchor;
    // The intro bubble's place and size in the first game, given back to every later intro.
    Engine::Vector2 _bubbleBallonInitPosition{}, _bubbleBallonInitSize{};
    Engine::Ref<Engine::GameObject> pandaCelebration;
    Engine::Ref<Engine::Slider> progressSlider;
    std::vector<ClipRef> victoryClips;
    ClipRef _introClip;
    Engine::Ref<Engine::CanvasGroup> m_transitionCanvasGroup;
    Engine::Ref<Engine::Image> m_transitionRainbow;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetupGame();
    void StartGame();
    void AddProgress();
    void GoToMenu();
    void ClickNextGame();
    // The child asks to hear the target again (a tap on the target card or the panda).
    void RepeatTargetName();
    // A correct balloon was touched: its name is said, and the reminder waits for a new gap.
    void OnCorrectPop();

    // State, for the scene's bots and tests.
    float currentProgress() const { return _currentProgress; }
    bool playing() const { return _playing; }
    GameMode mode() const { return _mode; }
    bool IsIntroRunning() const { return _introSequence.IsRunning(); }
    bool IsCelebrating() const { return _celebrating; }
    bool IsTransitionShown() const;
    // Raised once a game is set up and after its content is loaded (or found missing).
    Engine::Event<> OnGameSetUp;
    // A mode's content could not be loaded: the scene goes back to the menu.
    bool contentMissing() const { return _contentMissing; }

    // The world point under an interface element (interface space is screen pixels).
    Engine::Vector3 WorldPointOf(const Engine::Image& image) const;

private:
    bool SetupMode(int storedMode, const SO_LanguageContent* language);
    bool LoadPictureFamily(const char* folder);
    void SetupTarget();
    Engine::Sequence IntroSequence();
    void RunCelebration();
    Engine::Sequence EndOfCelebration();
    Engine::Sequence Transition(float duration);
    void ReportMissingContent(const std::string& what);
    void KillIntroTweens();
    void StartNextGame();
    // Says the target's name; `why` ends the log line.
    void SayTargetName(const char* why);

    float _currentProgress = 0;  // 32-bit: ten steps of 0.1 reach 1.0000001
    bool _playing = false;
    bool _celebrating = false;
    bool _contentMissing = false;
    bool _nextGameHeld = false;  // the next round waits for the popups before an ad and the ad
    GameMode _mode = GameMode::animals;
    Engine::Camera* _camera = nullptr;
    double _lastHeard = 0;      // game time the name was last said or a correct balloon touched
    bool _remindedInGap = false;
    double _nameEndsAt = 0;     // the name being said again ends then; taps meanwhile wait
    Engine::SequenceHandle _introSequence, _endOfCelebration, _transition;
    MenuReturn _menuReturn;
};

}  // namespace MainGame
