/*
 * Keeps a box as center, unit axes and half-extents, and answers point queries through a second
 * set of axes, the dual axes, that must be rebuilt whenever the axes change. The constructor can
 * leave them alone because an axis-aligned box starts with identity axes.
 */
#include "engine/3d/OBB.h"

#include <cmath>

namespace engine {

OBB::OBB(const AABB& box) : _empty(box.isEmpty()) {
    if (_empty) return;
    _center = box.getCenter();
    Vec3 half = box.getSize() * 0.5f;
    _extents[0] = half.x;
    _extents[1] = half.y;
    _extents[2] = half.z;
}

void OBB::transform(const Mat4& matrix) {
    if (_empty) return;
    _center = matrix.transformPoint(_center);
    for (int i = 0; i < 3; ++i) {
        // The w of 0 keeps the matrix's translation out of the axes. A scale of 2 on a half-extent
        // of 0.5 gives length 2, so the axis returns to unit length and the extent becomes 1.
        Vec4 v = matrix.transformVector(Vec4(_axes[i].x, _axes[i].y, _axes[i].z, 0));
        Vec3 axis(v.x, v.y, v.z);
        float length = axis.length();
        // A zero scale flattens the box along this axis; the old direction keeps the axes apart.
        if (length > 0) _axes[i] = axis * (1.0f / length);
        _extents[i] *= length;
    }
    updateDualAxes();
}

// Each dual axis has dot product 1 with its own axis and 0 with the other two, which lets
// toLocalDirection read a coordinate with one dot product even when the axes are sheared.
void OBB::updateDualAxes() {
    Vec3 c12 = _axes[1].cross(_axes[2]);
    Vec3 c20 = _axes[2].cross(_axes[0]);
    Vec3 c01 = _axes[0].cross(_axes[1]);
    float det = _axes[0].dot(c12);
    // Axes lying almost in one plane have no usable inverse, so the previous dual axes stay.
    if (std::fabs(det) < 1e-12f) return;
    _dual[0] = c12 * (1.0f / det);
    _dual[1] = c20 * (1.0f / det);
    _dual[2] = c01 * (1.0f / det);
}

Vec3 OBB::toLocal(const Vec3& point) const {
    return toLocalDirection(point - _center);
}

Vec3 OBB::toLocalDirection(const Vec3& direction) const {
    return {_dual[0].dot(direction), _dual[1].dot(direction), _dual[2].dot(direction)};
}

bool OBB::containsPoint(const Vec3& point) const {
    if (_empty) return false;
    Vec3 local = toLocal(point);
    return std::fabs(local.x) <= _extents[0] + kTolerance && std::fabs(local.y) <= _extents[1] + kTolerance &&
           std::fabs(local.z) <= _extents[2] + kTolerance;
}

void OBB::getCorners(Vec3 corners[8]) const {
    Vec3 x = _axes[0] * _extents[0], y = _axes[1] * _extents[1], z = _axes[2] * _extents[2];
    corners[0] = _center - x + y + z;
    corners[1] = _center - x - y + z;
    corners[2] = _center + x - y + z;
    corners[3] = _center + x + y + z;
    corners[4] = _center + x + y - z;
    corners[5] = _center + x - y - z;
    corners[6] = _center - x - y - z;
    corners[7] = _center - x + y - z;
}

}  // namespace engine
