#pragma once

#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

/// Keys that rearrange the drawing order of the slots; held until the next key.
class DrawOrderTimeline : public Timeline {
public:
    DrawOrderTimeline() : Timeline(Type::DrawOrder) {}

    /// order lists every slot index once, back first; empty means the setup order.
    void addFrame(float time, std::vector<int> order);
    const std::vector<std::vector<int>>& getDrawOrders() const { return _orders; }

    /// alpha is not used.
    void apply(Skeleton& skeleton, float time, float alpha) const override;

private:
    std::vector<std::vector<int>> _orders;
};

}  // namespace engine::skeleton
