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

std::string Megabytes(double bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f MB", bytes / (1 << 20));
    return buf;
}

// Decodes a whole file to 16-bit samples (more than two channels are folded to stereo);
// false with a reason when the file cannot be read or is larger than a clip may be.
bool Decode(const std::string& file, int& channels, int& frequency, std::vector<int16_t>& out, std::string& reason) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> snd(sf_open(file.c_str(), SFM_READ, &info));
    if (!snd) {
        reason = sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        reason = "no audio in it";
        return false;
    }
    const int kept = std::min(info.channels, 2);
    // The most frames a clip of this rate and layout may hold.
    const double boundFrames = std::min(AudioClip::MAX_SECONDS * info.samplerate, static_cast<double>(AudioClip::MAX_BYTES) / (kept * sizeof(int16_t)));
    auto tooLarge = [&](double frames, const char* how) {
        char text[200];
        std::snprintf(text, sizeof text, "it %s %.0f frames (%.0f s, %s); a clip may last at most %.0f s and take %s", how, frames,
                      frames / info.samplerate, Megabytes(frames * kept * sizeof(int16_t)).c_str(), AudioClip::MAX_SECONDS,
                      Megabytes(static_cast<double>(AudioClip::MAX_BYTES)).c_str());
        reason = text;
        return false;
    };
    // A stream of unknown length (a FLAC header saying 0) is read until the bound.
    const bool unknownLength = info.frames == SF_COUNT_MAX;
    if (!unknownLength && static_cast<double>(info.frames) > boundFrames) return tooLarge(static_cast<double>(info.frames), "claims");
    const sf_count_t limit = unknownLength ? static_cast<sf_count_t>(boundFrames) + 1 : info.frames;
    // Read in pieces, so no buffer is sized by the header alone.
    constexpr sf_count_t PIECE = 4096;
    std::vector<int16_t> piece(static_cast<size_t>(PIECE) * static_cast<size_t>(info.channels));
    out.clear();
    if (!unknownLength) out.reserve(static_cast<size_t>(info.frames) * static_cast<size_t>(kept));
    sf_count_t total = 0;
    while (total < limit) {
        sf_count_t got = sf_readf_short(snd.get(), piece.data(), std::min(PIECE, limit - total));
        if (got < 0) {
            reason = sf_strerror(snd.get());
            return false;
        }
        if (got == 0) break;
        for (sf_count_t f = 0; f < got; ++f) {
            const int16_t* frame = &piece[static_cast<size_t>(f) * static_cast<size_t>(info.channels)];
            out.insert(out.end(), frame, frame + kept);
        }
        total += got;
    }
    if (static_cast<double>(total) > boundFrames) {
        out = {};
        return tooLarge(static_cast<double>(total), "holds more than");
    }
    if (out.capacity() > out.size() + out.size() / 4) out.shrink_to_fit();  // the header promised more than the file held
    channels = kept;
    frequency = info.samplerate;
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::move(name);
    clip->_channels = channels < 1 ? 1 : channels;
    clip->_frequency = frequency < 1 ? 1 : frequency;
    clip->_samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path, const std::string& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::filesystem::path(path).filename().string();
    std::string reason;
    if (!Decode(file, clip->_channels, clip->_frequency, clip->_samples, reason)) {
        // The resource exists but is unusable: an empty clip plays silently, and the one
        // warning names the resource.
        Log::Warning("[AudioClip] cannot decode '" + path + "': " + reason);
        clip->_channels = 1;
        clip->_frequency = 0;
        clip->_samples.clear();
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::filesystem::path(file).stem().string();
    std::string reason;
    if (!Decode(file, clip->_channels, clip->_frequency, clip->_samples, reason)) {
        Log::Warning("[AudioClip] cannot decode '" + file + "': " + reason);
        return nullptr;
    }
    return clip;
}

}  // namespace Engine
