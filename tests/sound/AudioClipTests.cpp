#include <gtest/gtest.h>

#include <fstream>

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
        // A resource knows its length from the header and decodes when its samples are asked for.
        auto resource = AudioClip::LoadResource(std::string("sounds/") + c.file, path);
        ASSERT_TRUE(resource) << c.file;
        EXPECT_EQ(resource->samplesPerChannel(), c.frames) << c.file;
        EXPECT_EQ(resource->channels(), std::min(c.channels, 2)) << c.file;
        EXPECT_EQ(resource->samples(), clip->samples()) << c.file;
        EXPECT_EQ(resource->samples().size(), static_cast<size_t>(c.frames) * static_cast<size_t>(std::min(c.channels, 2))) << c.file;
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

namespace {
// A FLAC stream header alone: its length field is taken at its word, up to 2^36 frames.
std::string FlacClaiming(uint64_t frames, uint32_t rate, int channels) {
    uint64_t bits = (uint64_t{rate} << 44) | (uint64_t(channels - 1) << 41) | (uint64_t{15} << 36) | frames;
    std::string info = {'\x10', '\x00', '\x10', '\x00', 0, 0, 0, 0, 0, 0};
    for (int i = 7; i >= 0; --i) info += static_cast<char>((bits >> (i * 8)) & 0xff);
    info += std::string(16, '\0');
    return std::string("fLaC") + '\x80' + std::string(2, '\0') + static_cast<char>(info.size()) + info;
}
}  // namespace

// A header may claim hours of sound or gigabytes of samples: such a clip is refused with one
// warning and plays silently, instead of taking all memory (or aborting). Clips within the
// bound still load whole.
TEST(AudioClip, ClipsLongerOrLargerThanTheBoundAreRefused) {
    Testing::Harness h;
    auto& rec = Audio::UseRecorder();
    struct Case {
        const char* file;
        std::string bytes;
    } refused[] = {
        {"claims-2p36-frames.wav", FlacClaiming((uint64_t{1} << 36) - 1, 22050, 1)},
        {"claims-2p31-frames.wav", FlacClaiming(uint64_t{1} << 31, 22050, 1)},
        {"claims-262-megabytes.wav", FlacClaiming(uint64_t{100} * 655350, 655350, 2)},  // 100 s at a huge rate
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file);
        std::string path = SoundTest::WriteBytes(c.file, c.bytes);
        h.Log().Clear();
        EXPECT_FALSE(AudioClip::LoadFile(path));
        auto resource = AudioClip::LoadResource(std::string("sounds/") + c.file, path);
        ASSERT_TRUE(resource);
        EXPECT_EQ(resource->samples().size(), 0u);
        EXPECT_EQ(h.Log().Count("a clip may last at most 300 s"), 2);
        auto& src = h.Create("Player").AddComponent<AudioSource>();
        src.SetClip(resource);
        src.Play();
        h.Step(2);
        EXPECT_TRUE(rec.Voices().empty());
    }
    // A real file just past the length bound, and one within it.
    h.Log().Clear();
    std::string tooLong = SoundTest::WriteTone("too-long.wav", 1, 1000, 301 * 1000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_FALSE(AudioClip::LoadFile(tooLong));
    std::string justFits = SoundTest::WriteTone("just-fits.wav", 1, 1000, 299 * 1000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    auto fits = AudioClip::LoadFile(justFits);
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->samplesPerChannel(), 299 * 1000);
    EXPECT_EQ(h.Log().Count("a clip may last at most"), 1);

    // A stream that does not say its length (a FLAC header saying 0) is read up to the bound.
    auto unknownLength = [](const char* name, int rate, int frames) {
        std::string path = SoundTest::WriteTone(name, 1, rate, frames, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        char byte = 0;
        f.seekg(21);
        f.get(byte);
        f.seekp(21);
        f.put(static_cast<char>(byte & 0xf0));
        f.write("\0\0\0\0", 4);  // the 36-bit sample count, after the rate, channels and bits
        return path;
    };
    h.Log().Clear();
    auto stream = AudioClip::LoadFile(unknownLength("stream.flac", 8000, 4000));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->samplesPerChannel(), 4000);
    EXPECT_FALSE(AudioClip::LoadFile(unknownLength("long-stream.flac", 1000, 301 * 1000)));
    EXPECT_EQ(h.Log().Count("holds more than"), 1);
}
