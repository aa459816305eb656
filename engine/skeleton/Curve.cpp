#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

namespace {

/// One coordinate of the cubic Bezier with end points 0 and 1 at parameter t.
float bezierAt(float t, float p1, float p2) {
    const float s = 1 - t;
    return 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t;
}

/// Its derivative by t.
float bezierSlopeAt(float t, float p1, float p2) {
    const float s = 1 - t;
    return 3 * s * s * p1 + 6 * s * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

/// The parameter in [low, high] where x (rising monotonically, control x in 0..1) reaches `x`, by halving.
float bisectParameter(float x, float cx1, float cx2, float low, float high) {
    for (int i = 0; i < 32; ++i) {
        const float middle = (low + high) / 2;
        if (middle == low || middle == high) break;
        if (bezierAt(middle, cx1, cx2) < x)
            low = middle;
        else
            high = middle;
    }
    return (low + high) / 2;
}

/// Below this slope of x the bracket is halved rather than followed by Newton's method.
constexpr float kSteepSlope = 0.2f;

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve.type = Type::Bezier;
    curve.cx1 = std::clamp(cx1, 0.0f, 1.0f);
    curve.cy1 = cy1;
    curve.cx2 = std::clamp(cx2, 0.0f, 1.0f);
    curve.cy2 = cy2;
    for (int i = 0; i <= kIntervals; ++i)
        curve._parameterAtX[static_cast<size_t>(i)] =
            i == 0 ? 0.0f
            : i == kIntervals
                ? 1.0f
                : bisectParameter(static_cast<float>(i) / kIntervals, curve.cx1, curve.cx2, 0, 1);
    return curve;
}

float Curve::apply(float percent) const {
    percent = std::clamp(percent, 0.0f, 1.0f);
    switch (type) {
        case Type::Linear:
            return percent;
        case Type::Stepped:
            return percent < 1 ? 0.0f : 1.0f;
        case Type::Bezier:
            break;
    }
    // The table brackets the parameter where x(t) = percent; Newton's method from the straight line
    // between the bracket's ends settles in two or three steps. Where x is nearly flat the parameter is
    // poorly defined and Newton may wander: the bracket is halved instead, as the whole range once was.
    const float scaled = percent * kIntervals;
    const int interval = std::min(static_cast<int>(scaled), kIntervals - 1);
    const float low = _parameterAtX[static_cast<size_t>(interval)];
    const float high = _parameterAtX[static_cast<size_t>(interval) + 1];
    float t = low + (high - low) * (scaled - static_cast<float>(interval));
    for (int step = 0; step < 3; ++step) {
        const float error = bezierAt(t, cx1, cx2) - percent;
        if (std::fabs(error) <= 2e-7f) return bezierAt(t, cy1, cy2);
        const float slope = bezierSlopeAt(t, cx1, cx2);
        if (!(slope > kSteepSlope)) break;
        t = std::clamp(t - error / slope, low, high);
    }
    return bezierAt(bisectParameter(percent, cx1, cx2, low, high), cy1, cy2);
}

}  // namespace engine::skeleton
