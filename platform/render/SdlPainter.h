#pragma once
// The painter over an SDL renderer: the window's accelerated renderer, or the software
// renderer on an offscreen surface. Textures are cached per sprite and size step, dropped when
// unused for a while, and held to a bound in bytes (the least recently drawn leave first).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Painter.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Engine {

class SdlPainter : public Painter {
public:
    // Does not own the renderer.
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;

    int width() const override;
    int height() const override;
    void Clear(Color color) override;
    void DrawTriangles(const Sprite* sprite, Vector2 drawnPixels, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    // Upright quads are blitted (much faster in the software renderer); others become triangles.
    void DrawQuad(const Sprite* sprite, const Vector2 corners[4], Color color, bool flipX = false, bool flipY = false,
                  Rect uv = {0, 0, 1, 1}) override;

    static constexpr size_t DEFAULT_TEXTURE_LIMIT_BYTES = size_t{48} << 20;

    // Call once per presented frame: ages the texture cache and keeps it within its bound.
    void EndFrame();
    // Destroys every texture the last frame did not draw with (a scene was left).
    void DropTexturesNotInLastFrame();
    void SetTextureLimitBytes(size_t bytes) { _textureLimit = bytes; }
    size_t textureBytes() const { return _textureBytes; }
    // What is on the target now, as a PNG file.
    bool SavePng(const std::string& file);
    size_t cachedTextures() const { return _textures.size(); }

private:
    SDL_Texture* TextureFor(const Sprite& sprite, Vector2 drawnPixels);
    struct Entry {
        SDL_Texture* texture;
        uint64_t lastFrame;
        size_t bytes;
    };
    void DropOlderThan(uint64_t frame);
    SDL_Renderer* _renderer;
    std::unordered_map<uint64_t, Entry> _textures;
    uint64_t _frame = 0;
    size_t _textureBytes = 0;
    size_t _textureLimit = DEFAULT_TEXTURE_LIMIT_BYTES;
    std::vector<float> _xy, _uv;
    std::vector<uint8_t> _rgba;
};

}  // namespace Engine
