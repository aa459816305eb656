#pragma once

#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

/// Keys of one bone's rotation (x holds the angle), translation, scale or shear. Keyed values are
/// relative to the setup pose: angles, offsets and shears add to it, scales multiply it. Rotation moves
/// the short way round between keys and while mixing.
class BoneTimeline : public CurveTimeline {
public:
    /// type is Rotate, Translate, Scale or Shear.
    BoneTimeline(Type type, int boneIndex) : CurveTimeline(type), _boneIndex(boneIndex) {}

    int getBoneIndex() const { return _boneIndex; }
    void addFrame(float time, float x, float y, const Curve& curve);
    /// The keyed values at `time` (before the setup pose is applied); false before the first key.
    bool valueAt(float time, float& x, float& y) const {
        const int frame = frameAt(time);
        if (frame < 0) return false;
        const size_t index = static_cast<size_t>(frame);
        x = _x[index];
        y = _y[index];
        if (index + 1 >= _times.size()) return true;
        const float percent = percentAt(frame, time);
        x += _dx[index] * percent;
        y += _dy[index] * percent;
        return true;
    }

    void apply(Skeleton& skeleton, float time, float alpha) const override;

private:
    int _boneIndex;
    std::vector<float> _x, _y;
    /// The change from each key to the next (the short way round for angles); 0 after the last.
    std::vector<float> _dx, _dy;
};

}  // namespace engine::skeleton
