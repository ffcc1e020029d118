#pragma once
// A sound: 16-bit interleaved samples from WAV or OGG files. A loaded clip reads its file's
// header at once (format and length) and decodes the samples when they are first asked for,
// so clips that are never played (every clip of a headless run) cost no decoding. A file
// longer than MAX_SECONDS or larger than MAX_BYTES once decoded is refused with a warning: a
// header can claim any length, and the clip is held in memory whole.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    static constexpr std::string_view RESOURCE_EXTENSIONS[] = {".wav", ".ogg"};
    static constexpr double MAX_SECONDS = 300;              // the longest music loop is 32 s
    static constexpr int64_t MAX_BYTES = int64_t{64} << 20;  // five minutes of 48 kHz stereo fit
    // Resource loader: `path` is the resource path, `file` the file on disk. A missing or
    // undecodable file logs one warning with its path and gives null.
    static std::shared_ptr<AudioClip> LoadResource(const std::string& path, const std::string& file);
    // Loads a file directly; the clip's name is the file name without extension.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file);
    // A clip made in code (tests, generated tones).
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<int16_t> samples);

    const std::string& name() const { return _name; }
    // Seconds at pitch 1.
    float length() const { return _frequency > 0 ? static_cast<float>(samplesPerChannel()) / static_cast<float>(_frequency) : 0.f; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    int64_t samplesPerChannel() const { return _frames; }
    // Decoded on the first call (an unreadable file then gives one warning and no samples).
    const std::vector<int16_t>& samples() const;

private:
    std::string _name;
    int _channels = 0;
    int _frequency = 0;
    // Decoding on first use may find fewer frames than the header promised.
    mutable int64_t _frames = 0;
    mutable std::string _pendingFile;  // decoded on first use; empty once decoded
    mutable std::vector<int16_t> _samples;
    mutable bool _decoded = true;
};

}  // namespace Engine
