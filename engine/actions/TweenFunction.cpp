/*
 * Reshapes a time fraction into an eased one with functions that keep no state, so calls are
 * independent of each other. The polynomial and rate curves share the power helpers, and curves
 * whose formula can miss 0 or 1 go through pinEnds. tweenTo chooses a curve by its enum value and
 * supplies the elastic period and back overshoot; the curves that take a rate are not among its
 * choices.
 */
#include "engine/actions/TweenFunction.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Curves built from transcendental functions land a rounding error away from their ends;
// the ends are pinned so that an eased action finishes exactly where it should.
float pinEnds(float t, double value) {
    // Only exactly 0 and 1 are replaced; a t outside that range keeps its computed value, so
    // overshoot from an outer ease is not cut off.
    if (t == 0) return 0;
    if (t == 1) return 1;
    return static_cast<float>(value);
}

double powerIn(double t, int power) {
    return std::pow(t, power);
}
double powerOut(double t, int power) {
    return 1 - std::pow(1 - t, power);
}
double powerInOut(double t, int power) {
    // The factor 2^(power - 1) makes this half end at 0.5, where the other begins: for power 3, 4
    // * 0.5^3 = 0.5. The second half is its mirror image, so t = 0.25 gives 0.0625 and t = 0.75
    // gives 0.9375.
    if (t < 0.5) return std::pow(2.0, power - 1) * std::pow(t, power);
    return 1 - std::pow(2 - 2 * t, power) / 2;
}

// Keeps the sign for t outside [0, 1] (an ease wrapping an overshooting ease), where pow would be NaN.
double signedPow(double t, double exponent) {
    // The power is taken of the magnitude and the sign put back: t = -0.25 with exponent 0.5 gives
    // -0.5.
    return std::copysign(std::pow(std::fabs(t), exponent), t);
}

}  // namespace

float linear(float t) {
    return t;
}

float easeIn(float t, float rate) {
    return static_cast<float>(signedPow(t, rate));
}
float easeOut(float t, float rate) {
    // The inverse of easeIn at the same rate: with rate 2, 0.25 becomes 0.5, which easeIn turns
    // back into 0.25.
    return static_cast<float>(signedPow(t, 1.0 / rate));
}
float easeInOut(float t, float rate) {
    double t2 = 2.0 * t;
    if (t2 < 1) return static_cast<float>(0.5 * signedPow(t2, rate));
    // Past t = 1 the base 2 - t2 is negative and signedPow keeps it so, which lets the curve go on
    // above 1: with rate 2, t = 1.25 gives 1.125.
    return static_cast<float>(1 - 0.5 * signedPow(2 - t2, rate));
}

float sineEaseIn(float t) {
    return pinEnds(t, 1 - std::cos(t * kPi / 2));
}
float sineEaseOut(float t) {
    return pinEnds(t, std::sin(t * kPi / 2));
}
float sineEaseInOut(float t) {
    // The cosine falls from 1 to -1 over the range, so the result climbs from 0 to 1, slowly at
    // both ends; t = 0.25 gives about 0.146.
    return pinEnds(t, -0.5 * (std::cos(kPi * t) - 1));
}

float quadEaseIn(float t) {
    return static_cast<float>(powerIn(t, 2));
}
float quadEaseOut(float t) {
    return static_cast<float>(powerOut(t, 2));
}
float quadEaseInOut(float t) {
    return static_cast<float>(powerInOut(t, 2));
}
float cubicEaseIn(float t) {
    return static_cast<float>(powerIn(t, 3));
}
float cubicEaseOut(float t) {
    return static_cast<float>(powerOut(t, 3));
}
float cubicEaseInOut(float t) {
    return static_cast<float>(powerInOut(t, 3));
}
float quartEaseIn(float t) {
    return static_cast<float>(powerIn(t, 4));
}
float quartEaseOut(float t) {
    return static_cast<float>(powerOut(t, 4));
}
float quartEaseInOut(float t) {
    return static_cast<float>(powerInOut(t, 4));
}
float quintEaseIn(float t) {
    return static_cast<float>(powerIn(t, 5));
}
float quintEaseOut(float t) {
    return static_cast<float>(powerOut(t, 5));
}
float quintEaseInOut(float t) {
    return static_cast<float>(powerInOut(t, 5));
}

float expoEaseIn(float t) {
    // At t = 0 the formula yields 2^-10, about 0.001, so without the pin the action would start
    // with a small jump.
    return pinEnds(t, std::pow(2.0, 10.0 * (t - 1)));
}
float expoEaseOut(float t) {
    // The same gap lies at the far end here: unpinned, t = 1 would stop at about 0.999.
    return pinEnds(t, 1 - std::pow(2.0, -10.0 * t));
}
float expoEaseInOut(float t) {
    // Both halves give 0.5 at the middle, so only the outer ends need pinning.
    if (t < 0.5f) return pinEnds(t, std::pow(2.0, 20.0 * t - 10) / 2);
    return pinEnds(t, (2 - std::pow(2.0, -20.0 * t + 10)) / 2);
}

float circEaseIn(float t) {
    // The clamp keeps the root real when rounding or an overshooting t makes t * t exceed 1; the
    // result is then 1 instead of NaN. Inside the range, t = 0.6 gives 1 - 0.8 = 0.2.
    return static_cast<float>(1 - std::sqrt(std::max(0.0, 1.0 - double(t) * t)));
}
float circEaseOut(float t) {
    double u = t - 1.0;
    return static_cast<float>(std::sqrt(std::max(0.0, 1 - u * u)));
}
float circEaseInOut(float t) {
    double t2 = 2.0 * t;
    if (t2 < 1) return static_cast<float>((1 - std::sqrt(std::max(0.0, 1 - t2 * t2))) / 2);
    // The second half measures back from the end, mirroring the first: t = 0.3 gives 0.1 and t =
    // 0.7 gives 0.9.
    double u = 2 - t2;
    return static_cast<float>((std::sqrt(std::max(0.0, 1 - u * u)) + 1) / 2);
}

float elasticEaseIn(float t, float period) {
    // A quarter-period shift puts the sine at -1 when u is 0, so the negated product is 1 at t =
    // 1. The period is a divisor and must not be 0.
    double s = period / 4.0;
    double u = t - 1.0;
    return pinEnds(t, -std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / period));
}
float elasticEaseOut(float t, float period) {
    double s = period / 4.0;
    return pinEnds(t, std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2 * kPi / period) + 1);
}
float elasticEaseInOut(float t, float period) {
    double s = period / 4.0;
    // Maps t to -1..1 with the middle at 0. There the wave is -1 and both branches give 0.5, so
    // the growing and the fading swing join without a step.
    double u = 2.0 * t - 1;
    double wave = std::sin((u - s) * 2 * kPi / period);
    if (u < 0) return pinEnds(t, -0.5 * std::pow(2.0, 10 * u) * wave);
    return pinEnds(t, 0.5 * std::pow(2.0, -10 * u) * wave + 1);
}

float backEaseIn(float t, float overshoot) {
    double s = overshoot;
    // Negative while t is below s / (s + 1), which is the pull back before the start: with
    // overshoot 1.70158, t = 0.5 gives about -0.088.
    return static_cast<float>(double(t) * t * ((s + 1) * t - s));
}
float backEaseOut(float t, float overshoot) {
    double s = overshoot;
    double u = t - 1.0;
    return static_cast<float>(u * u * ((s + 1) * u + s) + 1);
}
float backEaseInOut(float t, float overshoot) {
    // Each half is drawn at half height, so the overshoot is enlarged to make up for it. From
    // 1.70158 it becomes about 2.595, and the curve still dips about 0.1 below 0, as backEaseIn
    // does.
    double s = overshoot * 1.525;
    double u = 2.0 * t;
    if (u < 1) return static_cast<float>(0.5 * u * u * ((s + 1) * u - s));
    u -= 2;
    return static_cast<float>(0.5 * (u * u * ((s + 1) * u + s) + 2));
}

float bounceEaseOut(float t) {
    double u = t;
    double value;
    // Four parabolas of equal steepness. 7.5625 is 2.75 squared, so each arc reaches 1 where it
    // meets the next.
    if (u < 1 / 2.75) {
        value = 7.5625 * u * u;
    } else if (u < 2 / 2.75) {
        // Centres u on the arc's lowest point, and the added constant is the height there. For t =
        // 0.5, u becomes about -0.045 and the value is 0.765625; the later arcs dip less, to
        // 0.9375 and 0.984375.
        u -= 1.5 / 2.75;
        value = 7.5625 * u * u + 0.75;
    } else if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        value = 7.5625 * u * u + 0.9375;
    } else {
        u -= 2.625 / 2.75;
        value = 7.5625 * u * u + 0.984375;
    }
    return pinEnds(t, value);
}
float bounceEaseIn(float t) {
    // bounceEaseOut turned around in both time and value: t = 0.5 gives 1 - 0.765625 = 0.234375.
    return pinEnds(t, 1.0 - bounceEaseOut(1 - t));
}
float bounceEaseInOut(float t) {
    if (t < 0.5f) return pinEnds(t, (1.0 - bounceEaseOut(1 - 2 * t)) / 2);
    return pinEnds(t, (1.0 + bounceEaseOut(2 * t - 1)) / 2);
}

float bezier(float t, float p0, float p1, float p2, float p3) {
    // t is the curve parameter itself, with no solving for a time axis. The weights add up to 1,
    // and the result is p0 at t = 0 and p3 at t = 1; at t = 0.5 they are 0.125, 0.375, 0.375 and
    // 0.125.
    double u = 1.0 - t;
    double tt = t;
    return static_cast<float>(u * u * u * p0 + 3 * u * u * tt * p1 + 3 * u * tt * tt * p2 +
                              tt * tt * tt * p3);
}

float tweenTo(float time, TweenType type, const float* easingParam) {
    // There is no default case, so compilers that warn about unhandled enumerators can point out a
    // new type; numbers outside the enum drop through to the final return.
    switch (type) {
        case TweenType::CUSTOM_EASING:
            if (!easingParam) return time;
            return bezier(time, easingParam[0], easingParam[1], easingParam[2], easingParam[3]);
        case TweenType::Linear:
            return linear(time);
        case TweenType::Sine_EaseIn:
            return sineEaseIn(time);
        case TweenType::Sine_EaseOut:
            return sineEaseOut(time);
        case TweenType::Sine_EaseInOut:
            return sineEaseInOut(time);
        case TweenType::Quad_EaseIn:
            return quadEaseIn(time);
        case TweenType::Quad_EaseOut:
            return quadEaseOut(time);
        case TweenType::Quad_EaseInOut:
            return quadEaseInOut(time);
        case TweenType::Cubic_EaseIn:
            return cubicEaseIn(time);
        case TweenType::Cubic_EaseOut:
            return cubicEaseOut(time);
        case TweenType::Cubic_EaseInOut:
            return cubicEaseInOut(time);
        case TweenType::Quart_EaseIn:
            return quartEaseIn(time);
        case TweenType::Quart_EaseOut:
            return quartEaseOut(time);
        case TweenType::Quart_EaseInOut:
            return quartEaseInOut(time);
        case TweenType::Quint_EaseIn:
            return quintEaseIn(time);
        case TweenType::Quint_EaseOut:
            return quintEaseOut(time);
        case TweenType::Quint_EaseInOut:
            return quintEaseInOut(time);
        case TweenType::Expo_EaseIn:
            return expoEaseIn(time);
        case TweenType::Expo_EaseOut:
            return expoEaseOut(time);
        case TweenType::Expo_EaseInOut:
            return expoEaseInOut(time);
        case TweenType::Circ_EaseIn:
            return circEaseIn(time);
        case TweenType::Circ_EaseOut:
            return circEaseOut(time);
        case TweenType::Circ_EaseInOut:
            return circEaseInOut(time);
        case TweenType::Elastic_EaseIn:
            return elasticEaseIn(time, kElasticPeriod);
        case TweenType::Elastic_EaseOut:
            return elasticEaseOut(time, kElasticPeriod);
        case TweenType::Elastic_EaseInOut:
            return elasticEaseInOut(time, kElasticPeriod);
        case TweenType::Back_EaseIn:
            return backEaseIn(time, kBackOvershoot);
        case TweenType::Back_EaseOut:
            return backEaseOut(time, kBackOvershoot);
        case TweenType::Back_EaseInOut:
            return backEaseInOut(time, kBackOvershoot);
        case TweenType::Bounce_EaseIn:
            return bounceEaseIn(time);
        case TweenType::Bounce_EaseOut:
            return bounceEaseOut(time);
        case TweenType::Bounce_EaseInOut:
            return bounceEaseInOut(time);
    }
    return time;
}

}  // namespace engine::tween
