/*
 * Converts between local and world space by walking the parent chain, and edits the parent and
 * child links. World values are not stored but worked out from the local ones on each call, so a
 * world-space write is first turned into a local one. Reparenting and reordering also report to
 * the World, because they change the structure it walks.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Engine {

static Vector3 Rotate(Vector3 v, float degrees) {
    // Turning (1, 0) by 90 degrees gives (0, 1); z passes through.
    if (degrees == 0) return v;
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move, then the same in the parent. With scale 2, rotation 90 and
    // position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and (5, 2).
    Vector3 p = Rotate(Vector3::Scale(local, _localScale), _localRotation) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the outermost parent first, then this transform's steps in reverse. An axis scaled to
    // 0 cannot be inverted and gives 0.
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = Rotate(p - _localPosition, -_localRotation);
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

Vector3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

float Transform::rotation() const { return _localRotation + (_parent ? _parent->rotation() : 0.f); }
void Transform::SetRotation(float worldDegrees) { SetLocalRotation(worldDegrees - (_parent ? _parent->rotation() : 0.f)); }

Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the tree free of cycles, which every walk up
    // the parents needs in order to end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
    GameObject& go = gameObject();
    bool wasActive = go.activeInHierarchy();
    // World values must be read before the links change, as they depend on the old parent.
    Vector3 world = position();
    float worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
        // Only roots carry a scene. An object that becomes a root joins the active scene,
        // whichever one it came from.
        go._scene = nullptr;
    } else {
        go._scene = World::Get().ActiveScene();
    }
    if (worldPositionStays) {
        _localPosition = parent ? parent->InverseTransformPoint(world) : world;
        _localRotation = worldRotation - (parent ? parent->rotation() : 0.f);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        // A world scale of 6 under a parent scale of 2 becomes a local 3.
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    go.RefreshActiveInHierarchy();
    World::Get().StructureChanged();
    MarkChanged();
    OnParentChanged();
    go.SetHierarchyActive(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts the siblings left after removal, so SetAsLastSibling passing 3 for three
    // children is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    World::Get().StructureChanged();
    _parent->MarkChanged();
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto* c : _children) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed deeper search moves on to the next sibling of the same name.
        if (auto* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

}  // namespace Engine
