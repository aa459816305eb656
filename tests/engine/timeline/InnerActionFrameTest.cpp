/*
 * Checks how a keyframe on an outer timeline starts, loops or poses a second timeline nested under
 * one of its nodes. The nested timeline is reached through the user object of node 2, and it moves
 * a child so that the child's x equals the nested frame number. Tests set up a keyframe, hand it
 * to playOuter, advance the outer clock to frame 10 where it fires, and then look at the child and
 * at the actions running on the nested node.
 */
#include "engine/timeline/InnerActionFrame.h"

#include <gtest/gtest.h>

#include "tests/engine/timeline/TimelineFixture.h"

namespace {

using namespace engine;
using namespace timelinetest;
using Type = InnerActionFrame::InnerActionType;

/// An outer timeline of 60 frames whose node 2 is a nested layout: its child (inner tag 1) walks
/// from (0,0) at frame 0 to (20,0) at frame 20 of the nested timeline, which has a range "walk" 5..15.
class InnerActionFrameTest : public TimelineFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, before nodes are added to the tree it prepares.
        TimelineFixture::SetUp();
        _nested = addTagged(2);
        _walker = addTagged(1, _nested);
        ActionTimeline* inner =
            actionTimeline(20, {nodeTimeline(1, {positionKey(0, {0, 0}), positionKey(20, {20, 0})})});
        inner->addAnimationInfo("walk", 5, 15);
        // This link is how the keyframe finds the timeline to drive; clearing it leaves the
        // keyframe with nothing to start.
        _nested->setUserObject(inner);
    }

    /// Plays the outer timeline, looping, with the inner-action keyframe at frame 10.
    void playOuter(InnerActionFrame* frame, int from = 0) {
        frame->setFrameIndex(10);
        _outer = actionTimeline(60, {nodeTimeline(2, {frame})});
        root()->runAction(_outer.get());
        _outer->gotoFrameAndPlay(0, 60, from, true);
    }

    // Leaves the start and end indices unset, so the range played has to come from the name.
    static InnerActionFrame* entered(Type type, const char* name) {
        InnerActionFrame* frame = InnerActionFrame::create();
        frame->setInnerActionType(type);
        frame->setAnimationName(name);
        return frame;
    }

    // Looked up afresh on each call, so it gives null once a test has cleared the user object.
    ActionTimeline* inner() const { return static_cast<ActionTimeline*>(_nested->getUserObject()); }
    Node* nested() const { return _nested; }
    Node* walker() const { return _walker; }

private:
    Node* _nested = nullptr;
    Node* _walker = nullptr;
    RefPtr<ActionTimeline> _outer;
};

TEST_F(InnerActionFrameTest, NoLoopPlaysTheNamedRangeOnceOnEveryOuterPass) {
    playOuter(entered(Type::NoLoopAction, "walk"));
    advance(9);
    EXPECT_EQ(nested()->getNumberOfRunningActions(), 0u);
    advance(1);
    // Frame 10 has just fired and the child already stands at x = 5, the start of "walk", so
    // entering poses the nested timeline at once.
    EXPECT_EQ(walker()->getPosition(), Vec2(5, 0));
    EXPECT_TRUE(inner()->isPlaying());
    EXPECT_FALSE(inner()->isLoop());
    advance(10);  // the nested run takes its first step a tick after it was started
    EXPECT_EQ(walker()->getPosition(), Vec2(15, 0));
    EXPECT_EQ(nested()->getNumberOfRunningActions(), 0u) << "done and stopped";

    // The outer clock stood at 20, and 20 + 50 = 70 wraps past the length of 60 to 10. The
    // keyframe fires a second time and restarts the finished run.
    advance(50);  // outer frame 10 again
    EXPECT_EQ(walker()->getPosition(), Vec2(5, 0));
    EXPECT_EQ(nested()->getNumberOfRunningActions(), 1u);
}

TEST_F(InnerActionFrameTest, LoopActionOverTheWholeNestedTimeline) {
    playOuter(entered(Type::LoopAction, InnerActionFrame::ALL_ANIMATION_NAME));
    advance(10);
    EXPECT_EQ(inner()->getStartFrame(), 0);
    EXPECT_EQ(inner()->getEndFrame(), 20);
    // 25 steps from frame 0 pass the end at 20 and wrap to 5, which puts the child at x = 5.
    advance(25);
    EXPECT_TRUE(inner()->isPlaying());
    EXPECT_EQ(walker()->getPosition(), Vec2(5, 0));
}

TEST_F(InnerActionFrameTest, SingleFramePosesTheNestedTimeline) {
    InnerActionFrame* frame = InnerActionFrame::create();
    frame->setInnerActionType(Type::SingleFrame);
    // Frame 12 lies between the nested keys at 0 and 20, so the pose is interpolated to x = 12,
    // and the nested timeline is left stopped.
    frame->setSingleFrameIndex(12);
    playOuter(frame);
    advance(10);
    EXPECT_EQ(walker()->getPosition(), Vec2(12, 0));
    EXPECT_FALSE(inner()->isPlaying());
}

TEST_F(InnerActionFrameTest, FrameIndicesServeWhenTheNameIsNotARange) {
    InnerActionFrame* byIndex = InnerActionFrame::create();
    byIndex->setInnerActionType(Type::NoLoopAction);
    byIndex->setStartFrameIndex(2);
    byIndex->setEndFrameIndex(4);
    EXPECT_FALSE(byIndex->isEnterWithName());
    // Setting a name switches to entry by name even if the nested timeline has no such range. The
    // lookup then fails and the indices 2 and 4 decide the range.
    byIndex->setAnimationName("not a range");
    EXPECT_TRUE(byIndex->isEnterWithName());
    playOuter(byIndex);
    advance(10);
    EXPECT_EQ(inner()->getStartFrame(), 2);
    EXPECT_EQ(inner()->getEndFrame(), 4);
}

TEST_F(InnerActionFrameTest, AJumpPastTheKeyframeDoesNotStartTheNestedTimeline) {
    // Playback runs from 30 to 35 and does not wrap, so frame 10 is skipped and not caught up on.
    playOuter(entered(Type::LoopAction, "walk"), 30);
    advance(5);
    EXPECT_EQ(nested()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(inner()->isPlaying());
}

TEST_F(InnerActionFrameTest, ANodeWithoutANestedTimelineIsLeftAlone) {
    // The outer timeline still passes its keyframe at 10 during the 20 frames below; it must do so
    // without starting anything or moving the child.
    nested()->setUserObject(nullptr);
    playOuter(entered(Type::LoopAction, "walk"));
    advance(20);
    EXPECT_EQ(nested()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(walker()->getPosition(), Vec2(0, 0));
}

TEST_F(InnerActionFrameTest, ClonesKeepTheTypeRangeAndName) {
    InnerActionFrame* frame = entered(Type::NoLoopAction, "walk");
    frame->setStartFrameIndex(3);
    frame->setEndFrameIndex(9);
    // A NoLoopAction frame does not need this index, but a clone must carry it too, so that
    // changing the type later keeps the value.
    frame->setSingleFrameIndex(6);
    frame->setFrameIndex(44);
    RefPtr<InnerActionFrame> copy = frame->clone();
    EXPECT_EQ(copy->getInnerActionType(), Type::NoLoopAction);
    EXPECT_EQ(copy->getAnimationName(), "walk");
    EXPECT_TRUE(copy->isEnterWithName());
    EXPECT_EQ(copy->getStartFrameIndex(), 3);
    EXPECT_EQ(copy->getEndFrameIndex(), 9);
    EXPECT_EQ(copy->getSingleFrameIndex(), 6);
    EXPECT_EQ(copy->getFrameIndex(), 44);
}

}  // namespace
