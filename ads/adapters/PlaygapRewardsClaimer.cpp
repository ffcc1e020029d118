/*
 * Ties a claim button and a counter to the ads manager. Start hooks the click and fills the
 * counter; a click only asks for the claim, and the count is read again when OnRewardsClaimed
 * runs.
 */
#include "ads/adapters/PlaygapRewardsClaimer.h"

#include "ads/AdsManager.h"

namespace Quillfen {

void PlaygapRewardsClaimer::Start() {
    if (Engine::Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { Claim(); });
    UpdateCounter();
}

void PlaygapRewardsClaimer::UpdateCounter() {
    AdsManager* ads = AdsManager::Instance.Get();
    // Without an ads manager the count is -1: the text reads "-1" and the panel stays hidden, as
    // it does at 0.
    const int count = ads ? ads->GetOfflineUnclaimedRewardCount() : -1;
    if (Engine::Text* t = unclaimedRewardsText.Get()) t->SetText(std::to_string(count));
    if (Engine::GameObject* c = canvas.Get()) c->SetActive(count > 0);
}

void PlaygapRewardsClaimer::Claim() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ClaimOfflineRewards();
}

void PlaygapRewardsClaimer::OnConnectivityChanged(bool connected) {
    if (Engine::GameObject* c = canvas.Get()) c->SetActive(connected);
}

void PlaygapRewardsClaimer::OnRewardsClaimed(const std::vector<std::string>& rewards) {
    if (OnRewardClaimed.HasSubscribers()) OnRewardClaimed.Invoke(rewards);
    UpdateCounter();
}

}  // namespace Quillfen
