#pragma once
// Pointer notifications the event system sends to components it hits, and what they carry.
#include "platform/core/Math.h"

namespace Engine {

class Canvas;
class GameObject;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    bool isInterface = false;       // a graphic of a canvas (not a world collider)
    Canvas* canvas = nullptr;
    Vector2 screenPosition;
    Vector3 worldPosition;          // world point for colliders, interface space for graphics
    int sortingLayer = 0, sortingOrder = 0, depth = 0;
    bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
    int pointerId = -1;             // -1 the mouse, else the finger id
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    GameObject* pointerPress = nullptr;  // handler that got the press
    GameObject* pointerDrag = nullptr;   // handler that gets the drag
    GameObject* pointerEnter = nullptr;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool useDragThreshold = true;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    // May clear `useDragThreshold` so dragging starts at once (sliders).
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace Engine
