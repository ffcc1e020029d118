/*
 * Holds the helpers that need no template: child handling, pointer reading, waits, and the random
 * answer behind the list shuffle.
 */
#include "foundation/Utility.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace Quillfen::Utils {

void Utility::DestroyAllChildren(Engine::Transform& parent) {
    // Destroying may detach children at once (outside a frame): work on a copy.
    const std::vector<Engine::Transform*> children = parent.children();
    for (Engine::Transform* child : children) Engine::Destroy(child->gameObject());
}

// Gives null when there are no children or each one is itself active.
Engine::Transform* Utility::GetFirstInactiveChildren(Engine::Transform& trParent) {
    for (Engine::Transform* child : trParent.children())
        if (!child->gameObject().activeSelf()) return child;
    return nullptr;
}

Engine::Vector2 Utility::PointerPosition() {
    if (Engine::Input::touchCount() > 0) return Engine::Input::GetTouch(0).position;
    return Engine::Input::mousePosition();
}

Engine::Sequence Utility::WaitForSeconds(float seconds) { co_await Engine::WaitForSeconds(seconds); }

Engine::Sequence Utility::CallAfterFrames(int frameCount, std::function<void()> fn) {
    for (int counter = 0; counter < frameCount; ++counter) co_await Engine::NextFrame{};
    // An empty function is skipped, since calling one would throw.
    if (fn) fn();
}

int Utility::RandomComparison(size_t count) {
    const float r = Engine::Random::value();
    // The cast cuts toward zero: for a count of 4, r = 0.4 gives 0.8, so 0, and the merge takes
    // the left item; r = 0.9 gives -3.2, so -3, and it takes the right.
    return static_cast<int>((1.f - 2.f * r) * static_cast<float>(count));
}

}  // namespace Quillfen::Utils
