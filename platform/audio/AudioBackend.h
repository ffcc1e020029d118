#pragma once
// Where audio sources send their sounds: the OpenAL device, a silent backend (headless runs or
// no device) or a recording one for tests. Sources keep their own play clocks, so the silent
// and recording backends report playing exactly as a device would.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

class AudioClip;
class AudioSource;

// One sound handed to the backend.
struct AudioVoiceRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // already multiplied by mute, one-shot scale and listener volume
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool spatial = false;
    Vector3 position{};
    const AudioSource* source = nullptr;  // the source that asked; null once it is gone
    uint64_t sourceId = 0;
    std::string sourceName;               // name of the source's object
};

class AudioBackend {
public:
    using VoiceId = uint32_t;
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts a voice; 0 when nothing could be started.
    virtual VoiceId Start(const AudioVoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetPaused(VoiceId /*voice*/, bool /*paused*/) {}
    // Listener (global) volume.
    virtual void SetMasterVolume(float /*volume*/) {}
    // Once per frame: lets the device reclaim finished voices.
    virtual void Update() {}
};

// Plays nothing; every voice gets an id so sources behave as with a device.
class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    VoiceId Start(const AudioVoiceRequest&) override { return ++_next; }
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    void SetPitch(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}

private:
    VoiceId _next = 0;
};

// Records every voice and every change, for tests.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        AudioVoiceRequest request;  // as started
        float volume = 1;           // current values after later changes
        float pitch = 1;
        bool loop = false;
        bool stopped = false;
        float startedAt = 0;        // real seconds
    };
    const char* Name() const override { return "recording"; }
    VoiceId Start(const AudioVoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetMasterVolume(float volume) override { masterVolume = volume; }

    const std::vector<Voice>& Voices() const { return _voices; }
    // Voices started with this clip name.
    int CountPlayed(const std::string& clipName) const;
    const Voice* Last() const { return _voices.empty() ? nullptr : &_voices.back(); }
    const Voice* Find(VoiceId id) const;
    void Clear() { _voices.clear(); }
    float masterVolume = 1;

private:
    Voice* Mutable(VoiceId id);
    std::vector<Voice> _voices;
};

class Audio {
public:
    // Opens an OpenAL device (the default one when no name is given); without one, logs one
    // warning and falls back to silence. Returns whether a device is in use.
    static bool UseDevice(const char* deviceName = nullptr);
    // Silent playback (headless runs).
    static void UseSilence();
    // Records what plays; returns the backend for inspection (owned by Audio).
    static RecordingAudioBackend& UseRecorder();
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    // The current backend; silent until one is chosen.
    static AudioBackend& Backend();
    // Listener volume, 0..1.
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace Engine
