#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/ImageSize.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SdlContext.h"
#include "platform/render/SvgGuard.h"
#include "platform/resources/Resources.h"

namespace Engine {

namespace {
std::atomic<uint64_t> g_nextSerial{1};
constexpr int MIN_STEP = 16, MAX_STEP = 4096;
// The picture an SVG is first rasterised at (its own size) stays with the sprite: at most a
// 4096-pixel side and 4 million pixels (16 MB). Our largest art is 1080x1920.
constexpr double MAX_NATURAL_SIDE = 4096, MAX_NATURAL_PIXELS = 2048.0 * 2048.0;
// A bitmap is what it is: one larger than this is not loaded at all (a PNG header can
// claim 4 billion pixels a side; other bitmap formats are not read).
constexpr double MAX_BITMAP_SIDE = 8192, MAX_BITMAP_PIXELS = 4096.0 * 4096.0;
// A size beyond any screen, kept as a picture's size when it declares more.
constexpr double MAX_DECLARED = 1e6;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Every sprite keeps its pixels as straight RGBA bytes in memory order.
SurfacePtr ToRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SurfacePtr owned(s);
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return owned;
    return SurfacePtr(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
}

// The picture fitted into a w x h box, its aspect kept.
SurfacePtr RasteriseSvg(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, w), std::max(1, h));
    SDL_RWclose(rw);
    return ToRgba(s);
}

// How much a picture of this size must shrink to stay within the bound (1: not at all).
double BoundScale(double w, double h) {
    return std::min({1.0, MAX_NATURAL_SIDE / std::max(w, h), std::sqrt(MAX_NATURAL_PIXELS / (w * h))});
}

std::string SizeText(double w, double h) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0fx%.0f", w, h);
    return buf;
}

// The size the rasteriser gives an SVG of its own, read from the root element's width and
// height when both are whole numbers of pixels; false when only rasterising can tell.
bool NaturalSvgSize(const std::string& svg, int& width, int& height) {
    const size_t open = svg.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = svg.find('>', open);
    if (close == std::string::npos) return false;
    const std::string_view tag(svg.data() + open, close - open);
    auto attribute = [&](std::string_view name, int& out) {
        for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
            const char before = tag[at - 1];
            if (before != ' ' && before != '\n' && before != '\t' && before != '\r') continue;  // stroke-width and the like
            size_t p = at + name.size();
            while (p < tag.size() && tag[p] == ' ') ++p;
            if (p >= tag.size() || tag[p] != '=') continue;
            ++p;
            while (p < tag.size() && tag[p] == ' ') ++p;
            if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
            const char quote = tag[p++];
            const size_t end = tag.find(quote, p);
            if (end == std::string_view::npos) return false;
            std::string_view value = tag.substr(p, end - p);
            if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
            if (value.empty() || value.size() > 6) return false;
            int n = 0;
            for (char ch : value) {
                if (ch < '0' || ch > '9') return false;  // units, fractions, percentages: ask the rasteriser
                n = n * 10 + (ch - '0');
            }
            if (n < 1) return false;
            out = n;
            return true;
        }
        return false;
    };
    return attribute("width", width) && attribute("height", height);
}

std::string LastPart(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
}  // namespace

struct Sprite::Raster {
    int step;  // 0 for the natural size
    SurfacePtr surface;
};

Sprite::Sprite() : _serial(g_nextSerial++) {}
Sprite::~Sprite() = default;

int Sprite::SizeStep(int pixels) {
    // Half-octave steps: a balloon growing on screen is re-rasterised a handful of times, not every frame.
    double step = MIN_STEP;
    while (step < pixels && step < MAX_STEP) step *= std::sqrt(2.0);
    return std::min(MAX_STEP, static_cast<int>(std::ceil(step - 1e-6)));
}

std::shared_ptr<Sprite> Sprite::LoadResource(const std::string& path, const std::string& file) {
    auto s = FromFile(file);
    if (s) s->_name = LastPart(path);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& file, float pixelsPerUnit) {
    SdlContext::EnsureImageAndFonts();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("[Render] cannot read image " + file + "; drawing a placeholder");
        return Placeholder(LastPart(file));
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string data = bytes.str();
    bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    std::shared_ptr<Sprite> sprite;
    if (svg) {
        sprite = FromSvg(LastPart(file), std::move(data), pixelsPerUnit);
    } else if (auto declared = ImageSize::DeclaredByPng(data)) {
        // Bitmaps are PNG only, and their size is checked before a pixel is decoded.
        if (std::max(declared->width, declared->height) > MAX_BITMAP_SIDE || declared->width * declared->height > MAX_BITMAP_PIXELS) {
            Log::Warning("[Render] image " + file + " is " + SizeText(declared->width, declared->height) + " px, more than an image may be (" +
                         SizeText(MAX_BITMAP_SIDE, MAX_BITMAP_SIDE) + ", " + SizeText(std::sqrt(MAX_BITMAP_PIXELS), std::sqrt(MAX_BITMAP_PIXELS)) +
                         " worth of pixels); drawing a placeholder");
            return Placeholder(LastPart(file));
        }
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        SurfacePtr surface;
        if (rw) {
            surface = ToRgba(IMG_LoadPNG_RW(rw));
            SDL_RWclose(rw);
        }
        if (surface) {
            sprite = std::shared_ptr<Sprite>(new Sprite());
            sprite->_name = LastPart(file);
            sprite->_width = surface->w;
            sprite->_height = surface->h;
            sprite->SetPixelsPerUnit(pixelsPerUnit);
            sprite->_bitmap = std::make_unique<Raster>(Raster{0, std::move(surface)});
        }
    }
    if (!sprite || sprite->isPlaceholder()) {
        Log::Warning("[Render] broken image " + file + "; drawing a placeholder");
        return Placeholder(LastPart(file));
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string name, std::string svgText, float pixelsPerUnit) {
    SdlContext::EnsureImageAndFonts();
    // The guard and the bound hold for every raster the cache makes of this text. The size is
    // read without rasterising where the root element states it in whole pixels; otherwise
    // the rasteriser tells it, into a box no larger than the bound.
    svgText = SvgGuard::DoubleGradientStops(std::move(svgText));
    auto declared = ImageSize::DeclaredBySvg(svgText);
    bool known = declared && declared->width > 0 && declared->height > 0;
    double w = known ? std::min(declared->width, MAX_DECLARED) : 0, h = known ? std::min(declared->height, MAX_DECLARED) : 0;
    double scale = known ? BoundScale(w, h) : 0;
    int boxW = known ? std::max(1, static_cast<int>(std::ceil(w * scale - 1e-6))) : static_cast<int>(std::sqrt(MAX_NATURAL_PIXELS));
    int boxH = known ? std::max(1, static_cast<int>(std::ceil(h * scale - 1e-6))) : boxW;
    int width = 0, height = 0;
    if (known && scale < 1) {
        // A shrunk picture keeps its declared size: the world size does not change with the bound.
        width = static_cast<int>(std::lround(w));
        height = static_cast<int>(std::lround(h));
    } else if (!known || !NaturalSvgSize(svgText, width, height) || width != w || height != h) {
        SurfacePtr natural = RasteriseSvg(svgText, boxW, boxH);
        if (!natural || natural->w < 1 || natural->h < 1) return Placeholder(std::move(name));
        width = natural->w;
        height = natural->h;
    }
    if (scale < 1)
        Log::Warning("[Render] SVG " + name + (known ? " is " + SizeText(w, h) + " px" : " declares no size") + "; rasterised to fit " +
                     SizeText(boxW, boxH) + " px");
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->_name = std::move(name);
    sprite->_svgHash = std::hash<std::string>{}(svgText);
    sprite->_svg = std::make_shared<const std::string>(std::move(svgText));
    sprite->_width = width;
    sprite->_height = height;
    sprite->SetPixelsPerUnit(pixelsPerUnit);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height, std::vector<uint32_t> rgba, float pixelsPerUnit) {
    width = std::max(1, width);
    height = std::max(1, height);
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->_name = std::move(name);
    sprite->_width = width;
    sprite->_height = height;
    sprite->SetPixelsPerUnit(pixelsPerUnit);
    if (surface) {
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, rgba.data() + static_cast<size_t>(y) * width,
                        static_cast<size_t>(width) * 4);
        sprite->_bitmap = std::make_unique<Raster>(Raster{0, std::move(surface)});
    }
    return sprite;
}

namespace {
uint32_t PackRgba(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    // RGBA32 is R,G,B,A in memory order; on little-endian that is A<<24 | B<<16 | G<<8 | R.
    uint8_t bytes[4] = {static_cast<uint8_t>(b(c.r)), static_cast<uint8_t>(b(c.g)), static_cast<uint8_t>(b(c.b)), static_cast<uint8_t>(b(c.a))};
    uint32_t v;
    std::memcpy(&v, bytes, 4);
    return v;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Solid(Color color, int width, int height, float pixelsPerUnit) {
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<uint32_t> px(static_cast<size_t>(width) * height, PackRgba(color));
    return FromPixels("solid", width, height, std::move(px), pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Placeholder(std::string name) {
    constexpr int N = 32;
    std::vector<uint32_t> px(N * N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) px[y * N + x] = ((x / 8 + y / 8) % 2) ? PackRgba({1, 0, 1, 1}) : PackRgba({1, 1, 1, 1});
    auto s = FromPixels(std::move(name), N, N, std::move(px));
    s->_placeholder = true;
    s->SetPixelsPerUnit(N);  // one world unit, so it is plainly visible
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadOrPlaceholder(std::string_view path) {
    if (auto s = Resources::Load<Sprite>(path)) return s;
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> placeholders;
    auto it = placeholders.find(path);
    if (it != placeholders.end()) return it->second;
    auto p = Placeholder(std::string(path));
    placeholders.emplace(std::string(path), p);
    return p;
}

size_t Sprite::PixelBytes() const {
    if (_svg) return RasterCache::Get().BytesOf(_svg, _svgHash);
    return _bitmap && _bitmap->surface ? static_cast<size_t>(_bitmap->surface->pitch) * static_cast<size_t>(_bitmap->surface->h) : 0;
}

SDL_Surface* Sprite::SurfaceFor(int width, int height) const {
    if (!_svg) return _bitmap ? _bitmap->surface.get() : nullptr;
    const int wanted = std::max(width, height), natural = std::max(_width, _height), step = SizeStep(wanted);
    // Drawn at about its own size, the picture is rasterised at exactly that size (its own pixels,
    // never fewer than asked for); otherwise at the size step. No raster exceeds the bound.
    double scale = wanted <= natural && natural <= step ? 1.0 : double(step) / natural;
    scale *= BoundScale(_width * scale, _height * scale);
    int w = std::max(1, static_cast<int>(std::lround(_width * scale)));
    int h = std::max(1, static_cast<int>(std::lround(_height * scale)));
    return RasterCache::Get().Raster(_svg, _svgHash, w, h);
}

}  // namespace Engine
