/*
 * Holds named clips with their volume and pitch range and finds them by name. The component owns
 * the list, and Awake builds an index over it that Get then searches, so a lookup before Awake
 * finds nothing and returns null with a warning.
 */
#pragma once
// A second named-clip library of the same shape as AudioLibrary, for scenes that keep their
// effects apart.
#include <memory>
#include <string>
#include <vector>

#include "audio/NamedIndex.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quillfen {

struct SoundOptions {
    float _volume = 1;
    // Equal ends describe a fixed pitch, here the clip's normal one.
    Engine::Vector2 _pitchRange{1, 1};
};

class SoundEffect {
public:
    SoundEffect() = default;
    SoundEffect(std::string name, std::shared_ptr<const Engine::AudioClip> clip, SoundOptions options = {})
        : _name(std::move(name)), _clip(std::move(clip)), _soundOptions(options) {}

    const std::string& name() const { return _name; }
    const std::shared_ptr<const Engine::AudioClip>& clip() const { return _clip; }
    const SoundOptions& soundOptions() const { return _soundOptions; }

private:
    std::string _name;
    std::shared_ptr<const Engine::AudioClip> _clip;
    SoundOptions _soundOptions;
};

class SoundEffects : public Engine::Component {
public:
    SoundEffects() = default;
    explicit SoundEffects(std::vector<SoundEffect> soundEffects) : _soundEffects(std::move(soundEffects)) {}

    // The index stores positions in the vector, so the list must keep its order and size
    // afterwards, or be indexed again.
    void Awake() override { _soundEffectDictionary.Build(_soundEffects, "SoundEffects", "Sound effect"); }
    // The result points into the component's own list and is valid only while that list lives. An
    // entry without a clip is still returned, so callers check clip() before using it.
    const SoundEffect* Get(const std::string& id) const { return _soundEffectDictionary.Get(_soundEffects, id, "Sound effect"); }

private:
    std::vector<SoundEffect> _soundEffects;
    Detail::NamedIndex<SoundEffect> _soundEffectDictionary;
};

}  // namespace Quillfen
