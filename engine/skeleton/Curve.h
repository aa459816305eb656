#pragma once

#include <algorithm>
#include <memory>

namespace engine::skeleton {

/// How a timeline value moves from one key to the next: straight, held until the next key, or along a
/// cubic Bezier from (0, 0) to (1, 1) with control points (cx1, cy1) and (cx2, cy2), whose x is the
/// fraction of the time between the keys and whose y the fraction of the value change.
struct Curve {
    enum class Type { Linear, Stepped, Bezier };

    static Curve linear() { return {}; }
    static Curve stepped() {
        Curve curve;
        curve.type = Type::Stepped;
        return curve;
    }
    /// The x of the control points is held within 0..1 so that the curve is a function of time.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    /// Fraction of the value change at fraction `percent` (0..1) of the time between two keys.
    float apply(float percent) const {
        percent = std::clamp(percent, 0.0f, 1.0f);
        switch (type) {
            case Type::Linear:
                return percent;
            case Type::Stepped:
                return percent < 1 ? 0.0f : 1.0f;
            case Type::Bezier:
                break;
        }
        return bezierValue(percent);
    }

    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

private:
    /// The Bezier curve's value at percent, within 0..1.
    float bezierValue(float percent) const;

    struct Table;
    /// Where x reaches each 64th of the time and how fast t moves with x there (Bezier curves only).
    std::shared_ptr<const Table> _table;
};

}  // namespace engine::skeleton
