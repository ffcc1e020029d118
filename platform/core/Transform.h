#pragma once
// Position, rotation (about the view axis), scale and the parent/child hierarchy of an object.
// Interface rectangles derive from it.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner), _changedAt(++s_changeStamp) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; MarkChanged(); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; MarkChanged(); }
    // Rotation about the view axis, degrees, counter-clockwise.
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; MarkChanged(); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return _parent; }
    // Keeps the world position unless `worldPositionStays` is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    // Direct child by object name; a '/' separated path goes deeper.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    // Whether this is an interface rectangle (RectTransform::Of casts without a dynamic_cast).
    bool isRect() const { return _isRect; }

    // Bumped on every change of this transform; lets caches notice moves cheaply.
    uint32_t version() const { return _version; }
    // Every change of any transform takes the next number of one process-wide count. The
    // latest number on this transform and its parents tells whether anything that places it
    // in the world changed since a moment read from ChangeStamp().
    static uint64_t ChangeStamp() { return s_changeStamp; }
    uint64_t LastChangeInHierarchy() const {
        uint64_t latest = 0;
        for (const Transform* t = this; t; t = t->_parent) latest = latest > t->_changedAt ? latest : t->_changedAt;
        return latest;
    }

protected:
    bool _isRect = false;  // set by RectTransform
    virtual void OnTransformChanged() {}
    virtual void OnParentChanged() {}

private:
    void MarkChanged() {
        ++_version;
        _changedAt = ++s_changeStamp;
        OnTransformChanged();
    }
    void DetachFromParent();
    GameObject* _gameObject;
    Vector3 _localPosition{};
    Vector3 _localScale{1, 1, 1};
    float _localRotation = 0;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint32_t _version = 0;
    uint64_t _changedAt = 0;
    static inline uint64_t s_changeStamp = 0;
    friend class GameObject;
    friend class World;
};

}  // namespace Engine
