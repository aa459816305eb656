#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <array>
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

struct Curve::Table {
    static constexpr int kIntervals = 64;
    std::array<float, kIntervals + 1> parameter;  // t where x(t) = i / 16
    std::array<float, kIntervals + 1> slope;      // dt/dx there; 0 where x is too flat to follow
};

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve.type = Type::Bezier;
    curve.cx1 = std::clamp(cx1, 0.0f, 1.0f);
    curve.cy1 = cy1;
    curve.cx2 = std::clamp(cx2, 0.0f, 1.0f);
    curve.cy2 = cy2;
    auto table = std::make_shared<Table>();
    for (int i = 0; i <= Table::kIntervals; ++i) {
        const float t = i == 0                   ? 0.0f
                        : i == Table::kIntervals ? 1.0f
                                                 : bisectParameter(static_cast<float>(i) / Table::kIntervals,
                                                                   curve.cx1, curve.cx2, 0, 1);
        const float slope = bezierSlopeAt(t, curve.cx1, curve.cx2);
        table->parameter[static_cast<size_t>(i)] = t;
        table->slope[static_cast<size_t>(i)] = slope > kSteepSlope ? 1 / slope : 0;
    }
    curve._table = std::move(table);
    return curve;
}

float Curve::bezierValue(float percent) const {
    // The table brackets the parameter where x(t) = percent, and a cubic through the bracket's ends with
    // their slopes mostly lands within the tolerance at once; else Newton's method finishes in at most
    // two steps.
    // Where x is nearly flat the parameter is poorly defined and Newton may wander: the bracket is
    // halved instead, as the whole range once was.
    constexpr int kIntervals = Table::kIntervals;
    const Table& table = *_table;
    const float scaled = percent * kIntervals;
    const size_t interval = static_cast<size_t>(std::min(static_cast<int>(scaled), kIntervals - 1));
    const float low = table.parameter[interval], high = table.parameter[interval + 1];
    const float lowSlope = table.slope[interval], highSlope = table.slope[interval + 1];
    const float u = scaled - static_cast<float>(interval);
    float t = low + (high - low) * u;
    if (lowSlope > 0 && highSlope > 0) {
        const float u2 = u * u, u3 = u2 * u, width = 1.0f / kIntervals;
        t = std::clamp((2 * u3 - 3 * u2 + 1) * low + (u3 - 2 * u2 + u) * width * lowSlope +
                           (3 * u2 - 2 * u3) * high + (u3 - u2) * width * highSlope,
                       low, high);
    }
    for (int step = 0; step < 3; ++step) {
        const float error = bezierAt(t, cx1, cx2) - percent;
        if (std::fabs(error) <= 2e-7f) return bezierAt(t, cy1, cy2);
        const float slope = bezierSlopeAt(t, cx1, cx2);
        if (step == 2 || !(slope > kSteepSlope)) break;
        t = std::clamp(t - error / slope, low, high);
    }
    return bezierAt(bisectParameter(percent, cx1, cx2, low, high), cy1, cy2);
}

}  // namespace engine::skeleton
