#pragma once
// Volume and pitch range of a named sound. The pitch is drawn from [x, y] when the ends differ.
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace Quillfen {

class AudioOptions {
public:
    AudioOptions() = default;
    AudioOptions(float volume, Engine::Vector2 pitchRange) : _volume(volume), _pitchRange(pitchRange) {}

    float volume() const { return _volume; }
    Engine::Vector2 pitchRange() const { return _pitchRange; }
    // A fresh uniform draw in the range on every read.
    float randomPitch() const { return Engine::Random::Range(_pitchRange.x, _pitchRange.y); }

private:
    float _volume = 1;
    Engine::Vector2 _pitchRange{1, 1};
};

}  // namespace Quillfen
