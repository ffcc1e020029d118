// "02_Classic": free play. Camera and backdrop, the full-screen touch area with the spawner,
// the four screen-edge walls, the face balloon template with its physics (it floats up gently
// and bounces off the walls), the burst effect and the home button.
#include "game/classic/Balloon.h"
#include "game/classic/ClassicBalloonsManager.h"
#include "game/classic/ClassicBot.h"
#include "game/classic/Spawner.h"
#include "game/main/BalloonContent.h"
#include "game/main/SceneParts.h"
#include "game/main/ScreenLayout.h"
#include "game/main/TouchTarget.h"
#include "game/main/Wall.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/LaunchOptions.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SafeArea.h"
#include "scenes/ExitQuestion.h"
#include "scenes/Managers.h"
#include "scenes/Scenes.h"

using namespace Engine;
namespace P = MainGame::SceneParts;

namespace {

// These names tie the templates registered at the end to the lookups in BuildClassicScene; both
// sides must use the same constant.
constexpr const char* BALLOON_TEMPLATE = "classic/BalloonClassic";
constexpr const char* BUBBLE_TEMPLATE = "classic/Bubble";
constexpr float BALLOON_HEIGHT = 2.0f;

void BuildBalloon(GameObject& go) {
    auto& balloon = go.AddComponent<ClassicBalloons::Balloon>();
    auto& body = go.AddComponent<Rigidbody2D>();
    // Scene gravity is -9.81, so a scale of -0.04 turns it into an upward pull of about 0.39 units
    // per second squared. The drag below keeps the speed from building up on the way.
    body.SetGravityScale(-0.04f);  // a gentle rise
    body.SetDrag(0.8f);
    body.SetFreezeRotation(true);
    auto& circle = go.AddComponent<CircleCollider2D>();
    // Both values follow BALLOON_HEIGHT: at 2.0 the radius is 0.68 and the centre lies 0.2 above
    // the object's origin. A new height therefore resizes the collider along with the pictures.
    circle.SetRadius(BALLOON_HEIGHT * 0.34f);
    circle.SetOffset({0, BALLOON_HEIGHT * 0.1f});
    circle.SetBounciness(0.7f);
    circle.SetFriction(0.1f);
    GameObject& bodyObject = World::Get().CreateObject("Body", &go.transform());
    balloon._spriteRenderer = &P::WorldSprite(bodyObject, "", BALLOON_HEIGHT, "Balloon");
    // The face hangs under the body picture, so moving or scaling "Body" carries the face and the
    // touch circle with it, while the rigid body and its solid circle stay on the parent.
    GameObject& face = World::Get().CreateObject("Face", &bodyObject.transform());
    balloon._faceRenderer = &P::WorldSprite(face, "", BALLOON_HEIGHT, "Balloon");
    // The touch circle grows and shrinks with the picture, never below a fingertip, and is
    // ranked by the body drawn with it, so the balloon on top takes the touch.
    auto& touch = bodyObject.AddComponent<CircleCollider2D>();
    // Starts as a copy of the solid circle, so that one must have its radius and offset by now.
    // Being a trigger, it takes part in no bounces.
    touch.SetRadius(circle.radius());
    touch.SetOffset(circle.offset());
    touch.SetTrigger(true);
    bodyObject.AddComponent<MainGame::TouchTarget>(&touch, touch.radius());
}

// An edge collider along one side of the screen, placed by its Wall component.
void BuildWall(const char* name, screenSide side, Vector2 halfSpan) {
    // One half of the span is zero, which makes the edge a straight line centred on the object:
    // {9, 0} runs from (-9, 0) to (9, 0), and {0, 6} gives an upright one.
    GameObject& go = World::Get().CreateObject(name);
    go.AddComponent<EdgeCollider2D>().SetPoints({{-halfSpan.x, -halfSpan.y}, {halfSpan.x, halfSpan.y}});
    go.AddComponent<Wall>(side);
}

void BuildClassicScene(Scene&) {
    InstantiateManagers();
    GameObject& cameraObject = P::MainCamera();
    EventSystem::EnsureExists();
    P::Backdrop("game/background");
    // The balloons' rise depends on this value and its sign: with gravity pointing up, their
    // negative scale would make them sink.
    Physics2D::SetGravity({0, -9.81f});

    GameObject& managerObject = World::Get().CreateObject("ClassicBalloonsManager");
    auto& m = managerObject.AddComponent<ClassicBalloons::ClassicBalloonsManager>();
    m.balloonsData = Resources::LoadAll<MainGame::SO_BalloonFace>("balloonsData/faceBalloon");
    // Both lookups rely on RegisterClassicScene, which registers the templates before the scene
    // itself.
    m.balloonTemplate = Prefabs::Find(BALLOON_TEMPLATE);
    m.bubbleTemplate = Prefabs::Find(BUBBLE_TEMPLATE);
    // A clip that fails to load is left out, so the list can hold fewer than four laughs, or none.
    for (const char* name : {"audio/laugh_1", "audio/laugh_2", "audio/laugh_3", "audio/laugh_4"})
        if (auto clip = Resources::Load<AudioClip>(name)) m.risasClips.push_back(clip);
    m.balloonExplotion = &P::Burst("BalloonExplotion", false);

    GameObject& area = World::Get().CreateObject("TouchArea");
    area.transform().SetPosition({0, 0, 5});
    auto& box = area.AddComponent<BoxCollider2D>();
    box.SetSize({60, 30});
    box.SetTrigger(true);
    area.AddComponent<ClassicBalloons::Spawner>();

    const Camera& camera = *cameraObject.GetComponent<Camera>();
    // The orthographic size is half the height of the view, and the aspect turns it into half the
    // width: size 5 at 16:9 gives about 8.9. Each wall reaches one unit past the view at both
    // ends, so neighbouring walls leave no gap at the corners. The spans are measured once, here,
    // and need the camera made above.
    const float halfHeight = camera.orthographicSize, halfWidth = camera.orthographicSize * camera.aspect();
    BuildWall("WallUp", screenSide::up, {halfWidth + 1, 0});
    BuildWall("WallDown", screenSide::down, {halfWidth + 1, 0});
    BuildWall("WallLeft", screenSide::left, {0, halfHeight + 1});
    BuildWall("WallRight", screenSide::right, {0, halfHeight + 1});

    Canvas& canvas = UI::Canvas({.name = "ClassicCanvas", .scaler = MainGame::SCREEN_LAYOUT});
    GameObject& safe = UI::Rect(canvas.transform(), {.name = "SafeArea"});
    safe.AddComponent<SafeAreaFitter>();
    auto& home = UI::Button(safe.transform(), {.rect = {.name = "HomeButton", .anchor = UI::Anchor::TopLeft, .pos = {75, -75}, .size = {110, 110}},
                                                 .sprite = P::Art("ui/button_home"),
                                                 .preserveAspect = true});
    // The manager is looked up at the moment of the click, not captured, so a click after it has
    // gone does nothing.
    home.onClick.Subscribe(home, [] { if (auto* manager = ClassicBalloons::ClassicBalloonsManager::Instance) manager->GoToMenu(); });

    if (LaunchOptions::Current().autoplay) World::Get().CreateObject("ClassicBot").AddComponent<ClassicBalloons::ClassicBot>();
    // This scene builds no age gate of its own, so a kiosk run gets one made for the exit
    // question.
    AddKioskExitQuestion();
}

}  // namespace

void RegisterClassicScene() {
    // Registering only stores the build functions under their names. The templates come first, so
    // that they can be found whenever the scene is built.
    Prefabs::Register(Prefab{BALLOON_TEMPLATE, BuildBalloon});
    Prefabs::Register(Prefab{BUBBLE_TEMPLATE, [](GameObject& go) { P::WorldSprite(go, "game/bubble", 0.6f, "Foreground"); }});
    SceneManager::RegisterScene("02_Classic", 2, BuildClassicScene);
}
