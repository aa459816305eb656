/*
 * Runs tables of strings through the point, size and rectangle parsers and compares both the
 * returned flag and the output value. Each output starts at -7 in every component, so a parser
 * that fails halfway but has already written a number is caught.
 */
#include "engine/image/PlistGeometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Blanks, signs and exponents are accepted, so " { -1.5 , +2e1 } " reads as -1.5 and 20. Infinity,
// trailing text and unbalanced braces are refused.
TEST(PlistGeometryTest, ReadsPointsAndSizes) {
    const struct {
        const char* text;
        bool ok;
        Vec2 value;
    } cases[] = {
        {"{3,4}", true, {3, 4}}, {" { -1.5 , +2e1 } ", true, {-1.5f, 20}},
        {"{0,0}", true, {0, 0}}, {"{3}", false, {}},
        {"{3,4,5}", false, {}},  {"{3 4}", false, {}},
        {"{3,}", false, {}},     {"{,4}", false, {}},
        {"3,4", false, {}},      {"{3,4", false, {}},
        {"{3,4}}", false, {}},   {"{{3,4}}", false, {}},
        {"{x,4}", false, {}},    {"{3,4}z", false, {}},
        {"{inf,4}", false, {}},  {"", false, {}},
    };
    for (const auto& c : cases) {
        Vec2 point(-7, -7);
        EXPECT_EQ(pointFromString(c.text, point), c.ok) << c.text;
        EXPECT_EQ(point, c.ok ? c.value : Vec2(-7, -7)) << c.text;
        Size size(-7, -7);
        EXPECT_EQ(sizeFromString(c.text, size), c.ok) << c.text;
        // Both parsers share one table: x is expected as the width and y as the height.
        EXPECT_EQ(size, c.ok ? Size(c.value.x, c.value.y) : Size(-7, -7)) << c.text;
    }
}

TEST(PlistGeometryTest, ReadsRectangles) {
    const struct {
        const char* text;
        bool ok;
        Rect value;
    } cases[] = {
        {"{{1,2},{30,40}}", true, {1, 2, 30, 40}},
        {"{ {1, 2}, {30.5, 40} }", true, {1, 2, 30.5f, 40}},
        {"{1,2,30,40}", false, {}},
        {"{{1,2},{30}}", false, {}},
        {"{{1,2},{30,40}", false, {}},
        {"{{1,2},{30,40},{5,6}}", false, {}},
        {"{{1,2}}", false, {}},
        {"{{{1,2},{30,40}}}", false, {}},
    };
    for (const auto& c : cases) {
        // For a refused text such as "{{1,2},{30}}" all four numbers must keep this value, even
        // though the origin was readable.
        Rect rect(-7, -7, -7, -7);
        EXPECT_EQ(rectFromString(c.text, rect), c.ok) << c.text;
        EXPECT_EQ(rect, c.ok ? c.value : Rect(-7, -7, -7, -7)) << c.text;
    }
}

}  // namespace
}  // namespace engine
