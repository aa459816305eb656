/*
 * Checks how Sprite3D loads, measures, transforms and is picked by a ray, using one sample model
 * with a box and a lid. Each test stops with ASSERT_NE when create returns null, because the lines
 * after it dereference the sprite. The expected numbers come from the model's own extents, (-22,
 * -20, -22) to (22, 26, 22), so editing the asset changes them. The last test joins the parts: a
 * running scene, a parent node, the default camera and a ray against the box in world space.
 */
#include "engine/3d/Sprite3D.h"

#include <gtest/gtest.h>

#include "engine/3d/Camera.h"
#include "engine/3d/OBB.h"
#include "engine/3d/Ray.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace enginetest {
namespace {

using engine::AABB;
using engine::Mat4;
using engine::Sprite3D;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kGiftBox = "3d/gift_box.obj";

// Rotated points pass through sine and cosine, so they are compared within a tolerance where plain
// extents can use EXPECT_EQ.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectNear(const Mat4& actual, const Mat4& expected) {
    // The index in the message tells which of the sixteen elements is off.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-4f) << "element " << i;
}

class Sprite3DTest : public EngineTest {};

TEST_F(Sprite3DTest, LoadsTheSampleModelsMeshesAndBoxes) {
    Sprite3D* sprite = Sprite3D::create(kGiftBox);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getModelPath(), kGiftBox);
    ASSERT_EQ(sprite->getMeshCount(), 2u);
    engine::Mesh* box = sprite->getMeshByName("box");
    engine::Mesh* lid = sprite->getMeshByName("lid");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(sprite->getMeshByName("ribbon"), nullptr);
    EXPECT_EQ(sprite->getMeshByIndex(1), lid);
    // An index equal to the mesh count gives null, as an unknown name does.
    EXPECT_EQ(sprite->getMeshByIndex(2), nullptr);
    EXPECT_EQ(box->getMaterial(), "wrap");
    // Six quads: twelve triangles over 24 corners (each corner has its own normal and texture point).
    EXPECT_EQ(box->getIndices().size(), 36u);
    EXPECT_EQ(box->getVertices().size(), 24u);

    EXPECT_EQ(box->getAABB().getMin(), Vec3(-20, -20, -20));
    EXPECT_EQ(lid->getAABB().getMax(), Vec3(22, 26, 22));
    // The sprite's box joins both meshes: the lid supplies the 22 on each side and the top at 26,
    // the box the bottom at -20.
    EXPECT_EQ(sprite->getAABB().getMin(), Vec3(-22, -20, -22));
    EXPECT_EQ(sprite->getAABB().getMax(), Vec3(22, 26, 22));

    // A posed mesh's box moves with it; hidden meshes leave the sprite's box.
    lid->setTransform(Mat4::translation(0, 10, 0));
    EXPECT_EQ(lid->getAABB().getMax(), Vec3(22, 36, 22));
    // The local box ignores the mesh transform, so its top stays at 26 while the posed box reaches
    // 36.
    EXPECT_EQ(lid->getLocalAABB().getMax(), Vec3(22, 26, 22));
    EXPECT_EQ(sprite->getAABB().getMax(), Vec3(22, 36, 22));
    lid->setVisible(false);
    // With the lid hidden only the box counts, and the top drops from 36 to 20.
    EXPECT_EQ(sprite->getAABB().getMax(), Vec3(20, 20, 20));
    box->setVisible(false);
    EXPECT_TRUE(sprite->getAABB().isEmpty());
}

TEST_F(Sprite3DTest, BoundingBoxIsTheModelBoxInParentSpace) {
    Sprite3D* sprite = Sprite3D::create(kGiftBox);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 200);
    sprite->setScale(2);
    engine::Rect box = sprite->getBoundingBox();
    // At scale 2 the x range -22 to 22 becomes 44 on each side of 100. The y range -20 to 26
    // becomes 160 to 252, which gives the height of 92.
    EXPECT_FLOAT_EQ(box.getMinX(), 100 - 44);
    EXPECT_FLOAT_EQ(box.getMinY(), 200 - 40);
    EXPECT_FLOAT_EQ(box.size.width, 88);
    EXPECT_FLOAT_EQ(box.size.height, 92);
    // Turned a quarter about y, the model's depth becomes its width.
    sprite->setScale(1);
    // Without the lid the model is a cube of 40. The z scale makes its depth 80, which the turn
    // lays along x, while the height stays 40.
    sprite->getMeshByName("lid")->setVisible(false);
    sprite->setRotation3D(Vec3(0, 90, 0));
    sprite->setScaleZ(2);
    box = sprite->getBoundingBox();
    EXPECT_NEAR(box.size.width, 80, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(Sprite3DTest, MissingOrBrokenModelMakesNoSprite) {
    EXPECT_EQ(Sprite3D::create("3d/no_such_model.obj"), nullptr);
    EXPECT_TRUE(engine::Log::contains("no_such_model.obj"));
    // An OBJ vertex needs three coordinates and this one has two, so parsing fails although the
    // file can be read.
    ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile("v 1 2\n", writablePath() + "broken.obj"));
    EXPECT_EQ(Sprite3D::create(writablePath() + "broken.obj"), nullptr);
    // A failed reload keeps what the sprite had.
    Sprite3D* sprite = Sprite3D::create(kGiftBox);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->initWithFile(writablePath() + "broken.obj"));
    EXPECT_EQ(sprite->getMeshCount(), 2u);
    EXPECT_EQ(sprite->getModelPath(), kGiftBox);
}

// Without x/y rotation or z position the 3D matrix is the node's 2D transform.
TEST_F(Sprite3DTest, FlatTransformIsTheNodeTransform) {
    Sprite3D* sprite = Sprite3D::create(kGiftBox);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(30, -12);
    // Unequal rotations and scales, a skew and an off-centre anchor all act at once, so composing
    // them in another order would show up in the matrix.
    sprite->setRotationSkewX(20);
    sprite->setRotationSkewY(35);
    sprite->setScale(1.5f, 0.5f);
    sprite->setSkewX(10);
    sprite->setContentSize(engine::Size(44, 46));
    sprite->setAnchorPoint(Vec2(0.25f, 0.75f));
    expectNear(sprite->getNodeToParentTransform3D(),
               Mat4::fromAffine(sprite->getNodeToParentAffineTransform()));
    // The comparison is repeated with the flag set, since both matrices have to treat the anchor
    // alike in either mode.
    sprite->setIgnoreAnchorPointForPosition(true);
    expectNear(sprite->getNodeToParentTransform3D(),
               Mat4::fromAffine(sprite->getNodeToParentAffineTransform()));
}

TEST_F(Sprite3DTest, ThreeDPartsComposeInsideTheTwoDChain) {
    Sprite3D* sprite = Sprite3D::create(kGiftBox);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition3D(Vec3(10, 20, 5));
    sprite->setRotation3D(Vec3(0, 90, 0));
    EXPECT_EQ(sprite->getPosition3D(), Vec3(10, 20, 5));
    expectNear(sprite->getRotation3D(), Vec3(0, 90, 0));
    // x turns into -z, then the node moves.
    expectNear(sprite->getNodeToParentTransform3D().transformPoint(Vec3(1, 0, 0)), Vec3(10, 20, 4));
    sprite->setScale(2);  // uniform: z too
    // Scaling makes the unit x vector 2 long before it turns into -z, so z is 5 - 2 = 3.
    expectNear(sprite->getNodeToParentTransform3D().transformPoint(Vec3(1, 0, 0)), Vec3(10, 20, 3));
    sprite->setRotation3D(Vec3(0, 90, 90));  // z is the node's (clockwise) rotation turned round
    EXPECT_FLOAT_EQ(sprite->getRotation(), -90);
    // The y turn comes first and leaves a point on the y axis alone; the z turn then carries it to
    // -x at length 2. With z first, the point would end on the z axis instead.
    expectNear(sprite->getNodeToParentTransform3D().transformPoint(Vec3(0, 1, 0)), Vec3(10 - 2, 20, 5));

    engine::Node* layer = engine::Node::create();
    layer->setPosition(100, 0);
    layer->setScale(0.5f);
    layer->addChild(sprite);
    // The point is (8, 20, 5) in the layer. Half scale and the layer's position give (100 + 4,
    // 10); z stays 5 because a plain node's setScale acts on x and y only.
    expectNear(sprite->getNodeToWorldTransform3D().transformPoint(Vec3(0, 1, 0)), Vec3(100 + 4, 10, 5));
}

TEST_F(Sprite3DTest, RayThroughTheDefaultCameraMeetsTheWorldBox) {
    engine::Scene* scene = runScene();
    Sprite3D* sprite = Sprite3D::create(kGiftBox);
    ASSERT_NE(sprite, nullptr);
    engine::Node* layer = engine::Node::create();
    layer->setPosition(300, 500);
    layer->addChild(sprite);
    scene->addChild(layer);
    sprite->setPosition(84, 100);
    sprite->setRotation3D(Vec3(0, 45, 0));  // 22 * sqrt(2) = 31.1 wide each side

    // Reads the camera and the sprite's box and transform afresh on each call, so hiding a mesh
    // between calls changes the answer. The touch is unprojected at depth 0 and depth 1, and the
    // ray runs from the first point towards the second. An oriented box keeps the 45 degree turn.
    auto hits = [&](Vec2 touch) {
        engine::Camera* camera = engine::Camera::getDefaultCamera();
        engine::Size window = director()->getWinSize();
        Vec3 nearPoint = camera->unproject(window, Vec3(touch.x, touch.y, 0));
        Vec3 farPoint = camera->unproject(window, Vec3(touch.x, touch.y, 1));
        engine::OBB box(sprite->getAABB());
        box.transform(sprite->getNodeToWorldTransform3D());
        return engine::Ray(nearPoint, farPoint - nearPoint).intersects(box);
    };
    // The layer at (300, 500) plus the sprite at (84, 100) puts the model's origin here.
    const Vec2 center(384, 600);
    EXPECT_TRUE(hits(center));
    EXPECT_TRUE(hits(center + Vec2(30, 0)));  // turned, the box reaches past its 22
    // The turned corner lies at about 31.1, between the hit at 30 and this miss at 32.
    EXPECT_FALSE(hits(center + Vec2(32, 0)));
    EXPECT_TRUE(hits(center + Vec2(0, 23)));  // the lid
    sprite->getMeshByName("lid")->setVisible(false);
    // Hiding the lid lowers the top from 26 to 20, so 23 now passes above the model and 19 still
    // strikes it.
    EXPECT_FALSE(hits(center + Vec2(0, 23)));
    EXPECT_TRUE(hits(center + Vec2(0, 19)));
}

}  // namespace
}  // namespace enginetest
