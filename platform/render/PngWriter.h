#pragma once
// Writes straight RGBA pixels as a PNG file, tuned for speed: screenshots of a test run are
// written while the run waits, and zlib's fastest level with one simple row filter takes a
// fraction of the default's time (the files are larger; the pixels are the same).
#include <cstdint>
#include <string>

namespace Engine {

class PngWriter {
public:
    // `rgba`: rows top to bottom, `pitch` bytes apart. False with `error` set when the file
    // cannot be written completely (a full disk shows when the last bytes go out).
    static bool Write(const std::string& file, const uint8_t* rgba, int width, int height, int pitch, std::string& error);
};

}  // namespace Engine
