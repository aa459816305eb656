/*
 * Pins the easing curves down by number: exact endpoints, known values for each curve, and the
 * overall shape over 1000 samples. Curves 1 to 30 come in groups of three, in, out and in-out, and
 * the tests lean on that order when they pick a family or a variant by number. tweenTo() selects
 * the curve from a TweenType, while the back and rate functions are also called directly with
 * their own parameter.
 */
#include "engine/actions/TweenFunction.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine::tween;

// The cast also yields values outside the table's 0 to 30; the endpoint test uses this for -1 and
// 31.
TweenType typeOf(int number) {
    return static_cast<TweenType>(number);
}

TEST(TweenFunctionTest, EveryCurveMapsZeroToZeroAndOneToOneExactly) {
    // The outer values are 0 and 1, so a Bezier curve built from them keeps both endpoints too.
    const float bezierParameters[4] = {0, 0.2f, 0.9f, 1};
    for (int number = -1; number <= 31; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(tweenTo(0, typeOf(number), bezierParameters), 0.0f);
        EXPECT_EQ(tweenTo(1, typeOf(number), bezierParameters), 1.0f);
    }
}

TEST(TweenFunctionTest, EachNumberHasItsCurve) {
    // Many expected values follow from each other. Out mirrors in: quad gives 1 - 0.25 = 0.75 at
    // 0.5. In-out runs the in curve at double speed and half height over the first half, so quad
    // at 0.25 gives 0.25 / 2 = 0.125.
    struct Case {
        int number;
        float t;
        double expected;
    } cases[] = {
        {0, 0.3f, 0.3},            // linear
        {1, 0.5f, 0.29289322},     // sine: 1 - cos(pi/4)
        {2, 0.5f, 0.70710678},     // sin(pi/4)
        {3, 0.25f, 0.14644661},    // (1 - cos(pi/4)) / 2
        {4, 0.5f, 0.25},           // quad
        {5, 0.5f, 0.75},           //
        {6, 0.25f, 0.125},         //
        {6, 0.75f, 0.875},         //
        {7, 0.5f, 0.125},          // cubic
        {8, 0.5f, 0.875},          //
        {9, 0.25f, 0.0625},        //
        {10, 0.5f, 0.0625},        // quart
        {11, 0.5f, 0.9375},        //
        {12, 0.25f, 0.03125},      //
        {13, 0.5f, 0.03125},       // quint
        {14, 0.5f, 0.96875},       //
        {15, 0.25f, 0.015625},     //
        {16, 0.5f, 0.03125},       // expo: 2^-5
        {17, 0.5f, 0.96875},       //
        {18, 0.25f, 0.015625},     //
        {19, 0.6f, 0.2},           // circ: 1 - sqrt(1 - 0.36)
        {20, 0.4f, 0.8},           //
        {21, 0.3f, 0.1},           //
        {22, 0.85f, -0.35355339},  // elastic, period 0.3: -2^-1.5 * sin(-3 pi / 2)
        {23, 0.15f, 1.35355339},   // 2^-1.5 * sin(pi / 2) + 1
        {24, 0.75f, 1.0078125},    // 2^-5 * sin(5 pi / 6) / 2 + 1
        {25, 0.5f, -0.0876975},    // back: 0.25 (2.70158 * 0.5 - 1.70158)
        {26, 0.5f, 1.0876975},     // 0.25 (2.70158 * -0.5 + 1.70158) + 1
        {27, 0.25f, -0.09968184},  // overshoot x 1.525 on the half curve
        {28, 0.5f, 0.234375},      // bounce
        {29, 0.5f, 0.765625},      //
        {30, 0.25f, 0.1171875},    //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.number << " at " << c.t);
        EXPECT_NEAR(tweenTo(c.t, typeOf(c.number), nullptr), c.expected, 2e-6);
    }
}

TEST(TweenFunctionTest, BackCurvesFollowTheirFormulaForAnyOvershoot) {
    // backIn(t) = t^2((s+1)t - s), backOut(t) = (t-1)^2((s+1)(t-1)+s)+1.
    EXPECT_NEAR(backEaseIn(0.5f, 2), -0.125, 1e-7);
    // 0.25 * (3 * -0.5 + 2) + 1 = 1.125, the mirror of the -0.125 above.
    EXPECT_NEAR(backEaseOut(0.5f, 2), 1.125, 1e-7);
    EXPECT_NEAR(backEaseIn(0.8f, kBackOvershoot), 0.64 * (2.70158 * 0.8 - 1.70158), 1e-6);
    EXPECT_NEAR(backEaseOut(0.2f, kBackOvershoot), 0.64 * (2.70158 * -0.8 + 1.70158) + 1, 1e-6);
}

TEST(TweenFunctionTest, RateCurvesArePowers) {
    EXPECT_NEAR(easeIn(0.5f, 3), 0.125, 1e-7);
    // easeOut takes the inverse power, 0.25^(1/2) = 0.5; mirroring easeIn would give 1 - 0.75^2 =
    // 0.4375 instead.
    EXPECT_NEAR(easeOut(0.25f, 2), 0.5, 1e-7);
    EXPECT_NEAR(easeInOut(0.25f, 2), 0.125, 1e-7);
    // The second half is the first one mirrored: 1 - 0.5^2 / 2 = 0.875.
    EXPECT_NEAR(easeInOut(0.75f, 2), 0.875, 1e-7);
}

TEST(TweenFunctionTest, PlainCurvesRiseSteadilyAndSpringsOvershoot) {
    constexpr int kSamples = 1000;
    for (int number = 0; number <= 30; ++number) {
        SCOPED_TRACE(number);
        float previous = 0, lowest = 0, highest = 0;
        bool rising = true;
        for (int i = 1; i <= kSamples; ++i) {
            float value = tweenTo(float(i) / kSamples, typeOf(number), nullptr);
            // Equal neighbours still count as rising, so a step lost to rounding does not fail a
            // plain curve.
            rising = rising && value >= previous;
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            previous = value;
        }
        const bool elastic = number >= 22 && number <= 24, back = number >= 25 && number <= 27;
        const bool bounce = number >= 28;
        // Bounce curves fall back between hops but stay within 0 and 1, so they are not rising and
        // yet appear in neither list below.
        EXPECT_EQ(rising, !elastic && !back && !bounce);
        const bool undershoots = number == 22 || number == 24 || number == 25 || number == 27;
        const bool overshoots = number == 23 || number == 24 || number == 26 || number == 27;
        EXPECT_EQ(lowest < 0, undershoots);
        EXPECT_EQ(highest > 1, overshoots);
    }
}

TEST(TweenFunctionTest, CustomEasingIsTheBezierOfItsFourValues) {
    const float easeOutish[4] = {0, 1, 1, 1};
    EXPECT_NEAR(tweenTo(0.5f, TweenType::CUSTOM_EASING, easeOutish), 0.875, 1e-7);
    const float symmetric[4] = {0, 0, 1, 1};
    EXPECT_NEAR(tweenTo(0.5f, TweenType::CUSTOM_EASING, symmetric), 0.5, 1e-7);
    // 3 * 0.75 * 0.25^2 + 0.25^3 = 0.15625: the input is the curve parameter itself, not an x
    // coordinate to solve for.
    EXPECT_NEAR(tweenTo(0.25f, TweenType::CUSTOM_EASING, symmetric), 0.15625, 1e-7);
    // Without the four values the input comes back unchanged.
    EXPECT_EQ(tweenTo(0.3f, TweenType::CUSTOM_EASING, nullptr), 0.3f);
}

}  // namespace
