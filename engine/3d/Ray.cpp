#include "engine/3d/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

bool Ray::intersects(const OBB& box, float* distance) const {
    if (box.isEmpty()) return false;
    // Slabs in the box's own axes: the ray is inside the box where it is inside all three.
    Vec3 origin = box.toLocal(_origin);
    Vec3 direction = box.toLocalDirection(_direction);
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    float enter = 0;
    float leave = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        float extent = box.getExtent(i) + OBB::kTolerance;
        if (std::fabs(d[i]) < 1e-8f) {
            if (std::fabs(o[i]) > extent) return false;
            continue;
        }
        float t1 = (-extent - o[i]) / d[i];
        float t2 = (extent - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (distance) *distance = enter;
    return true;
}

}  // namespace engine
