#include "platform/render/FramePresenter.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/render/DrawList.h"
#include "platform/render/SdlPainter.h"

namespace Engine {

FramePresenter::FramePresenter(SDL_Renderer* renderer, SdlPainter& painter, uint32_t pixelFormat)
    : _renderer(renderer), _painter(painter), _format(pixelFormat) {}

FramePresenter::~FramePresenter() { DropKept(); }

void FramePresenter::DropKept() {
    if (_keptTexture) SDL_DestroyTexture(_keptTexture);
    _keptTexture = nullptr;
    _keptMask.clear();
}

void FramePresenter::Forget() {
    DropKept();
    _shown.Begin(0, 0);
    _stillFrames.clear();
}

bool FramePresenter::KeptStillHold() const {
    if (_record.calls() != _kept.calls()) return false;
    const size_t n = _record.calls();
    for (size_t i = 0; i < n; ++i)
        if (_keptMask[i] && !_record.SameCall(i, _kept)) return false;
    // Drawn after the kept pixels, a call must not reach a kept call it comes before.
    for (size_t j = 0; j < n; ++j) {
        if (_keptMask[j]) continue;
        for (size_t i = j + 1; i < n; ++i)
            if (_keptMask[i] && _record.Overlap(j, i, EDGE_PX)) return false;
    }
    return true;
}

void FramePresenter::ChooseKept() {
    const size_t n = _record.calls();
    _keptMask.assign(n, 0);
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (_stillFrames[i] < STILL_FRAMES) continue;
        bool clear = true;
        for (size_t j = 0; j < i && clear; ++j)
            if (!_keptMask[j]) clear = !_record.Overlap(j, i, _stillFrames[j] < STILL_FRAMES ? MOVING_MARGIN_PX : EDGE_PX);
        _keptMask[i] = clear ? 1 : 0;
        kept += clear ? 1 : 0;
    }
    if (kept < MIN_KEPT_CALLS || kept == n) {
        DropKept();
        return;
    }
    const int w = _painter.width(), h = _painter.height();
    _keptTexture = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_keptTexture) {
        DropKept();
        return;
    }
    SDL_SetTextureBlendMode(_keptTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_keptTexture, SDL_ScaleModeNearest);
    SDL_Texture* screen = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, _keptTexture) != 0) {
        DropKept();
        return;
    }
    _record.Replay(_painter, _keptMask, 1);
    SDL_SetRenderTarget(_renderer, screen);
    _kept.CopyFrom(_record);
    _sinceChosen = 0;
}

bool FramePresenter::DrawFrame(bool force) {
    _record.Begin(_painter.width(), _painter.height());
    DrawList::RenderFrame(_record);
    if (!force && _record.SameAs(_shown)) return false;

    // How long each call has stayed as it is; a frame with other calls starts every count again.
    const size_t n = _record.calls();
    const bool sameCalls = n == _shown.calls() && _record.width() == _shown.width() && _record.height() == _shown.height();
    _stillFrames.resize(n, 0);
    for (size_t i = 0; i < n; ++i) _stillFrames[i] = sameCalls && _record.SameCall(i, _shown) ? _stillFrames[i] + 1 : 0;

    if (_keptTexture && !KeptStillHold()) {
        DropKept();
        _sinceChosen = 0;
    }
    ++_sinceChosen;
    if (!_keptTexture && _sinceChosen >= CHOOSE_EVERY_FRAMES) ChooseKept();

    _keptInUse = 0;
    if (_keptTexture) {
        _keptInUse = static_cast<size_t>(std::count(_keptMask.begin(), _keptMask.end(), uint8_t{1}));
        SDL_RenderCopy(_renderer, _keptTexture, nullptr, nullptr);
        _record.Replay(_painter, _keptMask, 0);
    } else {
        _record.Replay(_painter);
    }
    std::swap(_record, _shown);
    return true;
}

}  // namespace Engine
