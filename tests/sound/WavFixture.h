/*
 * Creates audio files in a shared temporary folder and returns their paths for loading. Tones are
 * encoded through libsndfile, while WriteBytes stores its input untouched, which allows broken or
 * forged files. Using a name again overwrites the earlier file.
 */
#pragma once
// Writes small sound files for the audio tests.
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace SoundTest {

inline std::filesystem::path TempDir() {
    const char* env = std::getenv("BALLOONS_TEST_TMP");
    std::filesystem::path dir = std::filesystem::path(env ? env : "/tmp") / "sound-tests";
    std::filesystem::create_directories(dir);
    return dir;
}

// A tone of `frames` frames; returns the file's path.
inline std::string WriteTone(const std::string& fileName, int channels, int rate, int frames, int format) {
    std::string path = (TempDir() / fileName).string();
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // An empty path tells the caller that libsndfile could not open the file or refused the
    // format.
    if (!f) return {};
    // Sized in samples, frames times channels, whereas the write below counts frames.
    std::vector<float> data(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (size_t i = 0; i < data.size(); ++i) data[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    sf_writef_float(f, data.data(), frames);
    // Closing completes the file, so it must come before the path is handed out.
    sf_close(f);
    return path;
}

inline std::string WriteBytes(const std::string& fileName, const std::string& bytes) {
    std::string path = (TempDir() / fileName).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace SoundTest
