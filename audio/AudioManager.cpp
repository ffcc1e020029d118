/*
 * Plays music and effects on sources handed over at construction, after Awake has loaded the
 * stored switches and filled two queues from the source lists. Music takes the front source of its
 * queue, and the source it replaces goes to the back. Effects go to the plain source or to the
 * next pitched source in a ring. Calls by name first resolve the asset through the library, then
 * scale its volume. Update runs each frame to lower the music under a voice and bring it back, so
 * the volume heard is the requested one times the current duck.
 */
#include "audio/AudioManager.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Quillfen {

using Engine::AudioSource;
using Engine::PlayerPrefs;

AudioManager::AudioManager(Setup setup)
    : _audioLibrary(setup.audioLibrary),
      _musicJukes(std::move(setup.musicJukes)),
      _sfxJuke(setup.sfxJuke),
      _sfxPitchedJukes(std::move(setup.sfxPitchedJukes)),
      _sfxJukeFade(setup.sfxJukeFade) {}

void AudioManager::Awake() {
    Singleton<AudioManager>::Awake();

    _audioEnabled = IsAudioEnabled();
    _sfxEnabled = IsSfxEnabled();
    _musicEnabled = IsMusicEnabled();

    // The queues hold the sources free to be taken, while the original vectors keep the full set
    // for switching and stopping.
    _musicJukesPriority.assign(_musicJukes.begin(), _musicJukes.end());
    _sfxPitchedJukesPriority.assign(_sfxPitchedJukes.begin(), _sfxPitchedJukes.end());

    // Effects are silenced by disabling their sources; the audio switch touches none itself.
    if (_sfxJuke) _sfxJuke->SetEnabled(_sfxEnabled);
    for (auto& juke : _sfxPitchedJukes)
        if (juke) juke->SetEnabled(_sfxEnabled);
    for (auto& juke : _musicJukes)
        if (juke) juke->SetEnabled(_musicEnabled);
}

// With nothing stored the default of 1 means on; a stored value other than 1 reads as off.
bool AudioManager::IsAudioEnabled() { return PlayerPrefs::GetInt(PP_Audio, 1) == 1; }
bool AudioManager::IsSfxEnabled() { return PlayerPrefs::GetInt(PP_Sfx, 1) == 1; }
bool AudioManager::IsMusicEnabled() { return PlayerPrefs::GetInt(PP_Music, 1) == 1; }

void AudioManager::Store(const char* key, bool v) {
    // Every change is flushed at once, so a crash never loses a switch the player set.
    PlayerPrefs::SetInt(key, v ? 1 : 0);
    PlayerPrefs::Save();
}

// The master switch overwrites the other two: with effects off, SetAudio(true) turns them on as
// well. OnSetAudio fires last, so its listeners already see the new effect and music states, and
// it fires even when nothing changed.
void AudioManager::SetAudio(bool v) {
    _audioEnabled = v;
    Store(PP_Audio, v);
    SetSFX(v);
    SetMusic(v);
    OnSetAudio.Invoke(v);
}

void AudioManager::SetSFX(bool v) {
    // An unchanged value neither writes the preferences nor raises the event.
    if (v == _sfxEnabled) return;
    _sfxEnabled = v;
    if (_sfxJuke) _sfxJuke->SetEnabled(v);
    for (auto& juke : _sfxPitchedJukes)
        if (juke) juke->SetEnabled(v);
    Store(PP_Sfx, v);
    OnSetSFX.Invoke(v);
}

void AudioManager::SetMusic(bool v) {
    if (v == _musicEnabled) return;
    _musicEnabled = v;
    // The music keeps running, muted, so switching back on resumes it where it is.
    for (auto& juke : _musicJukes)
        if (juke) juke->SetMute(!v);
    Store(PP_Music, v);
    OnSetMusic.Invoke(v);
}

bool AudioManager::ToggleAudio() {
    SetAudio(!_audioEnabled);
    return _audioEnabled;
}
bool AudioManager::ToggleSFX() {
    SetSFX(!_sfxEnabled);
    return _sfxEnabled;
}
bool AudioManager::ToggleMusic() {
    SetMusic(!_musicEnabled);
    return _musicEnabled;
}

// The pointer refers to an entry inside the library, so it is for immediate use and must not
// outlive the library. Callers treat null as "play nothing", since the warning has been logged by
// then.
const AudioAsset* AudioManager::Asset(const std::string& id) const {
    if (!_audioLibrary) {
        Engine::Log::Warning("[AudioManager] No audio library; cannot play \"" + id + "\"");
        return nullptr;
    }
    return _audioLibrary->Get(id);
}

// An unknown name leaves the current music playing.
void AudioManager::PlayMusic(const std::string& audioAssetID, float volumeScale) {
    if (const AudioAsset* asset = Asset(audioAssetID)) PlayMusic(asset->clip(), asset->options().volume() * volumeScale);
}

// With sources A and B, the first call plays A, the second plays B and queues A, and the third
// plays A again. The active source stays out of the queue, so it is chosen only when no other is
// free.
void AudioManager::PlayMusic(Clip clip, float playVolume) {
    // Sources destroyed with their objects drop out of the queue.
    while (!_musicJukesPriority.empty() && !_musicJukesPriority.front()) _musicJukesPriority.pop_front();
    Source next;
    if (!_musicJukesPriority.empty()) {
        next = _musicJukesPriority.front();
        _musicJukesPriority.pop_front();
    } else if (_activeMusicJuke) {
        // No free source: the playing one takes the new clip.
        next = _activeMusicJuke;
    } else {
        Engine::Log::Warning("[AudioManager] No music source to play on");
        return;
    }
    next->SetClip(std::move(clip));
    Source previous = _activeMusicJuke;
    if (previous && previous != next) {
        previous->Stop();
        previous->SetEnabled(false);
    }
    // The requested volume is kept without the duck so that Update can restore it. A track asked
    // for at 0.8 while the duck is 0.3 starts at 0.24.
    _musicVolume = playVolume;
    next->SetVolume(playVolume * _duck);
    next->SetEnabled(_musicEnabled);
    next->Play();
    // Skipped when the only source was reused; queueing it would make it both active and free.
    if (previous && previous != next) _musicJukesPriority.push_back(previous);
    _activeMusicJuke = next;
}

// Plays apart from the music sources, so neither StopMusic nor the duck reaches it.
void AudioManager::PlayMusicOneShot(Clip clip, float playVolume) {
    if (!_musicEnabled) return;
    AudioSource::PlayClipAtPoint(std::move(clip), Engine::Vector3{0, 0, 0}, playVolume);
}

void AudioManager::StopMusic() {
    if (!_activeMusicJuke) return;
    _activeMusicJuke->Stop();
    _activeMusicJuke->SetEnabled(false);
    // Queued before the reset, which empties the reference; a second StopMusic then returns at
    // once.
    _musicJukesPriority.push_back(_activeMusicJuke);
    _activeMusicJuke.Reset();
}

// From [A, B, C] it returns A and leaves [B, C, A]. Destroyed sources are dropped rather than
// requeued, so each pass either returns or shortens the queue and the loop ends.
AudioSource* AudioManager::NextPitchedJuke() {
    // A plain ring: a source comes round again even while it still plays.
    while (!_sfxPitchedJukesPriority.empty()) {
        Source juke = _sfxPitchedJukesPriority.front();
        _sfxPitchedJukesPriority.pop_front();
        if (!juke) continue;  // destroyed with its object
        _sfxPitchedJukesPriority.push_back(juke);
        return juke.Get();
    }
    Engine::Log::Warning("[AudioManager] No pitched sound source to play on");
    return nullptr;
}

void AudioManager::PlayOnce(AudioSource* source, const Clip& clip, float volume) {
    if (source && clip) source->PlayOneShot(clip, volume);
}

void AudioManager::PlaySound(const std::string& id, float volumeScale) {
    const AudioAsset* asset = Asset(id);
    if (!asset) return;
    const AudioOptions& options = asset->options();
    float volume = options.volume() * volumeScale;
    // Only a real range needs a pitched source; equal ends, such as the default {1, 1}, go to the
    // plain one.
    if (options.pitchRange().x != options.pitchRange().y) {
        AudioSource* juke = NextPitchedJuke();
        if (!juke) return;
        juke->SetPitch(options.randomPitch());
        PlayOnce(juke, asset->clip(), volume);
    } else {
        PlayOnce(_sfxJuke.Get(), asset->clip(), volume);
    }
}

// The caller's pitch replaces the asset's range; only the asset's volume is used.
void AudioManager::PlaySound(const std::string& audioAssetID, float pitch, float volumeScale) {
    const AudioAsset* asset = Asset(audioAssetID);
    if (!asset) return;
    PlaySound(asset->clip(), pitch, asset->options().volume() * volumeScale);
}

void AudioManager::PlayPitchedSound(const std::string& audioAssetID, float pitchScale) {
    const AudioAsset* asset = Asset(audioAssetID);
    if (!asset) return;
    // The scale multiplies a fresh draw: 1.1 drawn with a scale of 0.5 plays at 0.55.
    PlaySound(asset->clip(), asset->options().randomPitch() * pitchScale, asset->options().volume());
}

void AudioManager::PlaySound(Clip clip, float pitch, float volume) {
    AudioSource* juke = NextPitchedJuke();
    if (!juke) return;
    juke->SetPitch(pitch);
    PlayOnce(juke, clip, volume);
}

void AudioManager::PlayVoice(Clip clip, float volume) {
    if (!clip) return;
    // The later end wins when voices overlap: a 3 s clip at time 10 sets 13, and a 1 s clip at 11
    // leaves it there. The length is read before the clip is moved away below.
    _voiceUntil = std::max(_voiceUntil, Engine::Time::unscaledTimeAsDouble() + clip->length());
    PlaySound(std::move(clip), 1.0f, volume);
}

void AudioManager::Update() {
    const bool voice = Engine::Time::unscaledTimeAsDouble() < _voiceUntil;
    const float target = voice ? MUSIC_UNDER_VOICE : 1.f;
    if (_duck == target) return;
    // The step covers the whole 0.7 span in the given time: a 0.016 s frame moves 0.14 down or
    // 0.028 up. Unscaled time keeps the fade independent of the game's time scale.
    const float step = (1.f - MUSIC_UNDER_VOICE) * Engine::Time::unscaledDeltaTime() / (voice ? DUCK_DOWN_SECONDS : DUCK_UP_SECONDS);
    // Clamping lands exactly on the target, which lets the equality test above end the fade.
    _duck = voice ? std::max(target, _duck - step) : std::min(target, _duck + step);
    if (_activeMusicJuke) _activeMusicJuke->SetVolume(_musicVolume * _duck);
}

// Reaches the pitched ring, including voices; the plain effect source and the music play on.
void AudioManager::StopAllSounds() {
    for (auto& juke : _sfxPitchedJukes)
        if (juke) juke->Stop();
}

// The new source joins none of the manager's lists, so the switches and StopAllSounds do not touch
// it. The caller ends it with DeleteManualAudioSource.
AudioSource* AudioManager::PlayManualSound(Clip clip, bool loop) {
    auto& source = gameObject().AddComponent<AudioSource>();
    source.SetLoop(loop);
    source.SetClip(std::move(clip));
    return &source;
}

void AudioManager::DeleteManualAudioSource(AudioSource* audioSource) {
    if (audioSource) Engine::Destroy(*audioSource);
}

}  // namespace Quillfen
