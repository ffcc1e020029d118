/*
 * Builds a running game scene for tests and lets them play it. The constructor prepares everything
 * the scene relies on before loading it: content root, stored mode, a persistent object carrying
 * the managers, and the registered scenes. The methods then drive the one harness frame by frame,
 * by tapping or by waiting for a condition, and results are read from the scene's manager or from
 * the recorded voices.
 */
#include "tests/game/GameScene.h"

#include "audio/AudioLibrary.h"
#include "audio/AudioManager.h"
#include "game/main/Balloon.h"
#include "game/main/MainGameBot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/ui/PointerDriver.h"
#include "scenes/Scenes.h"
#include "tests/game/GameContent.h"

using namespace Engine;

namespace GameTest {


GameScene::GameScene(const std::string& scene, int mode, const std::string& withoutFolder, uint64_t seed) : h(seed), heard(Audio::UseRecorder()) {
    // Comes first because the language content and the clips below are loaded from this root.
    Resources::SetRoot(WriteContent(withoutFolder));
    if (mode >= 0) PlayerPrefs::SetInt(MainGame::PP_GameMode, mode);
    // The app's managers template is replaced by the two managers the game scenes use.
    Prefabs::Register(Prefab{"Managers", [](GameObject&) {}});
    GameObject& keep = h.Create("TestManagers");
    // Keeps the managers alive when a test loads a scene again or moves on to the menu.
    World::Get().DontDestroyOnLoad(keep);
    keep.AddComponent<LanguageContentManager>(Resources::LoadAll<MainGame::SO_LanguageContent>(LanguageContentManager::CONTENT_FOLDER));
    Quillfen::AdsManagerSettings settings;
    settings.m_adsToUse.fill(true);
    settings.m_detectANR = false;
    noFillAdapter = &keep.AddComponent<NoFillAdapter>();
    ads = &keep.AddComponent<Quillfen::AdsManager>(settings);
    ads->StartInitialization();
    // The app's sound library: every clip of the sounds folder under its own name.
    std::vector<Quillfen::AudioAsset> assets;
    // The library name is the text after the last slash: "audio/pop_happy" becomes "pop_happy". A
    // path without a slash stays whole, since npos + 1 wraps to 0.
    for (const std::string& path : Resources::ListFor<AudioClip>("audio"))
        assets.emplace_back(path.substr(path.rfind('/') + 1), Resources::Load<AudioClip>(path));
    auto source = [&keep](const std::string& name) { return Ref<AudioSource>(&World::Get().CreateObject(name, &keep.transform()).AddComponent<AudioSource>()); };
    Quillfen::AudioManager::Setup audio;
    audio.audioLibrary = &keep.AddComponent<Quillfen::AudioLibrary>(std::move(assets));
    audio.musicJukes = {source("Music1"), source("Music2")};
    audio.sfxJuke = source("Sfx");
    for (int i = 0; i < 6; ++i) audio.sfxPitchedJukes.push_back(source("SfxPitched" + std::to_string(i)));
    keep.AddComponent<Quillfen::AudioManager>(std::move(audio));
    RegisterMainScene();
    RegisterClassicScene();
    // An empty menu is enough to check that the active scene has changed.
    SceneManager::RegisterScene("01_Menu", 1, [](Scene&) {});
    SceneManager::LoadScene(scene);
    // The scene has already run one frame when a test receives it, so timelines start at
    // Time::time() minus one frame.
    h.Step();
}

// This body runs before the members are destroyed, so the harness is torn down with the silent
// backend already in place.
GameScene::~GameScene() { Audio::UseSilence(); }

std::string GameScene::ActiveScene() const {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

// The condition is tested before each frame and once more after the last, so a change made by the
// final step still counts. With zero or negative seconds no frame runs, yet the condition is still
// asked once.
bool GameScene::RunUntil(float seconds, const std::function<bool()>& done) {
    const double until = Time::time() + seconds;
    while (Time::time() < until) {
        if (done()) return true;
        h.Step();
    }
    return done();
}

void GameScene::TapWorld(Vector3 world) {
    // Converted once, so press and release hit the same screen point even if the target drifts
    // during the frame between them.
    const Vector2 screen = UI::PointerDriver::WorldToScreen(world);
    UI::PointerDriver::Press(screen);
    h.Step();
    UI::PointerDriver::Release(screen);
    h.Step();
}

void GameScene::TapScreen(Vector2 screen) {
    UI::PointerDriver::Press(screen);
    h.Step();
    UI::PointerDriver::Release(screen);
    h.Step();
}

bool GameScene::RunUntilPlaying() {
    return RunUntil(30, [this] { return manager() && manager()->playing(); });
}

// Matches the clip object itself, not its name. A null clip gives an empty list instead of
// matching voices that have no clip.
std::vector<float> GameScene::HeardAt(const AudioClip* clip) const {
    std::vector<float> at;
    for (const auto& v : heard.Voices())
        if (clip && v.request.clip.get() == clip) at.push_back(v.startedAt);
    return at;
}

std::vector<float> GameScene::HeardAt(const std::string& clipName) const {
    std::vector<float> at;
    for (const auto& v : heard.Voices())
        if (v.request.clip && v.request.clip->name() == clipName) at.push_back(v.startedAt);
    return at;
}

// Progress is read before the tap and must then rise within 2 seconds. False means that no target
// balloon turned up in 30 seconds or that the tap earned nothing.
bool GameScene::TapTargetAndWait() {
    MainGame::Balloon* target = nullptr;
    if (!RunUntil(30, [&] { return (target = MainGame::MainGameBot::PickBalloon(false)) != nullptr; })) return false;
    const float before = manager()->currentProgress();
    TapWorld(target->transform().position());
    return RunUntil(2, [&] { return manager()->currentProgress() > before; });
}

// The noFillAdapter member must not be used after this call, which destroys its object.
// Initialization runs again because the new adapter was absent the first time.
Testing::AlwaysLoadedInterstitial& GameScene::WithInterstitial(bool failShow) {
    Engine::Destroy(*noFillAdapter);  // this one fills
    auto& adapter = ads->gameObject().AddComponent<Testing::AlwaysLoadedInterstitial>();
    adapter.failShow = failShow;
    ads->StartInitialization();  // finds the adapter
    Quillfen::AdsConfiguration config;
    config.TimeBetweenFullScreenAds = 0;
    ads->SetAdsConfiguration(config);
    h.RunSeconds(0.5f);  // the consent service answers, then the adapter's SDK
    return adapter;
}

}  // namespace GameTest
