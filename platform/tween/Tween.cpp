/*
 * Provides tween handles, sequences and builders on top of records kept in one shared pool. A
 * builder allocates a record, fills it and returns a handle; the handle's methods look the record
 * up again and do nothing, or return a zero value, when it is gone. Setters return the handle so
 * that calls can be chained. A sequence is itself a record, whose children list holds each item's
 * slot, generation and start time. Stepping through time is left to the pool, which Tweens::Update
 * calls.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenPool.h"

namespace Engine {

using TweenDetail::Kind;
using TweenDetail::Pool;
using TweenDetail::Record;

namespace {

// Null when the handle no longer matches a tween, so callers test the result unless they have just
// created the record.
Record* Find(const Tween& t) { return Pool::Get().Find(t); }

// The game object a lifetime object stands for (itself, or the object of a component).
const void* ObjectOf(const Object* o) {
    // A component is replaced by its game object, so tweens owned by either one carry the same
    // object pointer.
    if (!o) return nullptr;
    if (auto* c = dynamic_cast<const Component*>(o)) return &c->gameObject();
    return o;
}

// Fills a record that drives a transform: the transform is both target and key, and its game
// object supplies the life token. components says how many of the three end values count. A
// negative duration becomes 0.
Tween Make(Kind kind, Transform& transform, Vector3 to, float duration, uint8_t components) {
    Pool& pool = Pool::Get();
    uint32_t slot = pool.Allocate(kind);
    Record& r = pool.At(slot);
    r.target = &transform;
    r.cold->key = &transform;
    r.cold->object = &transform.gameObject();
    r.cold->life = transform.gameObject().LifeTokenPtr();
    // A plain copy of the pointer held by cold->life, so it must be set again whenever life
    // changes.
    r.lifeRaw = r.cold->life.get();
    r.components = components;
    r.duration = std::max(0.f, duration);
    r.cold->end[0] = to.x;
    r.cold->end[1] = to.y;
    r.cold->end[2] = to.z;
    return pool.HandleOf(slot);
}

Tween MakeFloat(Kind kind, void* target, const Object* owner, float to, float duration) {
    Pool& pool = Pool::Get();
    uint32_t slot = pool.Allocate(kind);
    Record& r = pool.At(slot);
    r.target = target;
    r.cold->key = target;
    r.cold->object = ObjectOf(owner);
    // The owner is optional; without one the tween is not tied to the life of an object.
    if (owner) r.cold->life = owner->LifeTokenPtr();
    r.lifeRaw = r.cold->life.get();
    r.duration = std::max(0.f, duration);
    r.cold->end[0] = to;
    return pool.HandleOf(slot);
}

}  // namespace

bool Tween::IsActive() const { return Find(*this) != nullptr; }
// A paused tween is still active but not playing.
bool Tween::IsPlaying() const {
    const Record* r = Find(*this);
    return r && !r->paused;
}

Tween& Tween::SetEase(Ease ease) {
    if (Record* r = Find(*this)) r->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (Record* r = Find(*this)) r->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetFrom(float value) { return SetFrom(Vector3{value, value, value}); }
Tween& Tween::SetFrom(Vector2 value) { return SetFrom(Vector3{value.x, value.y, 0}); }
// Stores the start value and writes it to the target right away, so the target shows it even while
// a delay runs. Sequences, callbacks and punches ignore the call.
Tween& Tween::SetFrom(Vector3 value) {
    Record* r = Find(*this);
    if (!r || r->kind == Kind::Sequence || r->kind == Kind::Callback || r->kind == Kind::Punch) return *this;
    // Components a tween does not drive keep their current values.
    float current[3];
    Pool::Get().ReadCurrent(*r, current);
    float v[3] = {value.x, value.y, value.z};
    // A tween with one component takes only v[0]; the other two entries come from the current
    // values.
    for (int i = 0; i < 3; ++i) r->cold->from[i] = i < r->components ? v[i] : current[i];
    r->hasFrom = true;
    Pool::Get().Write(*r, r->cold->from);
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (Record* r = Find(*this)) r->relative = relative;
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    if (Record* r = Find(*this)) r->realTime = realTime;
    return *this;
}
Tween& Tween::SetLoops(int loops, bool yoyo) {
    if (Record* r = Find(*this); r && r->kind != Kind::Sequence) {
        // 0 and 1 both mean a single pass; negative counts are stored as they are.
        r->loops = loops == 0 ? 1 : loops;
        r->yoyo = yoyo;
    }
    return *this;
}
// Replaces an action set earlier; there is room for one.
Tween& Tween::OnComplete(TweenCallback action) {
    if (Record* r = Find(*this)) r->cold->onComplete = std::move(action);
    return *this;
}
Tween& Tween::Pause() {
    if (Record* r = Find(*this)) r->paused = true;
    return *this;
}
Tween& Tween::Play() {
    if (Record* r = Find(*this)) r->paused = false;
    return *this;
}
void Tween::Kill(bool complete) {
    // The pool functions below take a bare slot, which does not tell which tween is in it, so the
    // handle is checked first.
    if (!Find(*this)) return;
    if (complete) Pool::Get().CompleteAndRelease(slot);
    else Pool::Get().Release(slot);
}
void Tween::Restart() {
    if (Find(*this)) Pool::Get().Restart(slot);
}
// One pass without delay or loops for a plain tween. For a sequence it is the end of the timeline,
// which does include the delays and loops of its items.
float Tween::Duration() const {
    const Record* r = Find(*this);
    if (!r) return 0;
    return r->kind == Kind::Sequence ? r->cold->sequenceEnd : r->duration;
}
float Tween::Elapsed() const {
    const Record* r = Find(*this);
    return r ? r->played : 0;
}

// ---- sequences ----

TweenSequence TweenSequence::Create() {
    Pool& pool = Pool::Get();
    return TweenSequence(pool.HandleOf(pool.Allocate(Kind::Sequence)));
}

namespace {

// Time an item takes up on a timeline: delay 0.5, duration 1 and 3 loops give 3.5. An endless
// tween counts as one pass, so the sequence keeps a finite end.
float SpanOf(const Record& r) {
    if (r.kind == Kind::Sequence) return r.delay + r.cold->sequenceEnd;
    return r.delay + r.duration * static_cast<float>(r.loops < 1 ? 1 : r.loops);
}

// Places `item` at `at` on the sequence's timeline; false when it cannot go there.
bool Place(const Tween& sequence, const Tween& item, float at, bool moveLast) {
    Record* s = Find(sequence);
    Record* c = Find(item);
    if (!s || !c) return false;
    // An item with a parent is refused because its parent field can name only one sequence.
    if (c == s || c->parent != TweenDetail::NONE) {
        Log::Warning("[Tween] a tween can join only one sequence, once");
        return false;
    }
    c->parent = sequence.slot;
    at = std::max(0.f, at);
    s->cold->children.push_back({item.slot, item.generation, at});
    // The item's span is read only here, so its delay, duration and loops must be set before it
    // joins. The maximum is needed because an item may end before the others: joining 1 second to
    // an appended 2 seconds leaves the end at 2.
    s->cold->sequenceEnd = std::max(s->cold->sequenceEnd, at + SpanOf(*c));
    // lastAt is where the next Join starts; Insert leaves it alone.
    if (moveLast) s->cold->lastAt = at;
    return true;
}

}  // namespace

// Starts the tween where the timeline ends at present, and makes that the start for a following
// Join.
TweenSequence& TweenSequence::Append(Tween tween) {
    if (Record* s = Find(*this)) Place(*this, tween, s->cold->sequenceEnd, true);
    return *this;
}
TweenSequence& TweenSequence::Join(Tween tween) {
    if (Record* s = Find(*this)) Place(*this, tween, s->cold->lastAt, true);
    return *this;
}
TweenSequence& TweenSequence::Insert(float atSeconds, Tween tween) {
    Place(*this, tween, atSeconds, false);
    return *this;
}
TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // Only the end moves, so the next Append waits while a Join still lines up with the previous
    // item.
    if (Record* s = Find(*this)) s->cold->sequenceEnd += std::max(0.f, seconds);
    return *this;
}
TweenSequence& TweenSequence::AppendCallback(TweenCallback action) {
    Record* s = Find(*this);
    if (!s) return *this;
    // Passing true makes a following Join start together with the callback.
    return InsertCallbackAt(s->cold->sequenceEnd, std::move(action), true);
}
TweenSequence& TweenSequence::InsertCallback(float atSeconds, TweenCallback action) {
    return InsertCallbackAt(atSeconds, std::move(action), false);
}
TweenSequence& TweenSequence::InsertCallbackAt(float atSeconds, TweenCallback action, bool moveLast) {
    // Tested before allocating, so that no callback record is left without a sequence.
    if (!Find(*this)) return *this;
    Pool& pool = Pool::Get();
    uint32_t slot = pool.Allocate(Kind::Callback);
    pool.At(slot).cold->onComplete = std::move(action);
    Place(*this, pool.HandleOf(slot), atSeconds, moveLast);
    return *this;
}

// ---- builders ----

namespace Tweens {

Tween Move(Transform& t, Vector3 to, float d) { return Make(Kind::Position, t, to, d, 3); }
Tween MoveX(Transform& t, float to, float d) { return Make(Kind::PositionX, t, {to, 0, 0}, d, 1); }
// Single-axis builders put their target in the first component, for y as well; the kind selects
// the axis.
Tween MoveY(Transform& t, float to, float d) { return Make(Kind::PositionY, t, {to, 0, 0}, d, 1); }
Tween MoveLocal(Transform& t, Vector3 to, float d) { return Make(Kind::LocalPosition, t, to, d, 3); }
Tween MoveLocalX(Transform& t, float to, float d) { return Make(Kind::LocalX, t, {to, 0, 0}, d, 1); }
Tween MoveLocalY(Transform& t, float to, float d) { return Make(Kind::LocalY, t, {to, 0, 0}, d, 1); }
Tween Scale(Transform& t, Vector3 to, float d) { return Make(Kind::Scale, t, to, d, 3); }
Tween Scale(Transform& t, float to, float d) { return Make(Kind::Scale, t, {to, to, to}, d, 3); }
Tween Rotate(Transform& t, float toDegrees, float d) { return Make(Kind::Rotate, t, {toDegrees, 0, 0}, d, 1); }

// The strength is stored in the end values. At least one vibration is kept, and elasticity is
// limited to 0 to 1.
Tween PunchScale(Transform& t, Vector3 strength, float d, int vibrations, float elasticity) {
    Tween tw = Make(Kind::Punch, t, strength, d, 3);
    Record& r = *Find(tw);
    r.cold->vibrations = std::max(1, vibrations);
    r.cold->elasticity = std::clamp(elasticity, 0.f, 1.f);
    return tw;
}

// The tween keeps the address of value, so the variable must live as long as the tween does.
// Passing the object that holds it as owner ties the two together.
Tween Float(float& value, float to, float d, const Object* owner) {
    Tween tw = MakeFloat(Kind::FloatRef, &value, owner, to, d);
    
    return tw;
}

Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float d, const Object* owner) {
    Tween tw = MakeFloat(Kind::FloatFunctions, nullptr, owner, to, d);
    Record& r = *Find(tw);
    // There is no target address here, so the owner is the key, and tweens made with the same
    // owner share it.
    r.cold->key = owner;
    r.cold->getter = std::move(getter);
    r.cold->setter = std::move(setter);
    return tw;
}

// Without a target, a reader or a writer nothing is allocated and an empty handle is returned.
Tween Custom(void* target, const void* key, const Object* lifetime, const TweenProperty& property, Vector3 to, float d) {
    if (!target || !property.read || !property.write) {
        Log::Warning("[Tween] custom tween without a target or property ignored");
        return {};
    }
    Tween tw = MakeFloat(Kind::Custom, target, lifetime, 0, d);
    Record& r = *Find(tw);
    // A separate key lets several targets be grouped under one pointer; by default the target
    // stands for itself.
    r.cold->key = key ? key : target;
    r.cold->property = property;
    // Limited to 1 to 3 because start and end values have three entries.
    r.components = static_cast<uint8_t>(std::clamp<int>(property.components, 1, 3));
    r.cold->end[0] = to.x;
    r.cold->end[1] = to.y;
    r.cold->end[2] = to.z;
    return tw;
}

int Kill(const void* target, bool complete) { return Pool::Get().Kill(target, complete); }
void KillAll() { Pool::Get().ReleaseAll(); }
bool IsTweening(const void* target) { return Pool::Get().IsTweening(target); }
int ActiveCount() { return Pool::Get().ActiveCount(); }
int PoolSize() { return Pool::Get().Size(); }
// Both deltas are passed on because each record has its own realTime flag.
void Update(float gameDelta, float realDelta) { Pool::Get().Update(gameDelta, realDelta); }

}  // namespace Tweens

}  // namespace Engine
