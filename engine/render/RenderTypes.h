#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

struct Tex2F {
    float u = 0, v = 0;
    constexpr Tex2F() = default;
    constexpr Tex2F(float au, float av) : u(au), v(av) {}
};

/// The vertex layout every batched command uses: position, colour, texture coordinate.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

/// A rectangle's four corners; drawn as the triangles (tl, bl, tr) and (br, tr, bl).
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

}  // namespace engine
