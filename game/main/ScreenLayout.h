#pragma once
// The screen the game's interface is laid out for: every canvas of the game scales from
// 1280 x 720, halfway between following the screen's width and its height.
#include "platform/ui/Builder.h"

namespace MainGame {

inline constexpr Engine::UI::CanvasScaler SCREEN_LAYOUT{.referenceResolution = {1280, 720}, .match = 0.5f};

}  // namespace MainGame
