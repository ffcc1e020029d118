#pragma once
// A component that plays clips. Play() plays the source's clip on its main voice (restarting
// it); PlayOneShot() adds voices that overlap each other and the main voice. A disabled source
// (or one on an inactive object) plays nothing. isPlaying follows the clip's length and pitch
// on every backend, so code that waits for a clip works in headless runs too; the clocks run
// in real (unscaled) time, as a sound device plays on while the game is paused.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The main voice is playing (one-shots do not count).
    bool isPlaying() const;
    // Seconds into the main voice's clip.
    float time() const;
    // One more voice of `clip` at volume × volumeScale; earlier one-shots keep playing.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // Number of one-shot voices still sounding.
    int oneShotCount() const;
    // Plays a clip once from a temporary object at a position; the object is destroyed when
    // the clip ends. Returns the temporary source (null when there is nothing to play).
    static AudioSource* PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vector3 position, float volume = 1);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Internal: advances the play clocks; the audio module calls it once per frame.
    void AdvanceVoices(float realDelta);

private:
    struct Voice {
        AudioBackend::VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float scale = 1;
        float elapsed = 0;  // clip seconds played
        bool paused = false;
    };
    AudioVoiceRequest Request(const std::shared_ptr<const AudioClip>& clip, float scale, bool oneShot) const;
    float EffectiveVolume(float scale) const;
    void StopVoice(Voice& v);
    void PushParams();

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _mute = false;
    bool _loop = false;
    Voice _main;
    bool _mainActive = false;
    std::vector<Voice> _oneShots;
    bool _destroyWhenDone = false;
};

}  // namespace Engine
