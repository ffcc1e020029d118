#pragma once
// A sound: 16-bit interleaved samples from WAV or OGG files. A loaded resource reads its
// file's header (format and length) when first asked about it and decodes the samples when
// they are first asked for: the thousands of voices a language table names cost nothing
// until one is played (or its length is needed), and a headless run decodes none. A file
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
    float length() const {
        ReadHeaderOnce();
        return _frequency > 0 ? static_cast<float>(_frames) / static_cast<float>(_frequency) : 0.f;
    }
    int channels() const { return ReadHeaderOnce(), _channels; }
    int frequency() const { return ReadHeaderOnce(), _frequency; }
    int64_t samplesPerChannel() const { return ReadHeaderOnce(), _frames; }
    // Decoded on the first call (an unreadable file then gives one warning and no samples).
    const std::vector<int16_t>& samples() const;

private:
    void ReadHeaderOnce() const {
        if (!_headerRead) ReadHeaderNow();
    }
    void ReadHeaderNow() const;
    std::string _name;
    std::string _resourcePath;  // named in the warning about an unreadable file
    mutable int _channels = 0;
    mutable int _frequency = 0;
    // Decoding may find fewer frames than the header promised.
    mutable int64_t _frames = 0;
    mutable std::string _pendingFile;  // read and decoded on first use; empty once decoded
    mutable std::vector<int16_t> _samples;
    mutable bool _headerRead = true;
    mutable bool _decoded = true;
};

}  // namespace Engine
