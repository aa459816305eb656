/*
 * Checks the numbers a skeleton node reports and keeps for its slots: anchors, boxes, touch hits,
 * opacity fades and the placement of nodes bound to bones or pictures. Nothing here reads pixels.
 * The tests set a node transform or start a fade or binding, step time with update() and compare
 * with values worked out by hand from the doll's fixed pose. Fades and bindings take effect in
 * update(), and update(0) is enough to place bound nodes without moving time on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "tests/framework/scene/KQSkeletonFixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

::testing::AssertionResult near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    // The limit itself still counts as near. A NaN coordinate fails the comparison, so it is
    // reported as a mismatch.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

::testing::AssertionResult near(const Rect& actual, const Rect& expected) {
    // Origin and size both go through the point overload, so its default tolerance holds for the
    // four numbers.
    if (near(actual.origin, expected.origin) &&
        near(Vec2(actual.size.width, actual.size.height), Vec2(expected.size.width, expected.size.height)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.origin.x << ", " << actual.origin.y << ", "
                                         << actual.size.width << ", " << actual.size.height << ")";
}

class KQSkeletonSlotsTest : public kqtest::SkeletonTest {
protected:
    void SetUp() override {
        kqtest::SkeletonTest::SetUp();
        _node = KQSkeletonAnimation::createWithFile(doll.base.c_str(), 1);
        ASSERT_TRUE(_node);
    }
    void TearDown() override {
        // The node is released before the base fixture is taken down, so it never outlives what
        // that fixture has set up.
        _node.reset();
        kqtest::SkeletonTest::TearDown();
    }

    KQSkeletonAnimation& node() { return *_node; }

private:
    // This reference keeps the node alive when a test adds it to a parent and removes it again.
    RefPtr<KQSkeletonAnimation> _node;
};

TEST_F(KQSkeletonSlotsTest, TellsWhereSlotsAndTheirPicturesLie) {
    ASSERT_TRUE(node().setSkin("a"));
    ASSERT_TRUE(node().setAttachment("hand", "glove"));
    EXPECT_TRUE(near(node().getSlotAnchorPoint("body"), Vec2(0.5f, 0.5f)));
    // The anchor is the bone's origin in fractions of the picture. The hat is 8 high and its
    // centre lies 8 above the bone, so y is 0.5 - 8 / 8 = -0.5, a point below the picture.
    EXPECT_TRUE(near(node().getSlotAnchorPoint("hat"), Vec2(0.5f, -0.5f)));
    EXPECT_TRUE(near(node().getSlotAnchorPoint("arm"), Vec2(-0.5f, 0.5f)));
    EXPECT_TRUE(near(node().getSlotAnchorPoint("hand"), Vec2(0.5f, 1)));  // turned 90 degrees
    EXPECT_TRUE(near(node().getSlotAnchorPoint("skirt"), Vec2::ZERO));    // a mesh
    EXPECT_TRUE(near(node().getSlotAnchorPoint("nope"), Vec2::ZERO));

    node().setPosition(100, 50);
    Vec2 anchor, position;
    engine::Size size;
    float rotation = 0;
    ASSERT_TRUE(node().getSlotInfo("arm", anchor, position, size, rotation));
    EXPECT_TRUE(near(anchor, Vec2(-0.5f, 0.5f)));
    // This is the bone's point (10, 20) moved by the node's position (100, 50), not the middle of
    // the picture. The size below is that of the unturned picture, with the turn given apart as
    // 90.
    EXPECT_TRUE(near(position, Vec2(110, 70)));
    EXPECT_EQ(size, engine::Size(4, 8));
    EXPECT_EQ(rotation, 90);
    node().setAttachment("hand", nullptr);
    EXPECT_FALSE(node().getSlotInfo("hand", anchor, position, size, rotation));
    EXPECT_FALSE(node().getSlotInfo("nope", anchor, position, size, rotation));
    EXPECT_TRUE(near(node().getSlotWorldPosition("arm"), Vec2(110, 70)));
    // An unknown slot gives plain zero, without the node's position added.
    EXPECT_TRUE(near(node().getSlotWorldPosition("nope"), Vec2::ZERO));
}

TEST_F(KQSkeletonSlotsTest, BoxesFollowTheShownPicturesAndUndoMirroring) {
    // Shown at setup: skirt (-4..4, 12..20), body (-4..4, 16..24), arm (6..14, 22..26).
    node().setPosition(100, 50);
    node().setScale(2, -1);
    // The shown pictures together span x -4..14 and y 12..26. Scale 2 makes x -8..28, and scale -1
    // turns y into -26..-12. Added to (100, 50) this gives x 92..128 and y 24..38, so the size
    // stays positive although the node is mirrored.
    EXPECT_TRUE(near(node().getBoundingBox(), Rect(92, 24, 36, 14)));
    EXPECT_TRUE(near(node().getContentRectInNode(), Rect(-4, 12, 18, 14)));
    EXPECT_EQ(node().getContentScaleSize(), engine::Size(36, 14));
    EXPECT_EQ(node().getContentRectInWorld(), Rect::ZERO);  // no parent
    Node* parent = Node::create();
    parent->setPosition(10, 0);
    parent->addChild(&node());
    // The parent's offset of 10 moves x from 92 to 102. The same query gave a zero rectangle while
    // the node had no parent.
    EXPECT_TRUE(near(node().getContentRectInWorld(), Rect(102, 24, 36, 14)));

    // Turned a quarter clockwise, the node-space box goes through the node's transform.
    node().setScale(1);
    node().setRotation(90);
    // A quarter turn clockwise takes (x, y) to (y, -x). So y 12..26 becomes x 112..126, and x
    // -4..14 becomes y 36..54. The parent's offset is not part of this box.
    EXPECT_TRUE(near(node().getBoundingBox(), Rect(112, 36, 14, 18)));
    node().removeFromParent();
}

TEST_F(KQSkeletonSlotsTest, HitsOverTheVisibleAreaOrTheCustomRectangle) {
    node().setPosition(32, 32);
    node().setScale(-1, 1);  // mirrored: the skeleton covers x 18..36, y 44..58
    // Without mirroring the skeleton would cover x 28..46, and the first two points would swap
    // their results. The third is the node's own origin, which lies below the pictures.
    engine::Touch inside(1, Vec2(20, 50)), outside(2, Vec2(40, 50)), centre(3, Vec2(32, 32));
    EXPECT_TRUE(node().containsTouchLocation(&inside));
    EXPECT_FALSE(node().containsTouchLocation(&outside));
    EXPECT_FALSE(node().containsTouchLocation(&centre));
    node().setAnchorPoint(Vec2(0.5f, 0.5f));
    // Once set, this size replaces the picture area. Centred on (32, 32) it covers 27..37 both
    // ways, so the origin now hits and the point over the pictures no longer does.
    node().setTouchAbleSize(engine::Size(10, 10));
    EXPECT_TRUE(node().containsTouchLocation(&centre));
    EXPECT_FALSE(node().containsTouchLocation(&inside));
}

TEST_F(KQSkeletonSlotsTest, SlotOpacityAndFades) {
    // An unknown slot reads as fully opaque, and setting its opacity has no effect.
    EXPECT_EQ(node().getSlotOpacity("nope"), 255);
    node().setSlotOpacity("nope", 3);
    node().setSlotOpacity("body", 128);
    EXPECT_EQ(node().getSlotOpacity("body"), 128);
    node().setSlotOpacity("body", 255);

    node().slotFadeOut("body", 1);
    node().update(0.25f);
    EXPECT_NEAR(node().findSlot("body")->color.a, 0.75f, 1e-6);
    node().update(0);  // no time, no fade
    EXPECT_NEAR(node().findSlot("body")->color.a, 0.75f, 1e-6);
    node().slotFadeIn("body", 0.5f);  // replaces the running fade: 0.25 in 0.5 s
    node().update(0.25f);
    // The new fade starts from the 0.75 shown at that moment. Half of its 0.5 s has passed, so
    // half of the missing 0.25 is added: 0.875.
    EXPECT_NEAR(node().findSlot("body")->color.a, 0.875f, 1e-6);
    node().update(1);
    EXPECT_EQ(node().findSlot("body")->color.a, 1);  // stops on the target

    // Fades that do not start: the byte shown now, no duration, an unknown slot.
    node().slotFadeTo("body", 1, 255);
    node().slotFadeTo("skirt", 0, 0);
    node().slotFadeTo("nope", 1, 0);
    // A fade still running on the body would overwrite this value in the next update. That it
    // stays 0 shows that no fade was started. The skirt likewise stays at 255, as a zero duration
    // does not jump to the target.
    node().setSlotOpacity("body", 0);
    node().update(0.5f);
    EXPECT_EQ(node().getSlotOpacity("body"), 0);
    EXPECT_EQ(node().getSlotOpacity("skirt"), 255);

    node().slotFadeIn("body", 1);
    node().slotFadeOut("skirt", 1);
    node().update(0.5f);
    node().stopSlotFadeTo("body");
    node().update(0.25f);
    // Reading as a byte cuts the fraction off: 0.5 * 255 = 127.5 gives 127, and the skirt's 0.25 *
    // 255 = 63.75 gives 63.
    EXPECT_EQ(node().getSlotOpacity("body"), 127);  // stays where it stopped
    EXPECT_EQ(node().getSlotOpacity("skirt"), 63);
    node().clearSlotFadeTo();
    node().update(0.25f);
    EXPECT_EQ(node().getSlotOpacity("skirt"), 63);
}

TEST_F(KQSkeletonSlotsTest, BoundNodesFollowBonesAndSlotPictures) {
    engine::Scene* scene = runScene();
    scene->addChild(&node());
    node().setPosition(100, 50);
    Node* plain = Node::create();
    Node* holder = Node::create();
    // The holder is shifted, shrunk and turned, so the inner node can only land on the right spot
    // if the binding converts the target into its parent's space.
    holder->setPosition(50, 50);
    holder->setScale(0.5f);
    holder->setRotation(30);
    Node* inner = Node::create();
    Node* arm = Node::create();
    Node* glove = Node::create();
    Node* loose = Node::create();
    scene->addChild(plain);
    scene->addChild(holder);
    holder->addChild(inner);
    scene->addChild(arm);
    scene->addChild(glove);

    EXPECT_TRUE(node().bindNodeToBone(plain, "hand", Vec2(1, 2), true, 0, true, 1));
    EXPECT_TRUE(node().bindNodeToBone(inner, "hand", Vec2(1, 2), true, 0, true, 1));
    EXPECT_TRUE(node().bindNodeToSlotAttachment(arm, "arm", true, true, Vec2::ZERO, 10, 1));
    // Naming the attachment allows binding to a picture the slot does not show. The two flags make
    // the node follow rotation but not scale, which is why its scale is still 1 below.
    EXPECT_TRUE(node().bindNodeToSlotAttachment(glove, "hand", "glove", true, false, Vec2::ZERO, 0, 1));
    EXPECT_TRUE(node().bindNodeToBone(loose, "hand", Vec2::ZERO, true, 0, true, 1));
    EXPECT_FALSE(node().bindNodeToBone(plain, "nope", Vec2::ZERO, true, 0, true, 1));
    EXPECT_FALSE(node().bindNodeToSlotAttachment(plain, "skirt", true, true, Vec2::ZERO, 0, 1));  // a mesh
    EXPECT_FALSE(node().bindNodeToSlotAttachment(plain, "hand", true, true, Vec2::ZERO, 0, 1));   // empty
    EXPECT_FALSE(node().bindNodeToSlotAttachment(plain, "nope", true, true, Vec2::ZERO, 0, 1));

    node().setScale(2);
    node().update(0);
    // The hand at (10, 30) plus the offset, through the node's scale 2 from (100, 50).
    EXPECT_TRUE(near(plain->getPosition(), Vec2(122, 114)));
    EXPECT_NEAR(plain->getRotation(), -90, 1e-3);  // the hand points up: a quarter anticlockwise
    EXPECT_NEAR(plain->getScaleX(), 2, 1e-5);
    EXPECT_TRUE(near(holder->convertToWorldSpace(inner->getPosition()), Vec2(122, 114)));
    // The holder's own transform is taken out again: -90 - 30 = -120 for the rotation, and 2 / 0.5
    // = 4 for the scale.
    EXPECT_NEAR(inner->getRotation(), -120, 1e-3);
    EXPECT_NEAR(inner->getScaleY(), 4, 1e-5);
    // The arm picture lies 4 along the arm from (10, 20): (10, 24).
    EXPECT_TRUE(near(arm->getPosition(), Vec2(120, 98)));
    // The extra angle of 10 given at binding is added to the -90 of the arm.
    EXPECT_NEAR(arm->getRotation(), -80, 1e-3);
    // The glove (not shown) lies 2 along the hand and is turned 90 degrees more.
    EXPECT_TRUE(near(glove->getPosition(), Vec2(120, 114)));
    EXPECT_NEAR(glove->getRotation(), -180, 1e-3);
    EXPECT_EQ(glove->getScaleX(), 1);
    EXPECT_EQ(loose->getPosition(), Vec2::ZERO);  // no parent: not moved

    // The skeleton moves: the bound nodes follow on the next update.
    node().playAnimation("walk", false, 0);
    node().update(0.5f);
    // The walk has carried the hand 5 to the right by now, which the node's scale doubles to 10.
    EXPECT_TRUE(near(plain->getPosition(), Vec2(132, 114)));
}

TEST_F(KQSkeletonSlotsTest, BoundNodesMayGoAndRecordsGoFirstBoundFirst) {
    engine::Scene* scene = runScene();
    scene->addChild(&node());
    Node* twice = Node::create();
    scene->addChild(twice);
    {
        // This reference ends with the block, and the scene's goes with removeFromParent. The
        // binding must therefore not keep the node alive, nor touch it in later updates.
        RefPtr<Node> doomed(Node::create());
        scene->addChild(doomed.get());
        EXPECT_TRUE(node().bindNodeToBone(doomed.get(), "hip", Vec2::ZERO, false, 0, false, 1));
        doomed->removeFromParent();
    }
    advance(1);  // the bound node is destroyed; the skeleton goes on
    EXPECT_TRUE(node().bindNodeToBone(twice, "hip", Vec2(5, 5), false, 0, false, 1));
    EXPECT_TRUE(node().bindNodeToBone(twice, "hip", Vec2(1, 2), false, 0, false, 1));
    node().update(0);
    // Both records stay and are applied in the order they were bound: first (5, 25), then (1, 22)
    // from the hip at (0, 20).
    EXPECT_TRUE(near(twice->getPosition(), Vec2(1, 22)));  // the later record moves it last
    node().removeBindNode(twice);
    node().update(0);
    // Had the later record been removed instead, the node would now stand at (5, 25).
    EXPECT_TRUE(near(twice->getPosition(), Vec2(1, 22)));  // the first record went
    node().removeBindNode(twice);
    // No record is left for this call, which must do nothing. The position set by hand then
    // survives the update.
    node().removeBindNode(twice);
    twice->setPosition(7, 7);
    node().update(0);
    EXPECT_EQ(twice->getPosition(), Vec2(7, 7));
}

}  // namespace
