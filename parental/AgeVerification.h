#pragma once
// The gate in front of everything meant for adults: a popup with a digit keypad asking for the
// year of birth. A caller subscribes its continuation to OnOverAge and opens `popup()`; the
// continuation runs once after a year that makes the person an adult of plausible age, and is
// dropped whenever the popup closes otherwise.
//
// Beyond the year check, the keypad rests after a few wrong answers in a row (GateRest), with a
// calm countdown in `restLabel`, so that a child mashing digits needs hours rather than minutes.
#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "parental/ParentalSettings.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Quillfen {

class Popup;

class AgeVerification : public Singleton<AgeVerification> {
public:
    static constexpr int MIN_AGE_YEARS = 18;
    static constexpr int MAX_AGE_YEARS = 120;
    // Text code of the countdown; "{0}" stands for the seconds left.
    static constexpr const char* REST_TEXT_CODE = "gate_rest";

    // Scene set-up, before the first frame.
    void SetPopup(Popup* popup);
    Engine::Ref<Engine::Text> solution;            // the digits typed so far
    Engine::Ref<Engine::Animator> shakeAnimator;   // its trigger "shake" signals a wrong answer
    std::vector<Engine::Ref<Engine::Button>> num_buttons;  // button i types the digit i
    Engine::Ref<Engine::GameObject> placeholder;   // shown while no digit is typed
    Engine::Ref<Engine::Text> restLabel;           // the countdown
    Engine::Ref<Engine::GameObject> restPanel;     // shown while the keypad rests (holds restLabel)
    GateRestSettings restSettings;
    // The year of the device's local date.
    std::function<int()> currentYear = LocalYear;

    Popup* popup() const;

    // Actions waiting for a correct answer; raised once, then dropped.
    Engine::Event<> OnOverAge;

    // Appends the digit and checks the answer.
    void PutChar(int i);

    bool IsResting() const;
    static int LocalYear();

    void Start() override;
    void Update() override;

private:
    void Pass();
    void WrongAnswer();
    void ShowRest();
    std::string RestText(int seconds) const;

    Engine::Ref<Popup> _popup;
    // Set while the gate closes its popup after a correct answer: the waiting actions are
    // about to run and must not be dropped by that close.
    bool _passing = false;
    bool _restShown = false;
    int _restSecondsShown = -1;
};

}  // namespace Quillfen
