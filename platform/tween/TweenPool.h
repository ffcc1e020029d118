#pragma once
// Internal to the tween module: pooled tween records and the per-frame driver.
#include <cstdint>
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

// Read when a tween begins, ends or is looked up by target; kept apart so the frame loop
// walks small records.
struct Cold {
    int vibrations = 10;
    float elasticity = 1;
    float from[3] = {0, 0, 0};
    float end[3] = {0, 0, 0};  // as given
    const void* key = nullptr;
    const void* object = nullptr;  // game object of the target, for Kill(gameObject)
    std::shared_ptr<LifeToken> life;
    TweenProperty property;
    std::function<float()> getter;
    std::function<void(float)> setter;
    TweenCallback onComplete;
    std::vector<Child> children;  // sequences only
    float sequenceEnd = 0;        // sequences: end of the timeline so far
    float lastAt = 0;             // sequences: start of the last appended item
};

// What the frame loop reads.
struct Record {
    uint32_t generation = 1;
    uint32_t parent = NONE;
    Kind kind = Kind::Custom;
    Ease ease = Ease::Default;
    bool inUse = false;
    bool started = false;
    bool paused = false;
    bool realTime = false;
    bool yoyo = false;
    bool relative = false;
    bool hasFrom = false;
    uint8_t components = 1;
    int loops = 1;
    float delay = 0;
    float duration = 0;
    float elapsed = 0;     // seconds since the record began, delay included
    float played = 0;      // seconds of the current loop
    float start[3] = {0, 0, 0};
    float endAbs[3] = {0, 0, 0};  // the end, made absolute when the tween begins
    void* target = nullptr;       // a Transform, a float, or what a custom property writes
    const LifeToken* lifeRaw = nullptr;  // the token cold->life holds, read without touching the count
    uint32_t createdFrame = 0;
    uint32_t createdPass = 0;
    std::unique_ptr<Cold> cold;  // made once per slot, kept across reuse
};

// Records in fixed blocks: addresses stay put while callbacks add records.
class RecordStore {
public:
    static constexpr uint32_t BLOCK = 512;
    Record& operator[](uint32_t slot) { return _blocks[slot / BLOCK][slot % BLOCK]; }
    const Record& operator[](uint32_t slot) const { return _blocks[slot / BLOCK][slot % BLOCK]; }
    uint32_t size() const { return _size; }
    uint32_t Add() {
        if (_size == _blocks.size() * BLOCK) _blocks.push_back(std::make_unique<Record[]>(BLOCK));
        Record& r = (*this)[_size];
        r.cold = std::make_unique<Cold>();
        return _size++;
    }

private:
    std::vector<std::unique_ptr<Record[]>> _blocks;
    uint32_t _size = 0;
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
    void Begin(Record& r);
    void Apply(Record& r, float eased);
    void Finish(uint32_t slot);  // runs completion and frees
    bool Alive(const Record& r) const { return !r.lifeRaw || r.lifeRaw->alive; }

    RecordStore _records;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _freedDuringUpdate;
    std::vector<Tween> _active;   // top-level records (slot + generation)
    uint32_t _passes = 0;
    bool _updating = false;
};

}  // namespace Engine::TweenDetail
