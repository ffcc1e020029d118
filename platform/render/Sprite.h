#pragma once
// A picture: SVG (rasterised when first drawn, at the size it is drawn, in size steps, through
// the process-wide RasterCache; nothing is rasterised for a picture that is never drawn) or PNG.
// `pixelsPerUnit` gives it a world size: a 200x100 px sprite at 100 px/unit is 2x1 units.
// Load with Resources::Load<Sprite>("folder/name"); a broken file gives a placeholder sprite
// (magenta and white checks) after one warning naming the file. An SVG declaring an enormous
// size is rasterised within a bound (one warning); a bitmap beyond its bound is not loaded.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace Engine {

class Sprite {
public:
    static constexpr std::string_view RESOURCE_EXTENSIONS[] = {".svg", ".png"};
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.f;

    static std::shared_ptr<Sprite> LoadResource(const std::string& path, const std::string& file);
    // A file on disk (not a resource path). Broken or missing -> placeholder after one warning.
    static std::shared_ptr<Sprite> FromFile(const std::string& file, float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
    // SVG text in memory.
    static std::shared_ptr<Sprite> FromSvg(std::string name, std::string svgText, float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
    // A plain rectangle of one colour (tests, panels, particles).
    static std::shared_ptr<Sprite> Solid(Color color, int width = 4, int height = 4, float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
    // Straight RGBA pixels, row 0 at the top (text rendering uses it).
    static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height, std::vector<uint32_t> rgba,
                                              float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
    // The visible stand-in for a missing or broken image.
    static std::shared_ptr<Sprite> Placeholder(std::string name);
    // Resources::Load<Sprite>, or the placeholder when the resource is missing.
    static std::shared_ptr<Sprite> LoadOrPlaceholder(std::string_view path);

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return _name; }
    // Natural size in pixels (an SVG's own width and height).
    Vector2 pixelSize() const { return {float(_width), float(_height)}; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu > 0 ? ppu : DEFAULT_PIXELS_PER_UNIT; }
    // World size at scale 1.
    Vector2 worldSize() const { return pixelSize() / _pixelsPerUnit; }
    // Normalised point the sprite is placed by; (0.5, 0.5) = centre.
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 p) { _pivot = p; }
    // Edges (pixels: left, bottom, right, top) that sliced drawing keeps unstretched.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    };
    Border border() const { return _border; }
    void SetBorder(Border b) { _border = b; }
    bool isVector() const { return _svg != nullptr; }
    bool isPlaceholder() const { return _placeholder; }
    // Unique for the life of the process; renderers key their texture caches by it.
    uint64_t serial() const { return _serial; }

    // Pixels for drawing at about `width` x `height` (SVG: rasterised at the next size step,
    // cached; bitmaps: the one image). Owned by the sprite; nullptr only if rasterising failed.
    SDL_Surface* SurfaceFor(int width, int height) const;
    // The size step an SVG is rasterised at for a drawn size (bitmaps: their own size).
    static int SizeStep(int pixels);
    // Memory held by the sprite's pictures.
    size_t PixelBytes() const;

private:
    Sprite();
    struct Raster;
    std::string _name;
    std::shared_ptr<const std::string> _svg;  // shared with the raster cache's entries
    uint64_t _svgHash = 0;
    int _width = 1, _height = 1;
    float _pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    Vector2 _pivot{0.5f, 0.5f};
    Border _border{};
    bool _placeholder = false;
    uint64_t _serial = 0;
    std::unique_ptr<Raster> _bitmap;  // the pixels of a bitmap sprite
};

}  // namespace Engine
