/*
 * Creates interface objects under the running World, gives them the "UI" layer, and finds the
 * RectTransform behind a plain game object.
 */
#include "platform/ui/UIObject.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

GameObject& CreateUIObject(const std::string& name, Transform* parent) {
    GameObject& go = World::Get().CreateObjectWith<RectTransform>(name, parent);
    go.layer = "UI";
    return go;
}

RectTransform* RectOf(GameObject& object) { return RectTransform::Of(&object.transform()); }

}  // namespace Engine::UI
