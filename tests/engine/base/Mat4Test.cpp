/*
 * Checks matrix inversion, rotation direction and the camera and projection mappings against
 * values worked out by hand. Float results are compared through the two near overloads, which
 * accept small rounding errors and print both values when they differ.
 */
#include "engine/base/Mat4.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::Mat4;
using engine::Vec3;

::testing::AssertionResult near(const Mat4& a, const Mat4& b) {
    // The tolerance is absolute and applies to each element, so the first element off by more than
    // 0.0001 ends the search and is named.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > 1e-4f)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult near(Vec3 a, Vec3 b) {
    if ((a - b).length() > 1e-4f)
        return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                             << ", " << b.y << ", " << b.z << ")";
    return ::testing::AssertionSuccess();
}

TEST(Mat4Test, InverseUndoesTransformsAndSingularGivesIdentity) {
    const Mat4 transforms[] = {
        Mat4::translation(3, -4, 5) * Mat4::rotationZ(0.7f) * Mat4::scaling(2, 3, 0.5f),
        Mat4::perspective(60, 1.5f, 0.1f, 100) * Mat4::lookAt(Vec3(1, 2, 10), Vec3(0, 0, 0), Vec3(0, 1, 0)),
        Mat4::orthographic(0, 768, 0, 1363, -1024, 1024),
        Mat4::rotation(Vec3(1, 1, 0), 1.1f),
    };
    // Both products are tested because matrix multiplication depends on order; an inverse has to
    // cancel from the left and from the right.
    for (const Mat4& m : transforms) {
        EXPECT_TRUE(near(m * m.inverse(), Mat4::IDENTITY));
        EXPECT_TRUE(near(m.inverse() * m, Mat4::IDENTITY));
    }
    // Scaling y by 0 flattens space, so no inverse exists, and identity is the answer expected
    // instead.
    EXPECT_TRUE(Mat4::scaling(1, 0, 1).inverse().isIdentity());
}

TEST(Mat4Test, RotationsTurnCounterClockwise) {
    // 1.5707963 is a quarter turn, so each rotation carries one axis onto the next: x to y, y to z
    // and z to x.
    EXPECT_TRUE(near(Mat4::rotationZ(1.5707963f).transformPoint(Vec3(1, 0, 0)), Vec3(0, 1, 0)));
    EXPECT_TRUE(near(Mat4::rotationX(1.5707963f).transformPoint(Vec3(0, 1, 0)), Vec3(0, 0, 1)));
    EXPECT_TRUE(near(Mat4::rotationY(1.5707963f).transformPoint(Vec3(0, 0, 1)), Vec3(1, 0, 0)));
    // The axis has length 2 here, so it must be normalised for the result to equal a plain z
    // rotation.
    EXPECT_TRUE(near(Mat4::rotation(Vec3(0, 0, 2), 0.5f), Mat4::rotationZ(0.5f)));
}

TEST(Mat4Test, CameraAndPerspectiveMapTheViewVolume) {
    Mat4 view = Mat4::lookAt(Vec3(0, 0, 10), Vec3(0, 0, 0), Vec3(0, 1, 0));
    EXPECT_TRUE(near(view.transformPoint(Vec3(0, 0, 0)), Vec3(0, 0, -10)));
    EXPECT_TRUE(near(view.transformPoint(Vec3(1, 2, 0)), Vec3(1, 2, -10)));
    Mat4 projection = Mat4::perspective(90, 2, 1, 100);
    EXPECT_TRUE(near(projection.transformPoint(Vec3(0, 0, -1)), Vec3(0, 0, -1)));   // near plane
    EXPECT_TRUE(near(projection.transformPoint(Vec3(0, 0, -100)), Vec3(0, 0, 1)));  // far plane
    // With a 90 degree field of view the half height at distance 1 is tan 45 = 1, and aspect 2
    // makes the half width 2, so (2, 1) lands on (1, 1).
    EXPECT_TRUE(near(projection.transformPoint(Vec3(2, 1, -1)), Vec3(1, 1, -1)));   // frustum corner
    EXPECT_TRUE(near(Mat4::translation(1, 2, 3).transposed().transposed(), Mat4::translation(1, 2, 3)));
}

}  // namespace
}  // namespace enginetest
