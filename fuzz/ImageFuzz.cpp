// The picture loaders on any bytes: as SVG text, and as a bitmap file (decoded by its
// contents, as a resource would be). Whatever a file declares, a sprite's pictures stay
// within their bound.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "platform/render/Sprite.h"

namespace {
// A 4096-pixel-side natural picture at most, plus one drawn size step of 4096.
constexpr size_t MOST = size_t{4096} * 4096 * 4 * 2 + 4096 * 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    auto svg = Engine::Sprite::FromSvg("fuzz", bytes);
    if (!svg) __builtin_trap();
    svg->SurfaceFor(64, 64);
    if (svg->PixelBytes() > MOST) __builtin_trap();

    static const std::string file = (std::filesystem::temp_directory_path() / ("balloons-fuzz-" + std::to_string(getpid()) + ".png")).string();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    auto bitmap = Engine::Sprite::FromFile(file);
    if (!bitmap) __builtin_trap();
    if (bitmap->PixelBytes() > MOST) __builtin_trap();
    return 0;
}
