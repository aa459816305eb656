// The trail node on a game scene: its streak made and removed, moved as the dance game moves it,
// following a node through transformed parents, fading away on its own, and drawn.
#include "game/shell/MotionStreakEx.h"

#include <gtest/gtest.h>

#include "framework/core/KQSprite.h"
#include "tests/game/shell/OverlayTestScenes.h"

namespace {

// Runs the streak node frame by frame on a live scene and checks its inner trail from outside. A
// test makes the outer node, adds it to the scene and calls start, which gives it the trail as a
// child. The trail is then moved directly or through a followed node, and frames are run so that
// points are recorded, fade and are drawn. The outer node stays on the scene when the trail leaves
// it, so the two lifetimes are checked separately.
constexpr const char* kTrailTexture = "game/04_music/quad_dot.png";

class MotionStreakExTest : public overlaytest::OverlayTest {
protected:
    // Returns null when the node can't be made, so callers assert the result first. The node joins
    // the scene before start, and the scene then keeps it alive for the test.
    MotionStreakEx* startTrail() {
        MotionStreakEx* streak =
            MotionStreakEx::createStreak(0.5f, 10, 16, engine::Color3B::WHITE, kTrailTexture);
        if (!streak) return nullptr;
        scene()->addChild(streak, 1000);
        streak->start();
        return streak;
    }
};

TEST_F(MotionStreakExTest, StartingGivesOneStreakChildThatDrawsNothingUntilItMoves) {
    MotionStreakEx* streak = startTrail();
    ASSERT_TRUE(streak);
    EXPECT_FLOAT_EQ(streak->getFadeTime(), 0.5f);
    EXPECT_EQ(streak->getTextureFile(), kTrailTexture);
    ASSERT_EQ(streak->getChildrenCount(), 1u);
    MotionStreakEx::MotionStreakCustom* trail = streak->getTrail();
    ASSERT_TRUE(trail);
    EXPECT_EQ(streak->getChildren().front(), trail);
    EXPECT_FALSE(trail->isFastMode());
    for (float opacity : trail->getPointOpacities()) EXPECT_EQ(opacity, 0);
    // One second is twice the fade time. A trail that has never moved holds no points, yet it must
    // not take that as having faded out and leave its parent.
    runFor(1.0);
    EXPECT_EQ(trail->getPointCount(), 0u);
    EXPECT_EQ(trail->getParent(), streak);
}

TEST_F(MotionStreakExTest, EndRemovesTheStreakAtOnce) {
    MotionStreakEx* streak = startTrail();
    ASSERT_TRUE(streak);
    streak->end();
    // Checked before a frame runs: end must detach the trail itself and not leave that to a later
    // update.
    EXPECT_EQ(streak->getChildrenCount(), 0u);
    EXPECT_EQ(streak->getTrail(), nullptr);
    runFor(0.1);
    EXPECT_EQ(streak->getChildrenCount(), 0u);
}

TEST_F(MotionStreakExTest, TheTrailKeepsThePointsAFingerDrawsAndFadesThemAway) {
    MotionStreakEx* streak = startTrail();
    ASSERT_TRUE(streak);
    // This reference keeps the trail alive after the streak drops it; without it, reading the
    // trail's parent after the fade could touch a destroyed node.
    engine::RefPtr<MotionStreakEx::MotionStreakCustom> trail(streak->getTrail());
    // A finger moving 6 points a frame: a point is recorded once it is more than 10 from the last.
    for (int frame = 0; frame <= 20; ++frame) {
        trail->setPosition(scene()->convertToNodeSpace(point(200 + 6.0f * frame, 600)));
        runFrames(1);
    }
    const unsigned held = trail->getPointCount();
    // At 6 points a frame a gap of 6 is too short and 12 is enough, so every second frame records:
    // 200, 212, up to 320, which makes 11 points. The range allows one either way.
    EXPECT_GE(held, 10u);
    EXPECT_LE(held, 12u);
    const std::vector<engine::Vec2>& points = trail->getPoints();
    // Points are held oldest first. The first one is still there, so the whole movement has to fit
    // inside the 0.5 s fade.
    EXPECT_EQ(points[0], point(200, 600));
    for (unsigned i = 1; i < held; ++i) {
        EXPECT_GT(points[i].x - points[i - 1].x, 10) << i;
        EXPECT_FLOAT_EQ(points[i].y, 600) << i;
    }
    EXPECT_FLOAT_EQ(trail->getPointOpacities()[held - 1], 1.0f);
    // Drawn white along the path, over the black scene.
    EXPECT_GT(pixelAt(point(260, 600)).r, 100);
    EXPECT_LT(pixelAt(point(260, 640)).r, 20);

    // The finger stops: every point fades within 0.5 s and the streak leaves its trail node.
    runFor(0.55);
    EXPECT_EQ(trail->getParent(), nullptr);
    EXPECT_EQ(streak->getChildrenCount(), 0u);
    EXPECT_EQ(streak->getParent(), scene());
    // The trail has already detached itself here, so end must cope with that and still clear the
    // streak's pointer to it.
    streak->end();
    EXPECT_EQ(streak->getTrail(), nullptr);
}

TEST_F(MotionStreakExTest, AFollowedNodeIsFollowedOnScreenWhateverItsAndTheTrailsParentsAre) {
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 300);
    holder->setScale(1.5f);
    holder->setRotation(30);
    scene()->addChild(holder);
    KQSprite* finger = KQSprite::create("button/next.png", true);
    finger->setPosition(40, 20);
    holder->addChild(finger);

    engine::Node* stage = engine::Node::create();
    stage->setPosition(-50, 80);
    // Unequal scales and a different rotation on this branch make the two local spaces disagree. A
    // trail that merely copied the followed node's local position would miss the target.
    stage->setScale(0.5f, 2.0f);
    stage->setRotation(-45);
    scene()->addChild(stage);
    MotionStreakEx* streak =
        MotionStreakEx::createStreak(0.5f, 10, 16, engine::Color3B::WHITE, kTrailTexture);
    ASSERT_TRUE(streak);
    streak->setPosition(30, 30);
    stage->addChild(streak);
    streak->followNode(finger);
    streak->start();
    for (engine::Vec2 at : {point(40, 20), point(120, 60), point(160, 200)}) {
        finger->setPosition(at);
        // One frame per position: the trail must catch up within the frame that follows the move,
        // with no lag.
        runFrames(1);
        // The finger's position is local to holder and the trail's is local to streak, so they can
        // be compared only in world space.
        const engine::Vec2 want = holder->convertToWorldSpace(at);
        const engine::Vec2 got = streak->convertToWorldSpace(streak->getTrail()->getPosition());
        EXPECT_NEAR(got.x, want.x, 0.01);
        EXPECT_NEAR(got.y, want.y, 0.01);
    }
    // A followed node that is gone is simply not followed any more.
    const engine::Vec2 last = streak->getTrail()->getPosition();
    // The finger pointer is not used after this line, because the test holds no reference that
    // would keep the node alive.
    finger->removeFromParent();
    runFrames(2);
    EXPECT_EQ(streak->getFollowedNode(), nullptr);
    EXPECT_EQ(streak->getTrail()->getPosition(), last);
}

TEST_F(MotionStreakExTest, AStreakThatCannotBeMadeLeavesTheTrailNodeEmpty) {
    MotionStreakEx* streak =
        MotionStreakEx::createStreak(0.5f, 10, 16, engine::Color3B::WHITE, "no/such.png");
    // A missing picture does not fail the outer node; the failure shows only at start, which
    // leaves it without a trail.
    ASSERT_TRUE(streak);
    scene()->addChild(streak);
    streak->start();
    EXPECT_EQ(streak->getTrail(), nullptr);
    EXPECT_EQ(streak->getChildrenCount(), 0u);
    // Updating and ending a node that has no trail must be harmless, and the particle settings are
    // stored all the same.
    runFrames(2);
    streak->setParticle("particles/star.plist", 2.5f);
    EXPECT_EQ(streak->getParticleFile(), "particles/star.plist");
    EXPECT_FLOAT_EQ(streak->getParticleValue(), 2.5f);
    streak->end();
    // The texture exists here, so it is the fade time of zero that makes creation return null.
    EXPECT_EQ(MotionStreakEx::MotionStreakCustom::create(0, 10, 16, engine::Color3B::WHITE, kTrailTexture),
              nullptr);
}

}  // namespace
