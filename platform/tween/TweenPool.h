#pragma once
// Internal to the tween module: pooled tween records and the per-frame driver.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace Engine::TweenDetail {

enum class Kind : uint8_t {
    Position, PositionX, PositionY, LocalPosition, LocalX, LocalY, Scale, Rotate, Punch,
    FloatRef, FloatFunctions, Custom, Callback, Sequence,
};

constexpr uint32_t NONE = UINT32_MAX;

struct Child {
    uint32_t slot = 0;
    uint32_t generation = 0;
    float at = 0;  // start on the parent's timeline
};

struct Record {
    uint32_t generation = 1;
    bool inUse = false;
    Kind kind = Kind::Custom;
    Ease ease = Ease::Default;
    bool relative = false;
    bool realTime = false;
    bool hasFrom = false;
    bool started = false;
    bool paused = false;
    bool yoyo = false;
    bool done = false;
    uint8_t components = 1;
    int loops = 1;
    int vibrations = 10;
    float elasticity = 1;
    float delay = 0;
    float duration = 0;
    float elapsed = 0;     // seconds since the record began, delay included
    float played = 0;      // seconds of the current loop
    int64_t createdFrame = -1;
    uint64_t createdPass = 0;
    float from[3] = {0, 0, 0};
    float start[3] = {0, 0, 0};
    float end[3] = {0, 0, 0};  // as given; made absolute when it starts if relative
    float endAbs[3] = {0, 0, 0};
    void* target = nullptr;
    const void* key = nullptr;
    const void* object = nullptr;  // game object of the target, for Kill(gameObject)
    std::shared_ptr<LifeToken> life;
    float* floatRef = nullptr;
    TweenProperty property;
    std::function<float()> getter;
    std::function<void(float)> setter;
    TweenCallback onComplete;
    uint32_t parent = NONE;
    std::vector<Child> children;  // sequences only
    float sequenceEnd = 0;        // sequences: end of the timeline so far
    float lastAt = 0;             // sequences: start of the last appended item
};

class Pool {
public:
    static Pool& Get();

    uint32_t Allocate(Kind kind);
    Record* Find(const Tween& t);
    Record& At(uint32_t slot) { return _records[slot]; }
    Tween HandleOf(uint32_t slot) const { return Tween{slot, _records[slot].generation}; }
    // Frees a record without completing it (children of a sequence go with it).
    void Release(uint32_t slot);
    // Jumps a record to its end and runs completions, then frees it.
    void CompleteAndRelease(uint32_t slot);
    void Update(float gameDelta, float realDelta);
    int Kill(const void* target, bool complete);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;
    int Size() const { return static_cast<int>(_records.size()); }
    void ReleaseAll();
    void Restart(uint32_t slot);
    // Moves a record to `t` seconds since it began; true once it has finished.
    bool Goto(uint32_t slot, float t);
    // Reads or writes the driven property.
    void ReadCurrent(const Record& r, float out[3]) const;
    void Write(Record& r, const float v[3]);

private:
    void EnsureHooked();
    void Begin(Record& r);
    void Apply(Record& r, float eased);
    void Finish(uint32_t slot);  // runs completion and frees
    bool Alive(const Record& r) const { return !r.life || r.life->alive; }

    std::deque<Record> _records;  // stable addresses while callbacks add records
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _freedDuringUpdate;
    std::vector<Tween> _active;   // top-level records (slot + generation)
    uint64_t _passes = 0;
    bool _updating = false;
    bool _hooked = false;
    friend struct HookGuard;
};

}  // namespace Engine::TweenDetail
