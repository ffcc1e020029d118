#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Engine {

namespace {
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}
// Entries come back from the spares when there are any: pooled objects switch their colliders on
// and off all the time, and a fresh entry each time was a heap allocation.
template <class T> std::unique_ptr<T> Recycled(std::vector<std::unique_ptr<T>>& spare) {
    if (spare.empty()) return std::make_unique<T>();
    std::unique_ptr<T> e = std::move(spare.back());
    spare.pop_back();
    *e = T{};
    return e;
}

// Moves the entries `retire` picks from `live` (keeping the order of the rest) to `spare`.
template <class T, class P> void Retire(std::vector<std::unique_ptr<T>>& live, std::vector<std::unique_ptr<T>>& spare, P retire) {
    for (auto it = live.begin(); it != live.end();) {
        if (retire(*it)) {
            spare.push_back(std::move(*it));
            it = live.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace

// A Box2D body: for a rigid body, or holding one collider that has no rigid body.
struct PhysicsBody2D {
    Rigidbody2D* rb = nullptr;
    Collider2D* owner = nullptr;  // the collider of a static holder
    Transform* transform = nullptr;
    b2Body* body = nullptr;
    uint64_t syncedStamp = 0;  // transform change count when the body last matched its transform
};

struct PhysicsShape2D {
    Collider2D* collider = nullptr;
    PhysicsBody2D* body = nullptr;
    b2Fixture* fixture = nullptr;
    uint32_t order = 0;             // registration order, for hit-test ties
    Vector3 builtScale{};
    uint32_t builtVersion = UINT32_MAX;
    uint64_t builtStamp = 0;        // transform change count when the shape was last checked
};

struct PhysicsWorld2D::Listener : b2ContactListener {
    struct Pending {
        Ref<Collider2D> a, b;
        bool begin;
        Vector2 point, normal, relativeVelocity;
    };
    std::vector<Pending> pending;
    std::vector<Pending> dispatching;  // what Dispatch walks; keeps its capacity
    bool inDispatch = false;

    void Record(b2Contact* contact, bool begin) {
        auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
        if (!a || !b) return;
        Pending p{Ref<Collider2D>(a), Ref<Collider2D>(b), begin, {}, {}, {}};
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        if (contact->GetManifold()->pointCount > 0) {
            p.point = FromB2(m.points[0]);
            p.normal = FromB2(m.normal);
        }
        b2Body* ba = contact->GetFixtureA()->GetBody();
        b2Body* bb = contact->GetFixtureB()->GetBody();
        p.relativeVelocity = FromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
        pending.push_back(std::move(p));
    }
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }
};

PhysicsWorld2D& PhysicsWorld2D::Get() {
    static PhysicsWorld2D world;
    return world;
}

PhysicsWorld2D::PhysicsWorld2D()
    : _world(std::make_unique<b2World>(ToB2(DEFAULT_GRAVITY))), _listener(std::make_unique<Listener>()) {
    _world->SetContactListener(_listener.get());
    ResetLayers();
}

void PhysicsWorld2D::ResetLayers() {
    _layerNames = {"Default"};
    std::fill(std::begin(_layerMasks), std::end(_layerMasks), uint16_t{0xFFFF});
}

int PhysicsWorld2D::LayerIndex(std::string_view name) {
    if (name.empty()) return 0;
    for (size_t i = 0; i < _layerNames.size(); ++i)
        if (_layerNames[i] == name) return static_cast<int>(i);
    if (_layerNames.size() >= MAX_LAYERS) {
        Log::Warning("[Physics2D] more than " + std::to_string(MAX_LAYERS) + " layers; '" + std::string(name) + "' collides as Default");
        return 0;
    }
    _layerNames.emplace_back(name);
    return static_cast<int>(_layerNames.size() - 1);
}

void PhysicsWorld2D::SetLayersCollide(std::string_view a, std::string_view b, bool collide) {
    const int ia = LayerIndex(a), ib = LayerIndex(b);
    const uint16_t bit = static_cast<uint16_t>(1u << ib);
    SetCollisionMask(ia, collide ? static_cast<uint16_t>(_layerMasks[ia] | bit) : static_cast<uint16_t>(_layerMasks[ia] & ~bit));
}

void PhysicsWorld2D::SetCollisionMask(std::string_view layer, std::initializer_list<std::string_view> collidesWith) {
    const int row = LayerIndex(layer);
    uint16_t mask = 0;
    for (std::string_view other : collidesWith) mask = static_cast<uint16_t>(mask | (1u << LayerIndex(other)));
    SetCollisionMask(row, mask);
}

// The matrix stays symmetric: the row of a layer and its column change together. Shapes built
// under the old matrix are built again under the new one.
void PhysicsWorld2D::SetCollisionMask(int row, uint16_t mask) {
    for (int other = 0; other < static_cast<int>(MAX_LAYERS); ++other) {
        const bool collide = (mask >> other) & 1u;
        const uint16_t bit = static_cast<uint16_t>(1u << row);
        _layerMasks[other] = collide ? static_cast<uint16_t>(_layerMasks[other] | bit) : static_cast<uint16_t>(_layerMasks[other] & ~bit);
    }
    _layerMasks[row] = mask;
    for (auto& e : _colliders) {
        DropFixture(*e);
        BuildFixture(*e);
    }
}

bool PhysicsWorld2D::LayersCollide(std::string_view a, std::string_view b) {
    const int ia = LayerIndex(a), ib = LayerIndex(b);
    return (_layerMasks[ia] >> ib) & 1u;
}

PhysicsWorld2D::~PhysicsWorld2D() {
    _world->SetContactListener(nullptr);
    _colliders.clear();
    _bodies.clear();
}

// Steps on every fixed step; a reset puts the gravity back, as a fresh engine has it (bodies
// and colliders leave with their components when the world is emptied).
Module PhysicsWorld2D::EngineModule() {
    return {.name = "Physics",
            .fixedStep = [] { Get().Step(Time::fixedDeltaTime()); },
            .reset = [] {
                Get().gravity = DEFAULT_GRAVITY;
                Get().ResetLayers();
            }};
}

PhysicsBody2D* PhysicsWorld2D::EntryOf(const Rigidbody2D* rb) { return rb ? rb->_physicsBody : nullptr; }

b2Body* PhysicsWorld2D::BodyOf(const Rigidbody2D& rb) const { return rb._physicsBody ? rb._physicsBody->body : nullptr; }

void PhysicsWorld2D::ApplyBodySettings(PhysicsBody2D& e) {
    if (!e.rb) return;
    Rigidbody2D& rb = *e.rb;
    e.body->SetType(ToB2(rb._type));
    e.body->SetGravityScale(rb._gravityScale);
    e.body->SetLinearDamping(rb._drag);
    e.body->SetAngularDamping(rb._angularDrag);
    e.body->SetFixedRotation(rb._freezeRotation);
    if (rb._mass > 0 && rb._type == RigidbodyType2D::Dynamic) {
        b2MassData md;
        e.body->GetMassData(&md);
        md.mass = rb._mass;
        if (md.I <= 0) md.I = rb._mass;  // no area yet: keep it turnable
        e.body->SetMassData(&md);
    } else if (rb._type == RigidbodyType2D::Dynamic && e.body->GetMass() <= 0) {
        // No shape gives it mass (none yet, or none that collides): it still falls and turns.
        b2MassData md;
        md.mass = 1;
        md.center.SetZero();
        md.I = 1;
        e.body->SetMassData(&md);
    }
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    if (EntryOf(&rb)) return;
    auto e = Recycled(_spareBodies);
    e->rb = &rb;
    e->transform = &rb.transform();
    b2BodyDef def;
    def.type = ToB2(rb._type);
    Vector3 p = e->transform->position();
    def.position = {p.x, p.y};
    def.angle = e->transform->rotation() * Mathf::Deg2Rad;
    def.linearVelocity = ToB2(rb._pendingVelocity);
    def.angularVelocity = rb._pendingAngularVelocity * Mathf::Deg2Rad;
    e->body = _world->CreateBody(&def);
    e->syncedStamp = Transform::ChangeStamp();
    rb._physicsBody = e.get();
    _bodies.push_back(std::move(e));
    ApplyBodySettings(*_bodies.back());
    // Colliders below it that belonged elsewhere move onto the new body.
    rb.gameObject().ForEachComponentInChildren<Collider2D>([&](Collider2D& c) {
        PhysicsShape2D* shape = c._physicsShape;
        if (!shape || (shape->body && shape->body->rb == c.attachedRigidbody())) return;
        DropFixture(*shape);
        BuildFixture(*shape);
    });
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    PhysicsBody2D* e = EntryOf(&rb);
    if (!e) return;
    rb._pendingVelocity = FromB2(e->body->GetLinearVelocity());
    rb._pendingAngularVelocity = e->body->GetAngularVelocity() / Mathf::Deg2Rad;
    auto moving = _shapeScratch.Borrow();
    for (auto& c : _colliders)
        if (c->body == e) {
            DropFixture(*c);
            moving->push_back(c.get());
        }
    _world->DestroyBody(e->body);
    rb._physicsBody = nullptr;
    Retire(_bodies, _spareBodies, [&](const std::unique_ptr<PhysicsBody2D>& b) { return b.get() == e; });
    // Its colliders go to the next rigid body up, or to static holders of their own.
    for (PhysicsShape2D* c : *moving) BuildFixture(*c);
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
    if (c._physicsShape) return;
    static uint32_t order = 0;
    auto e = Recycled(_spareColliders);
    e->collider = &c;
    e->order = ++order;
    c._physicsShape = e.get();
    _colliders.push_back(std::move(e));
    BuildFixture(*_colliders.back());
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
    PhysicsShape2D* shape = c._physicsShape;
    if (!shape) return;
    DropFixture(*shape);
    c._physicsShape = nullptr;
    Retire(_colliders, _spareColliders, [&](const std::unique_ptr<PhysicsShape2D>& e) { return e.get() == shape; });
}

void PhysicsWorld2D::ColliderChanged(Collider2D& c) {
    if (PhysicsShape2D* e = c._physicsShape) {
        DropFixture(*e);
        BuildFixture(*e);
    }
}

void PhysicsWorld2D::BodyChanged(Rigidbody2D& rb) {
    if (PhysicsBody2D* e = EntryOf(&rb)) {
        ApplyBodySettings(*e);
        e->body->SetAwake(true);
    }
}

void PhysicsWorld2D::DropFixture(PhysicsShape2D& e) {
    if (!e.body) return;
    if (e.fixture) e.body->body->DestroyFixture(e.fixture);
    e.fixture = nullptr;
    PhysicsBody2D* holder = e.body;
    e.body = nullptr;
    if (holder->rb) {
        ApplyBodySettings(*holder);
    } else {
        _world->DestroyBody(holder->body);
        Retire(_bodies, _spareBodies, [&](const std::unique_ptr<PhysicsBody2D>& b) { return b.get() == holder; });
    }
}

// Puts a collider on the body it belongs to now (its nearest enabled rigid body, or a static
// holder of its own). A collider whose layer collides with no layer stays out of Box2D: it
// still answers point queries, and costs the pair finding nothing.
void PhysicsWorld2D::BuildFixture(PhysicsShape2D& e) {
    Collider2D& c = *e.collider;
    const int layer = LayerIndex(c.gameObject().layer);
    if (_layerMasks[layer] == 0) return;
    Rigidbody2D* rb = c.attachedRigidbody();
    PhysicsBody2D* holder = rb ? EntryOf(rb) : nullptr;
    if (!holder) {
        auto b = Recycled(_spareBodies);
        b->owner = &c;
        b->transform = &c.transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        Vector3 p = b->transform->position();
        def.position = {p.x, p.y};
        def.angle = b->transform->rotation() * Mathf::Deg2Rad;
        b->body = _world->CreateBody(&def);
        b->syncedStamp = Transform::ChangeStamp();
        holder = b.get();
        _bodies.push_back(std::move(b));
    }
    e.body = holder;
    if (holder->transform->LastChangeInHierarchy() > holder->syncedStamp) {
        Vector3 p = holder->transform->position();
        holder->body->SetTransform({p.x, p.y}, holder->transform->rotation() * Mathf::Deg2Rad);
        holder->syncedStamp = Transform::ChangeStamp();
    }
    Transform& ct = c.transform();
    e.builtScale = ct.lossyScale();
    e.builtVersion = ct.version();
    e.builtStamp = Transform::ChangeStamp();
    // Shapes are given in the body's frame (position and rotation, no scale).
    const b2Transform& bx = holder->body->GetTransform();
    auto toBody = [&](Vector2 local) {
        Vector3 w = ct.TransformPoint({local.x, local.y, 0});
        return b2MulT(bx, b2Vec2(w.x, w.y));
    };
    b2FixtureDef def;
    def.isSensor = c._isTrigger;
    def.friction = c._friction;
    def.restitution = c._bounciness;
    def.density = c._density;
    def.filter.categoryBits = static_cast<uint16>(1u << layer);
    def.filter.maskBits = _layerMasks[layer];
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2CircleShape circle;
    b2PolygonShape box;
    b2ChainShape chain;
    b2EdgeShape edge;
    if (auto* cc = dynamic_cast<CircleCollider2D*>(&c)) {
        circle.m_p = toBody(c._offset);
        circle.m_radius = std::max(1e-4f, cc->radius() * std::max(std::fabs(e.builtScale.x), std::fabs(e.builtScale.y)));
        def.shape = &circle;
    } else if (auto* bc = dynamic_cast<BoxCollider2D*>(&c)) {
        Vector2 h = bc->size() * 0.5f, o = c._offset;
        b2Vec2 corners[4] = {toBody({o.x - h.x, o.y - h.y}), toBody({o.x + h.x, o.y - h.y}),
                             toBody({o.x + h.x, o.y + h.y}), toBody({o.x - h.x, o.y + h.y})};
        if (std::fabs(h.x * e.builtScale.x) < 1e-4f || std::fabs(h.y * e.builtScale.y) < 1e-4f) return;  // flat: no shape
        box.Set(corners, 4);
        def.shape = &box;
    } else if (auto* ec = dynamic_cast<EdgeCollider2D*>(&c)) {
        const auto& pts = ec->points();
        if (pts.size() < 2) return;
        if (pts.size() == 2) {
            edge.SetTwoSided(toBody(pts[0] + c._offset), toBody(pts[1] + c._offset));
            def.shape = &edge;
        } else {
            std::vector<b2Vec2> v;
            for (auto p : pts) v.push_back(toBody(p + c._offset));
            chain.CreateChain(v.data(), static_cast<int32>(v.size()), v.front(), v.back());
            def.shape = &chain;
        }
    } else {
        return;
    }
    e.fixture = holder->body->CreateFixture(&def);
    ApplyBodySettings(*holder);
}

void PhysicsWorld2D::SyncFromTransforms() {
    // Something other than physics moved a transform (or a parent of it): the body jumps there.
    // Transforms that did not move cost a comparison.
    for (auto& b : _bodies) {
        if (b->transform->LastChangeInHierarchy() <= b->syncedStamp) continue;
        Vector3 p = b->transform->position();
        b->body->SetTransform({p.x, p.y}, b->transform->rotation() * Mathf::Deg2Rad);
        b->body->SetAwake(true);
        b->syncedStamp = Transform::ChangeStamp();
    }
    // Colliders whose scale changed, or that sit on a child that moved, get a new shape.
    for (auto& e : _colliders) {
        if (!e->body) continue;
        Transform& t = e->collider->transform();
        if (t.LastChangeInHierarchy() <= e->builtStamp) continue;
        bool onChild = e->body->transform != &t;
        if (t.lossyScale() != e->builtScale || (onChild && t.version() != e->builtVersion)) {
            DropFixture(*e);
            BuildFixture(*e);
        }
        e->builtStamp = Transform::ChangeStamp();
    }
}

void PhysicsWorld2D::SyncToTransforms() {
    for (auto& b : _bodies) {
        if (!b->rb || b->body->GetType() == b2_staticBody || !b->body->IsAwake()) continue;
        Vector3 p = b->transform->position();
        b2Vec2 q = b->body->GetPosition();
        b->transform->SetPosition({q.x, q.y, p.z});
        if (!b->rb->_freezeRotation) b->transform->SetRotation(b->body->GetAngle() / Mathf::Deg2Rad);
        b->syncedStamp = Transform::ChangeStamp();
    }
}

namespace {
template <class F> void Tell(GameObject& go, F&& call) {
    for (CollisionListener2D* listener : go.EachComponent<CollisionListener2D>())
        if (auto* c = dynamic_cast<Component*>(listener); c && c->isActiveAndEnabled()) call(*listener);
}
}  // namespace

void PhysicsWorld2D::Dispatch() {
    // The two lists trade places, so contacts cost no allocation once both have grown (a step
    // made from inside a callback walks a list of its own).
    std::vector<Listener::Pending> nested;
    auto& pending = _listener->inDispatch ? nested : _listener->dispatching;
    pending.clear();
    pending.swap(_listener->pending);
    const bool outer = !_listener->inDispatch;
    _listener->inDispatch = true;
    for (auto& p : pending) {
        for (int side = 0; side < 2; ++side) {
            Collider2D* ours = side == 0 ? p.a.Get() : p.b.Get();
            Collider2D* other = side == 0 ? p.b.Get() : p.a.Get();
            if (!ours || !other) break;
            bool trigger = ours->isTrigger() || other->isTrigger();
            Collision2D col{other, ours, other->attachedRigidbody(), side == 0 ? p.relativeVelocity : p.relativeVelocity * -1.f,
                            p.point, side == 0 ? p.normal : p.normal * -1.f};
            auto call = [&](CollisionListener2D& l) {
                if (trigger) p.begin ? l.OnTriggerEnter2D(*other) : l.OnTriggerExit2D(*other);
                else p.begin ? l.OnCollisionEnter2D(col) : l.OnCollisionExit2D(col);
            };
            Tell(ours->gameObject(), call);
            if (Rigidbody2D* rb = ours->attachedRigidbody(); rb && &rb->gameObject() != &ours->gameObject())
                Tell(rb->gameObject(), call);
        }
    }
    if (outer) {
        _listener->inDispatch = false;
        pending.clear();
    }
}

void PhysicsWorld2D::Step(float seconds) {
    if (_stepping || seconds <= 0) return;
    _stepping = true;
    _world->SetGravity(ToB2(gravity));
    SyncFromTransforms();
    // Only rigid bodies that are not static move under the solver or touch anything: without
    // one there is nothing to step (static holders never meet each other).
    const bool anyMoving = std::any_of(_bodies.begin(), _bodies.end(), [](const std::unique_ptr<PhysicsBody2D>& b) {
        return b->rb && b->body->GetType() != b2_staticBody;
    });
    if (anyMoving) _world->Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    SyncToTransforms();
    _stepping = false;
    Dispatch();
    stepped.Invoke();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 worldPoint) const {
    std::vector<Collider2D*> out;
    OverlapPointAll(worldPoint, out);
    return out;
}

void PhysicsWorld2D::OverlapPointAll(Vector2 worldPoint, std::vector<Collider2D*>& out) const {
    out.clear();
    auto hits = _overlapScratch.Borrow();
    for (auto& e : _colliders) {
        Collider2D* c = e->collider;
        if (c->isActiveAndEnabled() && c->OverlapPoint(worldPoint)) hits->push_back({c, c->transform().position().z, e->order});
    }
    std::sort(hits->begin(), hits->end(), [](const OverlapHit& a, const OverlapHit& b) { return a.z != b.z ? a.z < b.z : a.order > b.order; });
    for (auto& h : *hits) out.push_back(h.c);
}

}  // namespace Engine
