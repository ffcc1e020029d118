#pragma once
// A game scene running on the fixed step with the test content: the ads surface, the language
// content and the audio manager (playing into the recording backend) on a persistent object,
// the scene registered as the app registers it.
#include <string>

#include "ads/AdsManager.h"
#include "platform/audio/AudioBackend.h"
#include "game/main/GameMode.h"
#include "game/main/LanguageContent.h"
#include "game/main/MainGameManager.h"
#include "tests/support/Harness.h"
#include "tests/support/TestAdapters.h"

namespace GameTest {

using Testing::NoFillAdapter;

class GameScene {
public:
    // Loads `scene` with `mode` stored (nothing stored when mode < 0).
    explicit GameScene(const std::string& scene, int mode = -1, const std::string& withoutFolder = "", uint64_t seed = 7);
    ~GameScene();

    Testing::Harness h;
    Engine::RecordingAudioBackend& heard;  // every sound played, in order
    Quillfen::AdsManager* ads = nullptr;
    Quillfen::AdsNetwork* noFillAdapter = nullptr;  // serves every format, never fills
    MainGame::MainGameManager* manager() const { return MainGame::MainGameManager::Instance; }
    std::string ActiveScene() const;

    // Runs frames until `done` holds or `seconds` pass; true when it held.
    bool RunUntil(float seconds, const std::function<bool()>& done);
    // Presses and releases the pointer on a world point, as a finger would.
    void TapWorld(Engine::Vector3 world);
    // Taps the nearest target balloon in view and waits for it to reach the target picture.
    bool TapTargetAndWait();
    // Gives the ads manager an interstitial that is always loaded and due at once.
    Testing::AlwaysLoadedInterstitial& WithInterstitial(bool failShow = false);
    // Presses and releases on a screen point.
    void TapScreen(Engine::Vector2 screen);
    // Runs until the intro has ended and balloons rise.
    bool RunUntilPlaying();

    // Voices heard with this clip, and when they started (real seconds).
    std::vector<float> HeardAt(const Engine::AudioClip* clip) const;
    std::vector<float> HeardAt(const std::string& clipName) const;
};

}  // namespace GameTest
