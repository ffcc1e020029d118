#include "platform/render/FramePresenter.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlPainter.h"

namespace Engine {

FramePresenter::FramePresenter(SDL_Renderer* renderer, SdlPainter& painter, uint32_t pixelFormat)
    : _renderer(renderer), _painter(painter), _format(pixelFormat) {}

FramePresenter::~FramePresenter() { DropKept(); }

void FramePresenter::DropKept() {
    if (_keptTexture) SDL_DestroyTexture(_keptTexture);
    _keptTexture = nullptr;
    _kept.Begin(0, 0);
}

void FramePresenter::Forget() {
    DropKept();
    _shown.Begin(0, 0);
    _stillFrames = 0;
}

bool FramePresenter::KeepPrefix(size_t count) {
    DropKept();
    const int w = _painter.width(), h = _painter.height();
    _keptTexture = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_keptTexture) return false;
    SDL_SetTextureBlendMode(_keptTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_keptTexture, SDL_ScaleModeNearest);
    SDL_Texture* screen = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, _keptTexture) != 0) {
        DropKept();
        return false;
    }
    _record.Replay(_painter, 0, static_cast<long>(count));
    SDL_SetRenderTarget(_renderer, screen);
    _kept.CopyFirstCalls(_record, count);
    return true;
}

bool FramePresenter::DrawFrame(bool force) {
    _record.Begin(_painter.width(), _painter.height());
    DrawList::RenderFrame(_record);
    if (!force && _record.SameAs(_shown)) return false;

    // Leading calls that stayed as they were: after a few frames they are drawn once and kept.
    const size_t shared = _record.SharedCalls(_shown);
    if (shared >= MIN_KEPT_CALLS) {
        _stillCalls = _stillFrames == 0 ? shared : std::min(_stillCalls, shared);
        ++_stillFrames;
    } else {
        _stillFrames = 0;
    }
    if (_keptTexture && !_record.StartsWith(_kept)) DropKept();
    if (!_keptTexture && _stillFrames >= STILL_FRAMES && _stillCalls < _record.calls()) KeepPrefix(_stillCalls);

    _keptInUse = 0;
    if (_keptTexture) {
        _keptInUse = _kept.calls();
        SDL_RenderCopy(_renderer, _keptTexture, nullptr, nullptr);
    }
    _record.Replay(_painter, _keptInUse);
    std::swap(_record, _shown);
    return true;
}

}  // namespace Engine
