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
    _keptCalls.clear();
}

void FramePresenter::Forget() {
    DropKept();
    _shown.Begin(0, 0);
    _stillShown.clear();
}

void FramePresenter::CountStillFrames() {
    // Each call is looked for in the last frame after the last one found there.
    const size_t n = _record.calls(), shown = _shown.calls();
    _still.assign(n, 0);
    size_t from = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t k = from; k < std::min(shown, from + LOOK_AHEAD_CALLS); ++k)
            if (_record.SameCall(i, _shown, k)) {
                _still[i] = _stillShown[k] + 1;
                from = k + 1;
                break;
            }
}

bool FramePresenter::FindKept() {
    // The kept calls, in their order, among this frame's.
    const size_t n = _record.calls();
    _mask.assign(n, 0);
    size_t found = 0;
    for (size_t i = 0; i < n && found < _keptCalls.size(); ++i)
        if (_record.SameCall(i, _kept, _keptCalls[found])) {
            _mask[i] = 1;
            ++found;
        }
    if (found != _keptCalls.size()) return false;
    // Drawn after the kept pixels, a call must not reach a kept call it comes before.
    for (size_t j = 0; j < n; ++j) {
        if (_mask[j]) continue;
        for (size_t i = j + 1; i < n; ++i)
            if (_mask[i] && _record.Overlap(j, i, EDGE_PX)) return false;
    }
    return true;
}

void FramePresenter::ChooseKept() {
    const size_t n = _record.calls();
    _mask.assign(n, 0);
    size_t kept = 0;
    const bool leadingOnly = _leadingOnly > 0;
    for (size_t i = 0; i < n; ++i) {
        if (_still[i] < STILL_FRAMES) {
            if (leadingOnly) break;
            continue;
        }
        bool clear = true;
        for (size_t j = 0; j < i && clear; ++j)
            if (!_mask[j]) clear = !_record.Overlap(j, i, _still[j] < STILL_FRAMES ? MOVING_MARGIN_PX : EDGE_PX);
        _mask[i] = clear ? 1 : 0;
        kept += clear ? 1 : 0;
    }
    if (kept < MIN_KEPT_CALLS || kept == n) return;
    const int w = _painter.width(), h = _painter.height();
    _keptTexture = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_keptTexture) return;
    SDL_SetTextureBlendMode(_keptTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_keptTexture, SDL_ScaleModeNearest);
    SDL_Texture* screen = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, _keptTexture) != 0) {
        DropKept();
        return;
    }
    _record.Replay(_painter, _mask, 1);
    SDL_SetRenderTarget(_renderer, screen);
    _kept.CopyFrom(_record);
    for (size_t i = 0; i < n; ++i)
        if (_mask[i]) _keptCalls.push_back(i);
    _sinceChosen = 0;
    _keptLife = 0;
    ++_keptDrawings;
}

bool FramePresenter::DrawFrame(bool force) {
    _record.Begin(_painter.width(), _painter.height());
    DrawList::RenderFrame(_record);
    if (!force && _record.SameAs(_shown)) return false;

    CountStillFrames();
    if (_leadingOnly > 0) --_leadingOnly;
    if (_keptTexture && !FindKept()) {
        DropKept();
        _sinceChosen = 0;
        _shortLives = _keptLife < SHORT_LIFE_FRAMES ? _shortLives + 1 : 0;
        if (_shortLives >= 2) {
            _shortLives = 0;
            _leadingOnly = LEADING_ONLY_FRAMES;
        }
    }
    ++_sinceChosen;
    ++_keptLife;
    if (!_keptTexture && _sinceChosen >= CHOOSE_EVERY_FRAMES) ChooseKept();

    _keptInUse = 0;
    if (_keptTexture) {
        _keptInUse = _keptCalls.size();
        SDL_RenderCopy(_renderer, _keptTexture, nullptr, nullptr);
        _record.Replay(_painter, _mask, 0);
    } else {
        _record.Replay(_painter);
    }
    std::swap(_record, _shown);
    std::swap(_still, _stillShown);
    return true;
}

}  // namespace Engine
