#pragma once
// Creating interface objects: a game object whose transform is a RectTransform, layer "UI".
#include <string>

namespace Engine {
class GameObject;
class Transform;
class RectTransform;
}  // namespace Engine

namespace Engine::UI {

GameObject& CreateUIObject(const std::string& name, Transform* parent = nullptr);
// The RectTransform of an interface object (nullptr for plain objects).
RectTransform* RectOf(GameObject& object);

}  // namespace Engine::UI
