#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"

namespace engine {

/// An axis-aligned box given by its minimum and maximum corners. A reset box is empty: it holds no
/// point, and merging into it gives the other box.
class AABB {
public:
    /// An empty box.
    AABB() { reset(); }
    AABB(const Vec3& min, const Vec3& max) : _min(min), _max(max) {}

    const Vec3& getMin() const { return _min; }
    const Vec3& getMax() const { return _max; }
    Vec3 getCenter() const { return (_min + _max) * 0.5f; }
    /// Edge lengths; zero for an empty box.
    Vec3 getSize() const;

    void reset();
    bool isEmpty() const { return _min.x > _max.x || _min.y > _max.y || _min.z > _max.z; }
    /// Grows the box to hold point.
    void updateMinMax(const Vec3& point);
    /// Grows the box to hold box (an empty box changes nothing).
    void merge(const AABB& box);
    /// Faces count as inside.
    bool containsPoint(const Vec3& point) const;
    /// Replaces the box by the axis-aligned box of its eight transformed corners.
    void transform(const Mat4& matrix);

    /// The eight corners: 0 to 3 the near face at maximum z (left-top, left-bottom, right-bottom,
    /// right-top), 4 to 7 the far face at minimum z (right-top, right-bottom, left-bottom, left-top).
    void getCorners(Vec3 corners[8]) const;

private:
    Vec3 _min, _max;
};

}  // namespace engine
