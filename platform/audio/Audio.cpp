// The audio module's shared state: the chosen backend, the live sources and the frame hook
// that advances their play clocks.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioRegistry.h"
#include "platform/core/World.h"

namespace Engine {

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::vector<AudioSource*> sources;
    std::vector<AudioSource*> snapshot;  // reused every frame
    float volume = 1;
    bool hooked = false;
};

State& S() {
    static State state;
    return state;
}

// Lives inside the frame hook; a world reset drops the hook and this notices it.
struct HookGuard {
    ~HookGuard() { S().hooked = false; }
};

void Advance() {
    State& s = S();
    s.snapshot.assign(s.sources.begin(), s.sources.end());
    float dt = Time::unscaledDeltaTime();
    for (AudioSource* src : s.snapshot)
        if (std::find(s.sources.begin(), s.sources.end(), src) != s.sources.end()) src->AdvanceVoices(dt);
    s.backend->Update();
}

void EnsureHooked() {
    State& s = S();
    if (s.hooked) return;
    s.hooked = true;
    auto guard = std::make_shared<HookGuard>();
    World::Get().onFrameEnd.Subscribe([guard] { Advance(); });
}

}  // namespace

void AudioDetail::Register(AudioSource* source) {
    EnsureHooked();
    S().sources.push_back(source);
}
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
