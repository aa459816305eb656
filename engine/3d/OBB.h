#pragma once

#include "engine/3d/AABB.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"

namespace engine {

/// An oriented box: a center, three unit axes and a half-extent along each. Made from an
/// axis-aligned box and carried into another space by a transform; the axes stay unit length and
/// the extents take the scale. An OBB made from an empty box is empty and holds no point.
class OBB {
public:
    /// An empty box.
    OBB() = default;
    explicit OBB(const AABB& box);

    bool isEmpty() const { return _empty; }
    const Vec3& getCenter() const { return _center; }
    /// Unit axis i (0 = x, 1 = y, 2 = z of the box's own space).
    const Vec3& getAxis(int i) const { return _axes[i]; }
    /// Half the edge length along axis i.
    float getExtent(int i) const { return _extents[i]; }

    /// Applies an affine transform: the center as a point, the axes as vectors.
    void transform(const Mat4& matrix);
    /// Faces count as inside (within a tolerance of 1e-4).
    bool containsPoint(const Vec3& point) const;
    /// Corners in the order of AABB::getCorners, in the box's current space.
    void getCorners(Vec3 corners[8]) const;

    /// Coordinates of point along the three axes, relative to the center. The axes of a sheared
    /// transform need not be orthogonal, so this solves against them rather than projecting.
    Vec3 toLocal(const Vec3& point) const;
    /// The same for a direction.
    Vec3 toLocalDirection(const Vec3& direction) const;

    /// Distance below which a point counts as on a face.
    static constexpr float kTolerance = 1e-4f;

private:
    /// Rows of the inverse of the axis matrix.
    void updateDualAxes();

    bool _empty = true;
    Vec3 _center;
    Vec3 _axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    Vec3 _dual[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    float _extents[3] = {0, 0, 0};
};

}  // namespace engine
