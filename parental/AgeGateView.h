#pragma once
// The age gate in the kit's look: a card with the question, the digits typed so far, a large
// keypad (1 to 9 in three rows, 0 below) and a close button, on a popup of its own. The card
// shakes on a wrong answer; while the keypad rests, a calm countdown lies over it.
//
//   AgeGate gate = BuildAgeGate({.scaler = SCREEN, .rest = settings.rest});
//   gate.gate->OnOverAge.Subscribe(...); gate.popup->Open();
#include <string>
#include <vector>

#include "parental/ParentalSettings.h"
#include "platform/ui/Builder.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Quillfen {

class AgeVerification;
class Popup;

struct AgeGateDef {
    std::string name = "AgeVerification";  // the popup's object
    Engine::Transform* parent = nullptr;
    int sortingOrder = 1000;
    Engine::UI::CanvasScaler scaler{};
    GateRestSettings rest{};
    std::string screenName = "age_verification_screen";
};

struct AgeGate {
    Engine::Canvas* canvas = nullptr;
    Engine::GameObject* card = nullptr;
    Popup* popup = nullptr;
    AgeVerification* gate = nullptr;
    std::vector<Engine::Button*> keys;  // index = digit ("Digit0" ... "Digit9")
    Engine::Button* closeButton = nullptr;
    Engine::Text* solution = nullptr;
    Engine::Text* restLabel = nullptr;
};

AgeGate BuildAgeGate(const AgeGateDef& def);

}  // namespace Quillfen
