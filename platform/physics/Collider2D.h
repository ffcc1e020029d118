#pragma once
// 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or a parent;
// without one it is static and follows its Transform. Triggers report overlaps and do not push.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

class Rigidbody2D;
class PhysicsWorld2D;
struct PhysicsShape2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    float friction() const { return _friction; }
    void SetFriction(float friction);
    float bounciness() const { return _bounciness; }
    void SetBounciness(float restitution);
    float density() const { return _density; }
    void SetDensity(float density);

    Rigidbody2D* attachedRigidbody() const;
    // Whether a world point lies inside the shape (edges have no inside).
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Notifies the physics world that the shape changed.
    void ShapeChanged();

private:
    bool _isTrigger = false;
    Vector2 _offset{};
    float _friction = 0.4f;
    float _bounciness = 0;
    float _density = 1;
    PhysicsShape2D* _physicsShape = nullptr;  // while registered with the physics world
    friend class PhysicsWorld2D;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    bool OverlapPoint(Vector2 worldPoint) const override;

private:
    float _radius = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);
    bool OverlapPoint(Vector2 worldPoint) const override;

private:
    Vector2 _size{1, 1};
};

// A line of connected segments in local space (walls, floors).
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);
    bool OverlapPoint(Vector2 worldPoint) const override;

private:
    std::vector<Vector2> _points;
};

}  // namespace Engine
