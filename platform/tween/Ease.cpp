/*
 * Turns linear progress into eased progress and looks up curves by name. Evaluate settles both
 * ends first, then picks a formula; the power and bounce families share helpers that are mirrored
 * to get their other forms. The functions keep no state, so they can be called in any order. Back
 * and Elastic curves leave the range 0 to 1 on the way, so callers must accept such values.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <cstring>

namespace Engine::Easing {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Multiplies t by itself n - 1 times, so n must be at least 1.
float PowIn(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
// PowIn turned around both axes: for t = 0.25 and n = 2 it is 1 - 0.75 * 0.75 = 0.4375.
float PowOut(float t, int n) { return 1 - PowIn(1 - t, n); }
// Each half covers half the range, and both give 0.5 at the middle. For n = 2, t = 0.25 gives
// 0.125 and t = 0.75 gives 0.875.
float PowInOut(float t, int n) {
    return t < 0.5f ? PowIn(2 * t, n) / 2 : 1 - PowIn(2 - 2 * t, n) / 2;
}

// Four parabolas, each shifted to its own centre and raised by its own constant. Neighbouring
// pieces meet at 1: at t = 1 / D the first gives N / (D * D) = 1. Expects t from 0 to 1.
float BounceOut(float t) {
    constexpr float N = 7.5625f, D = 2.75f;
    if (t < 1 / D) return N * t * t;
    if (t < 2 / D) { t -= 1.5f / D; return N * t * t + 0.75f; }
    if (t < 2.5f / D) { t -= 2.25f / D; return N * t * t + 0.9375f; }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

struct Named {
    const char* name;
    Ease ease;
};
// A new Ease value needs a row here and a case in Evaluate. Without the row Parse returns Default
// for its name; without the case the curve is linear.
constexpr Named NAMES[] = {
    {"Default", Ease::Default}, {"Linear", Ease::Linear},
    {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
};

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    // Some formulas only come close to their ends, for example OutExpo gives 1 - 1/1024 at t = 1,
    // so the exact value is returned here.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return (1 - std::cos(PI * t)) / 2;
        case Ease::InQuad: return PowIn(t, 2);
        case Ease::Default:
        case Ease::OutQuad: return PowOut(t, 2);
        case Ease::InOutQuad: return PowInOut(t, 2);
        case Ease::InCubic: return PowIn(t, 3);
        case Ease::OutCubic: return PowOut(t, 3);
        case Ease::InOutCubic: return PowInOut(t, 3);
        case Ease::InQuart: return PowIn(t, 4);
        case Ease::OutQuart: return PowOut(t, 4);
        case Ease::InOutQuart: return PowInOut(t, 4);
        case Ease::InQuint: return PowIn(t, 5);
        case Ease::OutQuint: return PowOut(t, 5);
        case Ease::InOutQuint: return PowInOut(t, 5);
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        // Here t lies strictly between 0 and 1, which keeps the square roots of the circular
        // curves away from negative input.
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        // Dips below 0 first: t = 0.25 gives about -0.064.
        case Ease::InBack: return (BACK + 1) * t * t * t - BACK * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (BACK + 1) * u * u * u + BACK * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (4 * t * t * ((BACK_IN_OUT + 1) * 2 * t - BACK_IN_OUT)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((BACK_IN_OUT + 1) * (2 * t - 2) + BACK_IN_OUT) + 2) / 2;
        // A sine wave with a period of 0.3 in t, scaled by a power of two that grows towards the
        // end. OutElastic uses a shrinking one instead.
        case Ease::InElastic:
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * PI / 3));
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * PI / 3)) + 1;
        // Both halves share one sine; only the sign and the direction of the scaling change at the
        // middle.
        case Ease::InOutElastic: {
            float s = std::sin((20 * t - 11.125f) * (2 * PI / 4.5f));
            return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
        }
        // The bounce is played backwards and upside down, so the small hops come first.
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    return t;
}

// The match is exact and case-sensitive. A misspelt name gives Default without any report.
Ease Parse(const char* name) {
    if (!name) return Ease::Default;
    for (const auto& n : NAMES)
        if (std::strcmp(n.name, name) == 0) return n.ease;
    return Ease::Default;
}

}  // namespace Engine::Easing
