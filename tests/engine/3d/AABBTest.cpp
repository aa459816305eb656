#include "engine/3d/AABB.h"

#include <gtest/gtest.h>

#include "engine/3d/OBB.h"

namespace enginetest {
namespace {

using engine::AABB;
using engine::Mat4;
using engine::OBB;
using engine::Vec3;

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(AABBTest, CornersRunNearFaceThenFarFace) {
    AABB box(Vec3(-1, -2, -3), Vec3(1, 2, 3));
    Vec3 corners[8];
    box.getCorners(corners);
    const Vec3 expected[8] = {{-1, 2, 3}, {-1, -2, 3}, {1, -2, 3},   {1, 2, 3},
                              {1, 2, -3}, {1, -2, -3}, {-1, -2, -3}, {-1, 2, -3}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(corners[i], expected[i]) << "corner " << i;
}

TEST(AABBTest, EmptyBoxHoldsNothingAndMergesAway) {
    AABB empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.containsPoint(Vec3()));
    EXPECT_EQ(empty.getSize(), Vec3());
    empty.transform(Mat4::translation(5, 5, 5));
    EXPECT_TRUE(empty.isEmpty());

    AABB box(Vec3(0, 0, 0), Vec3(1, 1, 1));
    box.merge(AABB());
    EXPECT_EQ(box.getMin(), Vec3(0, 0, 0));
    EXPECT_EQ(box.getMax(), Vec3(1, 1, 1));
    AABB merged;
    merged.merge(box);
    merged.merge(AABB(Vec3(-2, 0.5f, 0), Vec3(0, 3, 0.5f)));
    EXPECT_EQ(merged.getMin(), Vec3(-2, 0, 0));
    EXPECT_EQ(merged.getMax(), Vec3(1, 3, 1));
    EXPECT_TRUE(merged.containsPoint(Vec3(1, 3, 1)));
    EXPECT_FALSE(merged.containsPoint(Vec3(1, 3, 1.01f)));
}

TEST(AABBTest, TransformBoxesTheMovedCorners) {
    AABB box(Vec3(0, 0, 0), Vec3(4, 2, 1));
    box.transform(Mat4::translation(10, 0, 0) * Mat4::rotationZ(engine::degreesToRadians(90)));
    // x -> y and y -> -x, then moved by 10 in x.
    expectNear(box.getMin(), Vec3(8, 0, 0));
    expectNear(box.getMax(), Vec3(10, 4, 1));

    AABB turned(Vec3(-1, -1, -1), Vec3(1, 1, 1));
    turned.transform(Mat4::rotationY(engine::degreesToRadians(45)));
    expectNear(turned.getMax(), Vec3(std::sqrt(2.0f), 1, std::sqrt(2.0f)));
}

TEST(OBBTest, TransformKeepsUnitAxesAndMovesScaleIntoExtents) {
    OBB box(AABB(Vec3(-1, -2, 0), Vec3(1, 2, 0)));  // flat in z
    box.transform(Mat4::translation(5, 0, 0) * Mat4::rotationZ(engine::degreesToRadians(90)) *
                  Mat4::scaling(3, 1, 2));
    expectNear(box.getCenter(), Vec3(5, 0, 0));
    expectNear(box.getAxis(0), Vec3(0, 1, 0));
    expectNear(box.getAxis(1), Vec3(-1, 0, 0));
    expectNear(box.getAxis(2), Vec3(0, 0, 1));
    EXPECT_NEAR(box.getExtent(0), 3, 1e-5);
    EXPECT_NEAR(box.getExtent(1), 2, 1e-5);
    EXPECT_NEAR(box.getExtent(2), 0, 1e-5);

    // The corners are the transformed box's corners, in the same order.
    Vec3 corners[8];
    box.getCorners(corners);
    expectNear(corners[0], Vec3(5 - 2, -3, 0));
    expectNear(corners[2], Vec3(5 + 2, 3, 0));
    EXPECT_TRUE(box.containsPoint(Vec3(5 + 2, 3, 0)));
    EXPECT_FALSE(box.containsPoint(Vec3(5 + 2.01f, 3, 0)));
    EXPECT_FALSE(box.containsPoint(Vec3(5, 0, 0.01f)));
}

TEST(OBBTest, ShearedBoxSolvesAgainstItsAxes) {
    // A skew makes the axes meet at 45 degrees; the box is then a slanted parallelogram.
    Mat4 skew;
    skew.m[4] = 1;  // x += y
    OBB box(AABB(Vec3(0, 0, -1), Vec3(1, 1, 1)));
    box.transform(skew);
    EXPECT_TRUE(box.containsPoint(Vec3(1.9f, 0.95f, 0)));
    EXPECT_FALSE(box.containsPoint(Vec3(0.1f, 0.95f, 0)));  // inside the unskewed square only
}

}  // namespace
}  // namespace enginetest
