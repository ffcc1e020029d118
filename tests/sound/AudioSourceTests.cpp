/*
 * Drives one AudioSource and checks what it asks of a recording backend that makes no sound. Each
 * started sound appends a voice to rec.Voices() in starting order, and stopped voices stay in the
 * list, so tests can refer to them by index. Time moves only when a test steps the world, which
 * makes clip ends exact to the frame.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {

// Frames of 1/16 s keep clip ends on exact frames.
constexpr float FRAME = 0.0625f;

// At 1600 samples a second one FRAME is exactly 100 samples. A 0.5 s clip is 800 samples, or 8
// frames.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    constexpr int RATE = 1600;
    return AudioClip::Create(name, 1, RATE, std::vector<int16_t>(static_cast<size_t>(seconds * RATE), 100));
}

// Members are initialised in the order they are declared: the harness first, because the object is
// created through it, and the recorder before the source that plays into it.
struct AudioSourceTest : ::testing::Test {
    Testing::Harness h;
    RecordingAudioBackend& rec = Audio::UseRecorder();
    GameObject& juke = h.Create("SfxJuke");
    AudioSource& src = juke.AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> pop = Clip("pop", 0.5f);
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Step(FRAME);
    }
};

}  // namespace

TEST_F(AudioSourceTest, DisabledSourceOrInactiveObjectPlaysNothing) {
    src.SetClip(pop);
    for (int variant = 0; variant < 2; ++variant) {
        if (variant == 0) src.SetEnabled(false);
        else juke.SetActive(false);
        src.Play();
        src.PlayOneShot(pop);
        EXPECT_FALSE(src.isPlaying());
        EXPECT_EQ(src.oneShotCount(), 0);
        // Both switches are restored on each pass, so the second variant tests the inactive object
        // alone.
        src.SetEnabled(true);
        juke.SetActive(true);
    }
    EXPECT_TRUE(rec.Voices().empty());
    // The same source and clip now play, which shows that the silence above came from the disabled
    // state.
    src.Play();
    EXPECT_EQ(rec.Voices().size(), 1u);
}

TEST_F(AudioSourceTest, DisablingStopsWhatIsPlaying) {
    src.SetClip(pop);
    src.Play();
    src.PlayOneShot(pop);
    src.SetEnabled(false);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(src.oneShotCount(), 0);
    // Voice 0 is the clip started by Play and voice 1 the one-shot; disabling must stop both.
    ASSERT_EQ(rec.Voices().size(), 2u);
    EXPECT_TRUE(rec.Voices()[0].stopped);
    EXPECT_TRUE(rec.Voices()[1].stopped);
}

TEST_F(AudioSourceTest, PitchVolumeMuteAndLoopReachTheBackend) {
    src.SetClip(pop);
    src.SetPitch(1.5f);
    src.SetVolume(0.4f);
    src.SetLoop(true);
    src.Play();
    const auto* v = rec.Last();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->request.clip->name(), "pop");
    EXPECT_EQ(v->request.sourceName, "SfxJuke");
    EXPECT_EQ(v->request.source, &src);
    EXPECT_FLOAT_EQ(v->pitch, 1.5f);
    EXPECT_FLOAT_EQ(v->volume, 0.4f);
    EXPECT_TRUE(v->loop);
    // Later changes reach the voice that is already playing.
    src.SetPitch(0.8f);
    // Mute reaches the voice as volume 0 and is kept apart from the volume setting, which can
    // change independently.
    src.SetMute(true);
    EXPECT_FLOAT_EQ(rec.Voices()[0].pitch, 0.8f);
    EXPECT_FLOAT_EQ(rec.Voices()[0].volume, 0);
    src.SetMute(false);
    src.SetVolume(3);  // clamped
    EXPECT_FLOAT_EQ(rec.Voices()[0].volume, 1);
    src.PlayOneShot(pop, 0.5f);
    // A one-shot's volume is scaled by the source's: 1 after clamping, times 0.5. It takes the
    // source's pitch too, but not its loop, which is still on here.
    EXPECT_FLOAT_EQ(rec.Last()->volume, 0.5f);
    EXPECT_FLOAT_EQ(rec.Last()->pitch, 0.8f);
    EXPECT_TRUE(rec.Last()->request.oneShot);
    EXPECT_FALSE(rec.Last()->loop);
}

// "pop" lasts 8 frames and "laugh" starts 4 frames later. After 4 more, "pop" is over and "laugh"
// has 4 left. Voices 0, 1 and 2 are "music", "pop" and "laugh".
TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainVoice) {
    src.SetClip(Clip("music", 2));
    src.Play();
    src.PlayOneShot(pop);
    Frames(4);
    src.PlayOneShot(Clip("laugh", 0.5f));
    EXPECT_EQ(src.oneShotCount(), 2);
    EXPECT_TRUE(src.isPlaying());
    for (const auto& v : rec.Voices()) EXPECT_FALSE(v.stopped) << v.request.clip->name();
    Frames(4);  // the first one-shot has ended, the second goes on
    EXPECT_EQ(src.oneShotCount(), 1);
    EXPECT_TRUE(rec.Voices()[1].stopped);
    EXPECT_FALSE(rec.Voices()[2].stopped);
    // Play() restarts the main voice only.
    src.Play();
    EXPECT_TRUE(rec.Voices()[0].stopped);
    EXPECT_EQ(src.oneShotCount(), 1);
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLengthAndPitch) {
    struct Case {
        float pitch;
        bool loop;
        // The step that reaches the end already reports stopped, so the count is one less than the
        // clip's frames. Half a second is 8 frames at pitch 1, giving 7; 4 at pitch 2, giving 3;
        // and 16 at pitch 0.5, giving 15. The looping case runs into the cap of 40.
        int framesPlaying;  // frames after Play that still report playing
    };
    const Case cases[] = {{1, false, 7}, {2, false, 3}, {0.5f, false, 15}, {1, true, 40}};
    for (const auto& c : cases) {
        src.SetPitch(c.pitch);
        src.SetLoop(c.loop);
        src.SetClip(pop);
        src.Play();
        int frames = 0;
        while (src.isPlaying() && frames < 40) {
            Frames(1);
            if (src.isPlaying()) ++frames;
        }
        EXPECT_EQ(frames, c.framesPlaying) << "pitch " << c.pitch;
        src.Stop();
    }
}

TEST_F(AudioSourceTest, PauseHoldsTheClock) {
    src.SetClip(pop);
    src.Play();
    Frames(2);
    src.Pause();
    EXPECT_FALSE(src.isPlaying());
    // Twenty frames are 1.25 s, far longer than the clip, so a clock that ran on would have ended
    // it. The time stays at 2 x 0.0625 = 0.125 s.
    Frames(20);
    src.UnPause();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_FLOAT_EQ(src.time(), 0.125f);
}

TEST_F(AudioSourceTest, ClipAtPointPlaysFromATemporaryObjectThatGoesAway) {
    AudioSource* tmp = AudioSource::PlayClipAtPoint(pop, {3, 4, 0}, 0.7f);
    ASSERT_TRUE(tmp);
    // The Ref turns false when the object is destroyed, so it can be tested later, when the raw
    // tmp pointer may no longer be used.
    Ref<GameObject> obj(&tmp->gameObject());
    EXPECT_EQ(rec.Last()->request.position, (Vector3{3, 4, 0}));
    EXPECT_FLOAT_EQ(rec.Last()->volume, 0.7f);
    // After 7 of its 8 frames the clip is still playing and its object must live; by the ninth
    // both are finished.
    Frames(7);
    EXPECT_TRUE(obj);
    Frames(2);
    EXPECT_FALSE(obj);
    // A null clip and one without samples are refused, and the search by name below confirms that
    // no temporary object was left behind.
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}, 1), nullptr);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(AudioClip::Create("empty", 1, 8000, {}), {}, 1), nullptr);
    Frames(1);
    EXPECT_EQ(World::Get().Find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    auto& music = h.Create("Music").AddComponent<AudioSource>();
    // The source was added to an active object before this flag was set, so nothing has started
    // yet. Switching the object off and on again is what triggers the play.
    music.playOnAwake = true;
    music.SetClip(pop);
    music.gameObject().SetActive(false);
    EXPECT_TRUE(rec.Voices().empty());
    music.gameObject().SetActive(true);
    EXPECT_TRUE(music.isPlaying());
}

// isPlaying follows the world's clock and the clip's length, not a device: 7 frames still report
// playing and the eighth ends it, as with the recorder.
TEST_F(AudioSourceTest, SilentBackendStillReportsPlaying) {
    Audio::UseSilence();
    src.SetClip(pop);
    src.Play();
    Frames(7);
    EXPECT_TRUE(src.isPlaying());
    Frames(1);
    EXPECT_FALSE(src.isPlaying());
}
