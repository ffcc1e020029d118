/*
 * Shows and flips one of the audio manager's two sound settings. The manager holds the real state;
 * Start, Update and Flip pass it to Show, which remembers only what it last drew, so Update
 * repaints just when the two differ.
 */
#include "parental/SoundSwitch.h"

#include "audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Quillfen {

bool SoundSwitch::IsOn() const {
    // Without a live manager the static queries answer, so a state can be drawn even when Flip has
    // to refuse.
    if (const AudioManager* audio = AudioManager::Instance.Get()) return kind == Kind::Music ? audio->musicEnabled() : audio->sfxEnabled();
    return kind == Kind::Music ? AudioManager::IsMusicEnabled() : AudioManager::IsSfxEnabled();
}

void SoundSwitch::Start() {
    if (button) button->onClick.Subscribe(*this, [this] { Flip(); });
    Show(IsOn());
}

// The manager's switch may change elsewhere too (another switch, a settings screen).
void SoundSwitch::Update() {
    const bool on = IsOn();
    if (_shown != int(on)) Show(on);
}

void SoundSwitch::Flip() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) {
        Engine::Log::Warning("[SoundSwitch] no audio manager; the switch stays as it is");
        return;
    }
    const bool on = kind == Kind::Music ? audio->ToggleMusic() : audio->ToggleSFX();
    Show(on);
}

void SoundSwitch::Show(bool on) {
    _shown = int(on);
    if (track) track->color = on ? onColor : offColor;
    // With knobTravel at 20 the knob sits at x = 20 or -20 and keeps its y; without a
    // RectTransform only the track changes.
    if (auto* rect = knob ? dynamic_cast<Engine::RectTransform*>(&knob->transform()) : nullptr)
        rect->SetAnchoredPosition({on ? knobTravel : -knobTravel, rect->anchoredPosition().y});
}

}  // namespace Quillfen
