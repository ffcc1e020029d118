/*
 * Toggles the question on the back action. Opening claims GameManager's popupOpen flag and Hide
 * releases it; while the flag is set, or with no GameManager, the back action opens nothing.
 */
#include "game/menu/GoBackPopupController.h"
#include "game/menu/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Application.h"
#include "platform/tween/Animator.h"

using namespace Engine;

void GoBackPopupController::BackAction() {
    GameObject* group = popupGroup.Get();
    if (!group) return;
    if (group->activeSelf()) {
        Trigger("Close");
        Hide();
    } else if (GameManager::Instance && !GameManager::Instance->popupOpen) {
        group->SetActive(true);
        Trigger("Open");
        GameManager::Instance->popupOpen = true;
    }
}

void GoBackPopupController::YesButtonPressed() {
    Scene* active = SceneManager::GetActiveScene();
    // The menu has no screen to go back to, so Yes quits there and returns before the scene load.
    if (active && active->name() == menuSceneName) {
        Application::Quit();
        return;
    }
    SceneManager::LoadScene(menuSceneName);
    if (auto* group = popupGroup.Get()) group->SetActive(false);
}

void GoBackPopupController::NoButtonPressed() {
    Trigger("Close");
    Hide();
}

// Either half works without the other: a missing group or GameManager is just skipped.
void GoBackPopupController::Hide() {
    if (auto* group = popupGroup.Get()) group->SetActive(false);
    if (GameManager::Instance) GameManager::Instance->popupOpen = false;
}

void GoBackPopupController::Trigger(const char* name) {
    if (auto* a = animator.Get()) a->SetTrigger(name);
}
