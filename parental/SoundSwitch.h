#pragma once
// An on/off switch for the music or the sound effects. A tap flips the audio manager's switch,
// which stores it ("Music", "Sfx"); the knob and the track show the state the manager holds.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
class Image;
class GameObject;
}  // namespace Engine

namespace Quillfen {

class SoundSwitch : public Engine::Component {
public:
    enum class Kind { Music, Sfx };

    // Scene set-up, before the first frame.
    Kind kind = Kind::Music;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> track;         // coloured by the state
    Engine::Ref<Engine::GameObject> knob;  // right when on, left when off
    Engine::Color onColor{0.30f, 0.75f, 0.35f, 1.f};
    Engine::Color offColor{0.70f, 0.70f, 0.74f, 1.f};
    float knobTravel = 20;  // from the track's centre, each way

    bool IsOn() const;

    void Start() override;
    void Update() override;

private:
    void Flip();
    void Show(bool on);
    int _shown = -1;  // -1 nothing shown yet, else 0 or 1
};

}  // namespace Quillfen
