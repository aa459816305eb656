#include "engine/skeleton/Timeline.h"

#include <algorithm>

namespace engine::skeleton {

int Timeline::frameAt(float time) const {
    auto after = std::upper_bound(_times.begin(), _times.end(), time);
    return static_cast<int>(after - _times.begin()) - 1;
}

void CurveTimeline::addKey(float time, const Curve& curve) {
    _times.push_back(time);
    _curves.push_back(curve);
}

float CurveTimeline::percentAt(int frame, float time) const {
    const size_t index = static_cast<size_t>(frame);
    if (index + 1 >= _times.size()) return 1;
    const float span = _times[index + 1] - _times[index];
    const float percent = span > 0 ? (time - _times[index]) / span : 1.0f;
    return _curves[index].apply(percent);
}

}  // namespace engine::skeleton
