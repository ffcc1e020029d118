/*
 * Turns play, stop and parameter calls into voices on the current audio backend: one main voice,
 * replaced by each Play, and a list of overlapping one-shots. Every voice carries its own clip,
 * scale and clock, and AdvanceVoices uses that clock, not the backend, to decide when it has
 * ended. The source stays registered from construction to destruction, so the audio module can
 * advance it each frame and stop it when the backend is swapped.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/audio/AudioRegistry.h"
#include "platform/core/World.h"

namespace Engine {

namespace {
// An undecodable resource has length 0, so it never becomes a voice.
bool Playable(const std::shared_ptr<const AudioClip>& clip) { return clip && clip->length() > 0; }
}  // namespace

AudioSource::AudioSource() { AudioDetail::Register(this); }
// Voices stop first: once unregistered, the source is no longer advanced, so nothing would end
// them.
AudioSource::~AudioSource() {
    Stop();
    AudioDetail::Unregister(this);
}

// A voice already playing holds its own clip, so the new one is heard from the next Play.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    PushParams();
}
void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    PushParams();
}
void AudioSource::SetMute(bool mute) {
    _mute = mute;
    PushParams();
}
void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_mainActive) Audio::Backend().SetLoop(_main.id, loop);
}

// Volume 0.5 with scale 0.5 gives 0.25. Muting sends 0 but leaves _volume alone, so unmuting
// restores the level.
float AudioSource::EffectiveVolume(float scale) const { return _mute ? 0.f : _volume * scale; }

AudioVoiceRequest AudioSource::Request(const std::shared_ptr<const AudioClip>& clip, float scale, bool oneShot) const {
    AudioVoiceRequest r;
    r.clip = clip;
    r.volume = EffectiveVolume(scale);
    r.pitch = _pitch;
    r.loop = oneShot ? false : _loop;
    r.oneShot = oneShot;
    r.position = transform().position();
    r.source = this;
    r.sourceId = GetInstanceID();
    r.sourceName = gameObject().name();
    return r;
}

// Brings voices already sounding up to date; the scale stored in each one lets its volume be
// worked out again.
void AudioSource::PushParams() {
    AudioBackend& b = Audio::Backend();
    if (_mainActive) {
        b.SetVolume(_main.id, EffectiveVolume(_main.scale));
        b.SetPitch(_main.id, _pitch);
    }
    for (auto& v : _oneShots) {
        b.SetVolume(v.id, EffectiveVolume(v.scale));
        b.SetPitch(v.id, _pitch);
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;  // a disabled source plays nothing
    // The old voice ends before the clip is checked, so Play with an empty clip leaves the source
    // silent.
    if (_mainActive) StopVoice(_main);
    _mainActive = false;
    if (!Playable(_clip)) return;
    // If the backend returns id 0, the voice still counts as playing and its clock runs to the
    // clip's end.
    _main = Voice{Audio::Backend().Start(Request(_clip, 1, false)), _clip, 1, 0, false};
    _mainActive = true;
}

void AudioSource::StopVoice(Voice& v) {
    if (v.id) Audio::Backend().Stop(v.id);
    // Clearing the id keeps a second stop from reaching the backend.
    v.id = 0;
}

void AudioSource::Stop() {
    if (_mainActive) StopVoice(_main);
    _mainActive = false;
    for (auto& v : _oneShots) StopVoice(v);
    _oneShots.clear();
}

// Pauses the main voice only; one-shots play on.
void AudioSource::Pause() {
    if (!_mainActive || _main.paused) return;
    _main.paused = true;
    Audio::Backend().SetPaused(_main.id, true);
}
void AudioSource::UnPause() {
    if (!_mainActive || !_main.paused) return;
    _main.paused = false;
    Audio::Backend().SetPaused(_main.id, false);
}

bool AudioSource::isPlaying() const { return _mainActive && !_main.paused; }
float AudioSource::time() const { return _mainActive ? _main.elapsed : 0.f; }
int AudioSource::oneShotCount() const { return static_cast<int>(_oneShots.size()); }

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    // A missing clip was reported once when it failed to load; playing it is just silent.
    if (!isActiveAndEnabled() || !Playable(clip)) return;
    // Negative scales become 0, but there is no upper limit: 2 at full volume sends 2.
    float scale = std::max(0.f, volumeScale);
    _oneShots.push_back(Voice{Audio::Backend().Start(Request(clip, scale, true)), clip, scale, 0, false});
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position, float volume) {
    if (!clip) return nullptr;
    GameObject& go = World::Get().CreateObject("One shot audio");
    // Set before Play, because Request copies the position once and later moves are not passed on.
    go.transform().SetPosition(position);
    auto& src = go.AddComponent<AudioSource>();
    src.SetClip(std::move(clip));
    src.SetVolume(volume);
    src._destroyWhenDone = true;
    src.Play();
    if (!src.isPlaying()) {
        Destroy(go);  // nothing to hear (an empty clip)
        return nullptr;
    }
    return &src;
}

void AudioSource::Awake() {}
void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

// A negative pitch still moves the clock forward. At pitch 2 a 3-second clip ends after 1.5 real
// seconds; at pitch 0 the clock stands still.
void AudioSource::AdvanceVoices(float realDelta) {
    // Each voice's clock runs at the source's pitch, as the device plays it.
    float step = realDelta * std::fabs(_pitch);
    if (_mainActive && !_main.paused) {
        _main.elapsed += step;
        float len = _main.clip->length();
        if (_main.elapsed >= len) {
            if (_loop) {
                // Keeps the overshoot: 3.2 s into a 3-second loop becomes 0.2 s. The voice is not
                // restarted, as the backend was told to loop it.
                _main.elapsed = std::fmod(_main.elapsed, len);
            } else {
                StopVoice(_main);
                _mainActive = false;
            }
        }
    }
    for (auto& v : _oneShots) {
        v.elapsed += step;
        if (v.elapsed >= v.clip->length()) StopVoice(v);
    }
    // The same test as in the loop above, so the voices removed are the ones just stopped.
    std::erase_if(_oneShots, [](const Voice& v) { return v.elapsed >= v.clip->length(); });
    // A paused main voice still counts as active and keeps the temporary object alive.
    if (_destroyWhenDone && !_mainActive && _oneShots.empty() && !gameObject().IsDestroying()) {
        _destroyWhenDone = false;
        Destroy(gameObject());
    }
}

}  // namespace Engine
