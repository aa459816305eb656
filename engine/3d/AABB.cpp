/*
 * Keeps a box as two corners and grows it point by point. reset makes an inverted box,
 * updateMinMax moves the corners out to a point, and merge and transform build on these two.
 * Emptiness is read from the corners themselves, with no separate flag.
 */
#include "engine/3d/AABB.h"

#include <algorithm>
#include <limits>

namespace engine {

Vec3 AABB::getSize() const {
    return isEmpty() ? Vec3() : _max - _min;
}

void AABB::reset() {
    constexpr float big = std::numeric_limits<float>::max();
    // Inverted on purpose, so the first point replaces both corners: adding (1, 2, 3) gives min =
    // max = (1, 2, 3).
    _min = Vec3(big, big, big);
    _max = Vec3(-big, -big, -big);
}

void AABB::updateMinMax(const Vec3& point) {
    _min = Vec3(std::min(_min.x, point.x), std::min(_min.y, point.y), std::min(_min.z, point.z));
    _max = Vec3(std::max(_max.x, point.x), std::max(_max.y, point.y), std::max(_max.z, point.z));
}

void AABB::merge(const AABB& box) {
    // The inverted corners of an empty box would otherwise stretch this one over the whole float
    // range.
    if (box.isEmpty()) return;
    updateMinMax(box._min);
    updateMinMax(box._max);
}

bool AABB::containsPoint(const Vec3& point) const {
    return point.x >= _min.x && point.x <= _max.x && point.y >= _min.y && point.y <= _max.y &&
           point.z >= _min.z && point.z <= _max.z;
}

void AABB::transform(const Mat4& matrix) {
    if (isEmpty()) return;
    Vec3 corners[8];
    getCorners(corners);
    // The corners are already copied out, so the box can be emptied and refilled. All eight are
    // needed, since a rotation can make any of them the extreme one.
    reset();
    for (const Vec3& corner : corners) updateMinMax(matrix.transformPoint(corner));
}

void AABB::getCorners(Vec3 corners[8]) const {
    corners[0] = Vec3(_min.x, _max.y, _max.z);
    corners[1] = Vec3(_min.x, _min.y, _max.z);
    corners[2] = Vec3(_max.x, _min.y, _max.z);
    corners[3] = Vec3(_max.x, _max.y, _max.z);
    corners[4] = Vec3(_max.x, _max.y, _min.z);
    corners[5] = Vec3(_max.x, _min.y, _min.z);
    corners[6] = Vec3(_min.x, _min.y, _min.z);
    corners[7] = Vec3(_min.x, _max.y, _min.z);
}

}  // namespace engine
