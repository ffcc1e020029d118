#pragma once
// The exit question ("Do you want to close the game?"): the menu asks it on the back key; in
// kiosk mode every scene has it, and the window's close button asks it instead of quitting.
// Leaving in kiosk mode is a grown-up's decision: the exit button opens the age gate, and only
// a correct year of birth quits.
namespace Quillfen {
class AgeVerification;
}

struct ExitQuestionOptions {
    bool openOnBackKey = true;
    // The scene's age gate (the menu's parental gate); without one, a kiosk run builds its own.
    Quillfen::AgeVerification* gate = nullptr;
};

void AddExitQuestion(const ExitQuestionOptions& options = {});
// The exit question of a screen without a back-key question of its own, in kiosk mode only.
void AddKioskExitQuestion();
