/*
 * Checks which audio clip LocalizedAudios holds for a key as the language changes, and what it
 * logs when a clip is missing. The fixture writes small WAV files of different lengths, so a
 * sample count tells which file was loaded: 800 and 1600 for the English and Spanish cat, 2400 and
 * 3200 for the English and French dog. Localization is created first, with Spanish as the device
 * language, and the tests then add the audio component through Make.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "localization/Localization.h"
#include "localization/LocalizedAudios.h"
#include "platform/audio/AudioClip.h"
#include "tests/localization/TextFixtures.h"
#include "tests/support/Harness.h"

using Engine::SystemLanguage;
using namespace Quillfen;

namespace {

// A mono 16-bit PCM WAV file of `samples` samples at 8 kHz.
std::string Wav(int samples) {
    // WAV stores numbers with the low byte first: 8000 is 0x1F40 and is written as 40 1F 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    uint32_t bytes = static_cast<uint32_t>(samples) * 2;
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples. The byte rate is 8000 samples of 2 bytes,
    // 16000.
    std::string w = "RIFF" + u32(36 + bytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16) + "data" + u32(bytes);
    w += std::string(bytes, '\x10');
    return w;
}

class LocalizedAudiosTest : public testing::Test {
protected:
    Testing::Harness h;
    Testing::ResourceRoot root{"localized-audio"};
    // Points to a component that lives on an object in the harness; the fixture does not own it.
    Localization* loc = nullptr;

    LocalizedAudiosTest() {
        // Tests reuse the same clip paths under a new root, so a clip cached by an earlier test
        // could otherwise be returned.
        Engine::Resources::ClearCache<Engine::AudioClip>();
        root.Write("Texts.csv", ",English,Spanish,French\nplay,Play,Jugar,Jouer");
        root.Write("LocalizedAudios/English/animals/cat.wav", Wav(800));
        root.Write("LocalizedAudios/Spanish/animals/cat.wav", Wav(1600));
        root.Write("LocalizedAudios/English/animals/dog.wav", Wav(2400));
        root.Write("LocalizedAudios/French/animals/dog.wav", Wav(3200));
        // Spanish has a cat but no dog, so one fixture covers both a direct hit and the fallback
        // to English.
        Engine::Application::Settings().systemLanguage = SystemLanguage::Spanish;
        Localization::Setup setup;
        setup.languages = {SystemLanguage::English, SystemLanguage::Spanish, SystemLanguage::French};
        loc = &h.Create("Localization").AddComponent<Localization>(setup);
    }
    ~LocalizedAudiosTest() override { Engine::Resources::ClearCache<Engine::AudioClip>(); }

    // One frame is stepped so that the component's start-up has run before a test asks for clips.
    LocalizedAudios& Make(std::vector<std::string> keys, std::vector<std::string> paths) {
        LocalizedAudios::Setup setup;
        setup.keysList = std::move(keys);
        setup.pathsList = std::move(paths);
        auto& audios = h.Create("LocalizedAudios").AddComponent<LocalizedAudios>(setup);
        h.Step();
        return audios;
    }
    // A missing clip gives -1, which cannot be mistaken for a clip without samples.
    static int64_t Samples(const LocalizedAudios::Clip& clip) { return clip ? clip->samplesPerChannel() : -1; }
};

TEST_F(LocalizedAudiosTest, LoadsTheCurrentLanguageAndReloadsOnChange) {
    auto& audios = Make({"cat"}, {"animals/cat"});
    ASSERT_EQ(loc->language(), SystemLanguage::Spanish);
    EXPECT_EQ(Samples(audios.Get("cat")), 1600);
    loc->SetLanguage(SystemLanguage::English);
    // No frame is stepped after the language change, so the reload has to happen during the
    // announcement itself.
    EXPECT_EQ(Samples(audios.Get("cat")), 800);
    EXPECT_EQ(h.Log().Count("does not exist in"), 0);
}

TEST_F(LocalizedAudiosTest, AMissingClipFallsBackToTheDefaultLanguageWithOneWarningPerLoad) {
    auto& audios = Make({"dog"}, {"animals/dog.ogg"});  // the listed extension is not the file's
    EXPECT_EQ(Samples(audios.Get("dog")), 2400);
    const std::string m1 = "AudioClip with key \"dog\" and path \"animals/dog.ogg\" does not exist in Spanish. Getting AudioClip in English.";
    EXPECT_EQ(h.Log().Count(m1), 1);
    EXPECT_EQ(h.Log().Lines()[static_cast<size_t>(h.Log().IndexOf(m1))].level, Engine::LogLevel::Warning);
    loc->SetLanguage(SystemLanguage::Spanish);  // same language: still a reload
    EXPECT_EQ(h.Log().Count(m1), 2);
    loc->SetLanguage(SystemLanguage::French);
    EXPECT_EQ(Samples(audios.Get("dog")), 3200);
    // French has its own dog, so the third load adds no warning and the count stays at two.
    EXPECT_EQ(h.Log().Count("does not exist in"), 2);
}

// With neither a Spanish nor an English file, the fallback warning is followed by an error. The
// key stays registered with a null clip, so callers must check what Get returns.
TEST_F(LocalizedAudiosTest, MissingEverywhereIsAnErrorAndTheKeyHoldsNoClip) {
    auto& audios = Make({"cow"}, {"animals/cow"});
    EXPECT_TRUE(h.Log().Contains("AudioClip with key \"cow\" and path \"animals/cow\" does not exist in Spanish. Getting AudioClip in English."));
    EXPECT_EQ(h.Log().Count("AudioClip with key \"cow\" was deleted. Please use 'Load Audio Paths' Editor Button."), 1);
    EXPECT_EQ(audios.Get("cow"), nullptr);
    EXPECT_FALSE(h.Log().Contains("not found"));  // the key is known, only its clip is missing
}

TEST_F(LocalizedAudiosTest, ARepeatedKeyUsesItsFirstPathAndUnknownKeysWarn) {
    // The second pet entry points to the dog, which would give 2400 samples through the English
    // fallback; 1600 shows that the first path was kept.
    auto& audios = Make({"pet", "cat", "pet"}, {"animals/cat", "animals/cat", "animals/dog"});
    EXPECT_EQ(Samples(audios.Get("pet")), 1600);
    EXPECT_EQ(audios.Get("horse"), nullptr);
    EXPECT_EQ(h.Log().Count("Localized Audio with key \"horse\" not found."), 1);
}

TEST_F(LocalizedAudiosTest, TheGeneratedIndexGivesTheListsWhenTheSceneHasNone) {
    // The index has to be written before Make, since the component turns to it when both of its
    // lists are empty.
    root.Write("LocalizedAudios/index.json", R"({"keys": ["cat", "dog"], "paths": ["animals/cat", "animals/dog"]})");
    auto& audios = Make({}, {});
    EXPECT_EQ(audios.keysList(), (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(Samples(audios.Get("cat")), 1600);
    EXPECT_EQ(Samples(audios.Get("dog")), 2400);
}

TEST_F(LocalizedAudiosTest, ADestroyedCopyStopsReloading) {
    // Compared with a starting count, so the test does not depend on how many listeners were there
    // already.
    size_t before = loc->OnChangeLanguage.Count();
    auto& audios = Make({"cat"}, {"animals/cat"});
    EXPECT_EQ(loc->OnChangeLanguage.Count(), before + 1);
    Engine::Destroy(audios.gameObject());
    // The listener is expected to be gone once a frame has passed after Destroy, not straight
    // after the call.
    h.Step();
    EXPECT_EQ(loc->OnChangeLanguage.Count(), before);
    // Raises the event once more after the removal; a handler left behind would run on a destroyed
    // component.
    loc->SetLanguage(SystemLanguage::English);
}

}  // namespace
