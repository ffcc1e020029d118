#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"

namespace Engine {

namespace {

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

std::string Megabytes(double bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f MB", bytes / (1 << 20));
    return buf;
}

// An open file and what its header says, with the most frames a clip of its rate and layout
// may hold.
struct Opened {
    SndFilePtr snd;
    SF_INFO info{};
    int kept = 0;  // channels kept: more than two are folded to stereo
    double boundFrames = 0;
    // A stream of unknown length (a FLAC header saying 0) tells its length only when read.
    bool unknownLength() const { return info.frames == SF_COUNT_MAX; }

    bool TooLarge(double frames, const char* how, std::string& reason) const {
        char text[200];
        std::snprintf(text, sizeof text, "it %s %.0f frames (%.0f s, %s); a clip may last at most %.0f s and take %s", how, frames,
                      frames / info.samplerate, Megabytes(frames * kept * sizeof(int16_t)).c_str(), AudioClip::MAX_SECONDS,
                      Megabytes(static_cast<double>(AudioClip::MAX_BYTES)).c_str());
        reason = text;
        return false;
    }
};

// Opens a file and checks its header: false with a reason when it cannot be read or claims
// more than a clip may be.
bool Open(const std::string& file, Opened& o, std::string& reason) {
    o.snd.reset(sf_open(file.c_str(), SFM_READ, &o.info));
    if (!o.snd) {
        reason = sf_strerror(nullptr);
        return false;
    }
    if (o.info.channels < 1 || o.info.samplerate < 1 || o.info.frames < 0) {
        reason = "no audio in it";
        return false;
    }
    o.kept = std::min(o.info.channels, 2);
    o.boundFrames = std::min(AudioClip::MAX_SECONDS * o.info.samplerate, static_cast<double>(AudioClip::MAX_BYTES) / (o.kept * sizeof(int16_t)));
    if (!o.unknownLength() && static_cast<double>(o.info.frames) > o.boundFrames)
        return o.TooLarge(static_cast<double>(o.info.frames), "claims", reason);
    return true;
}

// Decodes an opened file whole to 16-bit samples; false with a reason when reading fails or
// the file holds more than a clip may be.
bool Decode(Opened& o, std::vector<int16_t>& out, int64_t& frames, std::string& reason) {
    const sf_count_t limit = o.unknownLength() ? static_cast<sf_count_t>(o.boundFrames) + 1 : o.info.frames;
    // Read in pieces, so no buffer is sized by the header alone.
    constexpr sf_count_t PIECE = 4096;
    std::vector<int16_t> piece(static_cast<size_t>(PIECE) * static_cast<size_t>(o.info.channels));
    out.clear();
    if (!o.unknownLength()) out.reserve(static_cast<size_t>(o.info.frames) * static_cast<size_t>(o.kept));
    sf_count_t total = 0;
    while (total < limit) {
        sf_count_t got = sf_readf_short(o.snd.get(), piece.data(), std::min(PIECE, limit - total));
        if (got < 0) {
            reason = sf_strerror(o.snd.get());
            return false;
        }
        if (got == 0) break;
        for (sf_count_t f = 0; f < got; ++f) {
            const int16_t* frame = &piece[static_cast<size_t>(f) * static_cast<size_t>(o.info.channels)];
            out.insert(out.end(), frame, frame + o.kept);
        }
        total += got;
    }
    if (static_cast<double>(total) > o.boundFrames) {
        out = {};
        return o.TooLarge(static_cast<double>(total), "holds more than", reason);
    }
    if (out.capacity() > out.size() + out.size() / 4) out.shrink_to_fit();  // the header promised more than the file held
    frames = total;
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::move(name);
    clip->_channels = channels < 1 ? 1 : channels;
    clip->_frequency = frequency < 1 ? 1 : frequency;
    clip->_samples = std::move(samples);
    clip->_frames = static_cast<int64_t>(clip->_samples.size()) / clip->_channels;
    return clip;
}

void AudioClip::ReadHeaderNow() const {
    _headerRead = true;
    std::string reason;
    Opened o;
    bool usable = Open(_pendingFile, o, reason);
    // Where the header does not say the length, only decoding tells it (within the bound).
    if (usable && o.unknownLength()) usable = Decode(o, _samples, _frames, reason);
    if (usable) {
        _channels = o.kept;
        _frequency = o.info.samplerate;
        if (o.unknownLength()) {
            _decoded = true;
            _pendingFile.clear();
        } else {
            _frames = o.info.frames;
        }
        return;
    }
    // The resource exists but is unusable: an empty clip plays silently, and the one warning
    // names the resource.
    Log::Warning("[AudioClip] cannot decode '" + _resourcePath + "': " + reason);
    _channels = 1;
    _frequency = 0;
    _frames = 0;
    _samples.clear();
    _decoded = true;
    _pendingFile.clear();
}

const std::vector<int16_t>& AudioClip::samples() const {
    ReadHeaderOnce();
    if (_decoded) return _samples;
    _decoded = true;
    std::string reason;
    Opened o;
    int64_t frames = 0;
    if (Open(_pendingFile, o, reason) && Decode(o, _samples, frames, reason)) {
        _frames = frames;  // a short file: what it really holds
    } else {
        Log::Warning("[AudioClip] cannot decode '" + (_resourcePath.empty() ? _pendingFile : _resourcePath) + "': " + reason);
        _samples.clear();
        _frames = 0;
    }
    _pendingFile.clear();
    return _samples;
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path, const std::string& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::filesystem::path(path).filename().string();
    clip->_resourcePath = path;
    clip->_pendingFile = file;
    clip->_headerRead = false;
    clip->_decoded = false;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::filesystem::path(file).stem().string();
    std::string reason;
    Opened o;
    if (!Open(file, o, reason) || !Decode(o, clip->_samples, clip->_frames, reason)) {
        Log::Warning("[AudioClip] cannot decode '" + file + "': " + reason);
        return nullptr;
    }
    clip->_channels = o.kept;
    clip->_frequency = o.info.samplerate;
    return clip;
}

}  // namespace Engine
