/*
 * Answers picture loads from a list of sprites in memory, else from the packaged resources or, for
 * a web URL, from a folder on disk and then the network. Load runs on the main thread and queues
 * the callback under its URL; Fetch runs on a worker, where it reads or downloads, checks and
 * decodes the bytes; a posted task then makes the sprite and calls Deliver. The folder's index and
 * the settings are shared under State's mutex, while waiting callbacks and sprites belong to the
 * main thread. Reset raises an epoch number, and answers begun under an older one are dropped.
 */
#include "platform/net/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <openssl/evp.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/device/LaunchOptions.h"
#include "platform/net/HttpGet.h"
#include "platform/render/SdlContext.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"

namespace fs = std::filesystem;

namespace Engine::Net {

namespace {

using Done = std::function<void(const ImageAnswer&)>;

struct DiskEntry {
    size_t bytes = 0;
    fs::file_time_type lastUse{};
};

// What a worker hands back: the picture's bytes (an SVG text) or its decoded pixels.
struct Fetched {
    ImageAnswer::Source source = ImageAnswer::Source::None;
    std::string error;
    ImageKind kind = ImageKind::Png;
    std::string svgText;
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;
};

struct State {
    // Shared with the workers.
    std::mutex mutex;
    ImageCacheSettings settings;
    bool scanned = false;
    bool folderUsable = true;
    std::string folder;
    std::map<std::string, DiskEntry> index;  // file name -> entry
    size_t total = 0;
    std::atomic<uint64_t> epoch{0};  // answers of an older epoch are dropped (Reset)
    // Main thread only.
    std::map<std::string, std::vector<Done>> pending;
    std::list<std::pair<std::string, std::shared_ptr<Sprite>>> memory;  // most recent first
};

State& TheState() {
    static State s;
    return s;
}

// Matches the form FileNameOf produces, lower case only, so that foreign files in the folder are
// neither counted nor evicted.
bool IsCacheName(const std::string& name) {
    if (name.size() != 64) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// With the lock held: the folder is made and its pictures counted once.
void ScanLocked(State& s) {
    if (s.scanned) return;
    // Set before the folder is tried, so an unusable one is reported once and not tried again
    // until Configure or Reset clears the flag.
    s.scanned = true;
    s.index.clear();
    s.total = 0;
    s.folder = s.settings.folder.empty() ? (fs::path(LaunchOptions::Current().DataFolder()) / "image_cache").string() : s.settings.folder;
    std::error_code ec;
    fs::create_directories(s.folder, ec);
    s.folderUsable = fs::is_directory(s.folder, ec);
    if (!s.folderUsable) {
        Log::Warning("[ImageCache] cannot use the cache folder " + s.folder + "; pictures are downloaded every time");
        return;
    }
    // increment(ec) sets or clears ec anew, so only a failed step of the walk ends the loop; a
    // failed query about one file does not.
    for (auto it = fs::directory_iterator(s.folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
            fs::remove(it->path(), ec);  // a write that never finished
            continue;
        }
        if (!IsCacheName(name)) continue;
        DiskEntry e{static_cast<size_t>(it->file_size(ec)), it->last_write_time(ec)};
        s.index[name] = e;
        s.total += e.bytes;
    }
}

// With the lock held: the least recently used pictures go until the folder fits (`keep` stays).
void EvictLocked(State& s, const std::string& keep) {
    std::error_code ec;
    // A lone picture stays even when it is over the limit by itself. With a limit of 10 and sizes
    // 4 (oldest), 5 and 3 (`keep`), the total of 12 falls to 8 after one removal and the loop
    // ends.
    while (s.total > s.settings.maxCacheBytes && s.index.size() > 1) {
        auto oldest = s.index.end();
        for (auto it = s.index.begin(); it != s.index.end(); ++it)
            if (it->first != keep && (oldest == s.index.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
        if (oldest == s.index.end()) return;
        fs::remove(fs::path(s.folder) / oldest->first, ec);
        s.total -= std::min(s.total, oldest->second.bytes);
        s.index.erase(oldest);
    }
}

void ForgetLocked(State& s, const std::string& name) {
    std::error_code ec;
    fs::remove(fs::path(s.folder) / name, ec);
    if (auto it = s.index.find(name); it != s.index.end()) {
        s.total -= std::min(s.total, it->second.bytes);
        s.index.erase(it);
    }
}

bool ReadUpTo(const fs::path& file, size_t limit, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // One byte more than allowed is asked for, which tells a file of exactly `limit` bytes from a
    // longer one: with limit 100, a 300-byte file gives 101 bytes, hence false. A shorter file is
    // cut to what gcount reports.
    out.assign(limit + 1, '\0');
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<size_t>(in.gcount()));
    return out.size() <= limit;
}

// The picture's kind if its bytes are a picture within the bounds; else `error` says why.
std::optional<ImageHeader> Judge(const std::string& bytes, const ImageBounds& bounds, std::string& error) {
    auto header = ReadImageHeader(bytes);
    if (!header) {
        error = "not a PNG, JPEG or SVG picture";
        return std::nullopt;
    }
    error = CheckImageBounds(*header, bounds);
    if (!error.empty()) return std::nullopt;
    return header;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Bitmaps are decoded here, on the worker, into straight RGBA rows.
bool Decode(const std::string& bytes, ImageKind kind, Fetched& out) {
    // An SVG is only carried along as text here. It is parsed when MakeSprite runs on the main
    // thread, so a broken one shows up there.
    if (kind == ImageKind::Svg) {
        out.svgText = bytes;
        return true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> decoded(IMG_LoadTyped_RW(rw, 1, kind == ImageKind::Png ? "PNG" : "JPG"));
    if (!decoded) return false;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w < 1 || rgba->h < 1) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    // Copied row by row because a surface's pitch may be longer than width * 4 bytes, while `rgba`
    // has no gaps: for width 3, 12 bytes are taken from each row.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * out.width, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    return true;
}

// On a worker: the cache folder first, then the network.
Fetched Fetch(const std::string& url, const std::string& name, uint64_t epoch) {
    State& s = TheState();
    ImageCacheSettings settings;
    std::string folder;
    bool usable = false;
    {
        // The settings are copied so that the slow work below runs without the lock, and a
        // Configure in the meantime does not change the limits halfway through this fetch.
        std::lock_guard lock(s.mutex);
        ScanLocked(s);
        settings = s.settings;
        folder = s.folder;
        usable = s.folderUsable;
    }
    Fetched f;
    const fs::path file = fs::path(folder) / name;
    std::string bytes, error;
    std::error_code ec;
    // A stored file goes through the same checks as a download, since the bounds may have changed
    // after it was written. One longer than maxImageBytes is not judged at all; a successful
    // download replaces it through the rename below.
    if (usable && fs::is_regular_file(file, ec) && ReadUpTo(file, settings.maxImageBytes, bytes)) {
        if (auto header = Judge(bytes, settings.bounds, error); header && Decode(bytes, header->kind, f)) {
            std::lock_guard lock(s.mutex);
            auto now = fs::file_time_type::clock::now();
            fs::last_write_time(file, now, ec);  // the file's time is its last use, across runs
            if (auto it = s.index.find(name); it != s.index.end() && s.epoch.load() == epoch) it->second.lastUse = now;
            f.kind = header->kind;
            f.source = ImageAnswer::Source::Disk;
            return f;
        }
        std::lock_guard lock(s.mutex);
        if (s.epoch.load() == epoch) ForgetLocked(s, name);  // damaged or no longer acceptable: fetched again below
        // A failed decode may have filled in part of the result. The lock ends with this block, so
        // the download does not hold up other loads.
        f = Fetched{};
    }

    HttpResponse response = HttpGet(url, settings.timeoutSeconds, nullptr, settings.maxImageBytes);
    if (!response.ok) {
        f.error = response.error;
        return f;
    }
    auto header = Judge(response.body, settings.bounds, f.error);
    if (!header) return f;
    if (!Decode(response.body, header->kind, f)) {
        f.error = std::string("cannot be decoded as ") + ToString(header->kind);
        return f;
    }
    f.kind = header->kind;
    f.source = ImageAnswer::Source::Network;
    // From here on a failure only means that the picture is not kept: `f` already holds a complete
    // answer.
    if (!usable) return f;
    // Written under a temporary name and renamed, so a crash never leaves half a picture.
    std::ostringstream tmpName;
    // The thread id keeps two fetches of one URL, possible after a Reset, from writing the same
    // file. The .tmp ending lets ScanLocked sweep up leftovers.
    tmpName << name << "." << std::this_thread::get_id() << ".tmp";
    const fs::path tmp = fs::path(folder) / tmpName.str();
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            return f;
        }
    }
    std::lock_guard lock(s.mutex);
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return f;
    }
    if (s.epoch.load() != epoch) return f;  // the cache was reset meanwhile: its count starts afresh
    if (auto it = s.index.find(name); it != s.index.end()) s.total -= std::min(s.total, it->second.bytes);
    s.index[name] = DiskEntry{response.body.size(), fs::last_write_time(file, ec)};
    s.total += response.body.size();
    EvictLocked(s, name);
    return f;
}

// With capacity 2, [b, a] becomes [c, b] when c arrives. Capacity 0 keeps nothing, but the answer
// being delivered still owns its sprite.
void Remember(State& s, const std::string& url, const std::shared_ptr<Sprite>& sprite, size_t capacity) {
    s.memory.remove_if([&](const auto& e) { return e.first == url; });
    s.memory.emplace_front(url, sprite);
    while (s.memory.size() > capacity) s.memory.pop_back();
}

// On the main thread: every load waiting for the URL gets the answer.
void Deliver(const std::string& url, const ImageAnswer& answer) {
    State& s = TheState();
    auto it = s.pending.find(url);
    if (it == s.pending.end()) return;
    // The list is moved out and its entry erased before a callback runs, since a callback may call
    // Reset or Load for the same URL, and both change `pending`.
    std::vector<Done> waiting = std::move(it->second);
    s.pending.erase(it);
    for (auto& done : waiting) done(answer);
}

void AnswerLater(const std::string& url, ImageAnswer answer) {
    uint64_t epoch = TheState().epoch.load();
    MainThreadDispatcher::Post([url, answer = std::move(answer), epoch] {
        if (TheState().epoch.load() == epoch) Deliver(url, answer);
    });
}

std::shared_ptr<Sprite> MakeSprite(Fetched& f, const std::string& name) {
    if (f.kind == ImageKind::Svg) {
        auto sprite = Sprite::FromSvg(name, std::move(f.svgText));
        return sprite && !sprite->isPlaceholder() ? sprite : nullptr;
    }
    return Sprite::FromPixels(name, f.width, f.height, std::move(f.rgba));
}

}  // namespace

void ImageCache::Configure(ImageCacheSettings settings) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.settings = std::move(settings);
    s.scanned = false;
}

ImageCacheSettings ImageCache::Settings() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.settings;
}

std::string ImageCache::FileNameOf(const std::string& url) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr) != 1) length = 0;
    static const char* HEX = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 175 is 0xAF, 175 >> 4 is 10 and 175 & 15 is 15, giving "af". The
        // 32 bytes of a SHA-256 make 64 digits.
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

size_t ImageCache::DiskBytes() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    ScanLocked(s);
    return s.total;
}

void ImageCache::ForgetMemory() { TheState().memory.clear(); }

void ImageCache::Reset() {
    State& s = TheState();
    // The epoch goes up before the index is cleared, so a worker that gets the lock afterwards
    // sees the new number and does not add its picture to the fresh count. Waiting callbacks are
    // dropped uncalled, and the files on disk stay.
    ++s.epoch;
    s.pending.clear();
    s.memory.clear();
    std::lock_guard lock(s.mutex);
    s.settings = ImageCacheSettings{};
    s.scanned = false;
    s.index.clear();
    s.total = 0;
}

void ImageCache::Load(const std::string& url, std::function<void(const ImageAnswer&)> done) {
    State& s = TheState();
    // Has to be asked before the next line creates the entry. The paths below must lead to a
    // Deliver for this URL, because as long as the entry exists, later loads just join its queue.
    bool first = s.pending.find(url) == s.pending.end();
    s.pending[url].push_back(std::move(done));
    if (!first) return;  // the answer on its way serves this load too

    for (auto it = s.memory.begin(); it != s.memory.end(); ++it)
        if (it->first == url) {
            s.memory.splice(s.memory.begin(), s.memory, it);
            AnswerLater(url, ImageAnswer{it->second, {}, ImageAnswer::Source::Memory});
            return;
        }

    if (url.rfind(PACKAGED_SCHEME, 0) == 0) {
        std::string path = url.substr(PACKAGED_SCHEME.size());
        auto sprite = path.empty() ? nullptr : Resources::Load<Sprite>(path);
        if (sprite && !sprite->isPlaceholder())
            AnswerLater(url, ImageAnswer{sprite, {}, ImageAnswer::Source::Package});
        else
            AnswerLater(url, ImageAnswer{nullptr, "no packaged picture '" + path + "'", ImageAnswer::Source::None});
        return;
    }
    if (!IsHttpUrl(url)) {
        AnswerLater(url, ImageAnswer{nullptr, "not an http(s) URL", ImageAnswer::Source::None});
        return;
    }

    // The image services start here, on the main thread, before any worker decodes.
    SdlContext::EnsureImageAndFonts();
    static const bool decoders = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)decoders;
    const uint64_t epoch = s.epoch.load();
    const std::string name = FileNameOf(url);
    RunOnWorker([url, name, epoch](const std::atomic<bool>& quitting) {
        auto fetched = std::make_shared<Fetched>(Fetch(url, name, epoch));
        if (quitting.load()) return;
        MainThreadDispatcher::Post([url, name, epoch, fetched] {
            State& st = TheState();
            if (st.epoch.load() != epoch) return;
            ImageAnswer answer;
            if (fetched->error.empty()) {
                answer.sprite = MakeSprite(*fetched, name);
                answer.source = fetched->source;
                // The worker may have stored the SVG file by now, so one that cannot be turned
                // into a sprite is taken out of the folder again.
                if (!answer.sprite) {
                    answer.error = "cannot be decoded as SVG";
                    std::lock_guard lock(st.mutex);
                    ForgetLocked(st, name);
                }
            } else {
                answer.error = fetched->error;
            }
            if (answer.sprite) {
                // Settings() takes the mutex, so it must not be held here. Remembering before
                // Deliver lets a callback that loads the same URL again be answered from memory.
                Remember(st, url, answer.sprite, Settings().memoryEntries);
                if (fetched->source == ImageAnswer::Source::Network) Log::Info("[ImageCache] downloaded and kept " + url);
            }
            Deliver(url, answer);
        });
    });
}

}  // namespace Engine::Net
