#pragma once
// Changes to SVG text that keep the picture as it is but steer clear of faults in the
// rasteriser that SDL_image 2.6 carries.
#include <string>

namespace Engine::SvgGuard {

// Every gradient stop written twice. A gradient with a single stop makes the rasteriser
// read past the end of its stop list; two stops of the same offset and colour paint
// exactly what one does.
std::string DoubleGradientStops(std::string svg);

}  // namespace Engine::SvgGuard
