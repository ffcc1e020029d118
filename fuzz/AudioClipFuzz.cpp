// The audio loader on any file: libsndfile reads it by its contents, whatever its name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    static const std::string file = (std::filesystem::temp_directory_path() / ("balloons-fuzz-" + std::to_string(getpid()) + ".wav")).string();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto clip = Engine::AudioClip::LoadFile(file);
    if (clip) {
        // Within the bound, and the layout the players expect.
        if (clip->channels() < 1 || clip->channels() > 2) __builtin_trap();
        if (static_cast<int64_t>(clip->samples().size() * sizeof(int16_t)) > Engine::AudioClip::MAX_BYTES) __builtin_trap();
        if (clip->samples().size() % static_cast<size_t>(clip->channels()) != 0) __builtin_trap();
        if (clip->length() > Engine::AudioClip::MAX_SECONDS + 1) __builtin_trap();
    }
    auto resource = Engine::AudioClip::LoadResource("sounds/fuzz", file);
    if (!resource) __builtin_trap();  // a broken resource is a silent clip, never nothing
    // A resource reads its header and decodes only when asked: ask, so those paths are run too.
    if (resource->length() > Engine::AudioClip::MAX_SECONDS + 1) __builtin_trap();
    if (static_cast<int64_t>(resource->samples().size() * sizeof(int16_t)) > Engine::AudioClip::MAX_BYTES) __builtin_trap();
    return 0;
}
