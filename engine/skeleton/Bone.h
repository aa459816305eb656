#pragma once

#include "engine/base/Geometry.h"
#include "engine/skeleton/BoneData.h"

namespace engine::skeleton {

/// A posed bone: its local pose (public, written by timelines and callers) and the world transform
/// computed from it by updateWorldTransform. World space is the skeleton's space:
/// world = (a * x + b * y + worldX, c * x + d * y + worldY) for a point (x, y) in the bone's space.
class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : _data(data), _parent(parent) { setToSetupPose(); }
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    const BoneData& getData() const { return _data; }
    Bone* getParent() const { return _parent; }

    void setToSetupPose();

    /// Computes the world transform from the local pose and the parent's world transform (the parent
    /// must be updated first). A root bone stands in the skeleton's frame: (skeletonX, skeletonY)
    /// scaled by (skeletonScaleX, skeletonScaleY), which mirror the skeleton when negative.
    /// Without inherited rotation a bone keeps only the parent's scale; without inherited scale only its
    /// rotation; with neither only the skeleton's mirroring.
    void updateWorldTransform(float skeletonX, float skeletonY, float skeletonScaleX, float skeletonScaleY);

    float getA() const { return _a; }
    float getB() const { return _b; }
    float getC() const { return _c; }
    float getD() const { return _d; }
    float getWorldX() const { return _worldX; }
    float getWorldY() const { return _worldY; }
    /// Degrees of the bone's x axis in skeleton space.
    float getWorldRotationX() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;

    Vec2 localToWorld(Vec2 local) const {
        return {_a * local.x + _b * local.y + _worldX, _c * local.x + _d * local.y + _worldY};
    }
    Vec2 worldToLocal(Vec2 world) const;

    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;

private:
    const BoneData& _data;
    Bone* _parent;
    float _a = 1, _b = 0, _c = 0, _d = 1;
    float _worldX = 0, _worldY = 0;
};

}  // namespace engine::skeleton
