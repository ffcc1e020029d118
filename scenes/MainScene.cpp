// "03_Main": the main game. What the editor would have placed: camera and backdrop, the touch
// area with the spawner, the balloon templates, particle effects, the mascot and its bubble,
// the floor and the head, the target picture with the progress bar, and the rainbow
// transition screen with its next and home buttons.
#include <string>
#include <vector>

#include "game/main/BalloonTemplates.h"
#include "game/main/GameMode.h"
#include "game/main/MainGameBot.h"
#include "game/main/MainGameManager.h"
#include "game/main/SceneParts.h"
#include "game/main/Spawner.h"
#include "localization/Localization.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/LaunchOptions.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIObject.h"
#include "scenes/Managers.h"
#include "scenes/Scenes.h"

using namespace Engine;
using namespace MainGame;
namespace P = MainGame::SceneParts;

namespace {

SystemLanguage CurrentLanguage() {
    if (auto* l = Quillfen::Localization::Instance.Get()) return l->language();
    return Application::systemLanguage();
}

// Spoken names of a group in the current language, falling back to English.
std::vector<ClipRef> Voices(const std::string& group) {
    auto clips = Resources::LoadAll<AudioClip>("LocalizedAudios/" + ToString(CurrentLanguage()) + "/" + group);
    if (clips.empty()) clips = Resources::LoadAll<AudioClip>("LocalizedAudios/English/" + group);
    return clips;
}
ClipRef Intro(const std::string& group) {
    auto clip = Resources::Load<AudioClip>("LocalizedAudios/" + ToString(CurrentLanguage()) + "/intros/" + group);
    return clip ? clip : Resources::Load<AudioClip>("LocalizedAudios/English/intros/" + group);
}

// The modes whose voices come from the scene rather than the language content.
void GiveSceneVoices(MainGameManager& m) {
    const int stored = StoredGameModeValue();
    const char* group = nullptr;
    switch (static_cast<GameMode>(stored)) {
        case GameMode::letters: group = "letters"; break;
        case GameMode::numbers: group = "numbers"; break;
        case GameMode::animals: group = "animals"; break;
        case GameMode::shapes: group = "shapes"; break;
        default: return;
    }
    m._balloonsClips = Voices(group);
    m._introClip = Intro(group);
}

void BuildTouchArea(MainGameManager& m) {
    GameObject& area = World::Get().CreateObject("Spawner");
    area.transform().SetPosition({0, 0, 5});  // behind the balloons
    auto& box = area.AddComponent<BoxCollider2D>();
    box.SetSize({60, 30});
    box.SetTrigger(true);
    m._spawner = &area.AddComponent<Spawner>();
}

void BuildInterface(MainGameManager& m) {
    Canvas& canvas = P::OverlayCanvas("GameCanvas", 0);
    Transform& root = canvas.transform();

    GameObject& floor = P::Rect("Floor", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 210});
    P::AddImage(floor, "game/floor", false);
    P::AddImage(P::Rect("Panda", floor.transform(), {0, 1}, {0, 1}, {0.5f, 0}, {190, -70}, {230, 270}), "game/panda");
    GameObject& bubble = P::Rect("PandaBubble", floor.transform(), {0, 1}, {0, 1}, {0, 0}, {290, 120}, {250, 170});
    m._pandaBubble = &P::AddImage(bubble, "game/panda_bubble");
    m._floor = &floor;

    GameObject& head = P::Rect("Head", root, {1, 1}, {1, 1}, {0.5f, 1}, {-130, 0}, {210, 210});
    P::AddImage(head, "game/head");
    m._head = &head;

    GameObject& bar = P::Rect("ProgressBar", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -190}, {460, 46});
    P::AddImage(bar, "game/progress_back", false);
    GameObject& fillArea = P::Rect("FillArea", bar.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -14});
    GameObject& fill = P::Rect("Fill", fillArea.transform(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    P::AddImage(fill, "game/progress_fill", false);
    auto& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(UI::RectOf(fill));
    slider.SetInteractable(false);
    m.progressSlider = &slider;

    P::AddImage(P::Rect("TargetFrame", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -88}, {170, 170}), "game/target_frame");
    auto& home = P::AddButton(P::Rect("HomeButton", root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {75, -75}, {110, 110}), "ui/button_home");
    home.onClick.Subscribe(home, [] { if (MainGameManager::Instance) MainGameManager::Instance->GoToMenu(); });

    GameObject& anchor = P::Rect("BubbleAnchor", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {10, 10});
    m.bubbleAnchor = &anchor;

    // Drawn over everything else of the game canvas.
    GameObject& animation = P::Rect("BalloonAnimationCanvas", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    m.balloonAnimationCanvas = &animation;
    auto picture = [&](const char* name, Vector2 position, Vector2 size, Ref<Image>& image, Ref<Image>& inner) {
        GameObject& go = P::Rect(name, root, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, position, size);
        image = &P::AddImage(go, "");
        GameObject& sub = P::Rect(std::string(name) + "Sub", go.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        inner = &P::AddImage(sub, "");
    };
    picture("TargetBalloon", {0, -88}, {120, 138}, m.targetBalloonImage, m.targetBalloonSubImage);
    picture("BubbleBalloon", {0, -330}, {300, 345}, m.bubbleBalloonImage, m.bubbleBalloonSubImage);
}

void BuildTransition(MainGameManager& m) {
    Canvas& canvas = P::OverlayCanvas("TransitionCanvas", 20);
    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    Transform& root = canvas.transform();
    P::AddImage(P::Rect("Background", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "game/transition_background", false, true);
    auto& rainbow = P::AddImage(P::Rect("Rainbow", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {860, 430}), "game/rainbow");
    rainbow.type = ImageType::Filled;
    rainbow.fillMethod = FillMethod::Horizontal;
    auto& next = P::AddButton(P::Rect("NextButton", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 170}, {200, 200}), "ui/button_next");
    next.onClick.Subscribe(next, [] { if (MainGameManager::Instance) MainGameManager::Instance->ClickNextGame(); });
    auto& home = P::AddButton(P::Rect("HomeButton", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-230, 170}, {130, 130}), "ui/button_home");
    home.onClick.Subscribe(home, [] { if (MainGameManager::Instance) MainGameManager::Instance->GoToMenu(); });
    m.m_transitionCanvasGroup = &group;
    m.m_transitionRainbow = &rainbow;
    canvas.gameObject().SetActive(false);
}

void BuildMainScene(Scene&) {
    InstantiateManagers();
    P::MainCamera();
    EventSystem::EnsureExists();
    P::Backdrop("game/background");

    GameObject& managerObject = World::Get().CreateObject("MainGameManager");
    auto& m = managerObject.AddComponent<MainGameManager>();
    m.bubbleTemplate = Prefabs::Find(BalloonTemplates::BUBBLE);
    m.balloonCelebrationTemplate = Prefabs::Find(BalloonTemplates::CELEBRATION);
    for (const char* name : {"audio/victory_1", "audio/victory_2", "audio/victory_3"})
        if (auto clip = Resources::Load<AudioClip>(name)) m.victoryClips.push_back(clip);
    GiveSceneVoices(m);

    m.balloonExplotion = &P::Burst("BalloonExplotion", false);
    m.targetCompleteParticle = &P::Burst("TargetCompleteParticle", true);
    GameObject& panda = World::Get().CreateObject("PandaCelebration");
    panda.transform().SetPosition({0, -20, 0});
    P::WorldSprite(panda, "game/panda_celebration", 4.5f, "Foreground", 1000);
    m.pandaCelebration = &panda;

    BuildTouchArea(m);
    BuildInterface(m);
    BuildTransition(m);
    if (LaunchOptions::Current().autoplay) World::Get().CreateObject("MainGameBot").AddComponent<MainGameBot>();
}

}  // namespace

void RegisterMainScene() {
    const std::string& mode = LaunchOptions::Current().mode;
    if (!mode.empty()) {
        if (auto parsed = ParseGameMode(mode))
            StoreGameMode(*parsed);
        else
            Log::Warning("[MainScene] unknown --mode '" + mode + "'");
    }
    BalloonTemplates::RegisterAll();
    SceneManager::RegisterScene("03_Main", 3, BuildMainScene);
}
