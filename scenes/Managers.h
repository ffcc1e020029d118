#pragma once
// The app's long-lived managers live on one persistent template, "Managers". Every scene makes
// one copy of it through a UniqueNamedObjectInstancer, so the app works whichever scene it
// starts in. Each subsystem adds its managers in its own function in Managers.cpp.
namespace Engine {
class GameObject;
}

void BuildManagers(Engine::GameObject& managers);
// Registers the template; the app calls it once before the first scene loads.
void RegisterManagers();
// In a scene builder: the instancer that copies the template unless a copy already lives.
void InstantiateManagers();
