#pragma once
// Small static helpers for scenes: children, screen and camera rectangles, pointer over the
// interface, waits, and shuffling.
//
// The camera, interface-rectangle, event-system and animator helpers are templates over the few
// operations they use (Engine::Camera, RectTransform, EventSystem and Animator fit), so this
// header needs none of the render, interface or animation headers.
#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/routine/Sequence.h"

namespace Quillfen::Utils {

class Utility {
public:
    static void DestroyAllChildren(Engine::Transform& parent);
    // The first direct child, in child order, whose object is itself inactive.
    static Engine::Transform* GetFirstInactiveChildren(Engine::Transform& trParent);

    // World rectangle shown by a camera (anything with ViewportToWorldPoint).
    template <class TCamera> static Engine::Rect CameraWorldRect(const TCamera& camera) {
        const Engine::Vector3 a = camera.ViewportToWorldPoint({0, 0, 0});
        const Engine::Vector3 b = camera.ViewportToWorldPoint({1, 1, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // World rectangle of an interface rectangle (anything with GetWorldCorners, rect and
    // lossyScale): bottom-left corner, size scaled by the world scale.
    template <class TRectTransform> static Engine::Rect ToWorldRect(const TRectTransform& screenRect) {
        Engine::Vector3 corners[4];
        screenRect.GetWorldCorners(corners);
        const Engine::Rect r = screenRect.rect();
        const Engine::Vector3 scale = screenRect.lossyScale();
        return {corners[0].x, corners[0].y, r.width * scale.x, r.height * scale.y};
    }

    // The current pointer: the first touch, else the mouse.
    static Engine::Vector2 PointerPosition();
    // Whether a ray cast by the event system from the pointer hits any object on the "UI"
    // layer (anything whose RaycastAll(screen point) lists hits with a `gameObject`).
    template <class TEventSystem> static bool IsOverGUI(const TEventSystem& eventSystem) {
        for (const auto& hit : eventSystem.RaycastAll(PointerPosition()))
            if (IsOnUILayer(hit.gameObject)) return true;
        return false;
    }
    static bool IsOnUILayer(const Engine::GameObject* object) { return object && object->layer == UI_LAYER; }
    static constexpr const char* UI_LAYER = "UI";

    // Waits the length, in game seconds, of the animator's current state.
    template <class TAnimator> static Engine::Sequence WaitForAnimation(const TAnimator& animator) {
        return WaitForSeconds(animator.GetCurrentStateLength());
    }
    // Lets `frameCount` frames pass, then calls `fn` (at once for 0 or less).
    static Engine::Sequence CallAfterFrames(int frameCount, std::function<void()> fn);

    // A list: reordered by a merge sort whose comparison ignores the items and answers at
    // random, giving a random order that is not uniformly distributed.
    template <class T> static std::vector<T>& Shuffle(std::vector<T>& list) {
        RandomMergeSort(list);
        return list;
    }
    // An array: reordered in place by Fisher–Yates.
    template <class T, size_t N> static std::array<T, N>& Shuffle(std::array<T, N>& array) {
        FisherYates(array.data(), N);
        return array;
    }
    template <class T, size_t N> static T (&Shuffle(T (&array)[N]))[N] {
        FisherYates(array, N);
        return array;
    }
    template <class T> static void FisherYates(T* items, size_t length) {
        for (size_t i = 0; i + 1 < length; ++i) {
            const size_t j = static_cast<size_t>(Engine::Random::Range(static_cast<int>(i), static_cast<int>(length)));
            std::swap(items[i], items[j]);
        }
    }

    // The comparison of Shuffle(list): trunc((1 - 2r) × count), r uniform in [0, 1].
    static int RandomComparison(size_t count);

private:
    static Engine::Sequence WaitForSeconds(float seconds);

    // std::sort needs a consistent ordering; this merge sort is well defined for any answers.
    template <class T> static void RandomMergeSort(std::vector<T>& list) {
        const size_t n = list.size();
        if (n < 2) return;
        std::vector<T> buffer;
        buffer.reserve(n);
        for (size_t width = 1; width < n; width *= 2) {
            buffer.clear();
            for (size_t lo = 0; lo < n; lo += 2 * width) {
                const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
                size_t a = lo, b = mid;
                while (a < mid && b < hi) {
                    // The right item goes first when it compares as smaller.
                    if (RandomComparison(n) < 0)
                        buffer.push_back(std::move(list[b++]));
                    else
                        buffer.push_back(std::move(list[a++]));
                }
                while (a < mid) buffer.push_back(std::move(list[a++]));
                while (b < hi) buffer.push_back(std::move(list[b++]));
            }
            for (size_t i = 0; i < n; ++i) list[i] = std::move(buffer[i]);
        }
    }
};

}  // namespace Quillfen::Utils
