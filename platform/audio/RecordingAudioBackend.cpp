/*
 * Records the requested voices in memory instead of playing them. Start appends an entry holding
 * the request as made beside the current values, which the setters change later. Stop only flags
 * the entry, so its history can still be read.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace Engine {

AudioBackend::VoiceId RecordingAudioBackend::Start(const AudioVoiceRequest& request) {
    Voice v;
    // The id is the position plus one: the first voice gets id 1 at index 0. Mutable and Find
    // subtract the one again, and id 0 finds nothing.
    v.id = static_cast<VoiceId>(_voices.size() + 1);
    v.request = request;
    v.volume = request.volume;
    v.pitch = request.pitch;
    v.loop = request.loop;
    v.startedAt = Time::unscaledTime();
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

RecordingAudioBackend::Voice* RecordingAudioBackend::Mutable(VoiceId id) {
    return (id >= 1 && id <= _voices.size()) ? &_voices[id - 1] : nullptr;
}
const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId id) const {
    return (id >= 1 && id <= _voices.size()) ? &_voices[id - 1] : nullptr;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Mutable(voice)) v->stopped = true;
}
void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Mutable(voice)) v->volume = volume;
}
void RecordingAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Mutable(voice)) v->pitch = pitch;
}
void RecordingAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Mutable(voice)) v->loop = loop;
}

// Stopped voices count too; requests without a clip are skipped.
int RecordingAudioBackend::CountPlayed(const std::string& clipName) const {
    int n = 0;
    for (const auto& v : _voices) n += (v.request.clip && v.request.clip->name() == clipName) ? 1 : 0;
    return n;
}

}  // namespace Engine
