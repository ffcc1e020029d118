#pragma once
// The colours of the interface kit, and their form in generated SVG pictures.
#include <string>

#include "platform/core/Math.h"

namespace Quillfen::Widgets {

inline constexpr Engine::Color INK{0.20f, 0.18f, 0.35f, 1.f};      // texts on light cards
inline constexpr Engine::Color CARD{1.f, 1.f, 1.f, 1.f};           // popup cards
inline constexpr Engine::Color YES{0.30f, 0.75f, 0.35f, 1.f};      // agreeing buttons
inline constexpr Engine::Color NO{0.95f, 0.45f, 0.40f, 1.f};       // refusing or leaving
inline constexpr Engine::Color NEUTRAL{0.40f, 0.60f, 0.95f, 1.f};  // everything else

// "#RRGGBB" (the alpha is left out: SVG takes it as an opacity of its own).
std::string Hex(Engine::Color c);
// The same hue, darker by a factor (0.8: a fifth darker); alpha unchanged.
constexpr Engine::Color Darker(Engine::Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

}  // namespace Quillfen::Widgets
