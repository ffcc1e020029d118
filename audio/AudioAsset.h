#pragma once
// A sound asked for by name: its clip, its options and the mixer group it is meant for.
#include <memory>
#include <string>

#include "audio/AudioOptions.h"
#include "platform/audio/AudioClip.h"

namespace Quillfen {

class AudioAsset {
public:
    AudioAsset() = default;
    AudioAsset(std::string name, std::shared_ptr<const Engine::AudioClip> clip, AudioOptions options = {}, std::string mixer = {})
        : _name(std::move(name)), _clip(std::move(clip)), _mixer(std::move(mixer)), _options(options) {}

    const std::string& name() const { return _name; }
    const std::shared_ptr<const Engine::AudioClip>& clip() const { return _clip; }
    // The mixer group's name; the engine mixes everything in one group, so nothing reads it.
    const std::string& mixer() const { return _mixer; }
    const AudioOptions& options() const { return _options; }

private:
    std::string _name;
    std::shared_ptr<const Engine::AudioClip> _clip;
    std::string _mixer;
    AudioOptions _options;
};

}  // namespace Quillfen
