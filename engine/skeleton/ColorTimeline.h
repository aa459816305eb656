#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

/// Keys of one slot's colour (absolute, not relative to the setup colour).
class ColorTimeline : public CurveTimeline {
public:
    explicit ColorTimeline(int slotIndex) : CurveTimeline(Type::Color), _slotIndex(slotIndex) {}

    int getSlotIndex() const { return _slotIndex; }
    void addFrame(float time, const Color4F& color, const Curve& curve);

    void apply(Skeleton& skeleton, float time, float alpha) const override;

private:
    int _slotIndex;
    std::vector<Color4F> _colors;
};

}  // namespace engine::skeleton
