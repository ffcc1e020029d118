#pragma once
// What the bar's and the store's game boxes share: loading a game's picture through the image
// cache (default picture and one warning on failure), animated icons (a frame every 0.5 s of
// real time), and the half-second fade-in.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/routine/Sequence.h"

namespace Engine {
class Image;
}

namespace Quillfen::CrossPromo {

enum class PictureKind { Icon, Featured };

// Loads `url` into `image` with no fade; on failure the default picture of the kind shows, the
// warning "[QFN-CrossPromo] Game icon not retrieved: <url> - FAIL" (or "Game featured") is
// logged and `done(false)` runs; on success `done(true)`.
void LoadGamePicture(Engine::Image& image, const std::string& url, PictureKind kind, std::function<void(bool loaded)> done = {});

// Every 0.5 s of real time the next frame of `urls` (0, 1, ... N - 1, 0, ...), for as long as
// the sequence runs; a frame that fails calls `failed`.
Engine::Sequence IconFrames(Engine::Ref<Engine::Image> image, std::vector<std::string> urls, std::function<void()> failed);

constexpr float FADE_SECONDS = 0.5f;
// Every frame `apply(share)` with the share (0..1) of FADE_SECONDS of game time gone, then 1.
Engine::Sequence FadeIn(std::function<void(float share)> apply);

}  // namespace Quillfen::CrossPromo
