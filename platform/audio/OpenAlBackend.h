#pragma once
// Internal to the audio module: playback through an OpenAL device.
#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace Engine {

class OpenAlBackend : public AudioBackend {
public:
    // Null when no device (or no context) can be opened.
    static std::unique_ptr<OpenAlBackend> Open(const char* deviceName);
    ~OpenAlBackend() override;

    const char* Name() const override { return "openal"; }
    VoiceId Start(const AudioVoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetMasterVolume(float volume) override;
    void Update() override;
    // What the device holds for a voice (tests); false when the voice is gone.
    bool Query(VoiceId voice, float& gain, float& pitch, bool& looping) const;
    int VoiceCount() const { return static_cast<int>(_voices.size()); }

private:
    OpenAlBackend() = default;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned int id = 0;
    };
    unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void* _device = nullptr;
    void* _context = nullptr;
    std::map<const AudioClip*, Buffer> _buffers;
    std::map<VoiceId, unsigned int> _voices;  // voice -> OpenAL source
    VoiceId _next = 0;
};

}  // namespace Engine
