#pragma once
// A button with a counter of offline rewards waiting to be claimed (Playgap ads can be watched
// offline). The panel shows only while rewards wait; a click claims them through the ads manager.
// This build has no offline rewards: the count is -1 and the panel stays hidden.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Quillfen {

class PlaygapRewardsClaimer : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::GameObject> canvas;
    Engine::Ref<Engine::Text> unclaimedRewardsText;
    Engine::Event<const std::vector<std::string>&> OnRewardClaimed;

    void Start() override;

private:
    void UpdateCounter();
    void Claim();
    // Nothing calls these in this build: they answer the network's connectivity and claim events.
    void OnConnectivityChanged(bool connected);
    void OnRewardsClaimed(const std::vector<std::string>& rewards);
};

}  // namespace Quillfen
