/*
 * Checks how a skeleton poses its bones and slots against values worked out separately in the
 * tests. Each test loads a JSON fixture, builds a Skeleton on the resulting SkeletonData and reads
 * the result back through its bones and slots. Bone matrices are compared with products of local
 * transforms, attachments with the objects the skins hold, and region corners and bounds with
 * plain arithmetic. World values are stored in the bones, so after a change to the local pose or
 * the skeleton they need updateWorldTransform before they are read again.
 */
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using namespace engine::skeleton;
using engine::AffineTransform;
using engine::RefPtr;
using engine::Vec2;

/// The local transform of a bone as a matrix (x' = a x + c y + tx in AffineTransform's naming).
AffineTransform local(float x, float y, float degrees, float scaleX, float scaleY) {
    const float r = degrees * static_cast<float>(M_PI) / 180;
    // Scale acts before rotation, so each matrix column is a rotated axis times its own scale.
    // With 90 degrees and scales of 1 this gives x' = -y + tx and y' = x + ty.
    return {std::cos(r) * scaleX, std::sin(r) * scaleX, -std::sin(r) * scaleY, std::cos(r) * scaleY, x, y};
}

// Bone and AffineTransform name the off-diagonal entries the other way round, so b and c change
// places here: getB is the factor of y in the world x, which AffineTransform calls c.
void expectBone(const Bone& bone, const AffineTransform& expected) {
    EXPECT_NEAR(bone.getA(), expected.a, 1e-4);
    EXPECT_NEAR(bone.getB(), expected.c, 1e-4);
    EXPECT_NEAR(bone.getC(), expected.b, 1e-4);
    EXPECT_NEAR(bone.getD(), expected.d, 1e-4);
    EXPECT_NEAR(bone.getWorldX(), expected.tx, 1e-3);
    EXPECT_NEAR(bone.getWorldY(), expected.ty, 1e-3);
}

// "upper" has unequal scales, so a wrong order of rotation and scale shows in its children.
// "fixed" and "unscaled" have the same offset and angle and differ only in what they inherit.
constexpr const char* kChain = R"({
  "bones": [
    { "name": "root", "x": 10, "y": 20, "rotation": 30 },
    { "name": "upper", "parent": "root", "x": 50, "rotation": 45, "scaleX": 2 },
    { "name": "lower", "parent": "upper", "x": 30, "y": 5, "rotation": -20 },
    { "name": "fixed", "parent": "upper", "x": 10, "rotation": 15, "inheritRotation": false },
    { "name": "unscaled", "parent": "upper", "x": 10, "rotation": 15, "inheritScale": false }
  ]
})";

TEST(SkeletonPoseTest, ChainWorldTransformsComposeTheLocalOnes) {
    RefPtr<SkeletonData> data = skeletontest::loadFixture(kChain);
    ASSERT_TRUE(data);
    // No updateWorldTransform call comes before the first checks, so construction must already
    // leave the world transforms computed.
    Skeleton skeleton(data);
    const AffineTransform root = local(10, 20, 30, 1, 1);
    // parent.concat(child) applies the child's transform first. Root turns the offset (50, 0) by
    // 30 degrees into about (43.3, 25), which puts upper near (53.3, 45).
    const AffineTransform upper = root.concat(local(50, 0, 45, 2, 1));
    const AffineTransform lower = upper.concat(local(30, 5, -20, 1, 1));
    expectBone(*skeleton.findBone("root"), root);
    expectBone(*skeleton.findBone("upper"), upper);
    expectBone(*skeleton.findBone("lower"), lower);
    EXPECT_NEAR(skeleton.findBone("upper")->getWorldRotationX(), 75, 1e-3);
    EXPECT_NEAR(skeleton.findBone("upper")->getWorldScaleX(), 2, 1e-5);

    // Moving the skeleton and the local pose shows after the next update only.
    skeleton.x = 100;
    skeleton.findBone("upper")->rotation = 0;
    expectBone(*skeleton.findBone("upper"), upper);
    skeleton.updateWorldTransform();
    // The skeleton's position is applied outside the root's transform. Upper therefore lands near
    // (153.3, 45), and with its own rotation gone it keeps only root's 30 degrees.
    expectBone(*skeleton.findBone("upper"),
               AffineTransform::translation(100, 0).concat(root).concat(local(50, 0, 0, 2, 1)));
}

TEST(SkeletonPoseTest, BonesThatDoNotInheritKeepOnlyWhatTheyInherit) {
    RefPtr<SkeletonData> data = skeletontest::loadFixture(kChain);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const Bone& upper = *skeleton.findBone("upper");
    // Filled in the order a, b, c, d, so getC comes before getB for the same reason as in
    // expectBone.
    const AffineTransform upperWorld{upper.getA(), upper.getC(),      upper.getB(),
                                     upper.getD(), upper.getWorldX(), upper.getWorldY()};
    // The inheritance flags change only the axes; the position still goes through the parent's
    // full matrix. The offset 10 becomes 20 along upper's x axis at 75 degrees, about (5.2, 19.3)
    // from upper's origin. Both children have this offset and so share the point.
    const Vec2 origin = upperWorld.apply(Vec2(10, 0));

    // Without rotation: the parent's scale (2, 1) on the axes, then its own 15 degrees.
    const AffineTransform fixed =
        AffineTransform{2, 0, 0, 1, origin.x, origin.y}.concat(local(0, 0, 15, 1, 1));
    // The parent's scale is applied after the bone's own rotation, so the x axis is (2 cos 15, sin
    // 15). The other order would double both components.
    expectBone(*skeleton.findBone("fixed"), fixed);
    // Without scale: the parent's 75 degrees and its own 15, unscaled.
    const AffineTransform unscaled =
        AffineTransform{1, 0, 0, 1, origin.x, origin.y}.concat(local(0, 0, 90, 1, 1));
    expectBone(*skeleton.findBone("unscaled"), unscaled);
}

TEST(SkeletonPoseTest, NegativeSkeletonScaleMirrorsTheWorld) {
    RefPtr<SkeletonData> data = skeletontest::loadFixture(kChain);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    // Must be computed before the update, because localToWorld uses the matrix the bone holds at
    // the time of the call.
    const Vec2 before = skeleton.findBone("lower")->localToWorld(Vec2(3, 4));
    skeleton.scaleX = -1;
    skeleton.updateWorldTransform();
    const Bone& lower = *skeleton.findBone("lower");
    const Vec2 after = lower.localToWorld(Vec2(3, 4));
    // Plain negation is enough because the skeleton has not been moved, so the mirror axis is x =
    // 0.
    EXPECT_NEAR(after.x, -before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    // Mirroring makes the determinant of the bone's matrix negative; the inverse must still lead
    // back to the starting point.
    const Vec2 back = lower.worldToLocal(after);
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
}

// The tests address slots by their index here: body 0, hat 1, badge 2. Attachment names recur
// between skins, but the entries are separate objects, so comparing pointers tells which skin an
// attachment came from.
constexpr const char* kSkins = R"({
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "body", "bone": "root", "attachment": "body" },
             { "name": "hat", "bone": "root", "attachment": "hat" },
             { "name": "badge", "bone": "root" } ],
  "skins": {
    "default": { "body": { "body": { "path": "box" } }, "badge": { "star": { "path": "box" } } },
    "red": { "hat": { "hat": { "path": "box" }, "cap": { "path": "box" } }, "body": { "body": { "path": "trimmed" } } },
    "blue": { "hat": { "hat": { "path": "turned" } } }
  }
})";

TEST(SkeletonPoseTest, SkinsTakeSetupAttachmentsThenReplaceOnlyTheirOwn) {
    RefPtr<SkeletonData> data = skeletontest::loadFixture(kSkins);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    Slot& body = *skeleton.findSlot("body");
    Slot& hat = *skeleton.findSlot("hat");
    Slot& badge = *skeleton.findSlot("badge");
    const Skin& defaults = *data->getDefaultSkin();
    const Skin& red = *data->findSkin("red");
    const Skin& blue = *data->findSkin("blue");

    // Without a skin only the default skin answers.
    EXPECT_EQ(body.getAttachment(), defaults.getAttachment(0, "body"));
    // The slot's setup name is "hat", which red and blue hold but the default skin does not.
    EXPECT_EQ(hat.getAttachment(), nullptr);

    // From no skin: every slot whose setup name the skin holds takes it.
    ASSERT_TRUE(skeleton.setSkin("red"));
    EXPECT_EQ(hat.getAttachment(), red.getAttachment(1, "hat"));
    EXPECT_EQ(body.getAttachment(), red.getAttachment(0, "body"));
    EXPECT_EQ(skeleton.getAttachment("badge", "star"), defaults.getAttachment(2, "star"));  // falls back

    // Switching: the hat came from red and blue has one of that name; the body came from red but blue
    // has none, so it stays; a slot showing a default attachment is not touched.
    ASSERT_TRUE(skeleton.setAttachment("badge", "star"));
    ASSERT_TRUE(skeleton.setSkin("blue"));
    EXPECT_EQ(hat.getAttachment(), blue.getAttachment(1, "hat"));
    EXPECT_EQ(body.getAttachment(), red.getAttachment(0, "body"));
    EXPECT_EQ(badge.getAttachment(), defaults.getAttachment(2, "star"));

    // A caller's attachment from the old skin under another name is replaced only when the new skin
    // has that name too.
    ASSERT_TRUE(skeleton.setSkin("red"));
    // Only red holds a "cap", so the switch to blue finds nothing to put in its place.
    ASSERT_TRUE(skeleton.setAttachment("hat", "cap"));
    ASSERT_TRUE(skeleton.setSkin("blue"));
    EXPECT_EQ(hat.getAttachment(), red.getAttachment(1, "cap"));

    // An unknown skin name is refused and the active skin stays as it was.
    EXPECT_FALSE(skeleton.setSkin("green"));
    EXPECT_EQ(skeleton.getSkin(), &blue);
    // Both an unknown attachment and an unknown slot are refused without touching the hat, which
    // still shows red's cap further down.
    EXPECT_FALSE(skeleton.setAttachment("hat", "crown"));
    EXPECT_FALSE(skeleton.setAttachment("tail", "hat"));

    // No skin leaves the slots; the setup pose then asks the default skin only.
    skeleton.setSkin(nullptr);
    EXPECT_EQ(hat.getAttachment(), red.getAttachment(1, "cap"));
    // Changed so that the reset can be seen to restore the slot's colour as well as its
    // attachment.
    body.color.a = 0.25f;
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(hat.getAttachment(), nullptr);
    EXPECT_EQ(body.getAttachment(), defaults.getAttachment(0, "body"));
    // The badge has no setup attachment, so the star set by name earlier must go.
    EXPECT_EQ(badge.getAttachment(), nullptr);
    EXPECT_FLOAT_EQ(body.color.a, 1);

    // A null name is a valid request that empties the slot, whereas an unknown name returns false.
    ASSERT_TRUE(skeleton.setAttachment("body", nullptr));
    EXPECT_EQ(body.getAttachment(), nullptr);
}

TEST(SkeletonPoseTest, SlotsRetainTheAttachmentTheyShow) {
    RefPtr<SkeletonData> data = skeletontest::loadFixture(kSkins);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    Attachment* body = skeleton.findSlot("body")->getAttachment();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getReferenceCount(), 2u);  // the skin's and the slot's
}

TEST(SkeletonPoseTest, TrimmedRegionCornersFollowTheOffsetFormula) {
    RefPtr<SkeletonData> data = skeletontest::loadFixture(R"({
      "bones": [ { "name": "root", "x": 5, "rotation": 90 } ],
      "slots": [ { "name": "s", "bone": "root", "attachment": "t" } ],
      "skins": { "default": { "s": { "t": { "path": "trimmed", "x": 1, "y": 2, "rotation": 90,
                                            "scaleX": 2, "scaleY": 0.5, "width": 32, "height": 48 } } } }
    })");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    // The cast relies on the fixture: a skin entry without a "type" loads as a region.
    const auto& region = static_cast<const RegionAttachment&>(*skeleton.findSlot("s")->getAttachment());
    // trimmed: 10 x 12 kept of 16 x 16, offset (2, 3).
    const float rsx = 32.0f / 16 * 2, rsy = 48.0f / 16 * 0.5f;
    // With rsx = 4 and rsy = 1.5, x runs from -32 + 8 = -24 to -24 + 40 = 16, and y from -12 + 4.5
    // = -7.5 to -7.5 + 18 = 10.5. Untrimmed, the region would span -32 to 32 and -12 to 12.
    const float lx = -32.0f / 2 * 2 + 2 * rsx, ly = -48.0f / 2 * 0.5f + 3 * rsy;
    const float lx2 = lx + 10 * rsx, ly2 = ly + 12 * rsy;
    const Vec2 corners[4] = {{lx, ly}, {lx, ly2}, {lx2, ly2}, {lx2, ly}};
    float world[8];
    region.computeWorldVertices(*skeleton.findBone("root"), world);
    for (int i = 0; i < 4; ++i) {
        // Attachment rotation 90: (x, y) -> (-y, x), plus (1, 2); the bone's 90 again, plus (5, 0).
        const Vec2 inBone(-corners[i].y + 1, corners[i].x + 2);
        // For corner 0, (-24, -7.5) becomes (8.5, -22) in the bone and (27, 8.5) in the world.
        EXPECT_NEAR(region.getOffset()[2 * i], inBone.x, 1e-4) << i;
        EXPECT_NEAR(region.getOffset()[2 * i + 1], inBone.y, 1e-4) << i;
        EXPECT_NEAR(world[2 * i], -inBone.y + 5, 1e-4) << i;
        EXPECT_NEAR(world[2 * i + 1], inBone.x, 1e-4) << i;
    }
}

TEST(SkeletonPoseTest, BoundsCoverRegionAndMeshVerticesButNotBoundingBoxes) {
    RefPtr<SkeletonData> data = skeletontest::loadFixture(R"({
      "bones": [ { "name": "root", "x": 100 } ],
      "slots": [ { "name": "a", "bone": "root", "attachment": "box" },
                 { "name": "m", "bone": "root", "attachment": "mesh" },
                 { "name": "hit", "bone": "root", "attachment": "hit" } ],
      "skins": { "default": {
        "a": { "box": { "width": 10, "height": 20 } },
        "m": { "mesh": { "type": "mesh", "path": "box", "uvs": [0, 0, 1, 0, 0, 1],
                         "vertices": [0, 0, 30, -40, 0, 5], "triangles": [0, 1, 2] } },
        "hit": { "hit": { "type": "boundingbox", "vertices": [-500, -500, 500, 500] } } } }
    })");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const engine::Rect bounds = skeleton.getBounds();
    // The region covers x 95 to 105 and y -10 to 10; the mesh has points (100, 0), (130, -40) and
    // (100, 5). Each supplies two of the four edges, so leaving either out fails. The bounding box
    // would stretch x to -400 and 600.
    EXPECT_FLOAT_EQ(bounds.getMinX(), 95);
    EXPECT_FLOAT_EQ(bounds.getMaxX(), 130);
    EXPECT_FLOAT_EQ(bounds.getMinY(), -40);
    EXPECT_FLOAT_EQ(bounds.getMaxY(), 10);

    skeleton.setAttachment("a", nullptr);
    skeleton.setAttachment("m", nullptr);
    // Only the bounding box is still attached, and with nothing to measure the result is the zero
    // rectangle.
    EXPECT_EQ(skeleton.getBounds(), engine::Rect::ZERO);
}

}  // namespace
