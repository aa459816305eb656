/*
 * Checks the playing of timelines read from a KQLayerJson2x scene file. Loading gives the layer
 * one master timeline that is never run itself; each play call makes a copy, runs it on the layer
 * or on a given target, and returns it. The tests step the running scene with advance(), counted
 * in frames at sixty a second, and compare node positions with values worked out from the
 * keyframes. Callbacks are set on the copy inside the onStarted function, before playback is
 * positioned. A second fixture nests one scene file in another to check keyframes that start
 * playback in the nested layer.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/EventFrame.h"
#include "engine/timeline/NodeTimeline.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQActionTimeline.h"
#include "framework/scene/KQLayerJson2x.h"
#include "tests/framework/scene/KQLayerJsonFixture.h"

namespace {

using kqtest::animation2x;
using kqtest::node2x;
using kqtest::positionFrame;
using kqtest::range2x;
using kqtest::scene2x;
using kqtest::timeline2x;

// The master and its copies share this one tag, so looking an action up by it finds a running copy
// but does not tell several copies apart.
constexpr int kTag = KQLayerJson2x::kTimelineActionTag;

/// Sprites "a" (action tag 1), "b" (2) and "c" (3, events only) and the label "p" (4) over a
/// 120-frame timeline: a moves (0, 0) -> (60, 0) over frames 0..30 and on to (60, 60) at 60; b moves
/// (0, 0) -> (30, 0) over frames 60..90; p fades 255 -> 0 over frames 0..30; c has the events "ping"
/// at frame 10 and "pong" at 40. Ranges: "move" 0..30, "late" 60..90, "whole" 0..120.
const std::string kLayout = scene2x(
    node2x("SpriteObjectData", "a", R"("ActionTag": 1)") + "," +
        node2x("SpriteObjectData", "b", R"("ActionTag": 2)") + "," +
        node2x("SpriteObjectData", "c", R"("ActionTag": 3)") + "," +
        node2x("TextObjectData", "p", R"("ActionTag": 4)") + "," + node2x("SpriteObjectData", "idle"),
    animation2x(
        120,
        timeline2x(
            1, "Position",
            positionFrame(0, 0, 0) + "," + positionFrame(30, 60, 0) + "," + positionFrame(60, 60, 60)) +
            "," + timeline2x(2, "Position", positionFrame(60, 0, 0) + "," + positionFrame(90, 30, 0)) + "," +
            timeline2x(3, "FrameEvent",
                       R"({"FrameIndex": 10, "Value": "ping"}, {"FrameIndex": 40, "Value": "pong"})") +
            "," +
            timeline2x(4, "Alpha", R"({"FrameIndex": 0, "Value": 255}, {"FrameIndex": 30, "Value": 0})"),
        range2x("move", 0, 30) + "," + range2x("late", 60, 90) + "," + range2x("whole", 0, 120)));

// Gives each test a layer built from kLayout inside a running scene. The sprite pointers are set
// only in SetUp: a test that loads another file into layer must look its nodes up anew.
class KQLayerJson2xAnimationTest : public kqtest::SceneFileTest {
protected:
    // The base SetUp has to come first, and the layer has to be in the running scene before a test
    // steps it. A failed ASSERT in here makes GoogleTest skip the test body, so the tests use
    // layer, a and b without checking them again.
    void SetUp() override {
        kqtest::SceneFileTest::SetUp();
        scene = runScene();
        layer = load(kLayout);
        ASSERT_TRUE(layer);
        scene->addChild(layer.get());
        a = layer->getSubSprite("a");
        b = layer->getSubSprite("b");
        ASSERT_TRUE(a && b);
    }

    /// The copies the layer runs.
    size_t copiesOnLayer() const { return layer->getNumberOfRunningActions(); }

    engine::Scene* scene = nullptr;
    engine::RefPtr<KQLayerJson> layer;
    KQSprite* a = nullptr;
    KQSprite* b = nullptr;
};

TEST_F(KQLayerJson2xAnimationTest, TheMasterShowsFrameZeroAndIsNeverRun) {
    KQActionTimeline* master = layer->getActionTimeline();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->getTag(), kTag);
    EXPECT_EQ(copiesOnLayer(), 0u);
    // Loading alone puts the nodes into the pose of frame 0, although nothing runs: a at its first
    // keyframe and the label at opacity 255. The pose is also what is saved as the position.
    EXPECT_EQ(a->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(layer->getSubLabel("p")->getOpacity(), 255);
    EXPECT_EQ(a->getSavedPosition(), engine::Vec2(0, 0));
}

TEST_F(KQLayerJson2xAnimationTest, ANamedRangePlaysOnceSteppedAtSixtyFramesASecond) {
    int ends = 0;
    // The last-frame callback is set from within onStarted because it must sit on the copy that
    // plays; the master is a different object and does not run.
    KQActionTimeline* copy = layer->playAnimation(
        "move", false, false, nullptr,
        [&ends](KQActionTimeline* started) { started->setLastFrameCallFunc([&ends] { ++ends; }); });
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, layer->getActionTimeline());
    EXPECT_EQ(copy->getTag(), kTag);
    EXPECT_EQ(layer->getActionByTag(kTag), copy);
    EXPECT_EQ(copy->getStartFrame(), 0);
    EXPECT_EQ(copy->getEndFrame(), 30);
    // Half of the range: x is 60 * 15 / 30 = 30, and the opacity is 255 / 2 = 127.5, which is why
    // its check allows a difference of 1.
    advance(15);
    EXPECT_NEAR(a->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(layer->getSubLabel("p")->getOpacity(), 127, 1);  // a plain node, bound by its user data
    advance(15);
    EXPECT_NEAR(a->getPositionX(), 60, 1e-3);
    EXPECT_EQ(ends, 1);
    // Running on for 30 frames shows that the end is reported once only, and that the keyframe at
    // frame 60, which would raise y to 60, is not reached from this range.
    advance(30);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(a->getPositionY(), 0, 1e-3);  // stopped at the range's end
    EXPECT_EQ(copiesOnLayer(), 0u);           // a finished copy is dropped
}

TEST_F(KQLayerJson2xAnimationTest, ALoopingRangeWrapsAndReportsEachPass) {
    int ends = 0;
    layer->playAnimation("move", false, true, nullptr, [&ends](KQActionTimeline* started) {
        started->setLastFrameCallFunc([&ends] { ++ends; });
    });
    // 45 frames are one full pass of 30 plus 15 into the second, so x is back at 30 with one end
    // reported. Another 15 frames complete the second pass.
    advance(45);
    EXPECT_NEAR(a->getPositionX(), 30, 1e-3);
    EXPECT_EQ(ends, 1);
    advance(15);
    EXPECT_EQ(ends, 2);
    // A looping copy does not drop itself when a pass ends; it stays until stopAllAnimation()
    // takes it off.
    EXPECT_EQ(copiesOnLayer(), 1u);
    layer->stopAllAnimation();
    EXPECT_EQ(copiesOnLayer(), 0u);
}

TEST_F(KQLayerJson2xAnimationTest, FrameEventsReachTheCopysCallbackOncePerPass) {
    std::vector<std::pair<std::string, int>> events;
    layer->playAnimation("whole", false, true, nullptr, [&events](KQActionTimeline* started) {
        // The copy's pointer is captured by value, as the parameter is gone by the time events
        // arrive, while the list is captured by reference and has to outlive the stepping below.
        started->setFrameEventCallFunc([&events, started](engine::EventFrame* frame) {
            events.emplace_back(frame->getEvent(), started->getCurrentFrame());
        });
    });
    // 130 frames are the 120 of "whole" and 10 more, so the second pass gets just as far as "ping"
    // and not to "pong" at 40.
    advance(130);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"ping", 10}, {"pong", 40}, {"ping", 10}}));
}

TEST_F(KQLayerJson2xAnimationTest, OnStartedComesOnceAfterTheStartAndBeforePlaybackIsPositioned) {
    int calls = 0;
    KQActionTimeline* seen = nullptr;
    // Capturing everything by reference is fine here because onStarted runs inside the call, as
    // the count checked right after it shows.
    KQActionTimeline* copy =
        layer->playAnimation("late", false, false, nullptr, [&](KQActionTimeline* started) {
            ++calls;
            seen = started;
            EXPECT_EQ(layer->getActionByTag(kTag), started);  // running on the layer already
            EXPECT_FALSE(started->isPlaying());
            EXPECT_EQ(b->getPositionX(), 0);
            started->setPositionFrameOffset("b", engine::Vec2(100, 0));  // bound: edits take effect
        });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, copy);
    EXPECT_TRUE(copy->isPlaying());
    // The offset of 100 set in the callback is added to b's last keyframe at 30, giving 130. Had
    // the edit come after positioning, or gone to another copy, b would not end there.
    advance(30);
    EXPECT_NEAR(b->getPositionX(), 130, 1e-3);
}

TEST_F(KQLayerJson2xAnimationTest, AnEmptyNamePlaysTheWholeTimelineWithoutOnStarted) {
    // The cast is needed for the list to compile: a bare nullptr next to a string literal leaves
    // no common element type to deduce.
    for (const char* name : {"", static_cast<const char*>(nullptr)}) {
        int calls = 0;
        // onStarted belongs to named ranges. A caller who wants to set callbacks for the whole
        // timeline has to use the returned copy instead.
        KQActionTimeline* copy =
            layer->playAnimation(name, true, false, nullptr, [&calls](KQActionTimeline*) { ++calls; });
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(copy->getStartFrame(), 0);
        EXPECT_EQ(copy->getEndFrame(), 120);
        EXPECT_TRUE(copy->isPlaying());
    }
    EXPECT_EQ(copiesOnLayer(), 1u);  // stop-others stopped the first
}

TEST_F(KQLayerJson2xAnimationTest, AnUnknownNamePlaysNothingAndTheCopyEndsAtOnce) {
    // An unknown name still returns a copy, so a non-null result does not mean that something
    // plays; isPlaying() tells. The copy is gone after one step, so the pointer should not be
    // kept.
    KQActionTimeline* copy = layer->playAnimation("missing", false, false, nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isPlaying());
    advance(1);
    EXPECT_EQ(copiesOnLayer(), 0u);
    EXPECT_EQ(layer->playAnimationOnly("", false, false, nullptr, nullptr)->isPlaying(), false);
}

TEST_F(KQLayerJson2xAnimationTest, StopOthersStopsTheLayersCopiesAndTheAnimatedNodesActions) {
    // Neither call asks to stop the others, so both copies run side by side on the layer under the
    // same tag.
    layer->playAnimation("move", false, true, nullptr, nullptr);
    layer->playAnimation("late", false, true, nullptr, nullptr);
    EXPECT_EQ(copiesOnLayer(), 2u);
    // These rotations were not started by the layer. The one on a is stopped all the same, because
    // a's action tag appears in the timeline, and this clears whatever else runs on such a node.
    a->runAction(engine::RotateBy::create(10, 90));
    KQSprite* idle = layer->getSubSprite("idle");
    idle->runAction(engine::RotateBy::create(10, 90));
    layer->playAllAnimation(true, false, nullptr, nullptr);
    EXPECT_EQ(copiesOnLayer(), 1u);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(idle->getNumberOfRunningActions(), 1u);  // action tag 0: not animated by the file
}

TEST_F(KQLayerJson2xAnimationTest, WithATargetEveryNodeTimelineAnimatesTheTarget) {
    KQSprite* target = KQSprite::create();
    scene->addChild(target);
    // With a target the copy runs on that node instead of the layer, so it has to be looked up
    // there.
    KQActionTimeline* copy = layer->playAnimation("late", false, true, target, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(target->getActionByTag(kTag), copy);
    EXPECT_EQ(copy->getAnimationTarget(), target);
    // The action tags no longer choose the node: each timeline is bound to the target, including
    // those made for other nodes.
    for (const auto& timeline : copy->getTimelines()) EXPECT_EQ(timeline->getNode(), target);
    advance(30);
    // Timelines 1 (holding (60, 60) after frame 60) and 2 ((0, 0) -> (30, 0)) both set the target; the
    // later tag sets it last each frame.
    EXPECT_NEAR(target->getPositionX(), 30, 1e-3);
    // The layer's own sprite stays where it was while its keyframes move the target.
    EXPECT_EQ(b->getPositionX(), 0);
    layer->stopAllAnimation();  // copies on a target are not the layer's
    EXPECT_EQ(target->getNumberOfRunningActions(), 1u);
}

TEST_F(KQLayerJson2xAnimationTest, PlayAnimationOnlyKeepsTheTimelinesThatSpanTheRange) {
    KQSprite* target = KQSprite::create();
    scene->addChild(target);
    KQActionTimeline* only = layer->playAnimationOnly("move", false, false, target, nullptr);
    ASSERT_NE(only, nullptr);
    std::vector<int> tags;
    // A timeline stays if its keyframes overlap the range; it need not lie inside it. Timeline 3
    // has frames 10 and 40 and is kept for 0..30, although its second keyframe comes after the
    // end.
    for (const auto& timeline : only->getTimelines()) tags.push_back(timeline->getActionTag());
    EXPECT_EQ(tags, (std::vector<int>{1, 3, 4}));  // 2 spans 60..90
    advance(30);
    EXPECT_NEAR(target->getPositionX(), 60, 1e-3);  // moved by a's keyframes alone

    // This variant filters single keyframes as well. For 60..90, timeline 2 keeps both of its own,
    // while timelines 3 and 4 have none there and drop out.
    KQActionTimeline* frames = layer->playAnimationFramesOnly("late", false, false, nullptr, nullptr);
    ASSERT_NE(frames, nullptr);
    std::vector<size_t> counts;
    for (const auto& timeline : frames->getTimelines()) counts.push_back(timeline->getFrames().size());
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2}));                    // a keeps only its keyframe at 60
    EXPECT_EQ(layer->getActionTimeline()->getTimelines().size(), 4u);  // the master is untouched
}

TEST_F(KQLayerJson2xAnimationTest, PlayAnimationRelativeMovesTheKeyframesByTheTargetsPosition) {
    // Replaces the fixture's layer with a file in which the motion is a plain rise of 30 from the
    // origin, so any offset in the result must come from the target.
    layer = load(
        scene2x(node2x("SpriteObjectData", "s", R"("ActionTag": 1)"),
                animation2x(
                    60, timeline2x(1, "Position", positionFrame(0, 0, 0) + "," + positionFrame(30, 0, 30)),
                    range2x("rise", 0, 30))),
        "relative.json");
    ASSERT_TRUE(layer);
    scene->addChild(layer.get());
    KQSprite* target = KQSprite::create();
    scene->addChild(target);
    target->setPosition(100, 50);
    target->runAction(engine::RotateBy::create(10, 90));
    int calls = 0;
    // The keyframes (0, 0) and (0, 30) are shifted by the target's place at the time of the call,
    // (100, 50), and become (100, 50) and (100, 80). The target therefore does not jump when the
    // copy starts.
    KQActionTimeline* copy =
        layer->playAnimationRelative(target, "rise", true, false, [&calls](KQActionTimeline*) { ++calls; });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(target->getNumberOfRunningActions(), 1u);  // its rotation was stopped
    EXPECT_EQ(target->getPosition(), engine::Vec2(100, 50));
    advance(30);
    EXPECT_NEAR(target->getPositionY(), 80, 1e-3);
    EXPECT_NEAR(target->getPositionX(), 100, 1e-3);

    // A null name stands for the whole timeline here too, so the copy ends at 60 and not at the
    // range's 30.
    KQActionTimeline* whole = layer->playAnimationRelative(target, nullptr, false, false, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getEndFrame(), 60);
    // Without a target there is no position to be relative to, so nothing is started, even though
    // the range exists.
    EXPECT_EQ(layer->playAnimationRelative(nullptr, "rise", true, false, nullptr), nullptr);
}

TEST_F(KQLayerJson2xAnimationTest, DurationsComeFromTheMaster) {
    // Durations are frames over sixty: 120 / 60 = 2 seconds for the whole timeline and 30 / 60 =
    // 0.5 for "move". An unknown name gives 0, not the whole length.
    EXPECT_FLOAT_EQ(layer->getAnimationDuration(""), 2.0f);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration(nullptr), 2.0f);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("move"), 0.5f);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("nope"), 0);
}

TEST_F(KQLayerJson2xAnimationTest, WithoutATimelineEveryPlayOperationDoesNothing) {
    // The first file has no animation part. The second has one with a named range, but of length 0
    // and without node timelines, and that too gives no master.
    for (const std::string& text :
         {scene2x(node2x("SpriteObjectData", "s")), scene2x("", animation2x(0, "", range2x("a", 0, 10)))}) {
        engine::RefPtr<KQLayerJson> still = load(text, "still.json");
        ASSERT_TRUE(still);
        EXPECT_EQ(still->getActionTimeline(), nullptr);
        EXPECT_EQ(still->playAllAnimation(true, true, nullptr, nullptr), nullptr);
        EXPECT_EQ(still->playAnimation("a", true, true, nullptr, nullptr), nullptr);
        EXPECT_EQ(still->playAnimationOnly("a", true, true, nullptr, nullptr), nullptr);
        EXPECT_EQ(still->playAnimationFramesOnly("a", true, true, nullptr, nullptr), nullptr);
        EXPECT_EQ(still->playAnimationRelative(a, "a", true, true, nullptr), nullptr);
        EXPECT_EQ(still->getAnimationDuration(""), 0);
        // There is no result to compare: the call only has to return when there is nothing to
        // stop.
        still->stopAllAnimation();
    }
}

TEST_F(KQLayerJson2xAnimationTest, EasingReadFromTheFileShapesTheTween) {
    // The easing is written at the keyframe where the tween begins and shapes the way to the next
    // one. Linear motion would be at 30 after half the time; eased it is at 60 * 0.25 = 15.
    layer = load(
        scene2x(node2x("SpriteObjectData", "s", R"("ActionTag": 1)"),
                animation2x(30, timeline2x(1, "Position",
                                           R"({"FrameIndex": 0, "X": 0, "Y": 0, "EasingData": {"Type": 4}},
                                                       {"FrameIndex": 30, "X": 60, "Y": 0})"))),
        "eased.json");
    scene->addChild(layer.get());
    layer->playAllAnimation(false, false, nullptr, nullptr);
    advance(15);
    EXPECT_NEAR(layer->getSubSprite("s")->getPositionX(), 15, 1e-3);  // quadratic in: a quarter at half time
}

/// An outer file of 60 frames whose node "part" (action tag 9) is the nested file with sprite "n"
/// (action tag 1) moving (0, 0) -> (30, 0) over its range "go" (frames 0..30); the outer inner-action
/// keyframe at frame 50 starts the nested range.
class KQInnerActionTest : public KQLayerJson2xAnimationTest {
protected:
    // Writes the nested file before loading the outer one, which refers to it by path, and sets
    // nested and n on the way. GoogleTest's ASSERT macros need a void function, so problems show
    // up as null instead; callers assert both the result and n, and a valid n implies a valid
    // nested.
    engine::RefPtr<KQLayerJson> loadOuter(const std::string& innerFrame) {
        writeFile("nested.json",
                  scene2x(node2x("SpriteObjectData", "n", R"("ActionTag": 1)"),
                          animation2x(40,
                                      timeline2x(1, "Position",
                                                 positionFrame(0, 0, 0) + "," + positionFrame(40, 40, 0)),
                                      range2x("go", 0, 30))));
        // The nested sprite moves 40 units in 40 frames, so in these tests its x is simply the
        // nested frame being shown.
        engine::RefPtr<KQLayerJson> outer =
            load(scene2x(node2x("ProjectNodeObjectData", "part",
                                R"("ActionTag": 9, "FileData": {"Path": "nested.json"})"),
                         animation2x(60, timeline2x(9, "ActionValue", innerFrame))),
                 "outer.json");
        if (!outer) return nullptr;
        scene->addChild(outer.get());
        nested = outer->getSubLayerJson("part");
        n = nested ? nested->getSubSprite("n") : nullptr;
        return outer;
    }

    KQLayerJson* nested = nullptr;
    KQSprite* n = nullptr;
};

TEST_F(KQInnerActionTest, AKeyframeNearTheEndPlaysOnlyAsMuchOfTheNestedRangeAsRemains) {
    engine::RefPtr<KQLayerJson> outer =
        loadOuter(R"({"FrameIndex": 50, "InnerActionType": "NoLoopAction", "CurrentAniamtionName": "go"})");
    ASSERT_TRUE(outer && n);
    outer->playAllAnimation(false, false, nullptr, nullptr);
    // One frame short of the keyframe nothing runs in the nested layer; the next step reaches
    // frame 50 and starts the copy, which still shows its first frame.
    advance(49);
    EXPECT_EQ(nested->getNumberOfRunningActions(), 0u);
    advance(1);
    EXPECT_EQ(nested->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(n->getPositionX(), 0);
    // The outer timeline has 10 frames left, so the nested copy is cut to those: x stops at 10
    // instead of the 30 that the full range would reach, and the copy is dropped.
    advance(30);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);  // frames 0..10 of "go": 60 - 50 frames were left
    EXPECT_EQ(nested->getNumberOfRunningActions(), 0u);
}

TEST_F(KQInnerActionTest, ALoopingOuterTimelineRestartsOneNestedCopyOnEveryPass) {
    engine::RefPtr<KQLayerJson> outer = loadOuter(
        R"({"FrameIndex": 50, "InnerActionType": "LoopAction", "CurrentAniamtionName": "-- ALL --"})");
    ASSERT_TRUE(outer && n);
    outer->playAllAnimation(false, true, nullptr, nullptr);
    advance(50);
    // At the top of each round the outer timeline stands at frame 50. The 5 and 55 frames inside
    // add up to its length of 60, so the next round starts at the same keyframe one pass later.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(n->getPositionX(), 0);  // a new copy starts from the range's start
        advance(5);
        EXPECT_NEAR(n->getPositionX(), 5, 1e-3);
        advance(55);                                         // to frame 50 of the next pass
        // A count of 1 matters because a looping copy does not end by itself: without stopping the
        // earlier one, each pass would add another.
        EXPECT_EQ(nested->getNumberOfRunningActions(), 1u);  // the earlier copy was stopped
    }
}

TEST_F(KQInnerActionTest, ASingleFrameKeyframePosesTheNestedLayer) {
    engine::RefPtr<KQLayerJson> outer =
        loadOuter(R"({"FrameIndex": 5, "InnerActionType": "SingleFrame", "SingleFrameIndex": 20})");
    ASSERT_TRUE(outer && n);
    outer->playAllAnimation(false, false, nullptr, nullptr);
    advance(5);
    // The pose is the nested timeline's frame 20, reached at once when the outer one gets to frame
    // 5 rather than played up to.
    EXPECT_NEAR(n->getPositionX(), 20, 1e-3);
    advance(2);
    EXPECT_EQ(nested->getNumberOfRunningActions(), 0u);  // posed, the copy is done
    EXPECT_NEAR(n->getPositionX(), 20, 1e-3);
}

TEST_F(KQInnerActionTest, AnInnerActionKeyframeOnAnotherNodeDoesNothing) {
    // Tag 9 belongs to a plain sprite here, which has no timeline of its own to start. Stepping 12
    // frames goes past the end of the 10-frame timeline, so the keyframe has been passed.
    writeFile("plain.json", scene2x(node2x("SpriteObjectData", "s", R"("ActionTag": 9)"),
                                    animation2x(10, timeline2x(9, "ActionValue", R"({"FrameIndex": 0})"))));
    engine::RefPtr<KQLayerJson> plain = KQLayerJson::create("plain.json");
    ASSERT_TRUE(plain);
    scene->addChild(plain.get());
    plain->playAllAnimation(false, false, nullptr, nullptr);
    advance(12);
    EXPECT_EQ(plain->getSubSprite("s")->getNumberOfRunningActions(), 0u);
}

// The two ends of int are 4294967295 apart, more than int can hold, so tests with these frames
// give wrong results if frame distances are worked out in int.
constexpr int kFirstInt = std::numeric_limits<int>::min();
constexpr int kLastInt = std::numeric_limits<int>::max();

/// Sprite "a" (action tag 1) moving (0, 0) -> (60, 0) over frames 0..30 of a 60-frame timeline at
/// that speed, with the range "move" 0..30.
std::string movingSprite(float speed) {
    return scene2x(
        node2x("SpriteObjectData", "a", R"("ActionTag": 1)"),
        animation2x(60, timeline2x(1, "Position", positionFrame(0, 0, 0) + "," + positionFrame(30, 60, 0)),
                    range2x("move", 0, 30), speed));
}

TEST_F(KQLayerJson2xAnimationTest, KeyframesAndRangesTheWholeIntRangeApartAreBuiltAndTimed) {
    engine::RefPtr<KQLayerJson> wide = load(
        scene2x(
            node2x("SpriteObjectData", "w", R"("ActionTag": 1)"),
            animation2x(60,
                        timeline2x(1, "Position",
                                   positionFrame(kFirstInt, 0, 0) + "," + positionFrame(kLastInt, 100, 0)),
                        range2x("all", kFirstInt, kLastInt))),
        "wide.json");
    ASSERT_TRUE(wide);
    // No stepping is needed, since loading already poses frame 0. That frame is 2147483648 of
    // 4294967295 frames into the tween, as good as half, so x is 50.
    EXPECT_NEAR(wide->getSubSprite("w")->getPositionX(), 50, 1e-3);  // frame 0 lies half way
    EXPECT_FLOAT_EQ(wide->getAnimationDuration("all"), static_cast<float>(4294967295.0 / 60));
}

TEST_F(KQLayerJson2xAnimationTest, AOneShotCopyAtSpeedZeroEndsAtOnceAndALoopingOneStandsStill) {
    engine::RefPtr<KQLayerJson> still = load(movingSprite(0), "still.json");
    ASSERT_TRUE(still);
    scene->addChild(still.get());
    int ends = 0;
    still->playAnimation("move", false, false, nullptr, [&ends](KQActionTimeline* copy) {
        copy->setLastFrameCallFunc([&ends] { ++ends; });
    });
    // At speed zero a one-shot copy would never get to frame 30, and its last-frame callback would
    // never come. It is therefore finished in the first step, with the sprite put at the end of
    // the range.
    advance(1);
    EXPECT_EQ(ends, 1) << "the caller waiting for the last frame is called";
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(still->getSubSprite("a")->getPositionX(), 60, 1e-3);

    // A looping copy promises no end, so it keeps running without moving. Starting it also brings
    // the sprite back from 60 to the range's first frame.
    still->playAnimation("move", false, true, nullptr, nullptr);
    advance(5);
    EXPECT_EQ(still->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(still->getSubSprite("a")->getPositionX(), 0, 1e-3);
}

TEST_F(KQLayerJson2xAnimationTest, AHugeSpeedLoopsWithoutStallingTheFrame) {
    engine::RefPtr<KQLayerJson> fast = load(movingSprite(1e30f), "fast.json");
    ASSERT_TRUE(fast);
    scene->addChild(fast.get());
    int ends = 0;
    fast->playAnimation("move", false, true, nullptr,
                        [&ends](KQActionTimeline* copy) { copy->setLastFrameCallFunc([&ends] { ++ends; }); });
    advance(2);
    // One step at this speed covers far more passes than could be gone through one by one, so the
    // number per step is capped. Two steps report exactly twice the cap, and the copy goes on
    // looping.
    EXPECT_EQ(ends, 2 * engine::ActionTimeline::MAX_PASSES_PER_STEP);
    EXPECT_EQ(fast->getNumberOfRunningActions(), 1u);
}

TEST_F(KQInnerActionTest, AKeyframeAtTheFirstIntFrameIsNotCutByTheOuterDuration) {
    writeFile(
        "nested.json",
        scene2x(node2x("SpriteObjectData", "n", R"("ActionTag": 1)"),
                animation2x(
                    40, timeline2x(1, "Position", positionFrame(0, 0, 0) + "," + positionFrame(40, 40, 0)),
                    range2x("go", 0, 30))));
    // The outer timeline needs a range that begins at the first int frame, which loadOuter() does
    // not offer, so both files are written out here.
    engine::RefPtr<KQLayerJson> outer = load(
        scene2x(
            node2x("ProjectNodeObjectData", "part", R"("ActionTag": 9, "FileData": {"Path": "nested.json"})"),
            animation2x(
                60,
                timeline2x(9, "ActionValue",
                           R"({"FrameIndex": )" + std::to_string(kFirstInt) +
                               R"(, "InnerActionType": "NoLoopAction", "CurrentAniamtionName": "go"})"),
                range2x("early", kFirstInt, 0))),
        "outer.json");
    ASSERT_TRUE(outer);
    scene->addChild(outer.get());
    KQLayerJson* part = outer->getSubLayerJson("part");
    ASSERT_TRUE(part && part->getSubSprite("n"));
    outer->playAnimation("early", false, false, nullptr, nullptr);
    advance(30);
    // From the keyframe to the outer end there are 60 + 2147483648 frames, which overflows int and
    // would turn negative there. The nested range must play in full, to x 30, and not be cut short
    // by such a remainder.
    EXPECT_NEAR(part->getSubSprite("n")->getPositionX(), 30, 1e-3);
}

}  // namespace
