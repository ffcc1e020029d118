// Checks the generated resource tree: every language speaks every content item and has every
// text, every record points at files that exist, and every file is one the engine can read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Set by the build. Resource names in manifests and records are relative to this folder and carry
// no extension.
const fs::path ROOT = BALLOONS_RESOURCE_DIR;

// Resolve tries extensions in the order given, so an .svg wins over a .png of the same name.
const std::vector<std::string> SPRITE_EXTENSIONS = {".svg", ".png"};
const std::vector<std::string> CLIP_EXTENSIONS = {".wav", ".ogg"};
const std::vector<std::string> ANY_EXTENSIONS = {".svg", ".png", ".wav", ".ogg", ".json", ".csv", ".txt"};

// The order is part of the contract: the header of the text table and the manifest of language
// records are compared with this list position by position.
const std::vector<std::string> LANGUAGES = {"English",   "Spanish",  "French",    "German",     "Italian",
                                            "Portuguese", "Dutch",   "Russian",   "Polish",     "Turkish",
                                            "Swedish",   "Czech",    "Ukrainian", "Romanian",   "Hungarian",
                                            "Greek",     "Arabic",   "Hindi",     "Indonesian", "Vietnamese"};
// Languages whose letters mode shows an alphabet of its own rather than A to Z.
const std::set<std::string> OWN_ALPHABETS = {"Russian", "Polish",   "Turkish",   "Swedish", "Czech",  "Ukrainian",
                                             "Romanian", "Hungarian", "Greek",   "Arabic",  "Hindi", "Vietnamese"};

// Binary mode keeps carriage returns and sound data as they are on disk. A file that can't be
// opened gives an empty string, which the callers then see as bad content.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses without exceptions. A missing or broken file becomes a null value, and indexing null by a
// field name gives null again, so the type checks in the tests report it instead of a parse error.
nlohmann::json ReadJson(const fs::path& file) {
    auto json = nlohmann::json::parse(ReadFile(file), nullptr, false);
    return json.is_discarded() ? nlohmann::json() : json;
}

// The file a resource path names, or an empty path when none of the extensions exists.
fs::path Resolve(const std::string& resource, const std::vector<std::string>& extensions) {
    for (const auto& ext : extensions) {
        fs::path file = ROOT / (resource + ext);
        if (fs::is_regular_file(file)) return file;
    }
    return {};
}

// Returns the items in file order. A missing manifest, or one without an items array, gives an
// empty list, so two missing manifests would compare equal; tests that compare them also ask for a
// least number of items.
std::vector<std::string> Manifest(const std::string& folder) {
    std::vector<std::string> items;
    auto json = ReadJson(ROOT / folder / "manifest.json");
    // The object check comes first because indexing an array or a number by name would throw.
    if (json.is_object() && json["items"].is_array())
        for (auto& item : json["items"]) items.push_back(item.get<std::string>());
    return items;
}

// What the tests need from a sound file. Everything stays at its zero value, and valid stays
// false, when the file isn't a readable WAV.
struct Wav {
    bool valid = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    // Worked out from the size the header declares, not from the samples read.
    double seconds = 0;
    std::vector<int16_t> samples;  // 16-bit PCM only
};

// Reads four bytes, lowest first. The cast to uint8_t keeps a byte above 127 from turning negative
// where char is signed. The bytes 22 56 00 00 (hex) give 0x5622, which is 22050. The caller makes
// sure that at + 3 is inside the string.
uint32_t Le32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
           uint32_t(uint8_t(s[at + 3])) << 24;
}
uint16_t Le16(const std::string& s, size_t at) { return uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8); }

// Walks the chunks of a RIFF file, so the format and the data are found even when other chunks
// stand around them. Each chunk has a four-letter id, a four-byte size and then its body.
Wav ReadWav(const fs::path& file) {
    Wav wav;
    std::string data = ReadFile(file);
    // The first 12 bytes are the RIFF id, a size and the WAVE id; chunks begin right after them.
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) return wav;
    uint32_t dataBytes = 0;
    size_t dataAt = 0;
    for (size_t at = 12; at + 8 <= data.size();) {
        std::string id = data.substr(at, 4);
        uint32_t size = Le32(data, at + 4);
        // 24 is the 8-byte chunk header plus the 16 bytes of the basic format body; the last field
        // read, the bits per sample, ends exactly there.
        if (id == "fmt " && at + 24 <= data.size()) {
            wav.format = Le16(data, at + 8);
            wav.channels = Le16(data, at + 10);
            wav.rate = static_cast<int>(Le32(data, at + 12));
            wav.bits = Le16(data, at + 22);
        } else if (id == "data") {
            dataBytes = size;
            dataAt = at + 8;
        }
        // Chunk bodies are padded to an even length and the pad byte isn't counted in the size. A
        // body of 5 bytes moves on by 8 + 5 + 1 = 14; without the extra one, later ids would be
        // read one byte off.
        at += 8 + size + (size & 1);
    }
    // Needs both a format chunk and a data chunk that isn't empty.
    wav.valid = wav.format != 0 && dataBytes > 0;
    // Bytes divided by bytes per second: 44100 bytes of mono 16-bit sound at 22050 Hz are 44100 /
    // (22050 × 1 × 2) = 1 second. The checks keep zero fields out of the divisor.
    if (wav.valid && wav.rate > 0 && wav.bits > 0 && wav.channels > 0)
        wav.seconds = double(dataBytes) / (wav.rate * wav.channels * (wav.bits / 8));
    // Format 1 is PCM. Reading stops at the end of the file or of the declared data, whichever
    // comes first, so a cut-off file yields fewer samples than its length suggests.
    if (wav.valid && wav.format == 1 && wav.bits == 16)
        for (size_t at = dataAt; at + 1 < data.size() && at + 1 < dataAt + dataBytes; at += 2)
            wav.samples.push_back(static_cast<int16_t>(Le16(data, at)));
    return wav;
}

// Cuts at each separator and knows no quoting. An empty line gives no cells.
std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, by)) cells.push_back(cell);
    // getline reports no empty cell after a final separator, so it is added here: "a,b," gives
    // three cells, not two. Otherwise a row whose last translation is missing would look one
    // column short instead of blank.
    if (!line.empty() && line.back() == by) cells.push_back("");
    return cells;
}

// Skips each test when the content hasn't been generated, so a build without that target isn't
// reported as broken content.
class Content : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(ROOT)) GTEST_SKIP() << "no generated content at " << ROOT << " (build the content target)";
    }
};

// Which voice group names the items of each picture folder, item by item.
struct SpokenFolder {
    const char* pictures;
    const char* voices;
};
// Two picture folders share the voice group "colors", so both have to list the same colours in the
// same order.
const SpokenFolder SPOKEN_FOLDERS[] = {
    {"balloonsData/colorBalloons", "colors"},        {"balloonsData/faceBalloon", "colors"},
    {"balloonsData/letterBalloons", "letters"},      {"balloonsData/numberBalloons", "numbers"},
    {"balloonsData/shapeBalloons", "shapes"},        {"balloonsData/animalBalloons", "animals"},
    {"balloonsData/frutaBalloons", "frutas"},        {"balloonsData/transportesBalloons", "transportes"},
    {"balloonsData/instrumentosBalloons", "instrumentos"}, {"balloonsData/juguetesBalloons", "juguetes"},
    {"balloonsData/profesionesBalloons", "profesiones"},
};

// The least each mode needs: the modes' own minimum counts of items.
const std::map<std::string, size_t> MINIMUM_ITEMS = {
    {"balloonsData/colorBalloons", 8}, {"balloonsData/letterBalloons", 26}, {"balloonsData/numberBalloons", 10},
    {"balloonsData/shapeBalloons", 8}, {"balloonsData/animalBalloons", 12}, {"balloonsData/frutaBalloons", 12},
    {"balloonsData/transportesBalloons", 12}, {"balloonsData/instrumentosBalloons", 10},
    {"balloonsData/juguetesBalloons", 10}, {"balloonsData/profesionesBalloons", 10},
};

// The letters a language shows: its own alphabet's folder, or A to Z.
std::string PictureFolderOf(const std::string& folder, const std::string& language) {
    // For Greek the letters come from balloonsData/letterBalloons/Greek; for Spanish, which isn't
    // in the set, the plain folder stays. Other folders are the same for each language.
    if (folder == "balloonsData/letterBalloons" && OWN_ALPHABETS.count(language)) return folder + "/" + language;
    return folder;
}

TEST_F(Content, EveryLanguageSpeaksEveryItemInPictureOrder) {
    for (const auto& folder : SPOKEN_FOLDERS) {
        // A folder without a minimum, such as faceBalloon, simply passes this step. For letters
        // the count applies to the shared A to Z folder; the languages' own alphabets are checked
        // below.
        if (auto min = MINIMUM_ITEMS.find(folder.pictures); min != MINIMUM_ITEMS.end()) {
            EXPECT_GE(Manifest(folder.pictures).size(), min->second) << folder.pictures;
        }
        for (const auto& language : LANGUAGES) {
            std::string pictureFolder = PictureFolderOf(folder.pictures, language);
            auto pictures = Manifest(pictureFolder);
            // Alphabets differ in length, so letters get a common floor of 20. Elsewhere one item
            // is enough to show that the manifest was found and isn't empty.
            EXPECT_GE(pictures.size(), std::string(folder.voices) == "letters" ? 20u : 1u) << pictureFolder;
            std::string voices = "LocalizedAudios/" + language + "/" + folder.voices;
            // Compares order as well as content, so a voice list with the right names in another
            // order fails too.
            EXPECT_EQ(Manifest(voices), pictures) << voices << " must follow " << pictureFolder;
            for (const auto& item : pictures)
                EXPECT_FALSE(Resolve(voices + "/" + item, CLIP_EXTENSIONS).empty()) << voices << "/" << item;
        }
    }
}

TEST_F(Content, EveryModeHasAnIntroAButtonNameAndPraiseInEveryLanguage) {
    const std::vector<std::string> modes = {"colors", "shapes", "letters", "numbers", "animals", "frutas",
                                            "transportes", "instrumentos", "juguetes", "profesiones"};
    for (const auto& language : LANGUAGES) {
        std::string base = "LocalizedAudios/" + language + "/";
        for (const auto& mode : modes) {
            EXPECT_FALSE(Resolve(base + "intros/" + mode, CLIP_EXTENSIONS).empty()) << language << " intro " << mode;
            EXPECT_FALSE(Resolve(base + "buttons/" + mode, CLIP_EXTENSIONS).empty()) << language << " button " << mode;
        }
        // The same least number is asked of okAudios in the language records.
        EXPECT_GE(Manifest(base + "praise").size(), 6u) << language;
    }
}

// Loudness of the spoken part of a clip (its RMS over the samples), and how many samples hit
// full scale.
struct Level {
    // Both are fractions of full scale, from 0 to 1.
    double rms = 0, peak = 0;
    size_t clipped = 0;
};
// Averages over all samples, so silence around the speech lowers the result. Limits used with it
// must allow for that.
Level LevelOf(const Wav& wav) {
    Level level;
    double sum = 0;
    for (int16_t s : wav.samples) {
        // Dividing by 32768 maps the lowest sample, -32768, to exactly 1, while the highest,
        // 32767, stays just below it.
        double v = std::abs(double(s)) / 32768.0;
        sum += v * v;
        level.peak = std::max(level.peak, v);
        // Counts -32767 too, so that both ends of a symmetric limiter are noticed.
        if (s >= 32767 || s <= -32767) ++level.clipped;
    }
    // A clip without samples keeps an RMS of 0 instead of dividing by zero, and so falls below the
    // lower limits in the tests.
    if (!wav.samples.empty()) level.rms = std::sqrt(sum / double(wav.samples.size()));
    return level;
}

TEST_F(Content, VoiceClipsAreShortClearSpeechAtOneLoudness) {
    for (const auto& language : LANGUAGES) {
        size_t clips = 0;
        // Takes in every voice group of the language, praise, intros and buttons included, whether
        // a manifest lists the clip or not.
        for (auto& entry : fs::recursive_directory_iterator(ROOT / "LocalizedAudios" / language)) {
            if (entry.path().extension() != ".wav") continue;
            ++clips;
            Wav wav = ReadWav(entry.path());
            // Stops here, since length and loudness of an unreadable file would only add
            // misleading failures.
            ASSERT_TRUE(wav.valid) << entry.path();
            // Something is said (more than the padding), and no clip runs on.
            EXPECT_GT(wav.seconds, 0.25) << entry.path();
            EXPECT_LT(wav.seconds, 4.0) << entry.path();
            // Not silent, not clipped, and as loud as the clips of the first eight languages
            // were made (0.083 to 0.125 RMS, the padding included).
            Level level = LevelOf(wav);
            EXPECT_GT(level.rms, 0.07) << entry.path();
            EXPECT_LT(level.rms, 0.16) << entry.path();
            // Slightly stricter than the count of clipped samples: 0.9999 × 32768 is about
            // 32764.7, so a sample of 32765 already fails.
            EXPECT_LT(level.peak, 0.9999) << entry.path();
            EXPECT_EQ(level.clipped, 0u) << entry.path();
        }
        // Without this count a language with an almost empty folder would pass, as there would be
        // little to check.
        EXPECT_GE(clips, 140u) << language;
    }
}

TEST_F(Content, ABurstIsNoLouderThanPraiseAndTheCorrectPopStaysUnderTheName) {
    // Starts at the greatest possible RMS and ends as that of the quietest praise clip, so the
    // limits below hold against each of them.
    double praise = 1;
    for (const auto& item : Manifest("LocalizedAudios/English/praise"))
        praise = std::min(praise, LevelOf(ReadWav(Resolve("LocalizedAudios/English/praise/" + item, CLIP_EXTENSIONS))).rms);
    const Level burst = LevelOf(ReadWav(Resolve("audio/explotion", CLIP_EXTENSIONS)));
    const Level happy = LevelOf(ReadWav(Resolve("audio/pop_happy", CLIP_EXTENSIONS)));
    EXPECT_LE(burst.rms, praise);
    EXPECT_GT(happy.rms, 0.02);  // heard, but softer than the voice it plays under
    // With the quietest praise at 0.1, the happy pop has to stay below 0.08.
    EXPECT_LT(happy.rms, praise * 0.8);
}

TEST_F(Content, IndexOfLocalizedAudiosResolvesInEveryLanguage) {
    auto index = ReadJson(ROOT / "LocalizedAudios/index.json");
    ASSERT_TRUE(index.is_object());
    ASSERT_TRUE(index["keys"].is_array());
    // Two parallel lists: the key at one position belongs to the path at the same position, so
    // their lengths must agree.
    ASSERT_EQ(index["keys"].size(), index["paths"].size());
    std::set<std::string> keys;
    for (auto& key : index["keys"]) EXPECT_TRUE(keys.insert(key.get<std::string>()).second) << "duplicate " << key;
    for (const auto& language : LANGUAGES)
        for (auto& path : index["paths"]) {
            // Paths in the index start below the language folder, so one index serves all
            // languages and each path must exist in each of them.
            std::string resource = "LocalizedAudios/" + language + "/" + path.get<std::string>();
            EXPECT_FALSE(Resolve(resource, CLIP_EXTENSIONS).empty()) << resource;
        }
}

// The text table, read the way the game reads it: lines, then cells at commas.
struct TextTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // Kept unsplit, because a final line break can no longer be seen once the text is cut into
    // lines.
    std::string raw;
};

// The first line becomes the header and the others become rows. Nothing is trimmed or dropped, so
// stray characters and blank lines reach the checks.
TextTable ReadTexts() {
    TextTable table;
    table.raw = ReadFile(ROOT / "Texts.csv");
    std::string line;
    std::istringstream in(table.raw);
    bool first = true;
    while (std::getline(in, line)) {
        if (first) table.header = Split(line, ',');
        else table.rows.push_back(Split(line, ','));
        first = false;
    }
    return table;
}

TEST_F(Content, TextTableHasEveryCodeInEveryLanguage) {
    TextTable table = ReadTexts();
    // Must hold before the next check, which steps past the first header cell.
    ASSERT_FALSE(table.header.empty());
    // The first cell heads the column of codes; the rest must be the languages, in the same order.
    EXPECT_EQ(std::vector<std::string>(table.header.begin() + 1, table.header.end()), LANGUAGES);
    // A final line break would add a row with an empty code.
    EXPECT_NE(table.raw.back(), '\n');
    // Lines are cut at '\n' alone, so a carriage return would stay at the end of the last
    // language's text.
    EXPECT_EQ(table.raw.find('\r'), std::string::npos);
    EXPECT_EQ(table.raw.find('"'), std::string::npos) << "quoted cells keep their quotes on screen";
    std::set<std::string> codes;
    for (const auto& row : table.rows) {
        // Stops the test on a mismatch, because the code and the header are then read by index. As
        // the header isn't empty, equal sizes also mean that row[0] exists.
        ASSERT_EQ(row.size(), table.header.size()) << "row " << (row.empty() ? "" : row[0]);
        EXPECT_FALSE(row[0].empty());
        EXPECT_TRUE(codes.insert(row[0]).second) << "duplicate code " << row[0];
        for (size_t k = 1; k < row.size(); ++k) EXPECT_FALSE(row[k].empty()) << row[0] << " in " << table.header[k];
    }
    // Codes the screens show.
    for (const char* code : {"mode_colors", "mode_shapes", "mode_letters", "mode_numbers", "mode_animals", "mode_classic",
                             "mode_frutas", "mode_transportes", "mode_instrumentos", "mode_juguetes", "mode_profesiones",
                             "for_parents", "exit_question", "exit_yes", "exit_no", "back_question", "rate_title",
                             "rate_yes", "rate_no", "rate_never", "ratepopup_title", "ratepopup_rate", "gate_title",
                             "gate_question", "parents_title", "parents_more_games", "parents_privacy", "store_title",
                             "credits_title", "credits_pictures", "credits_font", "yes", "no", "close", "loading"})
        EXPECT_TRUE(codes.count(code)) << code;
}

TEST_F(Content, ModeTitlesDifferBetweenLanguages) {
    // A language column that copies another one by mistake shows up here.
    TextTable table = ReadTexts();
    for (const auto& row : table.rows) {
        if (row[0] != "mode_animals") continue;
        // The code in the first cell is left out, so only translations are counted.
        std::set<std::string> distinct(row.begin() + 1, row.end());
        // With 20 languages at least 18 different titles are needed, which leaves room for a few
        // that share a word.
        EXPECT_GE(distinct.size(), LANGUAGES.size() - 2);
    }
}

// A failed ASSERT leaves only this helper, so the calling test goes on and reports the remaining
// fields too. The type check must come first, since reading a non-string as text would throw.
void ExpectSprite(const nlohmann::json& value, const std::string& where) {
    ASSERT_TRUE(value.is_string()) << where;
    EXPECT_FALSE(Resolve(value.get<std::string>(), SPRITE_EXTENSIONS).empty()) << where << ": " << value;
}

void ExpectClip(const nlohmann::json& value, const std::string& where) {
    ASSERT_TRUE(value.is_string()) << where;
    EXPECT_FALSE(Resolve(value.get<std::string>(), CLIP_EXTENSIONS).empty()) << where << ": " << value;
}

TEST_F(Content, BalloonRecordsPointAtSprites) {
    for (const auto& color : Manifest("balloonsData/faceBalloon")) {
        auto record = ReadJson(ROOT / "balloonsData/faceBalloon" / (color + ".json"));
        for (const char* field : {"balloonSprite", "animationFace1", "animationFace2"})
            ExpectSprite(record[field], color + "." + field);
        // Two equal pictures would leave nothing to animate.
        EXPECT_NE(record["animationFace1"], record["animationFace2"]) << color;
    }
    for (const char* folder : {"balloonsData/numberBalloons", "balloonsData/shapeBalloons"}) {
        for (const auto& item : Manifest(folder)) {
            auto record = ReadJson(ROOT / folder / (item + ".json"));
            ASSERT_TRUE(record["sprites"].is_array()) << folder << "/" << item;
            // Each number or shape needs at least three sprites to choose from.
            EXPECT_GE(record["sprites"].size(), 3u) << folder << "/" << item;
            for (auto& sprite : record["sprites"]) ExpectSprite(sprite, std::string(folder) + "/" + item);
        }
    }
}

TEST_F(Content, LanguageRecordsPointAtTitlesAndClipsOfTheirLanguage) {
    // Checks the order of the languages as well as their presence.
    EXPECT_EQ(Manifest("LanguageContent"), LANGUAGES);
    const std::map<std::string, std::string> lists = {
        {"colorsAudios", "balloonsData/faceBalloon"},     {"frutasAudios", "balloonsData/frutaBalloons"},
        {"transportesAudios", "balloonsData/transportesBalloons"},
        {"instrumentosAudios", "balloonsData/instrumentosBalloons"},
        {"juguetesAudios", "balloonsData/juguetesBalloons"}, {"profesionesAudios", "balloonsData/profesionesBalloons"}};
    for (const auto& language : LANGUAGES) {
        auto record = ReadJson(ROOT / "LanguageContent" / (language + ".json"));
        // Nothing below makes sense without a record, so a missing or broken file ends the test
        // here with the language's name.
        ASSERT_TRUE(record.is_object()) << language;
        EXPECT_EQ(record["languageCode"], language);
        for (const char* field : {"forParents", "frutasTitle", "transportesTitle", "instrumentosTitle", "profesionesTitle",
                                  "juguetesTitle", "classicTitle", "colorsTitle", "shapesTitle", "lettersTitle",
                                  "numbersTitle", "animalsTitle"})
            ExpectSprite(record[field], language + "." + field);
        for (const char* field : {"colorsButton", "colorsIntro", "frutasIntro", "frutasButton", "transportesIntro",
                                  "transportesButton", "instrumentosIntro", "instrumentosButton", "juguetesIntro",
                                  "juguetesButton", "profesionesIntro", "profesionesButton"}) {
            ExpectClip(record[field], language + "." + field);
            // rfind with position 0 can match only at the start, so this asks whether the path
            // begins with the language's own folder. It catches a record that names an existing
            // clip of another language, which the check above would accept.
            EXPECT_EQ(record[field].get<std::string>().rfind("LocalizedAudios/" + language + "/", 0), 0u) << field;
        }
        for (const auto& [field, folder] : lists) {
            ASSERT_TRUE(record[field].is_array()) << language << "." << field;
            // Compares the counts only; that each clip exists is checked in the next loop.
            EXPECT_EQ(record[field].size(), Manifest(folder).size()) << language << "." << field << " vs " << folder;
            for (auto& clip : record[field]) ExpectClip(clip, language + "." + field);
        }
        ASSERT_TRUE(record["okAudios"].is_array());
        EXPECT_GE(record["okAudios"].size(), 6u);
        for (auto& clip : record["okAudios"]) ExpectClip(clip, language + ".okAudios");
    }
}

TEST_F(Content, EveryManifestListsExistingFilesOnce) {
    size_t manifests = 0;
    for (auto& entry : fs::recursive_directory_iterator(ROOT)) {
        if (entry.path().filename() != "manifest.json") continue;
        ++manifests;
        // generic_string uses forward slashes on each platform, which matches the way resource
        // names are written.
        std::string folder = fs::relative(entry.path().parent_path(), ROOT).generic_string();
        auto items = Manifest(folder);
        EXPECT_FALSE(items.empty()) << folder;
        std::set<std::string> seen;
        for (const auto& item : items) {
            // insert reports false for a name already seen, so the second listing is the one that
            // fails.
            EXPECT_TRUE(seen.insert(item).second) << folder << " lists " << item << " twice";
            // Manifests also list records and texts, not just pictures and sounds, hence the wide
            // list of extensions.
            EXPECT_FALSE(Resolve(folder + "/" + item, ANY_EXTENSIONS).empty()) << folder << "/" << item;
        }
    }
    // A floor that keeps the test from passing on a tree with hardly any manifests in it.
    EXPECT_GT(manifests, 50u);
}

TEST_F(Content, EveryFolderOfResourcesHasAManifest) {
    // The root holds the text table and the folders; every folder below it is listed by a manifest.
    for (auto& entry : fs::recursive_directory_iterator(ROOT)) {
        if (!entry.is_directory()) continue;
        bool hasResources = false;
        // Looks at the files directly inside the folder, not deeper, so a folder that only groups
        // other folders needs no manifest. The manifest and index files themselves don't count as
        // resources.
        for (auto& file : fs::directory_iterator(entry.path()))
            if (file.is_regular_file() && file.path().filename() != "manifest.json" &&
                file.path().filename() != "index.json")
                hasResources = true;
        if (hasResources) {
            EXPECT_TRUE(fs::exists(entry.path() / "manifest.json")) << fs::relative(entry.path(), ROOT);
        }
    }
}

TEST_F(Content, PicturesUseOnlyWhatTheRasteriserDraws) {
    size_t pictures = 0;
    for (auto& entry : fs::recursive_directory_iterator(ROOT)) {
        if (entry.path().extension() != ".svg") continue;
        ++pictures;
        std::string text = ReadFile(entry.path());
        auto open = text.find("<svg");
        ASSERT_NE(open, std::string::npos) << entry.path();
        // Just the opening svg tag, without its closing bracket. A width on some shape further
        // down must not pass for the width of the picture.
        std::string head = text.substr(open, text.find('>', open) - open);
        for (const char* attribute : {"viewBox=", "width=", "height="})
            EXPECT_NE(head.find(attribute), std::string::npos) << entry.path() << " lacks " << attribute;
        // A plain search through the whole text, so a banned word inside an XML comment fails as
        // well.
        for (const char* banned : {"<text", "<filter", "<mask", "<use", "<style", "<image", "<clipPath", "class=",
                                   "objectBoundingBox"})
            EXPECT_EQ(text.find(banned), std::string::npos) << entry.path() << " uses " << banned;
        // "Gradient id=" matches both linearGradient and radialGradient. The units must follow
        // within 120 characters of that point, so the id has to come first in the tag and the
        // units soon after. Leaving them out counts as a failure, because SVG then measures the
        // gradient by the object's bounding box.
        for (size_t at = text.find("Gradient id="); at != std::string::npos; at = text.find("Gradient id=", at + 1))
            EXPECT_NE(text.substr(at, 120).find("userSpaceOnUse"), std::string::npos) << entry.path();
    }
    EXPECT_GT(pictures, 200u);
}

TEST_F(Content, SoundsAreMonoPcmClipsAndTheMusicIsLong) {
    auto sounds = Manifest("audio");
    // These names are asked for one by one, because the manifest tests would not notice a sound
    // missing from both the folder and its list.
    for (const char* name : {"explotion", "pop_happy", "inflate", "laugh_1", "laugh_2", "victory_1", "click", "splash", "music_menu"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), name), sounds.end()) << name;
    for (auto& entry : fs::recursive_directory_iterator(ROOT)) {
        // Covers the voices and the effects alike; .ogg files are passed over here.
        if (entry.path().extension() != ".wav") continue;
        Wav wav = ReadWav(entry.path());
        ASSERT_TRUE(wav.valid) << entry.path();
        EXPECT_EQ(wav.format, 1) << entry.path();
        EXPECT_EQ(wav.channels, 1) << entry.path();
        EXPECT_EQ(wav.bits, 16) << entry.path();
        EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << entry.path();
    }
    // ReadWav reports 0 seconds for anything but a WAV, so the music has to be stored as one to
    // pass.
    EXPECT_GE(ReadWav(Resolve("audio/music_menu", CLIP_EXTENSIONS)).seconds, 30.0);
}

}  // namespace
