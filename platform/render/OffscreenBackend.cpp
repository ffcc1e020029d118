/*
 * Draws the scene in software into a memory surface owned by this object. OpenSize builds surface,
 * renderer and painter in that order, each resting on the one before; until it succeeds, Render
 * does nothing and screenshots fail. Pictures are drawn on request through Render, and PixelAt
 * then reads the surface directly.
 */
#include "platform/render/OffscreenBackend.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/device/LaunchOptions.h"
#include "platform/device/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlContext.h"
#include "platform/render/SdlPainter.h"

namespace Engine {

OffscreenBackend::OffscreenBackend() = default;

OffscreenBackend::~OffscreenBackend() {
    // Taken down in reverse order of creation, since the painter uses the renderer and the
    // renderer draws into the surface.
    _painter.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

bool OffscreenBackend::Open(const LaunchOptions& options, std::string& error) { return OpenSize(options.width, options.height, error); }

bool OffscreenBackend::OpenSize(int width, int height, std::string& error) {
    SdlContext::EnsureImageAndFonts();
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    if (!_renderer) {
        error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
        return false;
    }
    _painter = std::make_unique<SdlPainter>(_renderer);
    Screen::SetSize(width, height);
    return true;
}

void OffscreenBackend::Render() {
    if (!_painter) return;
    DrawList::RenderFrame(*_painter);
    // SDL may hold draw commands back in a batch; the flush puts them into the surface that
    // PixelAt reads.
    SDL_RenderFlush(_renderer);
    _painter->EndFrame();
}

bool OffscreenBackend::SaveScreenshot(const std::string& file) {
    if (!_painter) return false;
    Render();
    return _painter->SavePng(file);
}

Color OffscreenBackend::PixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return Color::Clear();
    // Surface rows run from the top: at height 100, y = 0 is row 99.
    int row = _surface->h - 1 - y;
    uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_surface->pixels) + row * _surface->pitch + x * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, _surface->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

}  // namespace Engine
