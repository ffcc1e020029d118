#pragma once
// The one way the game plays music and sound effects, and the keeper of the three sound
// switches (all audio, effects, music) stored under "Audio", "Sfx" and "Music".
//
// It plays through sources the scene gives it: several music sources used one at a time, one
// plain effect source, and a ring of pitched effect sources reused in turn so that sounds with
// different pitches overlap. Ordinary playback creates no source.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioLibrary.h"
#include "foundation/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Quillfen {

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* PP_Audio = "Audio";
    static constexpr const char* PP_Sfx = "Sfx";
    static constexpr const char* PP_Music = "Music";
    static constexpr const char* VOLUME_PARAM_PREFIX = "Volume - ";
    // While a voice plays the music is turned down to this share of its volume (about -10 dB),
    // quickly, and back up gently once the voice has ended.
    static constexpr float MUSIC_UNDER_VOICE = 0.3f;
    static constexpr float DUCK_DOWN_SECONDS = 0.08f, DUCK_UP_SECONDS = 0.4f;

    using Source = Engine::Ref<Engine::AudioSource>;
    using Clip = std::shared_ptr<const Engine::AudioClip>;

    // What the scene wires to the manager.
    struct Setup {
        Engine::Ref<AudioLibrary> audioLibrary;
        std::vector<Source> musicJukes;  // at least two: one plays while the next waits
        Source sfxJuke;
        std::vector<Source> sfxPitchedJukes;
        Source sfxJukeFade;  // kept for the scene; nothing plays on it
    };

    AudioManager() = default;
    explicit AudioManager(Setup setup);

    void Awake() override;
    void Update() override;

    // The stored switches, read without an instance.
    static bool IsAudioEnabled();
    static bool IsSfxEnabled();
    static bool IsMusicEnabled();

    bool audioEnabled() const { return _audioEnabled; }
    bool sfxEnabled() const { return _sfxEnabled; }
    bool musicEnabled() const { return _musicEnabled; }

    void SetAudio(bool v);
    void SetSFX(bool v);
    void SetMusic(bool v);
    bool ToggleAudio();
    bool ToggleSFX();
    bool ToggleMusic();

    void PlayMusic(const std::string& audioAssetID, float volumeScale = 1);
    void PlayMusic(Clip clip, float playVolume = 1);
    void PlayMusicOneShot(Clip clip, float playVolume = 1);
    void StopMusic();

    void PlaySound(const std::string& id, float volumeScale = 1);
    void PlaySound(const std::string& audioAssetID, float pitch, float volumeScale);
    void PlayPitchedSound(const std::string& audioAssetID, float pitchScale);
    void PlaySound(Clip clip, float pitch, float volume);
    void PlaySound(Clip clip, float volume = 1) { PlaySound(std::move(clip), 1.0f, volume); }
    void StopAllSounds();
    // A spoken clip as a sound effect, with the music turned down while it plays.
    void PlayVoice(Clip clip, float volume = 1);

    // A new source on the manager's object for the caller to drive; not started.
    Engine::AudioSource* PlayManualSound(Clip clip, bool loop = false);
    void DeleteManualAudioSource(Engine::AudioSource* audioSource);

    Engine::Event<bool> OnSetAudio;
    Engine::Event<bool> OnSetMusic;
    Engine::Event<bool> OnSetSFX;

    // The music source now playing (empty when none), for the scene and tests.
    Engine::AudioSource* activeMusicJuke() const { return _activeMusicJuke.Get(); }

private:
    const AudioAsset* Asset(const std::string& id) const;
    Engine::AudioSource* NextPitchedJuke();
    void PlayOnce(Engine::AudioSource* source, const Clip& clip, float volume);
    static void Store(const char* key, bool v);

    bool _audioEnabled = true;
    bool _sfxEnabled = true;
    bool _musicEnabled = true;
    Engine::Ref<AudioLibrary> _audioLibrary;
    std::vector<Source> _musicJukes;
    std::deque<Source> _musicJukesPriority;
    Source _activeMusicJuke;
    Source _sfxJuke;
    std::vector<Source> _sfxPitchedJukes;
    std::deque<Source> _sfxPitchedJukesPriority;
    Source _sfxJukeFade;
    float _musicVolume = 1;    // the volume the music was asked to play at
    float _duck = 1;           // share of it heard now
    double _voiceUntil = 0;    // real time the last voice ends
};

}  // namespace Quillfen
