#include "tests/game/GameScene.h"

#include "game/main/Balloon.h"
#include "game/main/MainGameBot.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/ui/PointerDriver.h"
#include "scenes/Scenes.h"
#include "tests/game/GameContent.h"

using namespace Engine;

namespace GameTest {


GameScene::GameScene(const std::string& scene, int mode, const std::string& withoutFolder, uint64_t seed) : h(seed) {
    Resources::SetRoot(WriteContent(withoutFolder));
    if (mode >= 0) PlayerPrefs::SetInt(MainGame::PP_GameMode, mode);
    // The app's managers template is replaced by the two managers the game scenes use.
    Prefabs::Register(Prefab{"Managers", [](GameObject&) {}});
    GameObject& keep = h.Create("TestManagers");
    World::Get().DontDestroyOnLoad(keep);
    keep.AddComponent<LanguageContentManager>(Resources::LoadAll<MainGame::SO_LanguageContent>(LanguageContentManager::CONTENT_FOLDER));
    Quillfen::AdsManagerSettings settings;
    settings.m_adsToUse.fill(true);
    settings.m_detectANR = false;
    noFillAdapter = &keep.AddComponent<NoFillAdapter>();
    ads = &keep.AddComponent<Quillfen::AdsManager>(settings);
    ads->StartInitialization();
    RegisterMainScene();
    RegisterClassicScene();
    SceneManager::RegisterScene("01_Menu", 1, [](Scene&) {});
    SceneManager::LoadScene(scene);
    h.Step();
}

GameScene::~GameScene() = default;

std::string GameScene::ActiveScene() const {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

bool GameScene::RunUntil(float seconds, const std::function<bool()>& done) {
    const double until = Time::time() + seconds;
    while (Time::time() < until) {
        if (done()) return true;
        h.Step();
    }
    return done();
}

void GameScene::TapWorld(Vector3 world) {
    const Vector2 screen = UI::PointerDriver::WorldToScreen(world);
    UI::PointerDriver::Press(screen);
    h.Step();
    UI::PointerDriver::Release(screen);
    h.Step();
}

bool GameScene::TapTargetAndWait() {
    MainGame::Balloon* target = nullptr;
    if (!RunUntil(30, [&] { return (target = MainGame::MainGameBot::PickBalloon(false)) != nullptr; })) return false;
    const float before = manager()->currentProgress();
    TapWorld(target->transform().position());
    return RunUntil(2, [&] { return manager()->currentProgress() > before; });
}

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
