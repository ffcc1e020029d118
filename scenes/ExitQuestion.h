#pragma once
// The exit question ("Do you want to close the game?"): the menu asks it on the back key; in
// kiosk mode every scene has it, and the window's close button asks it instead of quitting.
// Leaving in kiosk mode is a grown-up's decision: the exit button goes through
// AskBeforeLeavingKiosk.
#include <functional>

struct ExitQuestionOptions {
    bool openOnBackKey = true;
};

void AddExitQuestion(const ExitQuestionOptions& options = {});
// The exit question of a screen without a back-key question of its own, in kiosk mode only.
void AddKioskExitQuestion();

// The step before quitting: at once in normal mode; in kiosk mode the age gate decides once
// there is one, until then the exit button leaves at once too.
void AskBeforeLeavingKiosk(std::function<void()> quit);
