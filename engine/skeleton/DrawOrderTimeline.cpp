/*
 * Stores each key's time in _times and its slot order at the same index in _orders, and applies
 * one whole order without blending.
 */
#include "engine/skeleton/DrawOrderTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void DrawOrderTimeline::addFrame(float time, std::vector<int> order) {
    _times.push_back(time);
    _orders.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, float) const {
    const int frame = frameAt(time);
    // With no frame to apply, the draw order stays as it is.
    if (frame < 0) return;
    const std::vector<int>& order = _orders[static_cast<size_t>(frame)];
    if (order.empty())
        skeleton.resetDrawOrder();
    else
        skeleton.setDrawOrder(order);
}

}  // namespace engine::skeleton
