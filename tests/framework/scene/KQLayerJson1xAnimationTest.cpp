// The named animations of 1.x scene files, stepped at 1/60 s on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/actions/ActionIntervals.h"
#include "engine/actions/TweenFunction.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "framework/scene/KQLayerJson1x.h"
#include "tests/framework/scene/KQLayerJson1xFixture.h"

namespace {

using engine::RefPtr;
using engine::Vec2;
using kqtest::animation1x;
using kqtest::keyframe1x;
using kqtest::nodeEntry1x;
using kqtest::scene1x;
using kqtest::widget1x;

// The root panel's anchor is in its middle: keyframe positions, like widget positions, count from
// (100, 50).
const char* const kRoot = R"("width": 200, "height": 100, "anchorPointX": 0.5, "anchorPointY": 0.5)";
const Vec2 kOrigin(100, 50);

// Tests count time in ticks of advance(): 60 are one second, and a keyframe's time is its frame
// number times the animation's "unittime".
class KQLayerJson1xAnimationTest : public kqtest::SceneFile1xTest {
protected:
    /// Loads a file of the sprites "a" and "b" and the animations, and shows it in the running scene.
    RefPtr<KQLayerJson1x> show(const std::string& actions) {
        RefPtr<KQLayerJson1x> layer =
            load1x(scene1x(widget1x("ImageView", "a") + "," + widget1x("ImageView", "b"), actions, kRoot));
        // load1x has already recorded the failure; the null lets the caller's ASSERT_TRUE end the
        // test before it uses the layer.
        if (!layer) return nullptr;
        // Tests that load in a loop call this repeatedly. The first call starts the scene and
        // later ones add to it, so layers of earlier passes stay in it beside the new one.
        engine::Scene* scene = director()->getRunningScene();
        (scene ? scene : runScene())->addChild(layer.get());
        return layer;
    }

    // Gives null for a name without a live node. Most callers use the result unchecked, so they
    // have to ask for "a" or "b" while it exists.
    engine::Node* node(KQLayerJson1x& layer, const char* name) { return layer.getSubNode(name); }
};

// The duration is the latest keyframe of the longest node entry times the frame time: "long" ends
// at frame 30 of "b", not 12 of "a", so 30 * 0.1 = 3 s, and "short" takes 6 * 0.05 = 0.3 s.
TEST_F(KQLayerJson1xAnimationTest, DurationsLoopFlagsAndUnknownNamesAnswerFromTheFile) {
    const std::string actions =
        animation1x("long", true, 0.1f,
                    nodeEntry1x("a", 1, keyframe1x(0, 0, 0) + "," + keyframe1x(12, 0, 0)) + "," +
                        nodeEntry1x("b", 2, keyframe1x(4, 0, 0) + "," + keyframe1x(30, 0, 0))) +
        "," + animation1x("short", false, 0.05f, nodeEntry1x("a", 3, keyframe1x(6, 0, 0))) + "," +
        R"({"name": "defaults", "actionnodelist": [)" + nodeEntry1x("a", 4, keyframe1x(10, 0, 0)) + "]}";
    RefPtr<KQLayerJson1x> layer = show(actions);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getAnimationCount(), 3);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("long"), 3.0f);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("short"), 0.3f);
    // "unittime" 0.1 and "loop" false by default.
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("defaults"), 1.0f);
    EXPECT_TRUE(layer->isAnimationLoop("long"));
    EXPECT_FALSE(layer->isAnimationLoop("short"));
    EXPECT_FALSE(layer->isAnimationLoop("defaults"));

    // Names are case-sensitive, and null is accepted as one more unknown name. The cast is needed
    // because a bare nullptr has a type of its own, and the list's element type could not be
    // deduced.
    for (const char* unknown : {"Long", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(layer->getAnimationDuration(unknown), 0);
        EXPECT_FALSE(layer->isAnimationLoop(unknown));
        EXPECT_FALSE(layer->isAnimationPlaying(unknown));
        EXPECT_EQ(layer->playAnimation(unknown, true, true, nullptr, {}), nullptr);
        layer->stopAnimation(unknown);
    }
    // Checked before a known name is played, so any action found here would come from the unknown
    // names.
    EXPECT_EQ(node(*layer, "a")->getNumberOfRunningActions(), 0u);
    // The format has no timelines.
    EXPECT_EQ(layer->playAnimation("long", false, false, nullptr, {}), nullptr);
    EXPECT_EQ(layer->playAnimationOnly("long", false, false, nullptr, {}), nullptr);
    EXPECT_EQ(layer->playAnimationFramesOnly("long", false, false, nullptr, {}), nullptr);
    EXPECT_EQ(layer->playAnimationRelative(node(*layer, "a"), "long", false, false, {}), nullptr);
    EXPECT_EQ(layer->getActionTimeline(), nullptr);
}

// With no keyframe at frame 0 the node glides from its current place instead of jumping. Halfway
// through the second step x is 10 + 80 / 2 = 50, and from rotation 0, scale 1 and opacity 255 the
// others reach 40, 2 by 1.5, and 155.
TEST_F(KQLayerJson1xAnimationTest, KeyframesMoveTurnScaleAndFadeOneAfterAnother) {
    // The first step runs from where the node is to frame 4 (0.4 s), the second to frame 12 (0.8 s).
    const std::string frames =
        keyframe1x(4, 10, 0) + "," +
        keyframe1x(12, 90, 40, R"("rotation": 80, "scalex": 3, "scaley": 2, "opacity": 55)");
    RefPtr<KQLayerJson1x> layer = show(animation1x("walk", false, 0.1f, nodeEntry1x("a", 7, frames)));
    ASSERT_TRUE(layer);
    engine::Node* a = node(*layer, "a");
    EXPECT_EQ(a->getPosition(), kOrigin);

    layer->playAnimation("walk", false, false, nullptr, {});
    EXPECT_TRUE(layer->isAnimationPlaying("walk"));
    // The running action carries the "ActionTag" of the node's entry, which is how it can be found
    // again and stopped.
    EXPECT_TRUE(a->getActionByTag(7));
    advance(12);  // 0.2 s: halfway to the first keyframe
    EXPECT_NEAR(a->getPositionX(), kOrigin.x + 5, 1e-3);
    advance(12);  // 0.4 s
    EXPECT_NEAR(a->getPositionX(), kOrigin.x + 10, 1e-3);
    advance(24);  // 0.8 s: halfway through the second step
    EXPECT_NEAR(a->getPositionX(), kOrigin.x + 50, 1e-3);
    EXPECT_NEAR(a->getPositionY(), kOrigin.y + 20, 1e-3);
    EXPECT_NEAR(a->getRotation(), 40, 1e-3);
    EXPECT_NEAR(a->getScaleX(), 2, 1e-4);
    EXPECT_NEAR(a->getScaleY(), 1.5f, 1e-4);
    // Opacity is a whole number, so the halfway value may be one off.
    EXPECT_NEAR(a->getOpacity(), 155, 1);
    // 73 ticks in all: 1.2 s are 72, and one more makes sure that summed float steps have passed
    // the end.
    advance(25);  // past 1.2 s: at the last keyframe, and done
    EXPECT_EQ(a->getPosition(), kOrigin + Vec2(90, 40));
    EXPECT_FLOAT_EQ(a->getRotation(), 80);
    EXPECT_FLOAT_EQ(a->getScaleX(), 3);
    EXPECT_EQ(a->getOpacity(), 55);
    EXPECT_FALSE(layer->isAnimationPlaying("walk"));
}

TEST_F(KQLayerJson1xAnimationTest, TweenTypesEaseTheStepThatEndsAtTheirKeyframe) {
    using Curve = std::function<float(float)>;
    struct Case {
        int tweenType;
        // std::function lets plain functions share the table with the lambdas, which supply the
        // second argument that the elastic and back curves take.
        Curve curve;
    };
    namespace tw = engine::tween;
    // Types 1 to 21 run in threes of in, out and in-out. The pattern breaks after that: elastic
    // has only its in form (22) and back only out (23) and in-out (24), before bounce completes a
    // three again. Numbers outside 0 to 27, here 28 and -1, fall back to linear.
    const Case cases[] = {
        {0, tw::linear},
        {1, tw::sineEaseIn},
        {2, tw::sineEaseOut},
        {3, tw::sineEaseInOut},
        {4, tw::quadEaseIn},
        {5, tw::quadEaseOut},
        {6, tw::quadEaseInOut},
        {7, tw::cubicEaseIn},
        {8, tw::cubicEaseOut},
        {9, tw::cubicEaseInOut},
        {10, tw::quartEaseIn},
        {11, tw::quartEaseOut},
        {12, tw::quartEaseInOut},
        {13, tw::quintEaseIn},
        {14, tw::quintEaseOut},
        {15, tw::quintEaseInOut},
        {16, tw::expoEaseIn},
        {17, tw::expoEaseOut},
        {18, tw::expoEaseInOut},
        {19, tw::circEaseIn},
        {20, tw::circEaseOut},
        {21, tw::circEaseInOut},
        {22, [](float t) { return tw::elasticEaseIn(t, tw::kElasticPeriod); }},
        {23, [](float t) { return tw::backEaseOut(t, tw::kBackOvershoot); }},
        {24, [](float t) { return tw::backEaseInOut(t, tw::kBackOvershoot); }},
        {25, tw::bounceEaseIn},
        {26, tw::bounceEaseOut},
        {27, tw::bounceEaseInOut},
        {28, tw::linear},
        {-1, tw::linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tweenType);
        // A 1 s step from x 0 to x 100 after a keyframe that puts the node at x 0.
        const std::string frames = keyframe1x(0, 0, 0) + "," +
                                   keyframe1x(10, 100, 0, R"("tweenType": )" + std::to_string(c.tweenType));
        RefPtr<KQLayerJson1x> layer = show(animation1x("ease", false, 0.1f, nodeEntry1x("a", 1, frames)));
        ASSERT_TRUE(layer);
        layer->playAnimation("ease", false, false, nullptr, {});
        engine::Node* a = node(*layer, "a");
        // Three points are needed: at the middle the symmetric in-out curves give 0.5 just as
        // linear does, and only the quarters tell them apart. frame is the total number of ticks
        // so far, while each pass advances by 15.
        for (int frame = 15; frame <= 45; frame += 15) {
            advance(15);
            const float t = static_cast<float>(frame) / 60;
            EXPECT_NEAR(a->getPositionX() - kOrigin.x, 100 * c.curve(t), 1e-2) << "at " << t << " s";
        }
    }
}

// One pass takes 6 * 0.1 = 0.6 s, so 0.9 s is one and a half passes. The keyframe at frame 0 sets
// x back to 0 when the second pass begins, which puts "a" at 30, while "b" rests at its last
// keyframe.
TEST_F(KQLayerJson1xAnimationTest, LoopingAnimationsRunAgainAndTheOthersEnd) {
    const std::string frames = keyframe1x(0, 0, 0) + "," + keyframe1x(6, 60, 0);
    RefPtr<KQLayerJson1x> layer = show(animation1x("loop", true, 0.1f, nodeEntry1x("a", 1, frames)) + "," +
                                       animation1x("once", false, 0.1f, nodeEntry1x("b", 2, frames)));
    ASSERT_TRUE(layer);
    // Asks for no loop on an animation whose file flag is true, the reverse of the next call; in
    // both the flag from the file decides.
    layer->playAnimation("loop", false, false, nullptr, {});
    layer->playAnimation("once", false, true, nullptr, {});  // the loop argument has no effect
    advance(54);                                             // 0.9 s: the second pass is halfway
    EXPECT_NEAR(node(*layer, "a")->getPositionX(), kOrigin.x + 30, 1e-2);
    EXPECT_TRUE(layer->isAnimationPlaying("loop"));
    EXPECT_FALSE(layer->isAnimationPlaying("once"));
    EXPECT_EQ(node(*layer, "b")->getPositionX(), kOrigin.x + 60);
}

TEST_F(KQLayerJson1xAnimationTest, FrameTimesOutsideTheirBoundsAreHeldThere) {
    const std::string frames = nodeEntry1x("a", 1, keyframe1x(0, 0, 0) + "," + keyframe1x(10, 60, 0));
    // Written out by hand because animation1x prints the time through std::to_string, whose six
    // decimals would turn 1e-30 into 0.000000.
    const std::string actions = R"({"name": "blink", "loop": true, "unittime": 1e-30, "actionnodelist": [)" +
                                frames + "]}," + R"({"name": "slow", "unittime": 1e30, "actionnodelist": [)" +
                                frames + "]}";
    RefPtr<KQLayerJson1x> layer = show(actions);
    ASSERT_TRUE(layer);
    // Ten frames in 0.01 s and in 36000 s: the time per frame is held between 0.001 s and 3600 s.
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("blink"), 0.01f);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("slow"), 36000);
    EXPECT_TRUE(engine::Log::contains("frame time"));
    // A looping animation of 10 ms passes: a frame runs a bounded number of passes.
    layer->playAnimation("blink", false, true, nullptr, {});
    // Three ticks are 0.05 s, about five passes of 0.01 s, so a single tick has to carry the loop
    // through more than one.
    advance(3);
    EXPECT_TRUE(layer->isAnimationPlaying("blink"));
}

TEST_F(KQLayerJson1xAnimationTest, StopOthersStopsEveryActionOfTheNodesElseOnlyTheirOwnTag) {
    const std::string frames = keyframe1x(10, 0, 0);
    for (bool stopOthers : {false, true}) {
        SCOPED_TRACE(stopOthers);
        RefPtr<KQLayerJson1x> layer =
            show(animation1x("own", false, 0.1f, nodeEntry1x("a", 5, frames)) + "," +
                 animation1x("same", false, 0.1f, nodeEntry1x("a", 5, frames)));
        ASSERT_TRUE(layer);
        engine::Node* a = node(*layer, "a");
        // Stands for an action that belongs to no animation. Its tag differs from the entries' 5,
        // so only stopOthers can remove it.
        engine::Action* spin = engine::RotateBy::create(5, 360);
        spin->setTag(77);
        a->runAction(spin);

        layer->playAnimation("own", stopOthers, false, nullptr, {});
        EXPECT_EQ(a->getActionByTag(77) != nullptr, !stopOthers);
        EXPECT_TRUE(layer->isAnimationPlaying("own"));
        // Animations sharing a tag on a node stop each other.
        layer->playAnimation("same", false, false, nullptr, {});
        // "same" has replaced the action of "own" under tag 5. What is left is that one action,
        // plus the spin if it was spared.
        EXPECT_EQ(a->getNumberOfRunningActions(), stopOthers ? 1u : 2u);
        EXPECT_TRUE(layer->isAnimationPlaying("same"));
        // Stopping goes by node and tag, not by which animation started the action, so stopping
        // "own" ends "same" as well.
        layer->stopAnimation("own");
        EXPECT_FALSE(layer->isAnimationPlaying("same"));
    }
}

TEST_F(KQLayerJson1xAnimationTest, PlayAllStartsEveryAnimationAndStopAllStopsThem) {
    const std::string frames = keyframe1x(0, 0, 0) + "," + keyframe1x(6, 60, 0);
    RefPtr<KQLayerJson1x> layer = show(animation1x("b_loop", true, 0.1f, nodeEntry1x("b", 2, frames)) + "," +
                                       animation1x("a_once", false, 0.1f, nodeEntry1x("a", 1, frames)));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->playAllAnimation(false, false, nullptr, {}), nullptr);
    EXPECT_TRUE(layer->isAnimationPlaying("a_once"));
    EXPECT_TRUE(layer->isAnimationPlaying("b_loop"));
    // One second is past the single pass of 0.6 s, and inside the second pass of the looping one.
    advance(60);
    // Each loops by its own flag only.
    EXPECT_FALSE(layer->isAnimationPlaying("a_once"));
    EXPECT_TRUE(layer->isAnimationPlaying("b_loop"));

    // Played again because "a_once" had finished; otherwise stopAllAnimation would have only the
    // looping one to stop. The loop argument is true this time and still must not keep anything
    // alive.
    layer->playAllAnimation(false, true, nullptr, {});
    layer->stopAllAnimation();
    EXPECT_FALSE(layer->isAnimationPlaying("a_once"));
    EXPECT_FALSE(layer->isAnimationPlaying("b_loop"));
    // Taken right after the stop: an action left running would move the node during the next ten
    // ticks.
    const Vec2 stopped = node(*layer, "a")->getPosition();
    advance(10);
    EXPECT_EQ(node(*layer, "a")->getPosition(), stopped);
}

// A second play in mid-run starts from the beginning; it neither continues the first run nor adds
// a second one beside it.
TEST_F(KQLayerJson1xAnimationTest, PlayingAgainRestartsTheSameActions) {
    RefPtr<KQLayerJson1x> layer = show(animation1x(
        "move", false, 0.1f, nodeEntry1x("a", 1, keyframe1x(0, 0, 0) + "," + keyframe1x(10, 100, 0))));
    ASSERT_TRUE(layer);
    layer->playAnimation("move", false, false, nullptr, {});
    advance(45);
    layer->playAnimation("move", false, false, nullptr, {});
    advance(1);  // the first keyframe puts the node back at once
    // One tick of 60 covers 100 / 60, about 1.67. Had the first run gone on, x would be near 76.7.
    EXPECT_NEAR(node(*layer, "a")->getPositionX(), kOrigin.x + 100.0f / 60, 1e-3);
    advance(45);
    // 46 ticks into the second run of 60, but 91 since the first play: still running only because
    // the time was reset as well.
    EXPECT_TRUE(layer->isAnimationPlaying("move"));
    advance(15);
    EXPECT_FALSE(layer->isAnimationPlaying("move"));
    EXPECT_EQ(node(*layer, "a")->getPositionX(), kOrigin.x + 100);
}

TEST_F(KQLayerJson1xAnimationTest, EntriesThatNameNoNodeOrHaveNoKeyframesAreSkipped) {
    const std::string frames = keyframe1x(0, 0, 0) + "," + keyframe1x(20, 10, 0);
    // "mixed" has one usable entry among four: "nobody" names no node, "b" has no keyframes, and
    // the third has no name. The other animations cover a list without usable entries, an empty
    // list, a missing name and a repeated name.
    const std::string actions =
        animation1x("mixed", false, 0.1f,
                    nodeEntry1x("nobody", 1, frames) + "," + nodeEntry1x("b", 2, "") +
                        R"(, {"ActionTag": 3}, )" +
                        nodeEntry1x("a", 4, keyframe1x(0, 0, 0) + "," + keyframe1x(5, 10, 0))) +
        "," + animation1x("empty", false, 0.1f, nodeEntry1x("nobody", 1, frames)) + "," +
        animation1x("none", false, 0.1f, "") + "," + R"({"loop": true, "actionnodelist": [)" +
        nodeEntry1x("a", 5, frames) + "]}," +
        animation1x("twice", false, 0.1f, nodeEntry1x("a", 6, keyframe1x(30, 0, 0))) + "," +
        animation1x("twice", true, 0.1f, nodeEntry1x("b", 7, keyframe1x(8, 0, 0)));
    RefPtr<KQLayerJson1x> layer = show(actions);
    ASSERT_TRUE(layer);
    ASSERT_TRUE(layer->getAnimation("mixed"));
    EXPECT_EQ(layer->getAnimation("mixed")->getNodeCount(), 1);
    // Skipped entries do not count towards the duration: the last frame of "a" gives 5 * 0.1 = 0.5
    // s, where frame 20 of "nobody" would give 2 s.
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("mixed"), 0.5f);
    ASSERT_TRUE(layer->getAnimation("empty"));
    // An animation whose entries were all skipped still exists, with no nodes and no length,
    // unlike one whose list was empty from the start.
    EXPECT_EQ(layer->getAnimation("empty")->getNodeCount(), 0);
    EXPECT_EQ(layer->getAnimationDuration("empty"), 0);
    // Without entries or without a name there is no animation; a later one of the same name wins.
    EXPECT_FALSE(layer->getAnimation("none"));
    // "mixed", "empty" and "twice"; the repeated name counts once. The later "twice" supplies both
    // the loop flag and the length, 8 * 0.1 = 0.8 s instead of 3 s.
    EXPECT_EQ(layer->getAnimationCount(), 3);
    EXPECT_TRUE(layer->isAnimationLoop("twice"));
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("twice"), 0.8f);
}

TEST_F(KQLayerJson1xAnimationTest, ANodeDestroyedOutsideTheTableIsPassedOver) {
    const std::string frames = keyframe1x(0, 0, 0) + "," + keyframe1x(6, 60, 0);
    RefPtr<KQLayerJson1x> layer = show(
        animation1x("both", false, 0.1f, nodeEntry1x("a", 1, frames) + "," + nodeEntry1x("b", 2, frames)));
    ASSERT_TRUE(layer);
    // Removed through its parent, without telling the layer. The lookup by name has to notice this
    // and answer null, not a stale pointer.
    node(*layer, "a")->removeFromParentAndCleanup(true);
    EXPECT_EQ(layer->getSubNode("a"), nullptr);
    // stopOthers is on so that stopping the nodes' other actions also has to cope with the missing
    // node.
    layer->playAnimation("both", true, false, nullptr, {});
    EXPECT_TRUE(layer->isAnimationPlaying("both"));
    // Four ticks more than the 36 of the animation. With "a" gone, the state of the animation
    // follows "b" alone.
    advance(40);
    EXPECT_EQ(node(*layer, "b")->getPositionX(), kOrigin.x + 60);
    EXPECT_FALSE(layer->isAnimationPlaying("both"));
    // Nothing is left to assert: the call only has to get past the missing node.
    layer->stopAllAnimation();
}

}  // namespace
