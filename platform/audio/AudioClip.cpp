#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace Engine {

namespace {

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// Decodes a whole file to 16-bit samples (more than two channels are folded to stereo);
// false with a reason when the file cannot be read.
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
    std::vector<int16_t> raw(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t got = sf_readf_short(snd.get(), raw.data(), info.frames);
    if (got < 0) {
        reason = sf_strerror(snd.get());
        return false;
    }
    raw.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
    frequency = info.samplerate;
    if (info.channels <= 2) {
        channels = info.channels;
        out = std::move(raw);
        return true;
    }
    channels = 2;
    out.resize(static_cast<size_t>(got) * 2);
    for (sf_count_t f = 0; f < got; ++f) {
        const int16_t* frame = &raw[static_cast<size_t>(f) * static_cast<size_t>(info.channels)];
        out[static_cast<size_t>(f) * 2] = frame[0];
        out[static_cast<size_t>(f) * 2 + 1] = frame[1];
    }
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
