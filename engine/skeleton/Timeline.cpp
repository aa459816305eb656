/*
 * Appends a key's time and curve together, keeping their indices matched.
 */
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

void CurveTimeline::addKey(float time, const Curve& curve) {
    _times.push_back(time);
    _curves.push_back(curve);
}

}  // namespace engine::skeleton
