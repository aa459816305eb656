/*
 * Checks how a camera maps world points to window points and back, for perspective and
 * orthographic projections. Window points start at the bottom-left, with z 0 on the near plane and
 * 1 on the far plane. Some expectations are worked out by hand from the view volume, others come
 * from a round trip through project and unproject. The remaining tests cover refused projection
 * values and the default camera, which follows the running scene.
 */
#include "engine/3d/Camera.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::Mat4;
using engine::Size;
using engine::Vec3;

// The caller gives the tolerance because rounding errors grow with distance: 1e-4 will do on a
// near plane 2 units wide, while a far plane 200 units wide is given 0.05.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public EngineTest {};

// 90 degrees of view, square, near 1 and far 100, eye 10 in front of the origin: the near plane
// spans -1..1 at z = 9 and the far plane -100..100 at z = -90.
TEST_F(CameraTest, PerspectiveUnprojectsOntoTheNearAndFarPlanes) {
    Camera* camera = Camera::createPerspective(90, 1, 1, 100);
    ASSERT_NE(camera, nullptr);
    camera->lookAt(Vec3(0, 0, 10), Vec3(0, 0, 0));
    const Size window(200, 200);
    expectNear(camera->unproject(window, Vec3(100, 100, 0)), Vec3(0, 0, 9), 1e-4f);
    expectNear(camera->unproject(window, Vec3(200, 100, 0)), Vec3(1, 0, 9), 1e-4f);
    expectNear(camera->unproject(window, Vec3(0, 0, 0)), Vec3(-1, -1, 9), 1e-4f);
    // The right edge at x 200 is the full 100 on the far plane; y 150 is halfway from the centre
    // to the top, so 50.
    expectNear(camera->unproject(window, Vec3(200, 150, 1)), Vec3(100, 50, -90), 0.05f);
    expectNear(camera->project(window, Vec3(-1, 1, 9)), Vec3(0, 200, 0), 1e-3f);
}

TEST_F(CameraTest, ProjectAndUnprojectRoundTrip) {
    Camera* camera = Camera::createPerspective(60, 4.0f / 3, 0.5f, 500);
    ASSERT_NE(camera, nullptr);
    camera->lookAt(Vec3(30, 40, 200), Vec3(0, 10, 0), Vec3(0, 1, 0));
    const Size window(640, 480);
    for (Vec3 world : {Vec3(0, 0, 0), Vec3(-50, 20, 30), Vec3(70, -40, -100), Vec3(5, 5, 150)}) {
        Vec3 seen = camera->project(window, world);
        // A depth strictly between 0 and 1 means the point lies between the near and far planes,
        // so these inputs are ones the camera can really see in depth.
        EXPECT_GT(seen.z, 0);
        EXPECT_LT(seen.z, 1);
        expectNear(camera->unproject(window, seen), world, 0.05f);
    }
    // A window point through the world and back.
    Vec3 world = camera->unproject(window, Vec3(123, 321, 0.7f));
    expectNear(camera->project(window, world), Vec3(123, 321, 0.7f), 0.01f);
}

TEST_F(CameraTest, OrthographicUnprojectKeepsTheWindowPoint) {
    // The view box runs from (0, 0) to (64, 32) and the camera looks along -z, so a near value of
    // -1024 puts depth 0 at world z 1024. Window point (20, 10) is halved to (10, 5).
    Camera* camera = Camera::createOrthographic(64, 32, -1024, 1024);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getType(), Camera::Type::Orthographic);
    // A 128 x 64 window shows the same box at twice the size.
    expectNear(camera->unproject(Size(128, 64), Vec3(20, 10, 0)), Vec3(10, 5, 1024), 1e-3f);
    expectNear(camera->unproject(Size(128, 64), Vec3(20, 10, 1)), Vec3(10, 5, -1024), 1e-3f);
}

TEST_F(CameraTest, BadProjectionsAreRefused) {
    // In turn: no field of view, a flat angle of 180, no aspect, a near plane at the eye, and near
    // equal to far, which leaves no depth.
    EXPECT_EQ(Camera::createPerspective(0, 1, 1, 10), nullptr);
    EXPECT_EQ(Camera::createPerspective(180, 1, 1, 10), nullptr);
    EXPECT_EQ(Camera::createPerspective(60, 0, 1, 10), nullptr);
    EXPECT_EQ(Camera::createPerspective(60, 1, 0, 10), nullptr);
    EXPECT_EQ(Camera::createPerspective(60, 1, 10, 10), nullptr);
    // Zero width and an empty depth range are refused. A negative near value is not, unlike in a
    // perspective.
    EXPECT_EQ(Camera::createOrthographic(0, 10, -1, 1), nullptr);
    EXPECT_EQ(Camera::createOrthographic(10, 10, 1, 1), nullptr);
    EXPECT_TRUE(engine::Log::contains("Camera: no perspective"));
    EXPECT_TRUE(engine::Log::contains("Camera: no orthographic"));
}

TEST_F(CameraTest, DefaultCameraBelongsToTheRunningSceneAndMatchesTheRenderer) {
    EXPECT_EQ(Camera::getDefaultCamera(), nullptr);
    runScene();
    Camera* first = Camera::getDefaultCamera();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Camera::getDefaultCamera(), first);
    // The design area is 768 wide and 1363 high, with one world unit to a design point.
    EXPECT_EQ(first->getProjectionMatrix(), Mat4::orthographic(0, 768, 0, 1363, -1024, 1024));
    EXPECT_TRUE(first->getViewMatrix().isIdentity());
    // A touch location (design points, origin bottom-left) unprojects to itself.
    expectNear(first->unproject(director()->getWinSize(), Vec3(300, 900, 0)), Vec3(300, 900, 1024), 1e-2f);

    // Keeps the first camera alive past its scene. If it were freed, the second could be allocated
    // at the same address and the inequality below would mean nothing.
    engine::RefPtr<Camera> kept(first);
    director()->replaceScene(engine::Scene::create());
    // The replacement scene takes over as a frame runs, so one is needed before asking again.
    advance(1);
    Camera* second = Camera::getDefaultCamera();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, kept.get());
}

}  // namespace
}  // namespace enginetest
