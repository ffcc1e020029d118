/*
 * Combines the canvas groups on an object and above it into one alpha and two permissions.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace Engine {

namespace {
// Walks the groups from the object up, stopping after one that ignores its parents.
template <class F> void ForEachGroup(const Transform& t, F&& f) {
    for (const Transform* p = &t; p; p = p->parent())
        for (auto* g : p->gameObject().EachComponent<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            // The group that ignores its parents still counts itself. Going up, alphas of 0.5 and
            // 0.8 with the switch on the second give 0.4; a third group above them is not reached.
            if (g->ignoreParentGroups) return;
        }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform& t) {
    float a = 1;
    ForEachGroup(t, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform& t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform& t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace Engine
