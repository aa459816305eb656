#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// a at t = 0 and exactly b at t = 1; linear in between and beyond.
inline float lerp(float a, float b, float t) {
    return t == 1 ? b : a + (b - a) * t;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

}  // namespace engine
