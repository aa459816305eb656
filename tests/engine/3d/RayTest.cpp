/*
 * Shoots rays at boxes and checks whether and how far away they hit. A table drives the main test:
 * each row gives an axis-aligned box, a transform that places it, a ray in world space and the
 * expected distance, and the box is turned into an oriented one before the ray is tried. A shorter
 * test runs the overload that takes the axis-aligned box directly.
 */
#include "engine/3d/Ray.h"

#include <gtest/gtest.h>

#include "engine/3d/AABB.h"
#include "engine/3d/OBB.h"

namespace enginetest {
namespace {

using engine::AABB;
using engine::Mat4;
using engine::OBB;
using engine::Ray;
using engine::Vec3;

// Cannot be mistaken for a hit, whose distance is zero or more.
constexpr float kMiss = -1;

struct RayCase {
    const char* name;
    AABB box;
    Mat4 transform;
    Vec3 origin;
    Vec3 direction;
    float distance;  // kMiss for no hit
};

// Centred on the origin, so a ray from z 100 straight down meets its face at z 10 after 90.
const AABB kCube(Vec3(-10, -10, -10), Vec3(10, 10, 10));
const Mat4 kTurn45 = Mat4::rotationZ(engine::degreesToRadians(45));

class RayOBBTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayOBBTest, HitsWhereTheBoxIs) {
    const RayCase& c = GetParam();
    OBB box(c.box);
    box.transform(c.transform);
    // Neither a possible distance nor kMiss, so a miss that writes to the output shows up.
    float distance = -5;
    bool hit = Ray(c.origin, c.direction).intersects(box, &distance);
    if (c.distance == kMiss) {
        EXPECT_FALSE(hit);
        EXPECT_EQ(distance, -5) << "a miss leaves the distance alone";
    } else {
        ASSERT_TRUE(hit);
        EXPECT_NEAR(distance, c.distance, 1e-3);
    }
}

// Distances are in world units whatever the direction's length, so -7 gives 90 as -1 does. A start
// inside the box gives 0, and grazing an edge counts as a hit. "Slanted" is already at z 20 when
// it reaches x -10. The corner case covers 20 along each axis, so 20 times the root of 3. Point
// (9.5, 9.5) lies 13.4 from the axis, beyond the turned cube's face at 10. A box without thickness
// can still be hit, even within its plane; an empty one cannot.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayOBBTest,
    ::testing::Values(
        RayCase{"ThroughTheMiddle", kCube, Mat4(), {0, 0, 100}, {0, 0, -1}, 90},
        RayCase{"DirectionNeedNotBeUnit", kCube, Mat4(), {0, 0, 100}, {0, 0, -7}, 90},
        RayCase{"FromInside", kCube, Mat4(), {1, 2, 3}, {0, 1, 0}, 0},
        RayCase{"Beside", kCube, Mat4(), {15, 0, 100}, {0, 0, -1}, kMiss},
        RayCase{"BoxBehindTheOrigin", kCube, Mat4(), {0, 0, 100}, {0, 0, 1}, kMiss},
        RayCase{"AlongAnEdge", kCube, Mat4(), {10, 10, 100}, {0, 0, -1}, 90},
        RayCase{"JustPastAnEdge", kCube, Mat4(), {10.01f, 10, 100}, {0, 0, -1}, kMiss},
        RayCase{"Slanted", kCube, Mat4(), {-30, 0, 0}, {1, 0, 1}, kMiss},
        RayCase{"SlantedThroughACorner", kCube, Mat4(), {-30, -30, -30}, {1, 1, 1}, 20 * 1.7320508f},
        RayCase{"Moved", kCube, Mat4::translation(100, 0, 0), {100, 0, 50}, {0, 0, -1}, 40},
        // Turned 45 degrees about z, the cube reaches 14.14 along x.
        RayCase{"TurnedCornerReachesFurther", kCube, kTurn45, {14, 0, 100}, {0, 0, -1}, 90},
        RayCase{"TurnedBoxPastItsCorner", kCube, kTurn45, {14.2f, 0, 100}, {0, 0, -1}, kMiss},
        RayCase{"TurnedBoxCutsItsOldCorner", kCube, kTurn45, {9.5f, 9.5f, 100}, {0, 0, -1}, kMiss},
        RayCase{"TurnedAboutXSeenEdgeOn",
                kCube,
                Mat4::rotationX(engine::degreesToRadians(45)),
                {0, 0, 100},
                {0, 0, -1},
                100 - 10 * 1.4142136f},
        RayCase{"ScaledUp", kCube, Mat4::scaling(3, 1, 1), {25, 0, 100}, {0, 0, -1}, 90},
        RayCase{
            "FlatBoxFromTheFront", AABB({0, 0, 0}, {32, 32, 0}), Mat4(), {16, 16, 1024}, {0, 0, -1}, 1024},
        RayCase{"FlatBoxEdgeOn", AABB({0, 0, 0}, {32, 32, 0}), Mat4(), {16, 16, 1}, {1, 0, 0}, kMiss},
        RayCase{"FlatBoxInItsPlane", AABB({0, 0, 0}, {32, 32, 0}), Mat4(), {-10, 16, 0}, {1, 0, 0}, 10},
        RayCase{"EmptyBox", AABB(), Mat4(), {0, 0, 100}, {0, 0, -1}, kMiss}),
    [](const ::testing::TestParamInfo<RayCase>& param) { return param.param.name; });

TEST(RayTest, AABBOverloadMatchesTheOrientedBox) {
    Ray ray(Vec3(0, 0, 100), Vec3(0, 0, -1));
    float distance = 0;
    EXPECT_TRUE(ray.intersects(kCube, &distance));
    EXPECT_NEAR(distance, 90, 1e-3);
    // The distance argument may be left out. At x 20 the ray passes 10 units beside the cube.
    EXPECT_FALSE(Ray(Vec3(20, 0, 100), Vec3(0, 0, -1)).intersects(kCube));
    EXPECT_EQ(ray.getDirection(), Vec3(0, 0, -1));
}

}  // namespace
}  // namespace enginetest
