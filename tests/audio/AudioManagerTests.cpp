/*
 * Exercises the audio manager, the sound libraries and the small playing components against a
 * recording backend, so expectations can ask which clip reached which source, at what pitch and
 * volume. The fixture builds a manager with known sources and named clips and keeps pointers to
 * those sources, which lets the tests compare identities when sources are used in turn. Switch
 * states live in PlayerPrefs, so a test that needs stored values writes them before it builds the
 * manager. Tests about fading, deletion and delayed pitch advance the harness before they look
 * again.
 */
#include <gtest/gtest.h>

#include "audio/AnimatorSound.h"
#include "audio/AudioManager.h"
#include "audio/OnClickAudioClip.h"
#include "audio/OnClickSound.h"
#include "audio/RandomPitch.h"
#include "audio/SoundEffects.h"
#include "platform/audio/AudioBackend.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "tests/support/Harness.h"

using namespace Quillfen;
using Engine::AudioSource;
using Engine::PlayerPrefs;

namespace {

// A mono clip at 8000 samples a second, so the sample count sets the length: the default 800 lasts
// 0.1 s, 8000 lasts one second, and the 80000 used for music lasts ten, long enough to be still
// playing when a test checks it.
std::shared_ptr<const Engine::AudioClip> Tone(const std::string& name, int samples = 800) {
    return Engine::AudioClip::Create(name, 1, 8000, std::vector<int16_t>(static_cast<size_t>(samples), 1000));
}

class AudioTest : public testing::Test {
protected:
    // Members are set up in this order, so the harness exists before the recorder is installed.
    // The destructor body runs before members are destroyed, so the backend is switched to silence
    // while the harness is still alive.
    Testing::Harness h;
    Engine::RecordingAudioBackend& rec = Engine::Audio::UseRecorder();
    // Filled by Make in the order the manager receives them, so an index here is a place in its
    // ring. Make appends, so a second call in one test would mix the sources of two managers.
    std::vector<AudioSource*> music, pitched;
    AudioSource* sfx = nullptr;

    ~AudioTest() override { Engine::Audio::UseSilence(); }

    // Puts each source on a child object of its own, apart from the manager's object.
    AudioSource& Source(Engine::GameObject& parent, const std::string& name) {
        return h.Create(name, &parent.transform()).AddComponent<AudioSource>();
    }

    // A manager with two music sources, one plain and three pitched effect sources.
    AudioManager& Make() {
        auto& go = h.Create("AudioManager");
        AudioManager::Setup setup;
        for (int i = 1; i <= 2; ++i) music.push_back(&Source(go, "music" + std::to_string(i)));
        sfx = &Source(go, "sfx");
        for (int i = 1; i <= 3; ++i) pitched.push_back(&Source(go, "pitched" + std::to_string(i)));
        for (auto* m : music) setup.musicJukes.emplace_back(m);
        for (auto* p : pitched) setup.sfxPitchedJukes.emplace_back(p);
        setup.sfxJuke = sfx;
        // The pitch ranges matter to the tests: equal limits such as {1, 1} send a sound to the
        // plain source, while {0.9, 1.1} sends it to a pitched one. The entry without a clip is
        // there for the warning about missing clips.
        setup.audioLibrary = &go.AddComponent<AudioLibrary>(std::vector<AudioAsset>{
            AudioAsset("explotion", Tone("explotion"), AudioOptions(0.5f, {1, 1})),
            AudioAsset("inflate", Tone("inflate"), AudioOptions(1.f, {0.9f, 1.1f})),
            AudioAsset("song", Tone("song", 80000), AudioOptions(0.8f, {1, 1})),
            AudioAsset("silent", nullptr),
        });
        return go.AddComponent<AudioManager>(setup);
    }
    // Walks the whole list and keeps the last match, so a clip played several times gives its
    // newest voice. The result is null when nothing with that clip name was played.
    const Engine::RecordingAudioBackend::Voice* LastVoice(const std::string& clip) const {
        const Engine::RecordingAudioBackend::Voice* found = nullptr;
        for (auto& v : rec.Voices())
            if (v.request.clip && v.request.clip->name() == clip) found = &v;
        return found;
    }
};

TEST_F(AudioTest, FirstRunHasEverySwitchOnAndEverySourceEnabled) {
    auto& audio = Make();
    EXPECT_TRUE(audio.audioEnabled() && audio.sfxEnabled() && audio.musicEnabled());
    EXPECT_TRUE(AudioManager::IsAudioEnabled() && AudioManager::IsSfxEnabled() && AudioManager::IsMusicEnabled());
    EXPECT_TRUE(sfx->enabled());
    for (auto* s : music) EXPECT_TRUE(s->enabled());
    for (auto* s : pitched) EXPECT_TRUE(s->enabled());
    EXPECT_EQ(AudioManager::Instance.Get(), &audio);
    // Reading the defaults must not write them: a missing key has to stay distinguishable from a
    // switch the player set.
    EXPECT_FALSE(PlayerPrefs::HasKey("Audio") || PlayerPrefs::HasKey("Sfx") || PlayerPrefs::HasKey("Music"));
}

TEST_F(AudioTest, StoredSwitchesDisableTheirSourcesAndStaticReadsFollowTheStore) {
    // Stored before Make, because the manager takes its fields and the enabled state of its
    // sources from the store when it is built.
    PlayerPrefs::SetInt("Sfx", 0);
    PlayerPrefs::SetInt("Music", 0);
    PlayerPrefs::SetInt("Audio", 7);  // anything but 1 reads as off
    auto& audio = Make();
    EXPECT_FALSE(audio.audioEnabled());
    EXPECT_FALSE(audio.sfxEnabled());
    EXPECT_FALSE(sfx->enabled());
    for (auto* s : pitched) EXPECT_FALSE(s->enabled());
    for (auto* s : music) EXPECT_FALSE(s->enabled());
    // Changed behind the manager's back, so the static read and the instance field now disagree.
    PlayerPrefs::SetInt("Music", 1);
    EXPECT_TRUE(AudioManager::IsMusicEnabled());  // the store, not the field
    EXPECT_FALSE(audio.musicEnabled());
}

TEST_F(AudioTest, SettingASwitchToItsValueStoresNothingButSetAudioAlwaysStores) {
    auto& audio = Make();
    std::vector<std::string> raised;
    // The three handlers share one list, which makes the order between different events visible as
    // well as their number.
    audio.OnSetAudio.Subscribe([&](bool v) { raised.push_back(std::string("audio:") + (v ? "1" : "0")); });
    audio.OnSetSFX.Subscribe([&](bool v) { raised.push_back(std::string("sfx:") + (v ? "1" : "0")); });
    audio.OnSetMusic.Subscribe([&](bool v) { raised.push_back(std::string("music:") + (v ? "1" : "0")); });
    audio.SetSFX(true);
    audio.SetMusic(true);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Sfx") || PlayerPrefs::HasKey("Music"));
    // Audio is already on, yet the call raises its event and writes 1. The two narrower switches
    // already have the wanted value, so they raise and store nothing.
    audio.SetAudio(true);
    EXPECT_EQ(raised, (std::vector<std::string>{"audio:1"}));
    EXPECT_EQ(PlayerPrefs::GetInt("Audio", -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Sfx"));
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 0u);  // flushed at once

    raised.clear();
    // Returns the new state. Switching audio off first switches off effects and music, and the
    // audio event comes last, so its handlers run after the other two have been announced.
    EXPECT_FALSE(audio.ToggleAudio());
    EXPECT_EQ(raised, (std::vector<std::string>{"sfx:0", "music:0", "audio:0"}));
    EXPECT_EQ(PlayerPrefs::GetInt("Audio", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Sfx", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
    // The narrower switches can be turned on again while audio itself is still off.
    EXPECT_TRUE(audio.ToggleSFX());
    EXPECT_TRUE(audio.ToggleMusic());
    EXPECT_EQ(PlayerPrefs::GetInt("Sfx", -1), 1);
}

TEST_F(AudioTest, EffectsAreSilentWhileSwitchedOff) {
    auto& audio = Make();
    audio.SetSFX(false);
    audio.PlaySound("explotion");
    audio.PlaySound("inflate");
    audio.PlaySound(Tone("voice"), 1.f);
    // Switched-off effects are not played at volume zero; no request reaches the backend at all.
    EXPECT_EQ(rec.Voices().size(), 0u);
    audio.SetSFX(true);
    audio.PlaySound("explotion");
    // Exactly one: the call made while effects were off is dropped, not kept for later.
    EXPECT_EQ(rec.CountPlayed("explotion"), 1);
}

TEST_F(AudioTest, MusicRingUsesSourcesInTurnAndStopReturnsTheActiveOne) {
    auto& audio = Make();
    std::vector<AudioSource*> used;
    // Three plays over two sources, so the third must come back to the first.
    for (int i = 0; i < 3; ++i) {
        audio.PlayMusic(Tone("song" + std::to_string(i), 80000));
        used.push_back(audio.activeMusicJuke());
    }
    EXPECT_EQ(used, (std::vector<AudioSource*>{music[0], music[1], music[0]}));
    EXPECT_FALSE(music[1]->enabled());  // the previous source is stopped and disabled
    EXPECT_FALSE(music[1]->isPlaying());
    EXPECT_TRUE(music[0]->isPlaying());
    audio.StopMusic();
    EXPECT_EQ(audio.activeMusicJuke(), nullptr);
    EXPECT_FALSE(music[0]->enabled());
    audio.StopMusic();  // nothing active: nothing happens
    audio.PlayMusic("song", 0.5f);
    // Stopping does not rewind the ring. The last source used was music[0], so the next play takes
    // music[1].
    EXPECT_EQ(audio.activeMusicJuke(), music[1]);
    EXPECT_FLOAT_EQ(music[1]->volume(), 0.4f);  // asset volume × scale
    audio.PlayMusic(Tone("next", 80000));
    EXPECT_EQ(audio.activeMusicJuke(), music[0]);
}

TEST_F(AudioTest, MusicOffKeepsItRunningMutedAndStartsNewMusicDisabled) {
    auto& audio = Make();
    audio.PlayMusic(Tone("first", 80000));
    audio.SetMusic(false);
    // Muting instead of stopping lets the music go on from where it has got to once the switch is
    // on again.
    EXPECT_TRUE(music[0]->isPlaying());
    EXPECT_TRUE(music[0]->mute());
    EXPECT_TRUE(music[1]->mute());
    audio.PlayMusic(Tone("second", 80000));
    EXPECT_EQ(audio.activeMusicJuke(), music[1]);
    // The ring still moves on while music is off, but the new source is left disabled. One-shots
    // are dropped altogether.
    EXPECT_FALSE(music[1]->enabled());
    audio.PlayMusicOneShot(Tone("jingle"));
    EXPECT_EQ(rec.CountPlayed("jingle"), 0);
    audio.SetMusic(true);
    EXPECT_FALSE(music[1]->mute());
    audio.PlayMusicOneShot(Tone("jingle"), 0.5f);
    EXPECT_EQ(rec.CountPlayed("jingle"), 1);
}

TEST_F(AudioTest, StoredMusicOffThenOnOnlyUnmutesUntilTheNextPlay) {
    PlayerPrefs::SetInt("Music", 0);
    auto& audio = Make();
    audio.PlayMusic(Tone("first", 80000));
    EXPECT_FALSE(music[0]->enabled());
    EXPECT_EQ(rec.CountPlayed("first"), 0);
    // Sources disabled from the store are not enabled by the switch, which lifts only the mute.
    // The next play enables the source it picks, here music[1].
    audio.SetMusic(true);
    EXPECT_FALSE(music[0]->mute());
    EXPECT_FALSE(music[0]->enabled());  // still silent
    audio.PlayMusic(Tone("second", 80000));
    EXPECT_TRUE(music[1]->enabled());
    EXPECT_EQ(rec.CountPlayed("second"), 1);
}

TEST_F(AudioTest, PitchRangeChoosesThePlainOrThePitchedSource) {
    auto& audio = Make();
    // An odd value as a marker: if the plain path wrote a pitch, 1.3 would be gone afterwards.
    sfx->SetPitch(1.3f);
    audio.PlaySound("explotion", 0.5f);
    const auto* plain = LastVoice("explotion");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->request.source, sfx);
    EXPECT_FLOAT_EQ(sfx->pitch(), 1.3f);  // untouched
    // Asset volume 0.5 times the scale 0.5 of the call.
    EXPECT_FLOAT_EQ(plain->request.volume, 0.25f);
    // The pitch is drawn anew for each sound, so one draw would say little about the limits.
    for (int i = 0; i < 20; ++i) {
        audio.PlaySound("inflate");
        const auto* voice = LastVoice("inflate");
        ASSERT_NE(voice, nullptr);
        EXPECT_NE(voice->request.source, sfx);
        EXPECT_GE(voice->request.pitch, 0.9f);
        EXPECT_LE(voice->request.pitch, 1.1f);
    }
}

TEST_F(AudioTest, PitchedRingReusesTheFirstSourceOnTheFourthSound) {
    auto& audio = Make();
    // Four sounds over three sources. Here the pitch is given outright, and the source keeps 0.7
    // until it is used again.
    audio.PlaySound(Tone("a"), 0.7f, 1.f);
    // A pitch in the call overrides the asset's range: 1.2 lies outside 0.9 to 1.1.
    audio.PlaySound("inflate", 1.2f, 0.5f);
    // Here the number multiplies the asset's range instead: 0.9 × 2 to 1.1 × 2, hence the limits
    // 1.8 and 2.2 below.
    audio.PlayPitchedSound("inflate", 2.f);
    audio.PlaySound(Tone("d"));
    std::vector<const AudioSource*> sources;
    for (auto& v : rec.Voices()) sources.push_back(v.request.source);
    EXPECT_EQ(sources, (std::vector<const AudioSource*>{pitched[0], pitched[1], pitched[2], pitched[0]}));
    EXPECT_FLOAT_EQ(rec.Voices()[0].request.pitch, 0.7f);
    EXPECT_FLOAT_EQ(rec.Voices()[1].request.pitch, 1.2f);
    EXPECT_FLOAT_EQ(rec.Voices()[1].request.volume, 0.5f);
    EXPECT_GE(rec.Voices()[2].request.pitch, 1.8f);
    EXPECT_LE(rec.Voices()[2].request.pitch, 2.2f);
    EXPECT_FLOAT_EQ(pitched[0]->pitch(), 1.f);  // the reused source took the new pitch
    audio.StopAllSounds();
    EXPECT_EQ(pitched[0]->oneShotCount() + pitched[1]->oneShotCount() + pitched[2]->oneShotCount(), 0);
}

TEST_F(AudioTest, UnknownNamesAndMissingClipsWarnAndPlayNothing) {
    auto& audio = Make();
    audio.PlaySound("nope");
    audio.PlayMusic("nope");
    audio.PlaySound("silent");
    // Twice, because the effect lookup and the music lookup each report the unknown name.
    EXPECT_EQ(h.Log().Count("Audio asset \"nope\" doesn't exist."), 2);
    EXPECT_EQ(h.Log().Count("Audio asset \"silent\" clip is null."), 1);
    EXPECT_TRUE(rec.Voices().empty());
    EXPECT_EQ(audio.activeMusicJuke(), nullptr);
}

TEST_F(AudioTest, LibrariesKeepTheFirstOfARepeatedName) {
    auto& go = h.Create("Library");
    auto& library = go.AddComponent<AudioLibrary>(std::vector<AudioAsset>{AudioAsset("pop", Tone("one")), AudioAsset("pop", Tone("two"))});
    EXPECT_TRUE(h.Log().Contains("[AudioLibrary] Audio asset \"pop\" is listed twice; the first one is used."));
    ASSERT_NE(library.Get("pop"), nullptr);
    // Both entries share the name "pop", so the names of their clips tell which one was kept.
    EXPECT_EQ(library.Get("pop")->clip()->name(), "one");

    auto& effects = go.AddComponent<SoundEffects>(std::vector<SoundEffect>{SoundEffect("ding", Tone("ding")), SoundEffect("mute", nullptr)});
    EXPECT_EQ(effects.Get("gone"), nullptr);
    EXPECT_TRUE(h.Log().Contains("Sound effect \"gone\" doesn't exist."));
    // An entry without a clip is still returned, with a warning; only an unknown name gives null.
    ASSERT_NE(effects.Get("mute"), nullptr);
    EXPECT_TRUE(h.Log().Contains("Sound effect \"mute\" clip is null."));
    EXPECT_FLOAT_EQ(effects.Get("ding")->soundOptions()._volume, 1.f);
}

TEST_F(AudioTest, WithOneMusicSourceTheNextMusicReplacesThePlayingOne) {
    auto& go = h.Create("SmallAudio");
    AudioManager::Setup setup;
    AudioSource& only = Source(go, "only");
    setup.musicJukes = {Engine::Ref<AudioSource>(&only)};
    auto& audio = go.AddComponent<AudioManager>(setup);
    audio.PlayMusic(Tone("first", 80000));
    // The source to stop and the source to start are the same here. The old music must be stopped
    // before the new one starts, or the stop would disable the source just set playing.
    audio.PlayMusic(Tone("second", 80000));
    EXPECT_EQ(audio.activeMusicJuke(), &only);
    EXPECT_TRUE(only.enabled());
    EXPECT_EQ(only.clip()->name(), "second");
    EXPECT_TRUE(only.isPlaying());
    // Without any source, music and effects are refused with a warning.
    auto& bare = h.Create("Bare").AddComponent<AudioManager>();
    // This manager has an empty setup, so there is no ring to take a source from.
    bare.PlayMusic(Tone("third"));
    bare.PlaySound(Tone("fourth"));
    EXPECT_TRUE(h.Log().Contains("[AudioManager] No music source to play on"));
    EXPECT_TRUE(h.Log().Contains("[AudioManager] No pitched sound source to play on"));
    EXPECT_EQ(rec.CountPlayed("third") + rec.CountPlayed("fourth"), 0);
}

TEST_F(AudioTest, AVoiceTurnsTheMusicDownWhileItSpeaksAndItComesBackAfterwards) {
    auto& audio = Make();
    h.Step();
    audio.PlayMusic("song");  // volume 0.8
    auto song = [&] { return LastVoice("song")->volume; };
    const float under = 0.8f * AudioManager::MUSIC_UNDER_VOICE;
    audio.PlayVoice(Tone("name", 8000));  // one second
    h.RunSeconds(0.1f);
    EXPECT_NEAR(song(), under, 1e-4);
    EXPECT_EQ(LastVoice("name")->volume, 1.f);  // the voice itself at its own volume
    // Now 0.95 s into a voice of one second.
    h.RunSeconds(0.85f);
    EXPECT_NEAR(song(), under, 1e-4);  // still speaking
    // At 1.15 s the voice has been over for about 0.15 s, so the volume must lie strictly between
    // the lowered and the full level. Half a second later it has to be back at 0.8.
    h.RunSeconds(0.2f);
    EXPECT_GT(song(), under);
    EXPECT_LT(song(), 0.8f);  // coming back gently
    h.RunSeconds(0.5f);
    EXPECT_NEAR(song(), 0.8f, 1e-4);
    audio.PlaySound("explotion");  // an effect is no voice: the music stays up
    h.RunSeconds(0.1f);
    EXPECT_NEAR(song(), 0.8f, 1e-4);
}

TEST_F(AudioTest, ManualSourcesAreNewAndNotStarted) {
    auto& audio = Make();
    // The source is added to the manager's own object and handed over unstarted; starting it and
    // giving it back for deletion is up to the caller.
    AudioSource* manual = audio.PlayManualSound(Tone("loop"), true);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(&manual->gameObject(), &audio.gameObject());
    EXPECT_TRUE(manual->loop());
    EXPECT_FALSE(manual->isPlaying());
    // The reference can tell that its target is gone after the step, which the raw pointer cannot.
    Engine::Ref<AudioSource> ref(manual);
    audio.DeleteManualAudioSource(manual);
    h.Step();
    EXPECT_FALSE(ref);
}

TEST_F(AudioTest, ButtonsAnimationsAndRandomPitch) {
    // The components below are given no manager; it is enough that one exists.
    Make();
    auto& buttonObject = h.Create("Button");
    auto& button = buttonObject.AddComponent<Engine::Button>();
    buttonObject.AddComponent<OnClickSound>("explotion");
    buttonObject.AddComponent<OnClickAudioClip>(Tone("click"));
    button.Click();
    EXPECT_EQ(rec.CountPlayed("explotion"), 1);
    EXPECT_EQ(rec.CountPlayed("click"), 1);

    auto& animated = h.Create("Animated");
    auto& animator = animated.AddComponent<Engine::Animator>();
    auto& sound = animated.AddComponent<AnimatorSound>();
    sound.PlaySound("inflate");
    // The part after the colon names the sound. An event without the PlaySound prefix is ignored,
    // as the counts below show.
    animator.onAnimationEvent.Invoke("PlaySound:explotion");
    animator.onAnimationEvent.Invoke("Other");
    EXPECT_EQ(rec.CountPlayed("inflate"), 1);
    // One from the button click and one from the animation event.
    EXPECT_EQ(rec.CountPlayed("explotion"), 2);

    auto& pitchedObject = h.Create("Pitched");
    auto& source = pitchedObject.AddComponent<AudioSource>();
    pitchedObject.AddComponent<RandomPitch>(&source);
    // The pitch is untouched when the component is added and changes by the time of the first
    // step.
    EXPECT_FLOAT_EQ(source.pitch(), 1.f);
    h.Step();
    EXPECT_GE(source.pitch(), 0.975f);
    EXPECT_LE(source.pitch(), 1.075f);
    EXPECT_NE(source.pitch(), 1.f);
}

}  // namespace
