/*
 * Builds a content folder on disk for the game scene tests and reuses it once it is complete. A
 * call picks a folder according to what is left out, returns at once if the marker file is there,
 * and otherwise wipes the folder and writes pictures, balloon records, voices, sounds, the
 * language record and at last the marker. Paths inside the JSON records are relative to the root
 * and have no file extension, so they must change together with the names of the files they point
 * to. Both basic writers create missing parent folders, which leaves the order of the other files
 * free.
 */
#include "tests/game/GameContent.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace GameTest {

namespace {

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the function returns. An existing file is replaced.
    std::ofstream(file) << text;
}

void WriteSvg(const fs::path& file, const char* color) {
    WriteText(file, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"120\"><ellipse cx=\"50\" cy=\"55\" rx=\"45\" ry=\"52\" fill=\"") +
                        color + "\"/></svg>");
}

std::string Item(const char* prefix, int i) { return std::string(prefix) + std::to_string(i); }

}  // namespace

// Writes silence as mono 16-bit PCM, two bytes a sample: 0.5 s gives 4000 samples and 8000 bytes.
// A fraction of a sample is cut off, and seconds must not be negative, because the count is
// unsigned.
void WriteWav(const std::string& file, float seconds) {
    const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes in memory order; WAV fields are little-endian, so this relies on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // A format chunk of 16 bytes follows: PCM, one channel, the sample rate, 8000 * 2 bytes a
    // second, 2 bytes a frame, 16 bits a sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

std::string WriteContent(const std::string& without) {
    const char* tmp = std::getenv("BALLOONS_TEST_TMP");
    // The hash gives each left-out folder a tree of its own, so a tree with a gap is not handed to
    // a test that wants the full one.
    fs::path root = fs::path(tmp ? tmp : "/tmp") / ("game-content-with-sounds" + (without.empty() ? std::string() : "-without-" + std::to_string(std::hash<std::string>{}(without))));
    // The marker is kept between runs, so a change to the content written below has no effect
    // until the old folder is deleted or this name changes. A run that broke off leaves no marker,
    // and its remains are removed.
    if (fs::exists(root / "done")) return root.string();
    fs::remove_all(root);
    // Indexed by item number, so raising ITEMS above 5 needs more colours here.
    const char* colors[] = {"#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5"};
    auto pictures = [&](const std::string& f, const char* prefix) {
        if (without == f) return;
        for (int i = 0; i < ITEMS; ++i) WriteSvg(root / f / (Item(prefix, i) + ".svg"), colors[i]);
    };
    // The scene pictures the tests look for, in their art's proportions.
    for (auto [name, w, h] : {std::tuple{"panda_bubble", 320, 260}, {"target_frame", 240, 320}, {"head", 360, 300}, {"panda", 400, 520}})
        WriteText(root / "game" / (std::string(name) + ".svg"),
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"><rect width=\"" +
                      std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"#ffffff\"/></svg>");
    pictures("balloonsData/colorBalloons", "c");
    pictures("balloonsData/letterBalloons", "l");
    pictures("balloonsData/animalBalloons", "a");
    for (const char* f : {"balloonsData/frutaBalloons", "balloonsData/transportesBalloons", "balloonsData/instrumentosBalloons",
                          "balloonsData/juguetesBalloons", "balloonsData/profesionesBalloons"})
        pictures(f, "p");
    // A face balloon is a record, not a picture: its body borrows a colour balloon by path and
    // needs that folder too, while all items share the same two face frames.
    if (without != "balloonsData/faceBalloon") {
        WriteSvg(root / "balloonsData/faceBalloon/faces/f1.svg", "#000000");
        WriteSvg(root / "balloonsData/faceBalloon/faces/f2.svg", "#333333");
        for (int i = 0; i < ITEMS; ++i)
            WriteText(root / "balloonsData/faceBalloon" / (Item("c", i) + ".json"),
                      nlohmann::json{{"balloonSprite", "balloonsData/colorBalloons/" + Item("c", i)},
                                     {"animationFace1", "balloonsData/faceBalloon/faces/f1"},
                                     {"animationFace2", "balloonsData/faceBalloon/faces/f2"}}
                          .dump());
    }
    for (auto [f, prefix] : {std::pair{"balloonsData/numberBalloons", "n"}, std::pair{"balloonsData/shapeBalloons", "s"}}) {
        if (without == f) continue;
        for (int i = 0; i < ITEMS; ++i) {
            std::vector<std::string> looks;
            for (int k = 1; k <= 2; ++k) {
                std::string look = Item(prefix, i) + "_" + std::to_string(k);
                // The shift by k gives the two looks of an item different colours, and the modulo
                // wraps: item 4 gets colours 0 and 1.
                WriteSvg(root / f / "looks" / (look + ".svg"), colors[(i + k) % ITEMS]);
                looks.push_back(std::string(f) + "/looks/" + look);
            }
            WriteText(root / f / (Item(prefix, i) + ".json"), nlohmann::json{{"sprites", looks}}.dump());
        }
    }
    // Voices: English only.
    const std::string voices = "LocalizedAudios/English/";
    // Clip paths by group, collected while the files are written so that the language record below
    // names exactly these clips.
    std::map<std::string, std::vector<std::string>> groups;
    for (const char* g : {"colors", "letters", "numbers", "animals", "shapes", "frutas", "transportes", "instrumentos", "juguetes", "profesiones"}) {
        for (int i = 0; i < ITEMS; ++i) {
            // Named after their group, so a clip heard tells which list it came from.
            const std::string name = std::string(g) + "_" + std::to_string(i);
            WriteWav((root / (voices + g + "/" + name + ".wav")).string(), VOICE_SECONDS);
            groups[g].push_back(voices + g + "/" + name);
        }
        WriteWav((root / (voices + "intros/" + g + ".wav")).string(), INTRO_SECONDS);
        WriteWav((root / (voices + "buttons/" + g + ".wav")).string(), VOICE_SECONDS);
    }
    // The sounds of the audio library the game plays by name.
    for (const char* sound : {"explotion", "pop_happy", "inflate", "laugh_1", "laugh_2", "victory_1", "victory_2", "click"})
        WriteWav((root / "audio" / (std::string(sound) + ".wav")).string(), 0.3f);
    for (int i = 0; i < 3; ++i) WriteWav((root / (voices + "praise/" + Item("ok", i) + ".wav")).string(), 0.3f);
    // nlohmann::json turns a braced list of key and value pairs into an object, and the three
    // plain strings into an array.
    nlohmann::json record{{"languageCode", "English"}, {"colorsAudios", groups["colors"]}, {"colorsIntro", voices + "intros/colors"},
                          {"okAudios", {voices + "praise/ok0", voices + "praise/ok1", voices + "praise/ok2"}}};
    for (const char* g : {"frutas", "transportes", "instrumentos", "juguetes", "profesiones"}) {
        // Keys are built from the group name, such as "frutasAudios" and "frutasIntro".
        record[std::string(g) + "Audios"] = groups[g];
        record[std::string(g) + "Intro"] = voices + "intros/" + g;
    }
    WriteText(root / "LanguageContent/English.json", record.dump());
    // Must stay the last write: anything added after it could be absent from a tree that already
    // counts as complete.
    WriteText(root / "done", "");
    return root.string();
}

}  // namespace GameTest
