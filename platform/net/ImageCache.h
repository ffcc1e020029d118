#pragma once
// Pictures by URL, kept on disk. A load answers on the main thread at a later frame start with
// a sprite or a reason: from memory, from the cache folder (no network at all), or downloaded on
// a worker and then kept. Downloads speak only http and https (also across redirects), stop at
// a size limit and a time-out, and are kept only when they are a PNG, JPEG or SVG within a pixel
// limit; a failed one is never kept. Cached files are named by the SHA-256 of their URL (never
// by its text), so nothing is ever written outside the cache folder; when the folder grows past
// its limit the least recently used pictures go first.
//
// "resource://folder/name" names a packaged picture (the app's bundled defaults): served from
// the resources, never from the network or the cache folder.
//
//   ImageCache::Load(url, [](const ImageAnswer& a) { if (a.sprite) ... else Log(a.error); });
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/ImageFormat.h"

namespace Engine {
class Sprite;
}

namespace Engine::Net {

struct ImageCacheSettings {
    std::string folder = {};  // empty: "image_cache" in the run's data folder
    size_t maxImageBytes = 2u * 1024u * 1024u;
    size_t maxCacheBytes = 64u * 1024u * 1024u;
    ImageBounds bounds{};
    double timeoutSeconds = 10;
    size_t memoryEntries = 64;  // decoded pictures kept for quick reuse
};

struct ImageAnswer {
    std::shared_ptr<Sprite> sprite;  // none when the picture could not be had
    std::string error;               // why not
    enum class Source { None, Memory, Package, Disk, Network } source = Source::None;
};

class ImageCache {
public:
    static constexpr std::string_view PACKAGED_SCHEME = "resource://";

    // Takes effect for the next loads; the folder is scanned (and made) on first use.
    static void Configure(ImageCacheSettings settings);
    static ImageCacheSettings Settings();

    // `done` runs once, on the main thread at a later frame start. Loads of one URL at the same
    // time share one download.
    static void Load(const std::string& url, std::function<void(const ImageAnswer&)> done);

    // The cache file's name for a URL: 64 hexadecimal digits.
    static std::string FileNameOf(const std::string& url);
    // Bytes of pictures in the cache folder, as the cache counts them.
    static size_t DiskBytes();
    // Drops the decoded pictures kept in memory (the next load reads the folder).
    static void ForgetMemory();
    // Forgets memory, settings and the answers still to come (a fresh engine). Work in flight
    // ends on its own and its answers are dropped.
    static void Reset();
};

}  // namespace Engine::Net
