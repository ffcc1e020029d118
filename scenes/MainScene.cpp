// "03_Main": the main game. What the editor would have placed: camera and backdrop, the touch
// area with the spawner, the balloon templates, particle effects, the mascot and its bubble,
// the floor and the head, the target picture with the progress bar, and the rainbow
// transition screen with its next and home buttons, the bar of the maker's other games and two
// promotion buttons.
#include <string>
#include <vector>

#include "crosspromo/CrossPromoViews.h"
#include "game/main/Balloon.h"
#include "game/main/BalloonTemplates.h"
#include "game/main/CoverBackground.h"
#include "game/main/GameMode.h"
#include "game/main/LocalizedVoices.h"
#include "game/main/MainGameBot.h"
#include "game/main/MainGameManager.h"
#include "game/main/SceneParts.h"
#include "game/main/ScreenLayout.h"
#include "game/main/Spawner.h"
#include "game/main/TargetNameReplay.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/LaunchOptions.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Slider.h"
#include "scenes/AgeGate.h"
#include "scenes/ExitQuestion.h"
#include "scenes/Managers.h"
#include "scenes/RemotePopups.h"
#include "scenes/Scenes.h"

using namespace Engine;
using namespace MainGame;
namespace P = MainGame::SceneParts;
namespace Anchor = Engine::UI::Anchor;
namespace Pivot = Engine::UI::Pivot;

namespace {

// The modes whose voices come from the scene rather than the language content.
void GiveSceneVoices(MainGameManager& m) {
    // The mode is read while the scene is being built, so it has to be stored before the scene is
    // entered.
    const int stored = StoredGameModeValue();
    const char* group = nullptr;
    switch (static_cast<GameMode>(stored)) {
        case GameMode::letters: group = "letters"; break;
        case GameMode::numbers: group = "numbers"; break;
        case GameMode::animals: group = "animals"; break;
        case GameMode::shapes: group = "shapes"; break;
        // Any other mode, or a stored number that matches none, leaves the manager's clips as they
        // are.
        default: return;
    }
    m._balloonsClips = LocalizedVoices::Group(group);
    // The group name serves twice: "animals" picks the balloon voices of that group and the intro
    // clip "intros/animals". A new case needs both under the same name.
    m._introClip = LocalizedVoices::Clip(std::string("intros/") + group);
}

void BuildTouchArea(MainGameManager& m) {
    GameObject& area = World::Get().CreateObject("Spawner");
    area.transform().SetPosition({0, 0, 5});  // behind the balloons
    auto& box = area.AddComponent<BoxCollider2D>();
    box.SetSize({60, 30});
    box.SetTrigger(true);
    // The manager keeps a pointer to the spawner, so the two must live in the same scene.
    m._spawner = &area.AddComponent<Spawner>();
}

void BuildInterface(MainGameManager& m) {
    // Creation order matters in this method: later siblings are drawn over earlier ones, which is
    // why the flying balloon pictures are made last.
    Canvas& canvas = UI::Canvas({.name = "GameCanvas", .scaler = SCREEN_LAYOUT});
    Transform& root = canvas.transform();

    // The game's pictures let touches through to the balloons; most keep their aspect. The
    // floor runs from edge to edge; everything else keeps inside the screen's safe area.
    GameObject& floor = UI::Image(root, {.rect = {.name = "Floor", .anchor = Anchor::BottomStretch, .pivot = Pivot::BottomCenter, .size = {0, 210}},
                                         .sprite = P::Art("game/floor"),
                                         .raycastTarget = false})
                            .gameObject();
    // The pivot is at the feet, 70 below the floor's top edge. With a floor 210 high the feet
    // stand 140 above the bottom of the screen, and the picture's box reaches up to 410. Unlike
    // the floor, the picture does not switch its touches off, as it carries the name replay.
    UI::Image(floor.transform(), {.rect = {.name = "Panda", .anchor = Anchor::TopLeft, .pivot = Pivot::BottomCenter, .pos = {190, -70}, .size = {230, 270}},
                                  .sprite = P::Art("game/panda"),
                                  .preserveAspect = true})
        .gameObject()
        .AddComponent<TargetNameReplay>();
    // The panda's speech bubble holds the target picture while the voice names it; sized so it
    // stays below the progress bar on the widest screens.
    Image& speech = UI::Image(floor.transform(), {.rect = {.name = "PandaBubble", .anchor = Anchor::TopLeft, .pivot = Pivot::BottomLeft, .pos = {278, -40}, .size = {314, 255}},
                                                  .sprite = P::Art("game/panda_bubble"),
                                                  .preserveAspect = true,
                                                  .raycastTarget = false});
    // The bubble starts at x 278, while the panda's box ends at 190 + 115 = 305, so the two boxes
    // overlap by 27 and the bubble looks attached to the speaker.
    m._pandaBubble = &speech;
    // Anchored by fractions of the bubble, not by a fixed offset: in a box of 314 by 255 the point
    // lies about 163 from the left and 153 from the bottom. It moves along if the bubble is
    // resized.
    m.bubbleAnchor = &UI::Rect(speech.transform(), {.name = "BubbleAnchor", .anchor = Vector2{0.52f, 0.6f}, .size = {10, 10}});
    m._floor = &floor;

    GameObject& safe = UI::Rect(root, {.name = "SafeArea"});
    // What is parented to this rect is kept clear of notches and rounded corners; the floor above
    // hangs from the canvas root, so it still reaches the edges.
    safe.AddComponent<SafeAreaFitter>();
    Transform& area = safe.transform();
    // The pivot is at the top centre and the vertical offset is zero, so the head hangs from the
    // top of the safe area. Sideways it covers 25 to 235 units from the right edge.
    GameObject& head = UI::Image(area, {.rect = {.name = "Head", .anchor = Anchor::TopRight, .pivot = Pivot::TopCenter, .pos = {-130, 0}, .size = {210, 210}},
                                        .sprite = P::Art("game/head"),
                                        .preserveAspect = true})
                           .gameObject();
    head.AddComponent<TargetNameReplay>();
    m._head = &head;

    GameObject& bar = UI::Image(area, {.rect = {.name = "ProgressBar", .anchor = Anchor::TopCenter, .pos = {0, -190}, .size = {460, 46}},
                                       .sprite = P::Art("game/progress_back"),
                                       .raycastTarget = false})
                          .gameObject();
    // With no anchor given the rect stretches over the bar, and the negative size shrinks it: 460
    // by 46 becomes 444 by 32, a margin of 8 at the sides and 7 above and below. The fill thus
    // stays inside the bar's frame.
    GameObject& fillArea = UI::Rect(bar.transform(), {.name = "FillArea", .size = {-16, -14}});
    Image& fill = UI::Image(fillArea.transform(), {.rect = {.name = "Fill", .anchor = Anchor::LeftStretch}, .sprite = P::Art("game/progress_fill"), .raycastTarget = false});
    auto& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(fill.rectTransform());
    // The slider only displays progress. Switched to non-interactive, it cannot be dragged to a
    // false value by a child's finger.
    slider.SetInteractable(false);
    m.progressSlider = &slider;

    // A tap on the target card says the target's name again.
    UI::Image(area, {.rect = {.name = "TargetFrame", .anchor = Anchor::TopCenter, .pos = {0, -88}, .size = {170, 170}},
                     .sprite = P::Art("game/target_frame"),
                     .preserveAspect = true})
        .gameObject()
        .AddComponent<TargetNameReplay>();
    auto& home = UI::Button(area, {.rect = {.name = "HomeButton", .anchor = Anchor::TopLeft, .pos = {75, -75}, .size = {110, 110}},
                                   .sprite = P::Art("ui/button_home"),
                                   .preserveAspect = true});
    // The manager is looked up when the button is pressed, so the handler holds no pointer that
    // could outlive it.
    home.onClick.Subscribe(home, [] { if (MainGameManager::Instance) MainGameManager::Instance->GoToMenu(); });

    // Drawn over everything else of the game canvas.
    m.balloonAnimationCanvas = &UI::Rect(area, {.name = "BalloonAnimationCanvas"});
    // Makes one balloon picture as a pair, an outer image and an inner one stretched over it, and
    // writes both into the manager's fields through the reference parameters. Neither gets a
    // sprite here, and neither takes touches, so they cannot block the balloons or the target card
    // beneath.
    auto picture = [&](const char* name, Vector2 position, Vector2 size, Ref<Image>& image, Ref<Image>& inner) {
        image = &UI::Image(area, {.rect = {.name = name, .anchor = Anchor::TopCenter, .pos = position, .size = size}, .preserveAspect = true, .raycastTarget = false});
        inner = &UI::Image(image->transform(), {.rect = {.name = std::string(name) + "Sub"}, .preserveAspect = true, .raycastTarget = false});
    };
    // The position is the same as that of the target card, so the picture sits on the card: 120 by
    // 138 fits inside its 170 by 170. If one is moved, the other must follow.
    picture("TargetBalloon", {0, -88}, {120, 138}, m.targetBalloonImage, m.targetBalloonSubImage);
    // Nearly the same proportions as the target picture (150 / 173 against 120 / 138, both about
    // 0.87), so a balloon keeps its shape when it passes from one to the other.
    picture("BubbleBalloon", {0, -330}, {150, 173}, m.bubbleBalloonImage, m.bubbleBalloonSubImage);
}

// The maker's other games beside the rainbow: the bar down the right edge and two promotion
// buttons whose games the remote configuration chooses.
void AddCrossPromotion(Transform& root) {
    namespace CP = Quillfen::CrossPromo;
    // The bar stretches with the height of the screen, less 200 units: on a canvas 1000 high it is
    // 800 tall, centred, with 100 free above and below. Its right side stays 20 from the edge.
    CP::BuildCrossPromoBar(root, {.rect = {.name = "CrossPromoBar", .anchor = Anchor::RightStretch, .pivot = Pivot::MiddleRight, .pos = {-20, 0}, .size = {110, -200}},
                                  .orientation = CP::Utilities::Orientation::VERTICAL});
    // The folder ends in a slash because the picture names are appended directly to it.
    const std::string games = std::string(CP::Utilities::RESOURCE_FOLDER) + "/games/";
    // The default picture and the default link belong to the same game, so change them together,
    // or the button would show one game and open another.
    CP::BuildSinglePromotionButton(root, {.rect = {.name = "PromotionButton", .anchor = Anchor::BottomLeft, .pos = {110, 110}, .size = {150, 150}},
                                          .defaultPicture = games + "tiny_trains_icon",
                                          .defaultLink = std::string(CP::Utilities::_AndroidLinkRoot) + "com.brisora.tinytrains"},
                                   "CrossPromo_Link", "CrossPromo_Image");
    // Takes a single name where the button above takes a separate one for link and picture.
    CP::BuildMultiplePromotionButton(root, {.rect = {.name = "PromotionsButton", .anchor = Anchor::TopLeft, .pos = {110, -110}, .size = {150, 150}},
                                            .defaultPicture = games + "piano_pets_icon",
                                            .defaultLink = std::string(CP::Utilities::_AndroidLinkRoot) + "com.brisora.pianopets"},
                                     "CrossPromotions");
}

void BuildTransition(MainGameManager& m) {
    // The sorting order lifts this screen above the game canvas, which keeps the default.
    Canvas& canvas = UI::Canvas({.name = "TransitionCanvas", .sortingOrder = 20, .scaler = SCREEN_LAYOUT});
    // The group sits on the canvas object itself, so a change to it affects the whole screen,
    // buttons and promotions included.
    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    Transform& root = canvas.transform();
    // The background covers the screen and takes every touch: nothing of the game shows through.
    UI::Image(root, {.rect = {.name = "Background"}}).gameObject().AddComponent<CoverBackground>(P::BackgroundPictures("game/transition_background"));
    GameObject& safe = UI::Rect(root, {.name = "SafeArea"});
    safe.AddComponent<SafeAreaFitter>();
    Transform& area = safe.transform();
    // The rainbow stands above its buttons: its clouds end over the home button's top.
    auto& rainbow = UI::Image(area, {.rect = {.name = "Rainbow", .anchor = Anchor::Center, .pos = {0, 100}, .size = {680, 350}},
                                     .sprite = P::Art("game/rainbow"),
                                     .type = ImageType::Filled,
                                     .preserveAspect = true,
                                     .raycastTarget = false});
    // The fill method counts only because the image type is Filled. Together they let the rainbow
    // be uncovered from side to side by its fill amount.
    rainbow.fillMethod = FillMethod::Horizontal;
    auto& next = UI::Button(area, {.rect = {.name = "NextButton", .anchor = Anchor::BottomCenter, .pos = {0, 150}, .size = {200, 200}},
                                   .sprite = P::Art("ui/button_next"),
                                   .preserveAspect = true});
    next.onClick.Subscribe(next, [] { if (MainGameManager::Instance) MainGameManager::Instance->ClickNextGame(); });
    // Both buttons share the same height above the bottom edge. The home button's centre is 200 to
    // the left, which leaves 200 - 100 - 65 = 35 units between the two, enough to keep small
    // fingers from hitting both.
    auto& home = UI::Button(area, {.rect = {.name = "HomeButton", .anchor = Anchor::BottomCenter, .pos = {-200, 150}, .size = {130, 130}},
                                   .sprite = P::Art("ui/button_home"),
                                   .preserveAspect = true});
    home.onClick.Subscribe(home, [] { if (MainGameManager::Instance) MainGameManager::Instance->GoToMenu(); });
    // The promotions hang from the canvas root, not the safe area, so their offsets count from the
    // edges of the screen. Made after the rainbow's area, they are drawn over it.
    AddCrossPromotion(root);
    // The gate must exist before BuildMainScene adds the kiosk exit question, which looks for a
    // gate in the scene and would otherwise build a second one.
    AddAgeGate();  // the promotions' links are for adults
    m.m_transitionCanvasGroup = &group;
    m.m_transitionRainbow = &rainbow;
    // The screen starts switched off; left active, its background would cover the game and swallow
    // the touches meant for the balloons.
    canvas.gameObject().SetActive(false);
}

void BuildMainScene(Scene&) {
    // The empty mask lets balloons on this layer collide with nothing, each other included, so
    // they drift through one another. The classic scene's balloons bounce instead.
    Physics2D::SetLayerCollisionMask(Balloon::PHYSICS_LAYER, {});
    InstantiateManagers();
    P::MainCamera();
    EventSystem::EnsureExists();
    P::Backdrop("game/background");

    GameObject& managerObject = World::Get().CreateObject("MainGameManager");
    auto& m = managerObject.AddComponent<MainGameManager>();
    // The templates are registered by RegisterMainScene, so these lookups depend on it having run
    // before the scene is built.
    m.bubbleTemplate = Prefabs::Find(BalloonTemplates::BUBBLE);
    m.balloonCelebrationTemplate = Prefabs::Find(BalloonTemplates::CELEBRATION);
    // Clips that cannot be loaded are skipped, so whoever picks from the list must allow for it
    // being shorter than three, or empty.
    for (const char* name : {"audio/victory_1", "audio/victory_2", "audio/victory_3"})
        if (auto clip = Resources::Load<AudioClip>(name)) m.victoryClips.push_back(clip);
    GiveSceneVoices(m);

    m.balloonExplotion = &P::Burst("BalloonExplotion", false);
    m.targetCompleteParticle = &P::Burst("TargetCompleteParticle", true);
    GameObject& panda = World::Get().CreateObject("PandaCelebration");
    // Parked far below the play field until it is needed: the touch area ends at y -15, and the
    // picture, 4.5 high, reaches no higher than about -17.75. The high sorting order puts it in
    // front of other sprites on its layer.
    panda.transform().SetPosition({0, -20, 0});
    P::WorldSprite(panda, "game/panda_celebration", 4.5f, "Foreground", 1000);
    m.pandaCelebration = &panda;

    BuildTouchArea(m);
    // The three build steps fill in fields of the manager created above, so that component has to
    // exist first.
    BuildInterface(m);
    BuildTransition(m);
    AddGameRemotePopups();
    if (LaunchOptions::Current().autoplay) World::Get().CreateObject("MainGameBot").AddComponent<MainGameBot>();
    // Comes after BuildTransition so that a kiosk run finds the promotions' age gate and reuses
    // it.
    AddKioskExitQuestion();
}

}  // namespace

void RegisterMainScene() {
    // A mode given at launch replaces the stored one before any scene is built, and
    // GiveSceneVoices later reads it back. Without one, the mode stored earlier stays in force; an
    // unknown name only logs a warning and changes nothing.
    const std::string& mode = LaunchOptions::Current().mode;
    if (!mode.empty()) {
        if (auto parsed = ParseGameMode(mode))
            StoreGameMode(*parsed);
        else
            Log::Warning("[MainScene] unknown --mode '" + mode + "'");
    }
    // Has to run before the scene can be built, as the manager's templates are found by name. The
    // scene's build index, 3, must differ from those of the other scenes, such as 2 for the
    // classic game and 4 for the store.
    BalloonTemplates::RegisterAll();
    SceneManager::RegisterScene("03_Main", 3, BuildMainScene);
}
