/*
 * Builds the exit popup with its panel and decides how a confirmed exit goes ahead. The panel
 * passes its quit action to a hook set here: in normal mode the action runs at once, while in
 * kiosk mode it is tied to the age gate's over-age event and the gate is opened. The gate is
 * chosen once, when the question is built, so a scene with a gate of its own must build it first.
 */
#include "scenes/ExitQuestion.h"

#include <functional>
#include <utility>

#include "audio/OnClickSound.h"
#include "game/main/ScreenLayout.h"
#include "parental/AgeGateView.h"
#include "parental/AgeVerification.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "popups/ExitPanel.h"
#include "popups/Popup.h"
#include "scenes/AgeGate.h"
#include "widgets/PopupWindow.h"

using namespace Engine;
using namespace Quillfen::Widgets;

namespace {

// At once in normal mode; in kiosk mode after the gate has been passed.
void LeaveThroughGate(const Ref<Quillfen::AgeVerification>& gate, std::function<void()> quit) {
    if (!Application::kiosk()) {
        quit();
        return;
    }
    Quillfen::AgeVerification* g = gate.Get();
    // The gate may have gone since the question was built. A kiosk run then refuses to quit rather
    // than leaving unasked.
    if (!g || !g->popup()) {
        Log::Warning("[Kiosk] no age gate on this screen; the game stays open");
        return;
    }
    Log::Info("[Kiosk] the age gate asks before leaving");
    g->OnOverAge.Subscribe(*g, [quit = std::move(quit)] {
        Log::Info("[Kiosk] leaving after the age gate");
        quit();
    });
    g->popup()->Open();
}

}  // namespace

void AddExitQuestion(const ExitQuestionOptions& options) {
    PopupWindow exit = BuildPopupWindow({.name = "ExitPopup",
                                         .scaler = MainGame::SCREEN_LAYOUT,
                                         .titleCode = "exit_title",
                                         .messageCode = "exit_question",
                                         .buttons = {{.name = "KeepPlaying", .textCode = "exit_no", .color = NEUTRAL},
                                                     {.name = "Exit", .textCode = "exit_yes", .color = NO}}});
    auto& popup = exit.canvas->gameObject().AddComponent<Quillfen::Popup>();
    popup.SetCanvas(exit.canvas);
    BindCardAnimations(exit, popup.OnOpenAnimation, popup.OnCloseAnimation, popup);
    popup.SetScreenName("exit_popup_screen");
    auto& panel = World::Get().CreateObject("ExitPanel").AddComponent<Quillfen::ExitPanel>();
    panel._popup = &popup;
    // The indexes follow the order of the button list above: 0 keeps playing, 1 leaves. Reordering
    // that list without changing these lines would swap the two answers.
    panel.exitButton = exit.buttons[1];
    panel.closeButtons = {exit.buttons[0]};
    panel.openOnBackKey = options.openOnBackKey;
    Quillfen::AgeVerification* gate = options.gate;
    // The scene's own gate where it has one (built for its outside links), else one of its own.
    if (!gate && Application::kiosk()) gate = World::Get().FindObjectOfType<Quillfen::AgeVerification>(true);
    // Reached only when neither the caller nor the scene supplied a gate. In normal mode the gate
    // may stay null, since leaving never consults it.
    if (!gate && Application::kiosk()) gate = AddAgeGate().gate;
    Ref<Quillfen::AgeVerification> gateRef(gate);
    // The hook holds a Ref instead of a raw pointer, so LeaveThroughGate can tell when the gate no
    // longer exists.
    panel.beforeQuit = [gateRef](std::function<void()> quit) { LeaveThroughGate(gateRef, std::move(quit)); };
    for (Button* b : exit.buttons) b->gameObject().AddComponent<Quillfen::OnClickSound>("click");
}

void AddKioskExitQuestion() {
    // The back key is left alone here, so it does not bring up this question.
    if (Application::kiosk()) AddExitQuestion({.openOnBackKey = false});
}
