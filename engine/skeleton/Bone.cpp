/*
 * Builds a bone's world matrix and origin from its local pose, and reads angles, scales and points
 * back from them. The parent's stored result is an input, and later changes to the pose show up in
 * the getters only after another update.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

namespace engine::skeleton {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180;

float signOf(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

}  // namespace

void Bone::setToSetupPose() {
    x = _data.x;
    y = _data.y;
    rotation = _data.rotation;
    scaleX = _data.scaleX;
    scaleY = _data.scaleY;
    shearX = _data.shearX;
    shearY = _data.shearY;
}

void Bone::updateWorldTransform(float skeletonX, float skeletonY, float skeletonScaleX,
                                float skeletonScaleY) {
    const float rotationX = (rotation + shearX) * kDegrees;
    // The y axis has its own angle, so differing shears skew the bone. With no rotation or shear
    // and scales 2 and 3, the axes are (2, 0) and (0, 3).
    const float rotationY = (rotation + 90 + shearY) * kDegrees;
    const float la = std::cos(rotationX) * scaleX, lb = std::cos(rotationY) * scaleY;
    const float lc = std::sin(rotationX) * scaleX, ld = std::sin(rotationY) * scaleY;

    float pa = skeletonScaleX, pb = 0, pc = 0, pd = skeletonScaleY;
    float originX = skeletonX, originY = skeletonY;
    if (_parent) {
        pa = _parent->_a;
        pb = _parent->_b;
        pc = _parent->_c;
        pd = _parent->_d;
        originX = _parent->_worldX;
        originY = _parent->_worldY;
    }
    // Uses the parent's full matrix, before the changes below: the inherit flags affect the bone's
    // axes, not its position.
    _worldX = pa * x + pb * y + originX;
    _worldY = pc * x + pd * y + originY;

    if (_parent && !(_data.inheritRotation && _data.inheritScale)) {
        const float parentScaleX = std::sqrt(pa * pa + pc * pc), parentScaleY = std::sqrt(pb * pb + pd * pd);
        if (_data.inheritScale) {  // keep the parent's scale, drop its rotation
            // A length has no sign, so mirroring is restored from the skeleton's scale.
            pa = parentScaleX * signOf(skeletonScaleX);
            pd = parentScaleY * signOf(skeletonScaleY);
            pb = pc = 0;
        } else if (_data.inheritRotation) {  // keep the parent's rotation, drop its scale
            // A zero-length axis can't be normalised and stays zero.
            if (parentScaleX > 0) {
                pa /= parentScaleX;
                pc /= parentScaleX;
            }
            if (parentScaleY > 0) {
                pb /= parentScaleY;
                pd /= parentScaleY;
            }
        } else {
            pa = signOf(skeletonScaleX);
            pd = signOf(skeletonScaleY);
            pb = pc = 0;
        }
    }
    _a = pa * la + pb * lc;
    _b = pa * lb + pb * ld;
    _c = pc * la + pd * lc;
    _d = pc * lb + pd * ld;
}

float Bone::getWorldRotationX() const {
    return std::atan2(_c, _a) / kDegrees;
}

float Bone::getWorldScaleX() const {
    // Never negative, so mirroring doesn't show here.
    return std::sqrt(_a * _a + _c * _c);
}

float Bone::getWorldScaleY() const {
    return std::sqrt(_b * _b + _d * _d);
}

Vec2 Bone::worldToLocal(Vec2 world) const {
    const float determinant = _a * _d - _b * _c;
    // Collapsed axes, as with scaleX 0, have no inverse.
    if (determinant == 0) return Vec2::ZERO;
    const float dx = world.x - _worldX, dy = world.y - _worldY;
    return {(dx * _d - dy * _b) / determinant, (dy * _a - dx * _c) / determinant};
}

}  // namespace engine::skeleton
