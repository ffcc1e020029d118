// The audio module's shared state: the chosen backend, the live sources and the module that
// advances their play clocks at the end of each frame.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::vector<AudioSource*> sources;
    std::vector<AudioSource*> snapshot;  // reused every frame
    float volume = 1;
};

State& S() {
    static State state;
    return state;
}

void Advance() {
    State& s = S();
    s.snapshot.assign(s.sources.begin(), s.sources.end());
    float dt = Time::unscaledDeltaTime();
    for (AudioSource* src : s.snapshot)
        if (std::find(s.sources.begin(), s.sources.end(), src) != s.sources.end()) src->AdvanceVoices(dt);
    s.backend->Update();
}

}  // namespace

// A fresh engine plays silently at full listener volume, as before any backend was chosen.
Module AudioDetail::EngineModule() {
    return {.name = "Audio", .frameEnd = &Advance, .reset = [] {
                Audio::UseSilence();
                Audio::SetVolume(1);
            }};
}

void AudioDetail::Register(AudioSource* source) { S().sources.push_back(source); }
void AudioDetail::Unregister(AudioSource* source) { std::erase(S().sources, source); }

bool Audio::UseDevice(const char* deviceName) {
    if (auto device = OpenAlBackend::Open(deviceName)) {
        UseBackend(std::move(device));
        Log::Info("[Audio] playing through the sound device");
        return true;
    }
    Log::Warning("[Audio] no sound device: the game runs silently");
    UseSilence();
    return false;
}

void Audio::UseSilence() { UseBackend(std::make_unique<NullAudioBackend>()); }

RecordingAudioBackend& Audio::UseRecorder() {
    auto rec = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend& ref = *rec;
    UseBackend(std::move(rec));
    return ref;
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = S();
    // Voices of the old backend cannot be carried over; sources drop them.
    for (AudioSource* src : s.sources) src->Stop();
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    s.backend->SetMasterVolume(s.volume);
}

AudioBackend& Audio::Backend() { return *S().backend; }
float Audio::volume() { return S().volume; }
void Audio::SetVolume(float volume) {
    S().volume = std::clamp(volume, 0.f, 1.f);
    S().backend->SetMasterVolume(S().volume);
}

}  // namespace Engine
