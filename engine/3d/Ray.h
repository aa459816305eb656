#pragma once

#include "engine/3d/AABB.h"
#include "engine/3d/OBB.h"
#include "engine/base/Geometry.h"

namespace engine {

/// A half-line from an origin along a unit direction.
class Ray {
public:
    Ray() = default;
    /// direction is normalised; a zero direction makes a ray that hits only boxes holding its origin.
    Ray(const Vec3& origin, const Vec3& direction) : _origin(origin), _direction(direction.normalized()) {}

    const Vec3& getOrigin() const { return _origin; }
    const Vec3& getDirection() const { return _direction; }

    /// True when the ray meets the box (faces and edges count, within OBB::kTolerance); distance,
    /// when given, gets how far along the ray it enters (0 when the origin is inside).
    bool intersects(const OBB& box, float* distance = nullptr) const;
    bool intersects(const AABB& box, float* distance = nullptr) const {
        return intersects(OBB(box), distance);
    }

private:
    Vec3 _origin;
    Vec3 _direction{0, 0, -1};
};

}  // namespace engine
