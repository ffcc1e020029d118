#pragma once
// Rasterised SVG art, shared by every sprite with the same picture text and kept across scene
// visits: one cache for the process, bounded in bytes, the least recently used raster leaving
// first. Sprites ask it for pixels when they are drawn; nothing is rasterised before that.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Surface;

namespace Engine {

class RasterCache {
public:
    static RasterCache& Get();
    static constexpr size_t DEFAULT_LIMIT_BYTES = size_t{48} << 20;

    // Pixels of `svg` at exactly `width` x `height` (straight RGBA), rasterised on the first
    // request. Valid until the next call; nullptr if the picture cannot be rasterised.
    SDL_Surface* Raster(const std::shared_ptr<const std::string>& svg, uint64_t svgHash, int width, int height);

    // Memory held by the rasters of one picture text.
    size_t BytesOf(const std::shared_ptr<const std::string>& svg, uint64_t svgHash) const;

    void SetLimitBytes(size_t bytes);
    size_t limitBytes() const { return _limit; }
    size_t bytes() const { return _bytes; }
    size_t count() const { return _entries.size(); }
    // How many rasters were made (not found) since the process started.
    uint64_t rasterisations() const { return _made; }
    void Clear();

private:
    struct Key {
        uint64_t hash;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return static_cast<size_t>(k.hash ^ (uint64_t(uint32_t(k.width)) << 32 | uint32_t(k.height)) * 0x9E3779B97F4A7C15ull); }
    };
    struct Entry {
        Key key;
        std::shared_ptr<const std::string> svg;  // told apart from another text of the same hash
        SDL_Surface* surface = nullptr;
        size_t bytes = 0;
    };
    RasterCache() = default;
    ~RasterCache();
    void Drop(std::list<Entry>::iterator it);
    void Trim(const Entry* keep);

    std::list<Entry> _entries;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _index;
    size_t _limit = DEFAULT_LIMIT_BYTES;
    size_t _bytes = 0;
    uint64_t _made = 0;
};

}  // namespace Engine
