#include "scenes/ExitQuestion.h"

#include <utility>

#include "audio/OnClickSound.h"
#include "game/main/ScreenLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "popups/ExitPanel.h"
#include "popups/Popup.h"
#include "widgets/PopupWindow.h"

using namespace Engine;
using namespace Quillfen::Widgets;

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
    panel.exitButton = exit.buttons[1];
    panel.closeButtons = {exit.buttons[0]};
    panel.openOnBackKey = options.openOnBackKey;
    panel.beforeQuit = AskBeforeLeavingKiosk;
    for (Button* b : exit.buttons) b->gameObject().AddComponent<Quillfen::OnClickSound>("click");
}

void AddKioskExitQuestion() {
    if (Application::kiosk()) AddExitQuestion({.openOnBackKey = false});
}

void AskBeforeLeavingKiosk(std::function<void()> quit) {
    if (Application::kiosk()) Log::Info("[Kiosk] leaving from the exit question");
    quit();
}
