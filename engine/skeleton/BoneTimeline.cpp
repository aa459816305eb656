/*
 * Stores keys together with the precomputed change to the next one, and blends the interpolated
 * value into the bone's local pose.
 */
#include "engine/skeleton/BoneTimeline.h"

#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {

/// The same angle within [-180, 180).
float wrapDegrees(float degrees) {
    // 350 gives -10: (350 + 180) / 360 floors to 1, so one turn is taken off. 180 itself becomes
    // -180.
    return degrees - 360 * std::floor((degrees + 180) / 360);
}

}  // namespace

void BoneTimeline::addFrame(float time, float x, float y, const Curve& curve) {
    if (!_x.empty()) {
        // The previous key's change can be filled in only now that its successor is known. From
        // 170 to -170 the raw change of -340 wraps to 20, so the bone turns through 180.
        _dx.back() = getType() == Type::Rotate ? wrapDegrees(x - _x.back()) : x - _x.back();
        _dy.back() = y - _y.back();
    }
    addKey(time, curve);
    _x.push_back(x);
    _y.push_back(y);
    _dx.push_back(0);
    _dy.push_back(0);
}

void BoneTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float x = 0, y = 0;
    if (!valueAt(time, x, y)) return;
    Bone& bone = *skeleton.getBones()[static_cast<size_t>(_boneIndex)];
    const BoneData& setup = bone.getData();
    auto mix = [alpha](float& value, float target) {
        value = alpha >= 1 ? target : value + (target - value) * alpha;
    };
    switch (getType()) {
        case Type::Rotate: {
            const float target = setup.rotation + x;
            // Wrapping the difference keeps the mix on the short way: from 10 towards 350 at alpha
            // 0.5 it is -20, which gives 0.
            bone.rotation = alpha >= 1 ? target : bone.rotation + wrapDegrees(target - bone.rotation) * alpha;
            break;
        }
        case Type::Translate:
            mix(bone.x, setup.x + x);
            mix(bone.y, setup.y + y);
            break;
        case Type::Scale:
            mix(bone.scaleX, setup.scaleX * x);
            mix(bone.scaleY, setup.scaleY * y);
            break;
        case Type::Shear:
            mix(bone.shearX, setup.shearX + x);
            mix(bone.shearY, setup.shearY + y);
            break;
        default:
            break;
    }
}

}  // namespace engine::skeleton
