#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "tests/sound/WavFixture.h"
#include "tests/support/Harness.h"

using namespace Engine;

TEST(AudioClip, LengthAndLayoutMatchTheFile) {
    Testing::Harness h;
    struct Case {
        const char* file;
        int channels, rate, frames, format;
        float seconds;
    };
    const Case cases[] = {
        {"mono.wav", 1, 22050, 11025, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5f},
        {"stereo.wav", 2, 44100, 4410, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.1f},
        {"float.wav", 1, 8000, 12000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1.5f},
        {"quad.wav", 4, 16000, 8000, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5f},  // folded to stereo
        {"voice.ogg", 1, 24000, 36000, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1.5f},
    };
    for (const auto& c : cases) {
        std::string path = SoundTest::WriteTone(c.file, c.channels, c.rate, c.frames, c.format);
        ASSERT_FALSE(path.empty()) << c.file;
        auto clip = AudioClip::LoadFile(path);
        ASSERT_TRUE(clip) << c.file;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4) << c.file;
        EXPECT_EQ(clip->frequency(), c.rate) << c.file;
        EXPECT_EQ(clip->channels(), std::min(c.channels, 2)) << c.file;
        EXPECT_EQ(clip->samplesPerChannel(), c.frames) << c.file;
    }
    EXPECT_EQ(h.Log().Count("WARNING"), 0);
}

TEST(AudioClip, MissingOrUndecodableClipWarnsOnceWithItsPathAndPlaysSilently) {
    Testing::Harness h;
    auto& rec = Audio::UseRecorder();
    std::string garbage = SoundTest::WriteBytes("garbage.wav", "RIFF....this is not a sound file at all");

    auto direct = AudioClip::LoadFile(garbage);
    EXPECT_FALSE(direct);
    EXPECT_EQ(h.Log().Count(garbage), 1);

    h.Log().Clear();
    auto resource = AudioClip::LoadResource("sounds/garbage", garbage);
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->length(), 0);
    EXPECT_EQ(h.Log().Count("sounds/garbage"), 1);

    h.Log().Clear();
    auto missing = Resources::Load<AudioClip>("sounds/not-there");
    EXPECT_FALSE(missing);
    EXPECT_EQ(h.Log().Count("sounds/not-there"), 1);
    EXPECT_EQ(h.Log().Lines().size(), 1u);

    auto& src = h.Create("Player").AddComponent<AudioSource>();
    src.SetClip(resource);
    src.Play();
    src.PlayOneShot(resource);
    src.SetClip(missing);
    src.Play();
    src.PlayOneShot(missing);
    h.Step(3);
    EXPECT_EQ(h.Log().Lines().size(), 1u);  // still only the load's warning
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(rec.Voices().empty());
}
