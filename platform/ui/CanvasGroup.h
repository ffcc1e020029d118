#pragma once
// Alpha and interaction for a whole subtree. Nested groups multiply alpha and combine the
// flags unless `ignoreParentGroups`.
#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there

namespace Engine {

class Transform;

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups above (and on) an object decide for it.
    static float EffectiveAlpha(const Transform& t);
    static bool AllowsInteraction(const Transform& t);
    static bool AllowsRaycasts(const Transform& t);
};

}  // namespace Engine
