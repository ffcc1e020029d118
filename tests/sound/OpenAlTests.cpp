#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlBackend.h"
#include "tests/support/Harness.h"

using namespace Engine;

// OpenAL's own silent output stands in for a sound card, so the real device path runs here.
// OpenAL reads its driver list once, at its first call, so this is set before any test runs.
static const bool SILENT_DRIVER = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

TEST(OpenAl, PitchVolumeAndLoopReachTheDeviceSources) {
    ASSERT_TRUE(SILENT_DRIVER);
    Testing::Harness h;
    auto device = OpenAlBackend::Open(nullptr);
    if (!device) GTEST_SKIP() << "OpenAL has no silent output here";
    OpenAlBackend& al = *device;
    Audio::UseBackend(std::move(device));

    auto clip = AudioClip::Create("tone", 1, 8000, std::vector<int16_t>(8000, 1000));
    auto& src = h.Create("Juke").AddComponent<AudioSource>();
    src.SetClip(clip);
    src.SetPitch(1.25f);
    src.SetVolume(0.3f);
    src.SetLoop(true);
    src.Play();
    src.PlayOneShot(clip, 0.5f);
    EXPECT_EQ(al.VoiceCount(), 2);
    float gain = 0, pitch = 0;
    bool loop = false;
    ASSERT_TRUE(al.Query(1, gain, pitch, loop));
    EXPECT_FLOAT_EQ(gain, 0.3f);
    EXPECT_FLOAT_EQ(pitch, 1.25f);
    EXPECT_TRUE(loop);
    ASSERT_TRUE(al.Query(2, gain, pitch, loop));
    EXPECT_FLOAT_EQ(gain, 0.15f);
    EXPECT_FALSE(loop);
    src.SetMute(true);
    src.SetPitch(0);  // the device cannot take zero; the source keeps it
    ASSERT_TRUE(al.Query(1, gain, pitch, loop));
    EXPECT_FLOAT_EQ(gain, 0);
    EXPECT_GT(pitch, 0);
    src.Stop();
    EXPECT_EQ(al.VoiceCount(), 0);
    Audio::UseSilence();
}

TEST(OpenAl, NoDeviceMeansOneWarningAndSilence) {
    Testing::Harness h;
    EXPECT_FALSE(Audio::UseDevice("no such sound device"));
    EXPECT_EQ(h.Log().Count("no sound device"), 1);
    EXPECT_STREQ(Audio::Backend().Name(), "null");
}
