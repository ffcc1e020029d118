#pragma once
// Free play: every touch on the empty screen blows up a face balloon that floats between the
// screen-edge walls until it is popped. The manager holds what the scene sets and goes back to
// the menu on the home button.
#include <memory>
#include <vector>

#include "game/main/BalloonContent.h"
#include "game/main/MenuReturn.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace Engine {
class ParticleSystem;
}

namespace ClassicBalloons {

class ClassicBalloonsManager : public Engine::Component {
public:
    static inline ClassicBalloonsManager* Instance = nullptr;

    float initialBalloonForce = 1;
    std::vector<std::shared_ptr<MainGame::SO_BalloonFace>> balloonsData;
    const Engine::Prefab* balloonTemplate = nullptr;
    const Engine::Prefab* bubbleTemplate = nullptr;
    Engine::Ref<Engine::ParticleSystem> balloonExplotion;
    std::vector<MainGame::ClipRef> risasClips;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void GoToMenu();

private:
    MainGame::MenuReturn _menuReturn;
};

}  // namespace ClassicBalloons
