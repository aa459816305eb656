#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"

namespace engine {

/// Rotation by Euler angles in degrees, each counter-clockwise about its axis (looking from the
/// positive end towards the origin), applied about x first, then y, then z: Rz * Ry * Rx.
inline Mat4 rotationFromEuler(const Vec3& degrees) {
    return Mat4::rotationZ(degreesToRadians(degrees.z)) * Mat4::rotationY(degreesToRadians(degrees.y)) *
           Mat4::rotationX(degreesToRadians(degrees.x));
}

}  // namespace engine
