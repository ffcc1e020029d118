#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to the eased progress.
// The Default curve is OutQuad (fast start, soft landing), the usual feel of interface motion.
#include <cstdint>

namespace Engine {

enum class Ease : uint8_t {
    Default,  // OutQuad
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

namespace Easing {
// Eased progress for linear progress t (clamped to [0, 1]); 0 maps to 0 and 1 to 1.
float Evaluate(Ease ease, float t);
// Name as written in clip files ("OutBounce"); unknown names give Default.
Ease Parse(const char* name);
}  // namespace Easing

}  // namespace Engine
