/*
 * Drives the 3D sprite of the gift box through hit testing, clicks, creation, camera ownership,
 * content rectangles, cloning, animation and the debug outline, reading results from its getters,
 * meshes and children rather than from pixels. Most hit tests project a world point to the window
 * through a camera, make a touch there and let the sprite trace it back, so both directions have
 * to agree. Animation poses, outlines and released references change only as the fixture's clock
 * is advanced; hence the advance calls before such checks.
 */
#include "framework/scene/KQSprite3D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/3d/Camera.h"
#include "engine/3d/Mesh.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/events/InputInjector.h"
#include "engine/events/Touch.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQBase.h"
#include "framework/scene/DrawNode3D.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AABB;
using engine::Camera;
using engine::RefPtr;
using engine::Vec2;
using engine::Vec3;

// The sample gift box: a box from -20 to 20 on every axis under a lid from (-22, 20, -22) to
// (22, 26, 22); its animation "open" lifts the lid by 30 in y over its first second.
constexpr const char* kGiftBox = "3d/gift_box.obj";
constexpr const char* kGiftBoxTexture = "3d/gift_box.png";
const Vec2 kCenter(384, 600);

// Fixture whose scene is started on demand: tests that need none, such as those for creation and
// camera references, run without one.
class KQSprite3DTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The id is global state, so a value left by an earlier test would still stand when the
        // next one begins.
        KQBase::globalMovingTouchId = -1;
    }

    /// A sprite of the gift box at kCenter of a running scene.
    KQSprite3D* addGiftBox(Camera* camera) {
        // The scene is started on the first call and shared by later ones, so a test may add
        // several sprites in a loop. When creation fails the result is null, which callers assert
        // before use.
        if (!scene) scene = runScene();
        KQSprite3D* sprite = KQSprite3D::create(kGiftBox, camera);
        if (!sprite) return nullptr;
        sprite->setPosition(kCenter);
        scene->addChild(sprite);
        return sprite;
    }

    /// A perspective camera on the z axis through kCenter, 400 in front of the scene plane.
    static Camera* frontCamera() {
        // From 400 away, a 60 degree view covers about 231 above and below kCenter at z = 0 (400 x
        // tan 30) and about 130 to each side. The points tested lie well inside that.
        Camera* camera = Camera::createPerspective(60, 768.0f / 1363, 1, 2000);
        camera->lookAt(Vec3(kCenter.x, kCenter.y, 400), Vec3(kCenter.x, kCenter.y, 0));
        return camera;
    }

    /// Whether a touch at the window point where camera sees worldPoint hits sprite.
    bool hitsAt(KQSprite3D* sprite, Camera* camera, const Vec3& worldPoint) {
        // Projection and hit test must use the same camera: the window point stands for worldPoint
        // only in the view that made it. The ray goes on behind worldPoint, so a hit means that
        // the box lies somewhere along it, not that the point is in the box.
        const Vec3 window = camera->project(director()->getWinSize(), worldPoint);
        engine::Touch touch(1, Vec2(window.x, window.y));
        return sprite->containsTouchLocation(&touch);
    }

    /// The debug box node among the sprite's children, or null.
    static DrawNode3D* debugNodeOf(KQSprite3D* sprite) {
        // With several such children the last one would be returned; tests that need exactly one
        // check the child count as well.
        DrawNode3D* found = nullptr;
        for (engine::Node* child : sprite->getChildren())
            if (auto* node = dynamic_cast<DrawNode3D*>(child)) found = node;
        return found;
    }

    /// The ends of the lines that the debug node holds, in the order drawn.
    static std::vector<Vec3> debugLineEnds(KQSprite3D* sprite) {
        // Two entries make one line, so a full box of 12 edges gives 24. The result is empty both
        // without a debug node and with a node that holds no lines; tell the two apart with
        // debugNodeOf.
        std::vector<Vec3> ends;
        if (DrawNode3D* node = debugNodeOf(sprite))
            for (int i = 0; i < node->getVertexCount(); ++i) ends.push_back(node->getVertices()[i].position);
        return ends;
    }

    // Element 13 of the column-major matrix is the translation in y, 0 at rest and 30 with the lid
    // fully open. The mesh is used without a null check, so the model must have one named "lid".
    static float lidLift(KQSprite3D* sprite) { return sprite->getMeshByName("lid")->getTransform().m[13]; }

    // Null until addGiftBox or the test itself starts a scene.
    engine::Scene* scene = nullptr;
};

// World points given in the sprite's space (the sprite sits at kCenter, scene plane z = 0).
struct HitCase {
    const char* what;
    Vec3 point;
    bool hit;
};

TEST_F(KQSprite3DTest, RayThroughTheCameraMeetsTheModelBox) {
    RefPtr<Camera> camera = frontCamera();
    KQSprite3D* sprite = addGiftBox(camera.get());
    ASSERT_NE(sprite, nullptr);
    // The sprite's touch box joins both meshes: x and z from -22 to 22, y from -20 to 26. So x =
    // 21 still hits under the lid's overhang and x = 23 misses. The rays spread with depth, so one
    // that passes outside the front face does not come back in further behind.
    const HitCase cases[] = {
        {"front face centre", {0, 0, 20}, true},    {"near the box's right edge", {19, 0, 20}, true},
        {"the lid's overhang", {21, 23, 22}, true}, {"right of the box", {23, 0, 20}, false},
        {"above the lid", {0, 28, 22}, false},      {"below the box", {0, -22, 20}, false},
    };
    for (const HitCase& c : cases) {
        const Vec3 world(kCenter.x + c.point.x, kCenter.y + c.point.y, c.point.z);
        EXPECT_EQ(hitsAt(sprite, camera.get(), world), c.hit) << c.what;
    }
}

// Turned 45 degrees about y, the touch box (22 to each side in x and z) reaches 31.1 to each side:
// only the 3D world transform knows that.
TEST_F(KQSprite3DTest, HitTestFollowsTheThreeDRotation) {
    RefPtr<Camera> camera = frontCamera();
    KQSprite3D* sprite = addGiftBox(camera.get());
    ASSERT_NE(sprite, nullptr);
    // 26 lies between the unturned half width of 22 and the turned one of 22 x 1.414 = 31.1, so
    // the same touch must change from a miss to a hit. The later point at 33 is beyond both and
    // shows that the box has not simply grown without limit.
    const Vec3 past(kCenter.x + 26, kCenter.y, 0);
    EXPECT_FALSE(hitsAt(sprite, camera.get(), past));
    sprite->setRotation3D(Vec3(0, 45, 0));
    EXPECT_TRUE(hitsAt(sprite, camera.get(), past));
    EXPECT_FALSE(hitsAt(sprite, camera.get(), Vec3(kCenter.x + 33, kCenter.y, 0)));
}

// Checks that a custom box is used instead of the meshes' box, not joined to it, and that
// cancelling goes back to what the meshes show at that moment.
TEST_F(KQSprite3DTest, CustomBoxReplacesTheMeshesUntilCancelled) {
    RefPtr<Camera> camera = frontCamera();
    KQSprite3D* sprite = addGiftBox(camera.get());
    ASSERT_NE(sprite, nullptr);
    // At 40 to the side this point is outside the meshes' 22 but inside the custom box's 50; z = 5
    // puts it on the custom box's front face.
    const Vec3 wide(kCenter.x + 40, kCenter.y, 5);
    const Vec3 middle(kCenter.x, kCenter.y, 20);
    EXPECT_FALSE(hitsAt(sprite, camera.get(), wide));

    const AABB custom(Vec3(-50, -5, -5), Vec3(50, 5, 5));
    sprite->setCustomizeTouchAABB(custom);
    EXPECT_TRUE(hitsAt(sprite, camera.get(), wide));
    // The ray passes y = 15 at z = 20 and is still above 15 when it reaches the custom box, which
    // ends at y = 5. The model's box mesh does contain the point, so a hit here would mean that
    // the two boxes were merged.
    EXPECT_FALSE(hitsAt(sprite, camera.get(), Vec3(kCenter.x, kCenter.y + 15, 20)));  // box, not custom
    EXPECT_EQ(sprite->getTouchAABB().getMax(), custom.getMax());
    // Hiding meshes does not touch a custom box.
    sprite->getMeshByName("box")->setVisible(false);
    EXPECT_TRUE(hitsAt(sprite, camera.get(), middle));

    sprite->cancelCustomizeTouchAABB();
    EXPECT_FALSE(hitsAt(sprite, camera.get(), wide));
    // The box mesh hidden above is still hidden, so the minimum y is the lid's 20 and not the
    // box's -20.
    EXPECT_EQ(sprite->getTouchAABB().getMin(), Vec3(-22, 20, -22));  // the lid alone
}

// The touch box shrinks as meshes are hidden. Without the lid its top falls from 26 to 20, so the
// touch at y = 23 misses while the one at the box's middle still hits. With both hidden the touch
// box is empty, and an empty box must not be hit.
TEST_F(KQSprite3DTest, HiddenMeshesDoNotCount) {
    RefPtr<Camera> camera = frontCamera();
    KQSprite3D* sprite = addGiftBox(camera.get());
    ASSERT_NE(sprite, nullptr);
    const Vec3 lid(kCenter.x, kCenter.y + 23, 22);
    const Vec3 box(kCenter.x, kCenter.y, 20);
    EXPECT_TRUE(hitsAt(sprite, camera.get(), lid));
    sprite->getMeshByName("lid")->setVisible(false);
    EXPECT_FALSE(hitsAt(sprite, camera.get(), lid));
    EXPECT_TRUE(hitsAt(sprite, camera.get(), box));
    sprite->getMeshByName("box")->setVisible(false);
    EXPECT_FALSE(hitsAt(sprite, camera.get(), box));
    EXPECT_TRUE(sprite->getTouchAABB().isEmpty());
}

// Without its own camera the sprite uses the running scene's default camera, which sees the scene
// exactly as the 2D projection does; with no scene there is no camera and no hit.
TEST_F(KQSprite3DTest, DefaultCameraAndNoCamera) {
    KQSprite3D* sprite = addGiftBox(nullptr);
    ASSERT_NE(sprite, nullptr);
    // These touches are given directly in scene points with no projection step, since the default
    // camera shows the plane z = 0 where the 2D projection does.
    engine::Touch inside(1, kCenter + Vec2(21, 23));
    engine::Touch outside(1, kCenter + Vec2(23, 0));
    EXPECT_TRUE(sprite->containsTouchLocation(&inside));
    EXPECT_FALSE(sprite->containsTouchLocation(&outside));

    // Held by a reference of the test's own, because it has no parent to keep it and must outlive
    // the director. It stands where the first sprite stood, so the touch that hit before can miss
    // now only for lack of a camera.
    RefPtr<KQSprite3D> loose = KQSprite3D::create(kGiftBox, nullptr);
    ASSERT_TRUE(loose);
    loose->setPosition(kCenter);
    engine::Director::destroyInstance();  // no director, no running scene
    EXPECT_FALSE(loose->containsTouchLocation(&inside));
}

TEST_F(KQSprite3DTest, TouchesThroughTheDispatcherClickTheSprite) {
    RefPtr<Camera> camera = frontCamera();
    KQSprite3D* sprite = addGiftBox(camera.get());
    ASSERT_NE(sprite, nullptr);
    int clicks = 0;
    sprite->setOnClick([&](engine::Node*, KQTouchEvent*) { ++clicks; });
    advance(1);
    // Begins and ends touch 1 at one window point, with no move between, then advances a step.
    // Going through the injector covers the dispatch and the click handling, which calling
    // containsTouchLocation directly would skip.
    auto tapAt = [&](const Vec3& world) {
        const Vec3 window = camera->project(director()->getWinSize(), world);
        engine::InputInjector input;
        input.touchBegan(1, Vec2(window.x, window.y));
        input.touchEnded(1, Vec2(window.x, window.y));
        advance(1);
    };
    tapAt(Vec3(kCenter.x + 10, kCenter.y + 10, 20));
    EXPECT_EQ(clicks, 1);
    // 40 is past the box's 22, so the count must stay at 1: a tap outside the model is no click.
    tapAt(Vec3(kCenter.x + 40, kCenter.y, 20));
    EXPECT_EQ(clicks, 1);
}

TEST_F(KQSprite3DTest, CreateRecordsNamesSizeAndKind) {
    // A missing model gives null instead of an empty sprite, and the log names the file that
    // failed.
    EXPECT_EQ(KQSprite3D::create("3d/no_such_model.obj", nullptr), nullptr);
    EXPECT_TRUE(engine::Log::contains("no_such_model.obj"));

    KQSprite3D* plain = KQSprite3D::create(kGiftBox, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getModelFileName(), kGiftBox);
    EXPECT_EQ(plain->getModelTextureFileName(), "");
    // Width and height of the two meshes together: 22 + 22 = 44 across the lid, and 26 + 20 = 46
    // from the lid's top to the box's bottom.
    EXPECT_EQ(plain->getContentSize(), engine::Size(44, 46));
    EXPECT_EQ(KQBase::nodeKQInstanceType(plain), KQBase::kSprite3D);

    KQSprite3D* textured = KQSprite3D::create(kGiftBox, kGiftBoxTexture, nullptr);
    ASSERT_NE(textured, nullptr);
    EXPECT_EQ(textured->getModelTextureFileName(), kGiftBoxTexture);
}

TEST_F(KQSprite3DTest, CameraIsRetainedWhileSet) {
    RefPtr<Camera> first = frontCamera();
    RefPtr<Camera> second = frontCamera();
    // The cameras also carry a reference of the autorelease pool until the step ends. Taking the
    // base count before that would make the later comparisons one too high.
    advance(1);  // only our references are left
    const unsigned base = first->getReferenceCount();
    RefPtr<KQSprite3D> sprite = KQSprite3D::create(kGiftBox, first.get());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getCamera3d(), first.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    // Setting the camera that is already set must leave the count alone; a second retain here
    // would never be balanced.
    sprite->setCamera3d(first.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    sprite->setCamera3d(second.get());
    EXPECT_EQ(first->getReferenceCount(), base);
    EXPECT_EQ(second->getReferenceCount(), base + 1);
    // Dropping our reference does not destroy the sprite yet, as the pool still holds one. The
    // sprite goes with the next step and gives back its camera then, which is why the count is
    // read after it.
    sprite.reset();
    advance(1);  // the pool's reference on the sprite
    EXPECT_EQ(second->getReferenceCount(), base);
}

// The layer is moved and scaled so that the three spaces give different numbers. In the world the
// left edge is 100 + 2 x (30 - 22) = 116 and the width 2 x 44 = 88. The scaled size stays 44 x 46,
// as the parent's scale is not part of it, and the node's own rectangle leaves out the sprite's
// position too.
TEST_F(KQSprite3DTest, ContentRectsComeFromTheBoundingBox) {
    if (!scene) scene = runScene();
    engine::Node* layer = engine::Node::create();
    layer->setPosition(100, 50);
    layer->setScale(2);
    scene->addChild(layer);
    KQSprite3D* sprite = KQSprite3D::create(kGiftBox, nullptr);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(30, 40);
    layer->addChild(sprite);

    EXPECT_EQ(sprite->getContentScaleSize(), engine::Size(44, 46));
    const engine::Rect world = sprite->getContentRectInWorld();
    EXPECT_FLOAT_EQ(world.getMinX(), 100 + 2 * (30 - 22));
    EXPECT_FLOAT_EQ(world.getMinY(), 50 + 2 * (40 - 20));
    EXPECT_FLOAT_EQ(world.size.width, 88);
    // In the node's own space: the model's extent about its origin.
    const engine::Rect local = sprite->getContentRectInNode();
    EXPECT_FLOAT_EQ(local.getMinX(), -22);
    EXPECT_FLOAT_EQ(local.getMinY(), -20);
    EXPECT_FLOAT_EQ(local.size.height, 46);
}

TEST_F(KQSprite3DTest, CloneKeepsModelTextureAndLooksButNoCamera) {
    RefPtr<Camera> camera = frontCamera();
    KQSprite3D* source = KQSprite3D::create(kGiftBox, kGiftBoxTexture, camera.get());
    ASSERT_NE(source, nullptr);
    source->setPosition3D(Vec3(10, 20, 30));
    source->setRotation3D(Vec3(15, 45, 0));
    source->setRotationSkewY(10);
    source->setScaleZ(3);
    source->setOpacity(100);
    source->setColor(engine::Color3B::RED);
    source->setClickAble(true);

    auto* copy = dynamic_cast<KQSprite3D*>(source->clone(true, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getModelFileName(), kGiftBox);
    EXPECT_EQ(copy->getModelTextureFileName(), kGiftBoxTexture);
    // The camera is not carried over, so the copy falls back to the running scene's default camera
    // until it is given one.
    EXPECT_EQ(copy->getCamera3d(), nullptr);
    EXPECT_EQ(copy->getPosition3D(), source->getPosition3D());
    EXPECT_EQ(copy->getRotation3D(), source->getRotation3D());
    EXPECT_FLOAT_EQ(copy->getRotationSkewY(), 10);
    EXPECT_FLOAT_EQ(copy->getScaleZ(), 3);
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_EQ(copy->getColor(), engine::Color3B::RED);
    EXPECT_TRUE(copy->isClickAble());
    // Comparing the whole matrix also catches a transform property that the clone lost but that
    // has no check of its own above.
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(copy->getNodeToParentTransform3D().m[i], source->getNodeToParentTransform3D().m[i]);

    auto* plain = dynamic_cast<KQSprite3D*>(KQSprite3D::create(kGiftBox, nullptr)->clone(false, false));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getModelTextureFileName(), "");
}

// "open" lifts the lid 30 over its first second; one pass here is that second.
struct RepeatCase {
    // Values below 1 mean without end; the table tries both 0 and -2.
    int repeat;
    double seconds;  // when the check is made
    bool running;
    float lift;  // of the lid at that time
};

// The lid's height shows the place within a pass: after 2.5 s of three passes it is half open
// again, at 15, and after 20.25 s of an endless run it is a quarter open, at 7.5. Once the passes
// are over the action is gone and the lid stays at 30.
TEST_F(KQSprite3DTest, PlayAnimationRepeatsUnderTheVirtualClock) {
    const RepeatCase cases[] = {
        {1, 0.5, true, 15},  {1, 1.1, false, 30}, {3, 1.5, true, 15},     {3, 2.5, true, 15},
        {3, 3.1, false, 30}, {0, 10.5, true, 15}, {-2, 20.25, true, 7.5},
    };
    for (const RepeatCase& c : cases) {
        // Each case gets a new sprite, since a finished animation leaves the lid where it stopped.
        KQSprite3D* sprite = addGiftBox(nullptr);
        ASSERT_NE(sprite, nullptr);
        engine::Action* action = sprite->playAnimation("", "open", 0, 1, c.repeat, false);
        ASSERT_NE(action, nullptr) << "repeat " << c.repeat;
        EXPECT_EQ(dynamic_cast<engine::RepeatForever*>(action) != nullptr, c.repeat < 1);
        advanceSeconds(c.seconds);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), c.running ? 1u : 0u)
            << "repeat " << c.repeat << " at " << c.seconds << " s";
        EXPECT_NEAR(lidLift(sprite), c.lift, 0.05f) << "repeat " << c.repeat << " at " << c.seconds << " s";
        sprite->removeFromParent();
    }
}

TEST_F(KQSprite3DTest, PlayAnimationStopsOthersOnlyWhenAskedAndOnlyOnSuccess) {
    KQSprite3D* sprite = addGiftBox(nullptr);
    ASSERT_NE(sprite, nullptr);
    // An endless action with no effect on the pose, there to be counted: it shows whether a call
    // stopped the others.
    sprite->runAction(engine::RepeatForever::create(engine::DelayTime::create(1)));

    // The three failing calls all ask for the others to be stopped. The count of 1 below shows
    // that this happens only once the animation has been found and its range accepted.
    EXPECT_EQ(sprite->playAnimation("", "no_such_animation", 0, 1, 1, true), nullptr);
    EXPECT_EQ(sprite->playAnimation("3d/no_such.anim.json", "", 0, 1, 1, true), nullptr);
    EXPECT_EQ(sprite->playAnimation(-1, 1, 1, true), nullptr);  // no negative start
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);

    // The model's own first animation is "open".
    ASSERT_NE(sprite->playAnimation(0, 1.5f, 1, false), nullptr);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 2u);
    // With the last argument true, both the endless delay and "open" are stopped before "spin"
    // starts, so the count falls from 2 to 1.
    ASSERT_NE(sprite->playAnimation("3d/gift_box.anim.json", "spin", 0, 2, 1, true), nullptr);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    advanceSeconds(1);  // half a turn about y
    const engine::Mat4& pose = sprite->getMeshByName("box")->getTransform();
    // Element 0 is the cosine of the turn about y, and the cosine of 180 degrees is -1.
    EXPECT_NEAR(pose.m[0], -1, 1e-3);
}

TEST_F(KQSprite3DTest, DebugBoxOutlinesTheTouchBox) {
    KQSprite3D* sprite = addGiftBox(nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isDebugDrawEnabled());
    EXPECT_EQ(debugNodeOf(sprite), nullptr);

    // Compares the first and the last of the 12 edges, which also fixes the order they are drawn
    // in. The size assertion leaves this lambda alone, not the test, and guards what follows it:
    // without a debug node the list is empty, so the node is never used while null.
    auto expectOutline = [&](const AABB& box) {
        Vec3 corners[8];
        box.getCorners(corners);
        const std::vector<Vec3> ends = debugLineEnds(sprite);
        ASSERT_EQ(ends.size(), 24u);
        EXPECT_EQ(ends[0], corners[0]);
        EXPECT_EQ(ends[1], corners[1]);
        EXPECT_EQ(ends[22], corners[3]);
        EXPECT_EQ(ends[23], corners[4]);
        EXPECT_EQ(debugNodeOf(sprite)->getVertices()[5].color, engine::Color4B(0, 255, 0, 255));
    };
    sprite->setDebugDrawEnabled(true);
    // Enabling twice must not add a second debug node, hence the child count of 1.
    sprite->setDebugDrawEnabled(true);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    // The lines are filled in by the per-frame step, not by the setter, so each change of the box
    // below is followed by one step before the outline is read.
    advance(1);
    expectOutline(AABB(Vec3(-22, -20, -22), Vec3(22, 26, 22)));

    const AABB custom(Vec3(-5, -6, -7), Vec3(8, 9, 10));
    sprite->setCustomizeTouchAABB(custom);
    advance(1);
    expectOutline(custom);
    sprite->cancelCustomizeTouchAABB();
    sprite->getMeshByName("lid")->setVisible(false);
    advance(1);
    expectOutline(AABB(Vec3(-20, -20, -20), Vec3(20, 20, 20)));
    // Nothing visible: nothing drawn.
    sprite->getMeshByName("box")->setVisible(false);
    advance(1);
    // The outline of the previous step must be cleared; keeping it would show a box that can no
    // longer be touched.
    EXPECT_TRUE(debugLineEnds(sprite).empty());

    sprite->setDebugDrawEnabled(false);
    // Disabling removes the node at once, without waiting for a step.
    EXPECT_EQ(debugNodeOf(sprite), nullptr);
    EXPECT_EQ(sprite->getChildrenCount(), 0u);
    advance(1);  // the per-frame step runs on without a node
}

}  // namespace
