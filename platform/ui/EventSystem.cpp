/*
 * Turns touches, or the mouse when there are none, into pointer events for interface objects and
 * for objects with colliders. An update first brings the layouts up to date, then takes the
 * pointers through press, move and release; the mouse also gets hover. A press finds its targets
 * by ray cast and keeps them as references in the pointer's state, because they may be destroyed
 * before the release. The ray cast merges graphics and colliders into one list, topmost first, and
 * a handler is searched from the hit object up through its parents.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <climits>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine {

namespace {
// The list is in order of enabling, and current() depends on that. Being a local static, it exists
// from the first call on.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> all;
    return all;
}

// The nearest object from `start` up its parents with an active handler of type T.
template <class T> GameObject* FindHandler(GameObject* start) {
    // Climbing lets a hit on a child reach its parent's handler: a label inside a button is hit,
    // and the button gets the click. A null start gives null.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        for (auto& c : go.components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return &go;
    }
    return nullptr;
}

// Calls `f` on every active handler of type T on one object. The handlers are listed first
// (a handler may add or destroy components), in a borrowed list: drags send every frame.
template <class T, class F> void Send(GameObject* go, F&& f) {
    if (!go || !go->IsAlive()) return;
    static ScratchPool<Ref<Component>> scratch;
    auto targets = scratch.Borrow();
    for (auto& c : go->components())
        if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) targets->emplace_back(c.get());
    // Checked again right before the call, since an earlier handler in this list may have
    // destroyed or disabled this one.
    for (auto& r : *targets)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<T*>(c));
}

bool CanvasRaycasts(const Canvas& c) {
    for (const Canvas* p = &c; p;) {
        // A canvas with its raycaster switched off also takes the canvases nested below it out of
        // ray casts.
        if (!p->raycasterEnabled) return false;
        Transform* up = p->transform().parent();
        p = up ? up->gameObject().GetComponentInParent<Canvas>() : nullptr;
    }
    return true;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& all = Systems();
    // Dead references go first, because the loop below dereferences without a check. It runs from
    // the back, so the system enabled last wins.
    std::erase_if(all, [](const Ref<EventSystem>& e) { return !e; });
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return it->Get();
    return nullptr;
}

EventSystem& EventSystem::EnsureExists() {
    if (EventSystem* e = current()) return *e;
    return World::Get().CreateObject("EventSystem").AddComponent<EventSystem>();
}

void EventSystem::OnEnable() { Systems().emplace_back(this); }
void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Ref<EventSystem>& e) { return !e || e.Get() == this; });
    // Presses under way are forgotten, and clearing the hover record makes the first hover after
    // enabling cast a ray again.
    _pointers.clear();
    _hoverSeen = {};
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    return hits;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& hits) const {
    hits.clear();
    auto canvases = _canvasScratch.Borrow();
    auto graphics = _graphicScratch.Borrow();
    Canvas::SortingCanvasesInOrder(*canvases);
    for (Canvas* canvas : *canvases) {
        if (!CanvasRaycasts(*canvas)) continue;
        canvas->GraphicsInOrder(*graphics);
        for (size_t i = 0; i < graphics->size(); ++i) {
            Graphic* g = (*graphics)[i];
            // The plain flag is tested before the walk up the canvas groups, and the hit test runs
            // only for graphics that passed both.
            if (!g->raycastTarget || !CanvasGroup::AllowsRaycasts(g->transform()) || !g->RaycastHit(screen)) continue;
            RaycastResult r;
            r.gameObject = &g->gameObject();
            r.isInterface = true;
            r.canvas = canvas;
            r.screenPosition = screen;
            // Interface space is screen pixels, so the screen point serves as the world position.
            r.worldPosition = {screen.x, screen.y, 0};
            r.sortingLayer = canvas->SortingLayerIndex();
            r.sortingOrder = canvas->SortingOrder();
            // The index in drawing order is the depth: what is drawn later lies higher.
            r.depth = static_cast<int>(i);
            hits.push_back(r);
        }
    }
    // Colliders need the main camera to turn the screen point into a world point; without one the
    // list holds graphics only.
    if (const Camera* cam = Camera::main()) {
        Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        auto colliders = _colliderScratch.Borrow();
        Physics2D::OverlapPointAll(world.XY(), *colliders);
        for (size_t i = 0; i < colliders->size(); ++i) {
            GameObject& go = (*colliders)[i]->gameObject();
            // Sorted as the sprite drawn for it; a collider with no sprite lies under every sprite.
            const SpriteRenderer* sr = go.GetComponent<SpriteRenderer>();
            if (!sr) sr = go.GetComponentInParent<SpriteRenderer>();
            RaycastResult r;
            r.gameObject = &go;
            r.screenPosition = screen;
            r.worldPosition = {world.x, world.y, 0};
            r.sortingLayer = sr ? sr->SortingLayerIndex() : -1;
            r.sortingOrder = sr ? sr->sortingOrder : INT_MIN;
            // Negated because a larger depth wins in the sort: the nearest collider gets 0, the
            // next -1.
            r.depth = -static_cast<int>(i);  // physics lists the nearest first
            hits.push_back(r);
        }
    }
    // Topmost first; equal hits keep the order they were found in. Sorting positions with the
    // position as the last key gives that order without the buffer a stable sort would take.
    auto order = _orderScratch.Borrow();
    for (uint32_t i = 0; i < hits.size(); ++i) order->push_back(i);
    std::sort(order->begin(), order->end(), [&](uint32_t ia, uint32_t ib) {
        const RaycastResult &a = hits[ia], &b = hits[ib];
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return ia < ib;
    });
    auto sorted = _hitScratch.Borrow();
    // The hits are gathered in a second list, since writing them straight into place would
    // overwrite some not yet read. Raycast already holds a list from the same pool at this point,
    // so two can be out at once.
    for (uint32_t i : *order) sorted->push_back(hits[i]);
    std::copy(sorted->begin(), sorted->end(), hits.begin());
}

RaycastResult EventSystem::Raycast(Vector2 screen) const {
    auto all = _hitScratch.Borrow();
    RaycastAll(screen, *all);
    return all->empty() ? RaycastResult{} : all->front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 pos = Input::mousePosition();
    // A negative id stands for the mouse, or for the first touch while fingers are on the screen;
    // other ids name a finger.
    if (pointerId >= 0 || Input::touchCount() > 0) {
        bool found = false;
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            if (pointerId < 0 || t.fingerId == pointerId) {
                pos = t.position;
                found = true;
                break;
            }
        }
        if (!found) {
            // A finger missing from this frame's touches is judged by its last known position if
            // its state is still kept; otherwise the answer is false.
            auto it = _pointers.find(pointerId);
            if (it == _pointers.end()) return false;
            pos = it->second.data.position;
        }
    }
    // Only the topmost hit counts, so a graphic covered by a sprite's collider gives false.
    return Raycast(pos).isInterface;
}

void EventSystem::Update() {
    // Ray casts test against rectangles, so these have to be current before a pointer is handled.
    Canvas::ForceUpdateCanvases();
    // While there are touches, the mouse and hover are skipped for the frame.
    if (Input::touchCount() > 0) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            PointerState& p = _pointers[t.fingerId];
            p.data.pointerId = t.fingerId;
            switch (t.phase) {
                case TouchPhase::Began: ProcessPress(p, t.position); break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary: ProcessMove(p, t.position); break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    if (!p.down) ProcessPress(p, t.position);  // began and ended within one frame
                    ProcessRelease(p, t.position);
                    // The state p is a reference into this map, so it must not be used after the
                    // erase.
                    _pointers.erase(t.fingerId);
                    break;
            }
        }
        return;
    }
    // The mouse state stays in the map from frame to frame, which keeps the object under the
    // pointer known to hover.
    PointerState& m = _pointers[-1];
    m.data.pointerId = -1;
    Vector2 pos = Input::mousePosition();
    // Press, move and release run in this order, so a button that goes down and up within one
    // frame still makes a full click. A release without a press on record is ignored.
    if (Input::GetMouseButtonDown(0)) ProcessPress(m, pos);
    if (m.down) ProcessMove(m, pos);
    if (Input::GetMouseButtonUp(0) && m.down) ProcessRelease(m, pos);
    ProcessHover(m, pos);
}

void EventSystem::ProcessPress(PointerState& p, Vector2 pos) {
    PointerEventData& d = p.data;
    int id = d.pointerId;
    // The event data starts afresh for a new press; only the id is carried over.
    d = PointerEventData{};
    d.pointerId = id;
    d.position = d.pressPosition = pos;
    d.eligibleForClick = true;
    d.clickCount = 1;
    RaycastResult hit = Raycast(pos);
    d.pointerCurrentRaycast = d.pointerPressRaycast = hit;
    GameObject* go = hit.gameObject;
    GameObject* press = FindHandler<IPointerDownHandler>(go);
    GameObject* click = FindHandler<IPointerClickHandler>(go);
    GameObject* drag = FindHandler<IDragHandler>(go);
    // Without a pointer-down handler the click target counts as pressed, so it can still receive
    // pointer-up. The down event itself goes only to a real down handler.
    d.pointerPress = press ? press : click;
    d.pointerDrag = drag;
    p.press = d.pointerPress;
    p.clickTarget = click;
    p.drag = drag;
    p.down = true;
    if (drag) Send<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    if (press) Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::ProcessMove(PointerState& p, Vector2 pos) {
    PointerEventData& d = p.data;
    // The delta needs the old position, so it is taken before the position is replaced.
    d.delta = pos - d.position;
    d.position = pos;
    GameObject* drag = p.drag.Get();
    // The references are read again on each move, so a target destroyed meanwhile becomes null in
    // the event data.
    d.pointerDrag = drag;
    d.pointerPress = p.press.Get();
    if (!drag) return;
    if (!d.dragging) {
        float threshold = float(_dragThreshold);
        // Measured from the press position, so slow movement adds up over frames, and squared to
        // avoid a root. With a threshold of 10, moving 6 and 7 gives 85, below 100, and no drag; 8
        // and 7 give 113 and start one.
        if (d.useDragThreshold && (pos - d.pressPosition).SqrMagnitude() < threshold * threshold) return;
        d.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Dragging something other than what was pressed releases the press without a click.
        if (GameObject* press = p.press.Get(); press && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // Dropping the reference keeps ProcessRelease from sending a second pointer-up.
            p.press.Reset();
            d.pointerPress = nullptr;
            d.eligibleForClick = false;
        }
    }
    // The move that starts a drag also sends its first OnDrag, after OnBeginDrag. A pointer held
    // still sends none.
    if (d.dragging && d.delta.SqrMagnitude() > 0) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ProcessRelease(PointerState& p, Vector2 pos) {
    PointerEventData& d = p.data;
    // The last movement is delivered first, so a drag reaches the release point before it ends.
    if (pos != d.position) ProcessMove(p, pos);
    RaycastResult hit = Raycast(pos);
    d.pointerCurrentRaycast = hit;
    if (GameObject* press = p.press.Get()) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* click = p.clickTarget.Get();
    // The click needs the release to lead to the same handler as the press. Pressing a button's
    // label and releasing on its edge clicks, since both climbs end at the button; releasing
    // elsewhere doesn't.
    if (d.eligibleForClick && click && FindHandler<IPointerClickHandler>(hit.gameObject) == click)
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // The end of the drag comes after pointer-up and click, whose handlers therefore still see
    // dragging as true.
    if (d.dragging)
        if (GameObject* drag = p.drag.Get()) Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.eligibleForClick = false;
    p.down = false;
    p.press.Reset();
    p.drag.Reset();
    p.clickTarget.Reset();
}

void EventSystem::ProcessHover(PointerState& p, Vector2 pos) {
    const uint64_t structure = World::Get().StructureStamp(), moves = Transform::ChangeStamp();
    // The ray cast is skipped while the pointer, the world's structure and the transforms stay as
    // they were, since this runs every frame without touches.
    if (_hoverSeen.valid && pos == _hoverSeen.position && structure == _hoverSeen.structure && moves == _hoverSeen.moves) return;
    _hoverSeen = {true, pos, structure, moves};
    GameObject* now = FindHandler<IPointerEnterHandler>(Raycast(pos).gameObject);
    GameObject* before = p.enter.Get();
    // Moving between children of one handler finds the same object again and sends neither exit
    // nor enter.
    if (now == before) return;
    p.data.position = pos;
    // The old object gets its exit before the new one gets its enter. If the old one has been
    // destroyed, the reference is null and no exit is sent.
    if (GameObject* exitTarget = FindHandler<IPointerExitHandler>(before))
        Send<IPointerExitHandler>(exitTarget, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    p.enter = now;
    p.data.pointerEnter = now;
    if (now) Send<IPointerEnterHandler>(now, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

}  // namespace Engine
