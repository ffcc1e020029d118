// The splash (build index 0): a bunch of balloons pops in with the splash sound while the menu
// loads behind it; the menu takes over when the sound has ended.
#include <memory>
#include "ads/AppOpenAdLoading.h"
#include "game/main/ScreenLayout.h"
#include "game/menu/MenuArt.h"
#include "game/menu/Splash_Brisora.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/ExitQuestion.h"
#include "scenes/Managers.h"
#include "scenes/Scenes.h"

using namespace Engine;
using namespace MenuArt;
namespace Anchor = Engine::UI::Anchor;

namespace {

// Tracks find their targets by object name, so "Balloon0" to "Balloon2" must match the names
// BuildSplash gives its images. With the logo only Balloon0 exists, and the first track moves it.
std::shared_ptr<AnimatorController> SplashController() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Splash";
    clip->length = 1.2f;
    for (int i = 0; i < 3; ++i) {
        float start = 0.15f * static_cast<float>(i);
        // Each balloon waits at zero, overshoots to 1.15 and settles at 1, starting 0.15 s after
        // the one before. For i = 2 that means a start at 0.3 s, the peak at 0.65 s and rest at
        // 0.8 s, well inside the clip's 1.2 s.
        clip->tracks.push_back({"scale", "Balloon" + std::to_string(i), {{0, 0}, {start, 0}, {start + 0.35f, 1.15f}, {start + 0.5f, 1}}});
    }
    // The name must equal the one passed to AddEventHandler in BuildSplash, or the splash sound is
    // never asked for.
    clip->events.push_back({0.1f, "PlaySoundFromAnimation"});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Splash";
    controller->defaultState = "Splash";
    controller->states = {{"Splash", clip, 1, ""}};
    return controller;
}

void BuildSplash(Scene&) {
    InstantiateManagers();
    World::Get().CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = {0.99f, 0.97f, 0.92f, 1};

    Canvas& canvas = UI::Canvas({.name = "SplashCanvas", .scaler = MainGame::SCREEN_LAYOUT});
    // The background art, or plain paper when the content lacks it.
    UI::Image(canvas.transform(), {.rect = {.name = "Background"}, .sprite = ArtOrNull("splash/background"), .color = {0.99f, 0.97f, 0.92f, 1}});
    // The logo pops in as one; without the logo art, three balloons pop in one after another.
    if (auto logo = ArtOrNull("splash/logo")) {
        // Takes the name Balloon0 so that the same clip serves both looks.
        Image& image = UI::Image(canvas.transform(), {.rect = {.name = "Balloon0", .anchor = Anchor::Center, .size = {520, 520}}, .sprite = logo, .preserveAspect = true});
        // Starts at the clip's first key, so the logo can't flash at full size before the animator
        // takes over.
        image.transform().SetLocalScale({0, 0, 1});
    } else {
        const Color colors[] = {{0.90f, 0.22f, 0.21f, 1}, {0.99f, 0.80f, 0.15f, 1}, {0.12f, 0.53f, 0.90f, 1}};
        const Vector2 offsets[] = {{-130, 10}, {0, 50}, {130, 10}};
        // Three here, three colours, three offsets and three tracks in SplashController go
        // together; another balloon needs all of them extended. The offsets are 130 apart and the
        // images 200 wide, so neighbours overlap by 70.
        for (int i = 0; i < 3; ++i) {
            Image& balloon = UI::Image(canvas.transform(), {.rect = {.name = "Balloon" + std::to_string(i), .anchor = Anchor::Center, .pos = offsets[i], .size = {200, 300}},
                                                            .sprite = Balloon(colors[i]),
                                                            .preserveAspect = true});
            balloon.transform().SetLocalScale({0, 0, 1});
        }
    }

    // Its audio source and target scene are filled in only after AddComponent returns, so the
    // component can't count on them while it is being added.
    auto& splash = canvas.gameObject().AddComponent<Splash_Brisora>();
    auto& sound = canvas.gameObject().AddComponent<AudioSource>();
    sound.SetClip(Resources::Load<AudioClip>("audio/splash"));
    splash.audioSource = &sound;
    // The menu's build index; it has to follow if the menu is registered under another.
    splash.sceneIndexToGo = 1;
    auto& animator = canvas.gameObject().AddComponent<Animator>();
    Ref<Splash_Brisora> splashRef(&splash);
    // Added before SetController, so the handler is in place before the clip that fires the event
    // is. The Ref makes a late event harmless once the splash component is gone.
    animator.AddEventHandler("PlaySoundFromAnimation", [splashRef] {
        if (splashRef) splashRef->PlaySoundFromAnimation();
    });
    animator.SetController(SplashController());
    AddKioskExitQuestion();

    // The app-open loading screen: its overlay starts hidden and the app never waits behind it.
    Image& overlay = UI::Image(canvas.transform(), {.rect = {.name = "AppOpenAdLoading"}, .color = Color{0, 0, 0, 0.6f}});
    auto& loading = canvas.gameObject().AddComponent<Quillfen::AppOpenAdLoading>();
    loading.loadingOverlay = Ref<GameObject>(&overlay.gameObject());
}

}  // namespace

// Registers the managers ahead of the scene, because BuildSplash begins by instantiating them.
void RegisterSplashScene() {
    RegisterManagers();
    SceneManager::RegisterScene("00_Splash", 0, BuildSplash);
}
