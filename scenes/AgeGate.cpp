/*
 * Builds an age gate on the shared screen layout, with rest settings that a settings file may have
 * changed, then puts a click sound on the buttons under its canvas.
 */
#include "scenes/AgeGate.h"

#include "audio/OnClickSound.h"
#include "game/main/ScreenLayout.h"
#include "parental/ParentalSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scenes/ManagerSettings.h"

void ClickOnEveryButton(Engine::GameObject& root) {
    // Nothing here looks for a sound already added, so a second call on the same root adds
    // another.
    for (Engine::Button* b : root.GetComponentsInChildren<Engine::Button>(true)) b->gameObject().AddComponent<Quillfen::OnClickSound>("click");
}

Quillfen::AgeGate AddAgeGate() {
    Quillfen::GateRestSettings rest;
    ApplyManagerSettings("AgeVerification", rest);  // a settings file may choose otherwise
    Quillfen::AgeGate gate = Quillfen::BuildAgeGate({.scaler = MainGame::SCREEN_LAYOUT, .rest = rest});
    ClickOnEveryButton(gate.canvas->gameObject());
    return gate;
}
