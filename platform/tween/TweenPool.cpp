/*
 * Runs tweens from one pool of records addressed by slot and generation. Once per frame Update
 * adds the frame's time to each running top-level record and calls Goto, which begins the record
 * when its delay is over and writes the value for that moment; a sequence passes its local time
 * down to its children instead. A record that reports itself finished goes through Finish, which
 * frees it and runs its completion action. Callbacks may start or kill tweens in the middle of a
 * pass, so records are looked up again with Find after calls that can run one.
 */
#include "platform/tween/TweenPool.h"

#include <cmath>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenModule.h"

namespace Engine::TweenDetail {
namespace {

constexpr float FOREVER = std::numeric_limits<float>::max();

// Swings around zero that shrink to nothing at 1: even swings go out along the strength,
// odd ones come back past the start by `elasticity` of that.
float PunchOffset(float e, int vibrations, float elasticity) {
    // The negated test also turns NaN into 0, and both ends give exactly 0, so a punched scale
    // lands back on its start. With 2 vibrations and elasticity 1, e = 0.25 gives phase 0.5, swing
    // 0 and offset 0.75; e = 0.75 gives phase 1.5, swing 1 and offset -0.25.
    if (!(e > 0) || e >= 1) return 0;
    float phase = e * static_cast<float>(vibrations < 1 ? 1 : vibrations);
    int swing = static_cast<int>(phase);
    float lobe = std::sin(Mathf::PI * (phase - static_cast<float>(swing)));
    return (1 - e) * lobe * (swing % 2 == 0 ? 1.f : -elasticity);
}

// The eases most tweens use, inline and to the bit what Easing::Evaluate gives, for `t` in
// [0, 1); the rest go through Evaluate.
inline float QuickEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Default:
        case Ease::OutQuad: { const float u = 1 - t; return 1 - u * u; }
        case Ease::InQuad: return t * t;
        default: return Easing::Evaluate(ease, t);
    }
}

// Total length with the delay: 0.5 of delay and three loops of 2 seconds give 6.5. An endless
// tween counts as one loop, which keeps the result finite.
float Span(const Record& r) {
    if (r.kind == Kind::Sequence) return r.delay + r.cold->sequenceEnd;
    return r.delay + r.duration * static_cast<float>(r.loops < 1 ? 1 : r.loops);
}

}  // namespace

Pool& Pool::Get() {
    static Pool pool;
    return pool;
}

uint32_t Pool::Allocate(Kind kind) {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = _records.Add();
    }
    // Reuse the record and its cold part (Release already let go of callbacks and the life
    // token; a sequence's child list keeps its capacity).
    Record& r = _records[slot];
    // The cold part is set aside while the record is reset, so its allocation survives. The
    // generation is carried over too; Release has already raised it, so handles to the slot's
    // former tween do not match the new one.
    std::unique_ptr<Cold> cold = std::move(r.cold);
    cold->vibrations = 10;
    cold->elasticity = 1;
    for (int i = 0; i < 3; ++i) cold->from[i] = cold->end[i] = 0;
    cold->key = cold->object = nullptr;
    cold->property = {};
    cold->children.clear();
    cold->sequenceEnd = cold->lastAt = 0;
    uint32_t generation = r.generation;
    r = Record{};
    r.cold = std::move(cold);
    r.generation = generation;
    r.inUse = true;
    r.kind = kind;
    r.createdFrame = static_cast<uint32_t>(Time::frameCount());
    r.createdPass = _passes;
    _active.push_back(Tween{slot, generation});
    return slot;
}

Record* Pool::Find(const Tween& t) {
    // Generation 0 marks an empty handle, so a default Tween finds nothing even though its slot 0
    // can be a real index.
    if (t.generation == 0 || t.slot >= _records.size()) return nullptr;
    Record& r = _records[t.slot];
    return (r.inUse && r.generation == t.generation) ? &r : nullptr;
}

void Pool::Release(uint32_t slot) {
    Record& r = _records[slot];
    if (!r.inUse) return;
    // Handles go dead here, before the children are visited, and a second Release of the same slot
    // returns early. When the generation wraps around, 0 is skipped because it means an empty
    // handle.
    r.inUse = false;
    ++r.generation;
    if (r.generation == 0) r.generation = 1;
    for (const Child& c : r.cold->children)
        if (Find(Tween{c.slot, c.generation})) Release(c.slot);
    _records[slot].cold->children.clear();
    Record& again = _records[slot];
    again.cold->onComplete = nullptr;
    again.cold->getter = nullptr;
    again.cold->setter = nullptr;
    again.cold->life.reset();
    again.lifeRaw = nullptr;
    (_updating ? _freedDuringUpdate : _free).push_back(slot);
}

void Pool::ReleaseAll() {
    // Highest slots first, so the free list hands out slots in ascending order again.
    for (uint32_t i = _records.size(); i-- > 0;)
        if (_records[i].inUse && _records[i].parent == NONE) Release(i);
    for (uint32_t i = _records.size(); i-- > 0;)
        if (_records[i].inUse) Release(i);
    _active.clear();
}

void Pool::ReadCurrent(const Record& r, float out[3]) const {
    auto* t = static_cast<Transform*>(r.target);
    Vector3 v{};
    switch (r.kind) {
        case Kind::Position: case Kind::PositionX: case Kind::PositionY: v = t->position(); break;
        case Kind::LocalPosition: case Kind::LocalX: case Kind::LocalY: v = t->localPosition(); break;
        case Kind::Scale: case Kind::Punch: v = t->localScale(); break;
        case Kind::Rotate: v.x = t->localRotation(); break;
        case Kind::FloatRef: v.x = *static_cast<float*>(r.target); break;
        case Kind::FloatFunctions: v.x = r.cold->getter ? r.cold->getter() : 0.f; break;
        // A property may fill fewer than three components; the rest keep what the caller passed
        // in, which in Begin is the zeros of a reset record.
        case Kind::Custom: r.cold->property.read(r.target, out); return;
        case Kind::Callback: case Kind::Sequence: break;
    }
    // Single-axis kinds keep their value in component 0, where Write expects it, so Y is moved
    // there.
    if (r.kind == Kind::PositionY || r.kind == Kind::LocalY) v.x = v.y;
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void Pool::Write(Record& r, const float v[3]) {
    auto* t = static_cast<Transform*>(r.target);
    switch (r.kind) {
        case Kind::Position: t->SetPosition({v[0], v[1], v[2]}); break;
        case Kind::PositionX: { Vector3 p = t->position(); p.x = v[0]; t->SetPosition(p); break; }
        case Kind::PositionY: { Vector3 p = t->position(); p.y = v[0]; t->SetPosition(p); break; }
        case Kind::LocalPosition: t->SetLocalPosition({v[0], v[1], v[2]}); break;
        case Kind::LocalX: { Vector3 p = t->localPosition(); p.x = v[0]; t->SetLocalPosition(p); break; }
        case Kind::LocalY: { Vector3 p = t->localPosition(); p.y = v[0]; t->SetLocalPosition(p); break; }
        case Kind::Scale: case Kind::Punch: t->SetLocalScale({v[0], v[1], v[2]}); break;
        case Kind::Rotate: t->SetLocalRotation(v[0]); break;
        case Kind::FloatRef: *static_cast<float*>(r.target) = v[0]; break;
        case Kind::FloatFunctions: if (r.cold->setter) r.cold->setter(v[0]); break;
        case Kind::Custom: r.cold->property.write(r.target, v); break;
        case Kind::Callback: case Kind::Sequence: break;
    }
}

// Fixes the start and the absolute end once, after the delay, so without a given start value the
// tween picks up wherever the target is by then. A relative tween starting at 2 with an end of 5
// gets 7. A punch keeps its end as given, since Apply uses it as a strength and not as a
// destination.
void Pool::Begin(Record& r) {
    r.started = true;
    if (r.kind == Kind::Callback || r.kind == Kind::Sequence) return;
    if (r.hasFrom)
        for (int i = 0; i < 3; ++i) r.start[i] = r.cold->from[i];
    else
        ReadCurrent(r, r.start);
    for (int i = 0; i < 3; ++i) r.endAbs[i] = (r.relative && r.kind != Kind::Punch) ? r.start[i] + r.cold->end[i] : r.cold->end[i];
}

void Pool::Apply(Record& r, float eased) {
    if (r.kind == Kind::FloatRef) {  // the common case, kept short
        *static_cast<float*>(r.target) = r.start[0] + (r.endAbs[0] - r.start[0]) * eased;
        return;
    }
    float v[3];
    if (r.kind == Kind::Punch) {
        float k = PunchOffset(eased, r.cold->vibrations, r.cold->elasticity);
        for (int i = 0; i < 3; ++i) v[i] = r.start[i] + r.endAbs[i] * k;
    } else {
        for (int i = 0; i < 3; ++i) v[i] = r.start[i] + (r.endAbs[i] - r.start[i]) * eased;
    }
    Write(r, v);
}

bool Pool::Goto(uint32_t slot, float t) {
    Record& r = _records[slot];
    if (t < r.delay) return false;
    if (!r.started) Begin(r);
    float local = t - r.delay;
    if (r.kind == Kind::Callback) return true;
    if (r.kind == Kind::Sequence) {
        bool allDone = true;
        for (size_t i = 0; i < _records[slot].cold->children.size(); ++i) {
            Child c = _records[slot].cold->children[i];  // a callback may append to this sequence
            Record* child = Find(Tween{c.slot, c.generation});
            // Finished and killed children are already freed, so their entries resolve to nothing
            // and count as done.
            if (!child) continue;
            if (!Alive(*child)) { Release(c.slot); continue; }
            // A child's time starts at its place on the timeline, and the nested Goto takes off
            // the child's own delay: at local time 3, a child placed at 1 with a delay of 0.5 is
            // 1.5 seconds into its play.
            float ct = local - c.at;
            if (ct < 0) { allDone = false; continue; }
            if (Goto(c.slot, ct)) {
                if (Find(Tween{c.slot, c.generation})) Finish(c.slot);
            } else {
                allDone = false;
            }
            if (!_records[slot].inUse) return false;  // killed by a callback
        }
        _records[slot].played = local;
        // The timeline can end with an interval, which has no child, so running out of children is
        // not enough.
        return allDone && local >= _records[slot].cold->sequenceEnd;
    }
    float total = r.loops < 0 ? FOREVER : r.duration * static_cast<float>(r.loops);
    // Zero loops make the total 0 and finish at once, as a zero duration does. Leaving here also
    // keeps the divisions below from dividing by zero.
    if (r.duration <= 0 || local >= total) {
        // An even number of yoyo loops ends on a backward one: with 2 loops the last value written
        // is the start value.
        bool backwards = r.yoyo && r.loops > 0 && (r.loops - 1) % 2 == 1;
        r.played = r.duration;
        Apply(r, backwards ? 0.f : 1.f);
        return true;
    }
    // With a duration of 2, local time 3.5 is one finished loop and p = 0.75, which yoyo turns
    // into 0.25 because loop 1 runs backwards; played is 1.5 either way.
    float loopsDone = std::floor(local / r.duration);
    float p = (local - loopsDone * r.duration) / r.duration;
    if (r.yoyo && static_cast<int64_t>(loopsDone) % 2 == 1) p = 1 - p;
    r.played = local - loopsDone * r.duration;
    Apply(r, Easing::Evaluate(r.ease, p));
    return false;
}

void Pool::Finish(uint32_t slot) {
    // The action is moved out before Release clears it, and runs last, so it sees the tween as
    // inactive and may start new ones.
    TweenCallback action = std::move(_records[slot].cold->onComplete);
    Release(slot);
    if (action) action();
}

void Pool::CompleteAndRelease(uint32_t slot) {
    Record& r = _records[slot];
    // A sequence is sent to the largest time there is, so its remaining children are past their
    // ends wherever they were placed.
    float end = r.kind == Kind::Sequence ? FOREVER : Span(r);
    if (!r.started && r.loops >= 0) r.elapsed = end;
    Tween h = HandleOf(slot);
    // An endless tween has no end to jump to, so it stays at its current value and only its
    // completion runs.
    if (r.loops >= 0) Goto(slot, end);
    if (Find(h)) Finish(slot);
}

void Pool::Restart(uint32_t slot) {
    Record& r = _records[slot];
    r.elapsed = 0;
    r.played = 0;
    if (r.kind == Kind::Sequence) {
        // Later children are rewound first, so when several drive the same property, the earliest
        // one's start value is written last and stays.
        for (size_t i = r.cold->children.size(); i-- > 0;) {
            Child c = _records[slot].cold->children[i];
            if (Find(Tween{c.slot, c.generation})) Restart(c.slot);
        }
        return;
    }
    // A tween that has not begun has no start value to write back. The started flag stays set, so
    // the replay reuses the same start and end, and a relative tween does not drift.
    if (r.started && r.kind != Kind::Callback) Write(r, r.start);
}

void Pool::Update(float gameDelta, float realDelta) {
    _updating = true;
    const uint32_t frame = static_cast<uint32_t>(Time::frameCount());
    // The count is taken up front because callbacks append to this list during the loop. Entries
    // that stay are packed towards the front in their old order.
    const size_t count = _active.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Tween h = _active[i];
        Record* r = Find(h);
        // Drops stale handles, and records that joined a sequence, since their parent drives them
        // from then on.
        if (!r || r->parent != NONE) continue;
        if (!Alive(*r)) { Release(h.slot); continue; }
        if (!r->paused) {
            // A tween built earlier in this frame starts counting from the next frame.
            bool fresh = r->createdFrame == frame && r->createdPass == _passes;
            // The pass number is compared as well as the frame, so a second Update within one
            // frame does advance the tween.
            r->elapsed += fresh ? 0.f : (r->realTime ? realDelta : gameDelta);
            // Most tweens are one float, once, under way: moved in place, no setter that could
            // kill anything. Every other case, and the ends, go the long way.
            if (r->kind == Kind::FloatRef && r->started && r->loops == 1) {
                const float local = r->elapsed - r->delay;
                // Reaching the duration falls through to Goto, which writes the exact end value
                // and lets the completion run.
                if (local >= 0 && local < r->duration) {
                    r->played = local;
                    const float eased = QuickEase(r->ease, local / r->duration);
                    *static_cast<float*>(r->target) = r->start[0] + (r->endAbs[0] - r->start[0]) * eased;
                    _active[kept++] = h;
                    continue;
                }
            }
            if (Goto(h.slot, r->elapsed)) {
                if (Find(h)) Finish(h.slot);
                continue;
            }
            if (!Find(h)) continue;  // killed by its own setter
        }
        _active[kept++] = h;
    }
    // Tweens started by callbacks during this pass.
    for (size_t i = count; i < _active.size(); ++i) {
        Record* r = Find(_active[i]);
        if (r && r->parent == NONE) _active[kept++] = _active[i];
    }
    _active.resize(kept);
    _updating = false;
    ++_passes;
    // Slots freed during the pass become available only now, so a tween started by a callback
    // cannot take over a record that the loop or Goto is still working on.
    _free.insert(_free.end(), _freedDuringUpdate.begin(), _freedDuringUpdate.end());
    _freedDuringUpdate.clear();
}

int Pool::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    for (uint32_t i = 0; i < _records.size(); ++i) {
        Record& r = _records[i];
        // Sequences are not matched themselves; their child tweens are. A killed child leaves its
        // entry in the parent, where Find rejects it, and the timing of the other items is
        // unchanged.
        if (!r.inUse || r.kind == Kind::Sequence || r.kind == Kind::Callback) continue;
        if (r.cold->key != target && r.cold->object != target && r.target != target) continue;
        ++n;
        if (complete) CompleteAndRelease(i);
        else Release(i);
    }
    return n;
}

bool Pool::IsTweening(const void* target) const {
    for (uint32_t i = 0; i < _records.size(); ++i) {
        const Record& r = _records[i];
        // The life check leaves out tweens whose object is gone but which Update has not yet
        // released.
        if (r.inUse && target && (r.cold->key == target || r.cold->object == target || r.target == target) && Alive(r)) return true;
    }
    return false;
}

int Pool::ActiveCount() const {
    int n = 0;
    for (uint32_t i = 0; i < _records.size(); ++i) n += _records[i].inUse ? 1 : 0;
    return n;
}

}  // namespace Engine::TweenDetail

namespace Engine {

Module Tweens::EngineModule() {
    using TweenDetail::Pool;
    return {.name = "Tweens",
            .beforeLateUpdate = [] { Pool::Get().Update(Time::deltaTime(), Time::unscaledDeltaTime()); },
            .reset = [] { Pool::Get().ReleaseAll(); }};
}

}  // namespace Engine
