/*
 * Makes button clicks play sounds: each component's Awake passes a callable to OnButtonClick,
 * which subscribes it to the button on the same object. The manager is looked up at every click,
 * so it may appear after the button, and a click without one does nothing.
 */
#include "audio/AudioManager.h"
#include "audio/OnClickAudioClip.h"
#include "audio/OnClickSound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace Quillfen {

namespace {
// Binds `play` to the button on the component's object; the binding dies with the component.
template <class F> void OnButtonClick(Engine::Component& self, const char* owner, F play) {
    auto* button = self.GetComponent<Engine::Button>();
    if (!button) {
        Engine::Log::Warning(std::string("[") + owner + "] No button on '" + self.gameObject().name() + "'");
        return;
    }
    button->onClick.Subscribe(self, [play] {
        if (auto* audio = AudioManager::Instance.Get()) play(*audio);
    });
}
}  // namespace

void OnClickSound::Awake() {
    // The name is read at click time, so a later change to audioName takes effect. The 1.0f is a
    // volume scale, leaving the asset's pitch range in force.
    OnButtonClick(*this, "OnClickSound", [this](AudioManager& audio) { audio.PlaySound(audioName, 1.0f); });
}

void OnClickAudioClip::Awake() {
    OnButtonClick(*this, "OnClickAudioClip", [this](AudioManager& audio) { audio.PlaySound(clip, 1.0f, 1.0f); });
}

}  // namespace Quillfen
