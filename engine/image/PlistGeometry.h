#pragma once

#include <string_view>

#include "engine/base/Geometry.h"

// Points, sizes and rectangles as property lists write them: "{x,y}", "{w,h}" and "{{x,y},{w,h}}".
// Spaces are allowed anywhere; anything else (missing numbers, stray text, unbalanced braces)
// makes the read fail and leaves `out` unchanged.
namespace engine {

bool pointFromString(std::string_view text, Vec2& out);
bool sizeFromString(std::string_view text, Size& out);
bool rectFromString(std::string_view text, Rect& out);

}  // namespace engine
