#include "engine/skeleton/Curve.h"

#include <algorithm>

namespace engine::skeleton {

namespace {

/// One coordinate of the cubic Bezier with end points 0 and 1 at parameter t.
float bezierAt(float t, float p1, float p2) {
    const float s = 1 - t;
    return 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t;
}

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    return {Type::Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2};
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
    // x(t) rises monotonically from 0 to 1 with control x in 0..1: bisect for the t where x(t) = percent.
    float low = 0, high = 1;
    for (int i = 0; i < 32; ++i) {
        const float middle = (low + high) / 2;
        if (bezierAt(middle, cx1, cx2) < percent)
            low = middle;
        else
            high = middle;
    }
    return bezierAt((low + high) / 2, cy1, cy2);
}

}  // namespace engine::skeleton
