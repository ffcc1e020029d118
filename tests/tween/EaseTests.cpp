/*
 * Checks the easing functions against one table of known points, which serves all three tests: the
 * value in the middle of a curve, the behaviour at and beyond its ends, and the lookup of a curve
 * by name. A curve added to the table is therefore covered by each of them. No engine or harness
 * is needed, since the functions are called directly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/tween/Ease.h"

using namespace Engine;

namespace {
// One row of the table, for example OutQuad at 0.25: 1 - 0.75 * 0.75 = 0.4375.
struct EasePoint {
    Ease ease;
    // Serves as the failure message and also as the text handed to Parse, so it must be spelled
    // the way Parse expects.
    const char* name;
    float t;
    // May lie outside 0 to 1, as the Back and Elastic curves overshoot between their ends.
    float expected;
};

// Reference values worked out by hand from each curve's definition.
const EasePoint POINTS[] = {
    {Ease::Linear, "Linear", 0.25f, 0.25f},
    {Ease::Default, "Default", 0.5f, 0.75f},  // the default is OutQuad
    {Ease::InQuad, "InQuad", 0.5f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.25f, 0.4375f},
    {Ease::InOutQuad, "InOutQuad", 0.25f, 0.125f},
    {Ease::InOutQuad, "InOutQuad", 0.75f, 0.875f},
    {Ease::InCubic, "InCubic", 0.5f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.25f, 0.0625f},
    {Ease::InQuart, "InQuart", 0.5f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.5f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.25f, 0.03125f},
    {Ease::InQuint, "InQuint", 0.5f, 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.5f, 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.25f, 0.015625f},
    {Ease::InSine, "InSine", 0.5f, 0.2928932f},
    {Ease::OutSine, "OutSine", 0.5f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.25f, 0.1464466f},
    {Ease::InExpo, "InExpo", 0.5f, 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.5f, 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.25f, 0.015625f},
    {Ease::InCirc, "InCirc", 0.5f, 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.5f, 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.25f, 0.0669873f},
    {Ease::InBack, "InBack", 0.5f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.5f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.25f, -0.0996818f},
    {Ease::InElastic, "InElastic", 0.5f, -0.015625f},
    {Ease::OutElastic, "OutElastic", 0.5f, 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.25f, 0.0119694f},
    {Ease::InBounce, "InBounce", 0.5f, 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.25f, 0.4726563f},
    {Ease::OutBounce, "OutBounce", 0.5f, 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.25f, 0.1171875f},
    {Ease::InOutBounce, "InOutBounce", 0.75f, 0.8828125f},
};
}  // namespace

TEST(Ease, CurvesPassThroughTheirReferencePoints) {
    // The tolerance covers float rounding and the seven decimals to which the longer values are
    // written.
    for (const auto& p : POINTS)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 2e-5f) << p.name << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    for (const auto& p : POINTS) {
        // The ends are compared exactly, which a bare formula may miss: 2^(10(t - 1)), which gives
        // InExpo its 0.03125 at 0.5, is about 0.001 at 0, not 0.
        EXPECT_EQ(Easing::Evaluate(p.ease, 0), 0.f) << p.name;
        EXPECT_EQ(Easing::Evaluate(p.ease, 1), 1.f) << p.name;
        EXPECT_EQ(Easing::Evaluate(p.ease, -3), 0.f) << p.name;
        EXPECT_EQ(Easing::Evaluate(p.ease, 7), 1.f) << p.name;
        // Comparisons with NaN are false, so a plain range check could let it through; it has to
        // count as the start.
        EXPECT_EQ(Easing::Evaluate(p.ease, std::numeric_limits<float>::quiet_NaN()), 0.f) << p.name;
    }
}

TEST(Ease, NamesParseBackToTheirCurves) {
    for (const auto& p : POINTS) EXPECT_EQ(Easing::Parse(p.name), p.ease) << p.name;
    // Unknown and null names fall back to the default curve instead of failing.
    EXPECT_EQ(Easing::Parse("NoSuchCurve"), Ease::Default);
    EXPECT_EQ(Easing::Parse(nullptr), Ease::Default);
}
