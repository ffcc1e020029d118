/*
 * Decides on a load of the menu scene whether to open the rate prompt, from a stored state: 0
 * before the first visit, 1 while it may ask, 2 once settled. The buttons and the back key all go
 * through Answer, which accepts one answer, plays the click, starts the closing animation and
 * reports the tap. A single instance lives on across scenes and listens for scene loads while it
 * is enabled.
 */
#include "game/menu/PopupRate.h"
#include "audio/AudioManager.h"
#include "game/menu/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Animator.h"

using namespace Engine;

Ref<PopupRate> PopupRate::Instance;

void PopupRate::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void PopupRate::OnEnable() {
    // A duplicate turned away by Awake must not subscribe, or the menu would be handled twice.
    if (Instance.Get() != this) return;
    _sceneLoadedId = SceneManager::sceneLoaded().Subscribe(*this, [this](Scene&, LoadSceneMode) {
        Scene* active = SceneManager::GetActiveScene();
        if (active && active->name() == "01_Menu") {
            Try_Open_Popup();
            Log::Info("PopupRate: Try open popup");
        }
    });
}

void PopupRate::OnDisable() {
    SceneManager::sceneLoaded().Unsubscribe(_sceneLoadedId);
    _sceneLoadedId = 0;
}

void PopupRate::Update() {
    // The back key answers only a prompt that is on screen.
    if (_shown && Input::GetKeyDown(KeyCode::Escape)) Answer("btn_android_return");
}

void PopupRate::Try_Open_Popup() {
    int state = PlayerPrefs::GetInt(PP_RATE_POPUP, 0);
    if (state == 0) {
        Log::Info("PopupRate: First sesion, do not open rate popup");
        // Stored at once, so the next run finds 1 and asks.
        PlayerPrefs::SetInt(PP_RATE_POPUP, 1);
        PlayerPrefs::Save();
        gameObject().SetActive(false);
    } else if (state == 1) {
        Log::Info("PopupRate: Second sesion, open rate popup");
        _shown = true;
        Trigger("Open");
    } else {
        Log::Info("PopupRate: Don't ask again or rated yes");
        gameObject().SetActive(false);
    }
}

bool PopupRate::Answer(const char* buttonName) {
    // The prompt takes time to close, so another tap or the back key can still arrive; later
    // answers get no sound, trigger or report.
    if (clicked) return false;
    clicked = true;
    if (auto* source = audio_source.Get()) {
        // The player's sound switches hold for the prompt's own click too.
        source->SetMute(!Quillfen::AudioManager::IsAudioEnabled() || !Quillfen::AudioManager::IsSfxEnabled());
        source->Play();
    }
    Trigger("Close");
    GameManager::LogButtonTap(buttonName, SCREEN_NAME);
    return true;
}

// Leaves the stored state at 1, so a later run asks again.
void PopupRate::Btn_No() { Answer("btn_no"); }

void PopupRate::Btn_Yes() {
    // Tested before the write, because a Yes tapped after a No must not store 2.
    if (clicked) return;
    PlayerPrefs::SetInt(PP_RATE_POPUP, 2);
    PlayerPrefs::Save();
    Answer("btn_yes");
}

void PopupRate::Btn_DontAskAgain() {
    // Here the result of Answer guards the write, so a late tap changes nothing.
    if (!Answer("btn_dontAskAgain")) return;
    PlayerPrefs::SetInt(PP_RATE_POPUP, 2);
    PlayerPrefs::Save();
}

void PopupRate::Disable() { gameObject().SetActive(false); }

void PopupRate::Trigger(const char* name) {
    if (auto* a = animator.Get()) a->SetTrigger(name);
}
