/*
 * Turns the y-up geometry of the painter into SDL's y-down draw calls. Quads that are true
 * rectangles become fills or blits, and other shapes reach DrawTriangles through the base class.
 * Both routes get their texture from TextureFor, which stamps it with the current frame number.
 * EndFrame advances that number and evicts by it, so it has to run after a frame's drawing, and
 * textures handed out during a frame stay valid until then.
 */
#include "platform/render/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Sprite.h"

namespace Engine {

namespace {
// About five seconds at 60 frames a second.
constexpr uint64_t TEXTURE_IDLE_FRAMES = 300;
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Textures belong to their renderer, so the painter has to be destroyed while the renderer still
// exists.
SdlPainter::~SdlPainter() {
    for (auto& [key, e] : _textures) SDL_DestroyTexture(e.texture);
}

int SdlPainter::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}
int SdlPainter::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void SdlPainter::Clear(Color c) {
    SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(_renderer);
}

// Sizes are rounded up, so a sprite drawn 40.2 pixels wide asks for at least 41. Returns nullptr
// when there is no raster or no texture, and callers then draw nothing.
SDL_Texture* SdlPainter::TextureFor(const Sprite& sprite, Vector2 drawnPixels) {
    SDL_Surface* surface = sprite.SurfaceFor(static_cast<int>(std::ceil(drawnPixels.x)), static_cast<int>(std::ceil(drawnPixels.y)));
    if (!surface) return nullptr;
    // The low 13 bits hold the raster's width and the serial sits above them, so each width of a
    // sprite has its own entry: serial 3 at width 512 gives 3 * 8192 + 512 = 25088.
    uint64_t key = sprite.serial() * 8192u + static_cast<uint64_t>(surface->w % 8192);
    if (auto it = _textures.find(key); it != _textures.end()) {
        it->second.lastFrame = _frame;
        return it->second.texture;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, surface);
    if (!t) {
        Log::Warning("[Render] cannot make a texture for " + sprite.name() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Counted at four bytes a pixel, so 512x256 adds 524288. The same figure is kept in the entry,
    // so eviction subtracts exactly what was added here.
    size_t bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    _textures.emplace(key, Entry{t, _frame, bytes});
    _textureBytes += bytes;
    return t;
}

void SdlPainter::DrawTriangles(const Sprite* sprite, Vector2 drawnPixels, const Vertex* v, int count, const int* indices, int indexCount) {
    if (count <= 0) return;
    SDL_Texture* texture = sprite ? TextureFor(*sprite, drawnPixels) : nullptr;
    // Without this, a sprite whose texture failed would be drawn as a plain coloured shape.
    if (sprite && !texture) return;
    if (texture) {
        // Vertex colours do the tinting here; blits leave their modulation on the texture.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    float h = static_cast<float>(height());
    // Reused between calls, so its capacity is kept and steady drawing does not allocate.
    thread_local std::vector<SDL_Vertex> out;
    out.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        out[i].position = {v[i].position.x, h - v[i].position.y};
        out[i].color = {Byte(v[i].color.r), Byte(v[i].color.g), Byte(v[i].color.b), Byte(v[i].color.a)};
        out[i].tex_coord = {v[i].uv.x, v[i].uv.y};
    }
    SDL_RenderGeometry(_renderer, texture, out.data(), count, indices, indexCount);
}

void SdlPainter::DrawQuad(const Sprite* sprite, const Vector2 c[4], Color color, bool flipX, bool flipY, Rect uv) {
    // Corners come as bottom-left, top-left, top-right, bottom-right (y up). A rectangle, upright
    // or turned, is blitted: SDL 2.26's software triangle path crashes on wider textures, and
    // blitting is faster too. Skewed or mirrored quads still go through triangles.
    constexpr float EPS = 1e-3f;
    Vector2 across = c[3] - c[0], up = c[1] - c[0];
    float width = across.Magnitude(), tall = up.Magnitude();
    // The dot product test lets the corner be off by a cosine of 0.1, roughly six degrees. The
    // fourth corner must close the shape to within 0.01 pixel, and the cross product is negative
    // for a mirrored quad.
    bool rectangle = width > EPS && tall > EPS && std::fabs(across.x * up.x + across.y * up.y) < EPS * width * tall * 100.f &&
                     (c[2] - c[1] - across).SqrMagnitude() < EPS * EPS * 100.f && across.x * up.y - across.y * up.x > 0;
    if (!rectangle) {
        Painter::DrawQuad(sprite, c, color, flipX, flipY, uv);
        return;
    }
    float h = static_cast<float>(height());
    // The box is the unturned rectangle around the quad's centre. With h = 600 and corners from
    // (10,20) to (110,60), the centre is (60,40) and the box starts at (10, 540), 100 wide and 40
    // tall.
    Vector2 centre = (c[0] + c[2]) * 0.5f;
    SDL_FRect dst{centre.x - width * 0.5f, h - centre.y - tall * 0.5f, width, tall};
    // Counter-clockwise with y up is clockwise-negative on SDL's y-down screen.
    double degrees = -std::atan2(across.y, across.x) * 180.0 / 3.14159265358979;
    bool upright = std::fabs(degrees) < 1e-3;
    if (!sprite) {
        SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        if (upright) {
            SDL_RenderFillRectF(_renderer, &dst);
        } else {
            Painter::DrawQuad(sprite, c, color, flipX, flipY, uv);  // untextured triangles are safe
        }
        return;
    }
    // The raster is chosen for the whole picture, not the part shown: a quarter of the width drawn
    // 64 pixels wide asks for a 256-pixel picture.
    Vector2 whole{uv.width > 0 ? dst.w / uv.width : dst.w, uv.height > 0 ? dst.h / uv.height : dst.h};
    SDL_Texture* texture = TextureFor(*sprite, whole);
    if (!texture) return;
    int tw = 0, th = 0;
    // The raster's size can differ from the one asked for, so the source rectangle is scaled by
    // the texture's real size. It is at least one pixel each way, so a thin slice still draws.
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Flipping mirrors the selected part of the picture within its rectangle.
    SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)), std::max(1, static_cast<int>(std::lround(uv.width * tw))),
                 std::max(1, static_cast<int>(std::lround(uv.height * th)))};
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The null centre makes SDL turn the picture about the middle of dst, which matches how dst
    // was built.
    SDL_RenderCopyExF(_renderer, texture, &src, &dst, upright ? 0.0 : degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlPainter::EndFrame() {
    // Incremented first, so textures of the frame just finished now carry _frame - 1. If _frame
    // becomes 10, those marked 9 are kept below and those marked 8 may go.
    ++_frame;
    if (_textureBytes > _textureLimit) {
        // Least recently drawn first; what this frame drew stays even over the bound.
        std::vector<std::pair<uint64_t, uint64_t>> byAge;  // last frame, key
        byAge.reserve(_textures.size());
        for (auto& [key, e] : _textures)
            if (e.lastFrame + 1 < _frame) byAge.emplace_back(e.lastFrame, key);
        std::sort(byAge.begin(), byAge.end());
        for (auto [frame, key] : byAge) {
            if (_textureBytes <= _textureLimit) break;
            auto it = _textures.find(key);
            _textureBytes -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            _textures.erase(it);
        }
    }
    // The sweep runs once in 60 frames, first at frame 360, where it drops textures last drawn
    // before frame 60. The second test also keeps the unsigned subtraction from wrapping.
    if (_frame % 60 == 0 && _frame > TEXTURE_IDLE_FRAMES) DropOlderThan(_frame - TEXTURE_IDLE_FRAMES);
}

void SdlPainter::DropTexturesNotInLastFrame() {
    // Meant to follow EndFrame, when _frame - 1 is the last finished frame. At frame 0 the
    // subtraction would wrap and drop everything.
    if (_frame > 0) DropOlderThan(_frame - 1);
}

void SdlPainter::DropOlderThan(uint64_t frame) {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.lastFrame < frame) {
            _textureBytes -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlPainter::SavePng(const std::string& file) {
    int w = width(), h = height();
    // SDL batches draw calls, so pending ones are carried out before the pixels are read.
    SDL_RenderFlush(_renderer);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::string error;
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    // Fetched at once, before another SDL call can replace the message.
    if (!ok) error = SDL_GetError();
    // Checked to the last byte: a full disk only shows when the buffered bytes are written out.
    if (ok) ok = PngWriter::Write(file, static_cast<const uint8_t*>(s->pixels), w, h, s->pitch, error);
    if (!ok) Log::Warning("[Render] cannot write the screenshot " + file + ": " + error);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace Engine
