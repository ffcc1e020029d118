/*
 * Derives the renderer's width from the sprite's pixel proportions, and remembers the sprite so
 * that repeated calls do nothing until the picture changes.
 */
#include "game/main/SpriteFitter.h"

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace MainGame {

void SpriteFitter::Fit() {
    if (!_renderer || !_renderer->sprite || _renderer->sprite.get() == _fitted) return;
    _fitted = _renderer->sprite.get();
    const Engine::Vector2 px = _fitted->pixelSize();
    const float aspect = px.y > 0 ? px.x / px.y : 1.f;
    _renderer->SetSize({_height * aspect, _height});
}

}  // namespace MainGame
