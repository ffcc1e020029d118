#pragma once
// A picture the child taps to hear the target's name again: the target card, the panda.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace MainGame {

class TargetNameReplay : public Engine::Component, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
};

}  // namespace MainGame
