/*
 * Paints a frame from a recording of its calls, taking the long-unchanged ones from a texture.
 * DrawFrame records into _record, leaves early if that equals _shown, counts how long each call
 * has been still, checks that the kept texture still serves, perhaps chooses a new one, and then
 * paints. The order matters: choosing reads the counts, and painting reads the _mask that FindKept
 * or Keep left. At the end records and counts are swapped, so this frame becomes the one the next
 * is compared with.
 */
#include "platform/render/FramePresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/DrawList.h"
#include "platform/render/SdlPainter.h"

namespace Engine {

FramePresenter::FramePresenter(SDL_Renderer* renderer, SdlPainter& painter, uint32_t pixelFormat, bool keepsPixels)
    : _renderer(renderer), _painter(painter), _format(pixelFormat), _keepsPixels(keepsPixels) {}

FramePresenter::~FramePresenter() { DropKept(); }

void FramePresenter::DropKept() {
    if (_keptTexture) SDL_DestroyTexture(_keptTexture);
    _keptTexture = nullptr;
    _keptCalls.clear();
    _composed = false;
}

void FramePresenter::CollectDrawnOver() {
    const float w = static_cast<float>(_record.width()), h = static_cast<float>(_record.height());
    _over.clear();
    for (size_t i = 0; i < _record.calls(); ++i) {
        if (_mask[i]) continue;
        const Rect b = _record.Bounds(i);
        float x0 = std::floor(b.x - EDGE_PX), x1 = std::ceil(b.xMax() + EDGE_PX);
        // The record's y goes up and the target's goes down, so the top edge comes from yMax: with
        // h 600, a box from y 100 to 150 becomes the rows 448 to 502.
        float y0 = std::floor(h - b.yMax() - EDGE_PX), y1 = std::ceil(h - b.y + EDGE_PX);
        // A box that is not finite takes the whole target, since converting such a float to int is
        // undefined.
        if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))) x0 = y0 = 0, x1 = w, y1 = h;
        x0 = std::max(x0, 0.f), y0 = std::max(y0, 0.f), x1 = std::min(x1, w), y1 = std::min(y1, h);
        if (x1 > x0 && y1 > y0)
            _over.push_back({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)});
    }
}

void FramePresenter::Forget() {
    DropKept();
    _changed.clear();
    // An empty record differs from any frame with calls, so the next DrawFrame draws even without
    // force.
    _shown.Begin(0, 0);
    _stillShown.clear();
}

void FramePresenter::CountStillFrames() {
    // Each call is looked for in the last frame after the last one found there.
    const size_t n = _record.calls(), shown = _shown.calls();
    _still.assign(n, 0);
    // Going from A B C to A C, A is found at 0 and C at 2, so C keeps its count although its place
    // changed. Moving past each match stops two equal calls from claiming the same one.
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
    // A call that is gone cannot be taken out of the texture, so the whole texture is given up.
    if (found != _keptCalls.size()) return false;
    // Drawn after the kept pixels, a call must not reach a kept call it comes before.
    for (size_t j = 0; j < n; ++j) {
        if (_mask[j]) continue;
        for (size_t i = j + 1; i < n; ++i)
            if (_mask[i] && _record.Overlap(j, i, EDGE_PX)) return false;
    }
    return true;
}

size_t FramePresenter::ChooseKept(std::vector<uint8_t>& mask) const {
    const size_t n = _record.calls();
    mask.assign(n, 0);
    size_t kept = 0;
    const bool leadingOnly = _leadingOnly > 0;
    for (size_t i = 0; i < n; ++i) {
        if (_still[i] < STILL_FRAMES) {
            if (leadingOnly) break;
            continue;
        }
        bool clear = true;
        // An earlier call that is not kept gets painted after the texture, so it would wrongly
        // cover this one if they met. A gap of 20 pixels is enough beside a still call but not
        // beside a moving one, which needs more than 32.
        for (size_t j = 0; j < i && clear; ++j)
            if (!mask[j]) clear = !_record.Overlap(j, i, _still[j] < STILL_FRAMES ? MOVING_MARGIN_PX : EDGE_PX);
        mask[i] = clear ? 1 : 0;
        kept += clear ? 1 : 0;
    }
    return kept;
}

void FramePresenter::Keep() {
    DropKept();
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
    _record.Replay(_painter, _choice, 1);
    SDL_SetRenderTarget(_renderer, screen);
    _kept.CopyFrom(_record);
    // FindKept has not run against this new texture, so the mask for painting this frame is set
    // here.
    _mask = _choice;
    for (size_t i = 0; i < _mask.size(); ++i)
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
        // Raised to 1 further down, this stays below CHOOSE_EVERY_FRAMES, so the current frame
        // draws every call and the next drawn one may choose again.
        _sinceChosen = 0;
        _shortLives = _keptLife < SHORT_LIFE_FRAMES ? _shortLives + 1 : 0;
        if (_shortLives >= 2) {
            _shortLives = 0;
            _leadingOnly = LEADING_ONLY_FRAMES;
        }
    }
    ++_sinceChosen;
    ++_keptLife;
    const size_t n = _record.calls();
    if (!_keptTexture && _sinceChosen >= CHOOSE_EVERY_FRAMES) {
        const size_t kept = ChooseKept(_choice);
        if (kept >= MIN_KEPT_CALLS && kept < n) Keep();
    } else if (_keptTexture && _keptLife % CHOOSE_AGAIN_FRAMES == 0) {
        const size_t kept = ChooseKept(_choice);
        if (kept > _keptCalls.size() && kept < n) Keep();
    }

    _keptInUse = 0;
    _changed.clear();
    if (_keptTexture) {
        _keptInUse = _keptCalls.size();
        CollectDrawnOver();
        // Copying only parts needs last frame's composition intact; a texture made in this frame
        // has _keptLife 0 and is copied whole.
        if (_keepsPixels && _composed && !force && _keptLife > 0) {
            // Elsewhere the target still shows the kept pixels: only what is drawn over now or
            // was drawn over last frame is copied back.
            _changed = _over;
            _changed.insert(_changed.end(), _overShown.begin(), _overShown.end());
            for (const Area& a : _changed) {
                SDL_Rect r{a.x, a.y, a.w, a.h};
                SDL_RenderCopy(_renderer, _keptTexture, &r, &r);
            }
        } else {
            SDL_RenderCopy(_renderer, _keptTexture, nullptr, nullptr);
        }
        _record.Replay(_painter, _mask, 0);
        _composed = _keepsPixels;
        // The next frame must restore what this one painted over.
        std::swap(_over, _overShown);
    } else {
        _record.Replay(_painter);
    }
    std::swap(_record, _shown);
    std::swap(_still, _stillShown);
    return true;
}

}  // namespace Engine
