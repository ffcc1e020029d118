/*
 * Keeps rendered SVG surfaces in a list ordered by use, with an index from picture hash and size
 * to list entry. Raster finds or makes an entry and puts it in front; Trim drops entries from the
 * back until the byte count fits. List, index and byte total must change together, which Drop does
 * for removals. The cache owns the surfaces, so callers must not free them.
 */
#include "platform/render/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

namespace {
SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}
}  // namespace

RasterCache& RasterCache::Get() {
    static RasterCache* cache = new RasterCache();  // lives to the end of the process
    return *cache;
}

RasterCache::~RasterCache() { Clear(); }

SDL_Surface* RasterCache::Raster(const std::shared_ptr<const std::string>& svg, uint64_t svgHash, int width, int height) {
    if (!svg) return nullptr;
    const Key key{svgHash, width, height};
    if (auto found = _index.find(key); found != _index.end()) {
        auto it = found->second;
        // Comparing pointers first spares the text comparison when the same string object is
        // passed.
        if (it->svg == svg || *it->svg == *svg) {
            // Splicing moves the node without invalidating iterators, so the one held in the index
            // stays right.
            _entries.splice(_entries.begin(), _entries, it);
            return it->surface;
        }
        Drop(it);  // another picture with the same hash: this one takes the place
    }
    SDL_Surface* surface = Rasterise(*svg, width, height);
    if (!surface) return nullptr;
    ++_made;
    _entries.push_front(Entry{key, svg, surface, static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h)});
    _index[key] = _entries.begin();
    _bytes += _entries.front().bytes;
    Trim(&_entries.front());
    return surface;
}

size_t RasterCache::BytesOf(const std::shared_ptr<const std::string>& svg, uint64_t svgHash) const {
    size_t total = 0;
    if (!svg) return total;
    for (const Entry& e : _entries)
        if (e.key.hash == svgHash && (e.svg == svg || *e.svg == *svg)) total += e.bytes;
    return total;
}

void RasterCache::Drop(std::list<Entry>::iterator it) {
    _bytes -= it->bytes;
    SDL_FreeSurface(it->surface);
    // The key is read through the list entry, so the entry itself must go last.
    _index.erase(it->key);
    _entries.erase(it);
}

// The raster just asked for stays, even alone over the limit.
void RasterCache::Trim(const Entry* keep) {
    while (_bytes > _limit && !_entries.empty() && &_entries.back() != keep) Drop(std::prev(_entries.end()));
}

void RasterCache::SetLimitBytes(size_t bytes) {
    _limit = bytes;
    // No raster is protected here, so a small limit can free even the one last returned.
    Trim(nullptr);
}

void RasterCache::Clear() {
    while (!_entries.empty()) Drop(_entries.begin());
}

}  // namespace Engine
