#pragma once
// The age gate of a scene, as every scene with something for adults builds it: the gate popup
// with the run's rest settings and a click on every key.
#include "parental/AgeGateView.h"

namespace Engine {
class GameObject;
}

Quillfen::AgeGate AddAgeGate();
// A click sound on every button under `root`.
void ClickOnEveryButton(Engine::GameObject& root);
