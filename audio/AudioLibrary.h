#pragma once
// The named sounds of a scene.
#include <string>
#include <vector>

#include "audio/AudioAsset.h"
#include "audio/NamedIndex.h"
#include "platform/core/Component.h"

namespace Quillfen {

class AudioLibrary : public Engine::Component {
public:
    AudioLibrary() = default;
    explicit AudioLibrary(std::vector<AudioAsset> audioAssets) : _audioAssets(std::move(audioAssets)) {}

    void Awake() override { _audioAssetDictionary.Build(_audioAssets, "AudioLibrary", "Audio asset"); }

    // The asset of that name, or null (with a warning); an asset without a clip also warns.
    const AudioAsset* Get(const std::string& id) const { return _audioAssetDictionary.Get(_audioAssets, id, "Audio asset"); }
    const std::vector<AudioAsset>& audioAssets() const { return _audioAssets; }

private:
    std::vector<AudioAsset> _audioAssets;
    Detail::NamedIndex<AudioAsset> _audioAssetDictionary;
};

}  // namespace Quillfen
