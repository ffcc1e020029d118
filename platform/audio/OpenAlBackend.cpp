/*
 * Plays clips through OpenAL, with one source for each voice. Open makes its context current, and
 * the later OpenAL calls act on that context. Start gets the clip's buffer from BufferFor, which
 * keeps it for later voices of the same clip, then maps a new voice id to a source. The per-voice
 * setters look the id up and do nothing once it is gone. Update has to run regularly, since it
 * frees the sources of voices that have played to their end.
 */
#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace Engine {

namespace {
// OpenAL refuses a pitch of zero or below.
constexpr float MIN_PITCH = 0.01f;
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Either step can fail with the device already open, so this path undoes what succeeded. The
    // context goes first, because a device cannot be closed while it still has one.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
    b->_device = device;
    b->_context = context;
    return b;
}

// Sources go before buffers, since OpenAL will not delete a buffer that a source still uses. The
// context stops being current before it is destroyed, and the device closes last.
OpenAlBackend::~OpenAlBackend() {
    for (auto& [id, source] : _voices) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

unsigned int OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end()) {
        // The key is a raw address, which a new clip can reuse once the old one is freed. The
        // expired weak pointer reveals that case without keeping clips alive.
        if (!it->second.clip.expired()) return it->second.id;
        alDeleteBuffers(1, &it->second.id);  // an old clip at the same address
        _buffers.erase(it);
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 1000 samples of 16 bits make 2000. OpenAL copies the data, so the
    // buffer does not need the clip's memory afterwards.
    alBufferData(id, format, clip->samples().data(), static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::Warning("[Audio] cannot upload clip '" + clip->name() + "'");
        return 0;
    }
    _buffers[clip.get()] = Buffer{clip, id};
    return id;
}

// Returns 0 when nothing plays; ids are incremented before use, so the first real one is 1.
AudioBackend::VoiceId OpenAlBackend::Start(const AudioVoiceRequest& request) {
    if (!request.clip || request.clip->samples().empty()) return 0;
    ALuint buffer = BufferFor(request.clip);
    if (!buffer) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of device voices: this sound is dropped
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, request.volume);
    alSourcef(source, AL_PITCH, std::max(MIN_PITCH, request.pitch));
    alSourcei(source, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
    // A 2D game: every voice is heard at the listener, unattenuated.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcePlay(source);
    _voices[++_next] = source;
    return _next;
}

void OpenAlBackend::Stop(VoiceId voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    _voices.erase(it);
}

void OpenAlBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) alSourcef(it->second, AL_GAIN, volume);
}
void OpenAlBackend::SetPitch(VoiceId voice, float pitch) {
    if (auto it = _voices.find(voice); it != _voices.end()) alSourcef(it->second, AL_PITCH, std::max(MIN_PITCH, pitch));
}
void OpenAlBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto it = _voices.find(voice); it != _voices.end()) alSourcei(it->second, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}
void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = _voices.find(voice); it != _voices.end()) {
        // Playing a paused source resumes it from where it paused.
        if (paused) alSourcePause(it->second);
        else alSourcePlay(it->second);
    }
}
void OpenAlBackend::SetMasterVolume(float volume) { alListenerf(AL_GAIN, volume); }

bool OpenAlBackend::Query(VoiceId voice, float& gain, float& pitch, bool& looping) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return false;
    ALint loop = AL_FALSE;
    alGetSourcef(it->second, AL_GAIN, &gain);
    alGetSourcef(it->second, AL_PITCH, &pitch);
    alGetSourcei(it->second, AL_LOOPING, &loop);
    looping = loop == AL_TRUE;
    return true;
}

void OpenAlBackend::Update() {
    for (auto it = _voices.begin(); it != _voices.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        // A paused source reports AL_PAUSED, so it keeps its voice here.
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second);
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
