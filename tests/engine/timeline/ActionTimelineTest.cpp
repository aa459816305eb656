/*
 * Plays keyframe timelines on nodes in small, counted steps and checks playhead, node positions,
 * callbacks and lifetime. The usual order is to build a timeline, hand it to a node with
 * runAction, start a range with one of the play calls and then move time on with advance. Node
 * timelines find their nodes by tag under the node that runs the action. Many tests share one
 * movement of 10 units in x and 2 in y per frame, so an expected position follows directly from
 * the frame number. A local RefPtr keeps the timeline usable after its node has dropped it.
 */
#include "engine/timeline/ActionTimeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/engine/timeline/TimelineFixture.h"

namespace {

using namespace engine;
using namespace timelinetest;

class ActionTimelineTest : public TimelineFixture {
protected:
    /// One node (tag 1) moving (0,0) -> (300,60) over frames 0..30, then back to (0,0) at 60.
    ActionTimeline* makeThereAndBack() {
        // The node carries the same tag as the timeline below, which is what joins the two.
        _mover = addTagged(1);
        return actionTimeline(
            60,
            {nodeTimeline(1, {positionKey(0, {0, 0}), positionKey(30, {300, 60}), positionKey(60, {0, 0})})});
    }
    // Null until makeThereAndBack has been called, and afterwards the node of its latest call.
    Node* mover() const { return _mover; }

private:
    Node* _mover = nullptr;
};

TEST_F(ActionTimelineTest, PlaysARangeAtSixtyFramesASecond) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    int lastFrames = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    root()->runAction(timeline.get());
    timeline->gotoFrameAndPlay(0, 60, false);
    const struct {
        int frame;
        Vec2 position;
    } expected[] = {{0, {0, 0}},     {1, {10, 2}},  {15, {150, 30}}, {30, {300, 60}},
                    {45, {150, 30}}, {59, {10, 2}}, {60, {0, 0}}};
    int at = 0;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.frame);
        // The table holds absolute frames while advance takes a distance. The first row advances
        // by 0 and so checks that the play call itself shows the start frame.
        advance(e.frame - at);
        at = e.frame;
        EXPECT_EQ(timeline->getCurrentFrame(), e.frame);
        EXPECT_FLOAT_EQ(mover()->getPositionX(), e.position.x);
        EXPECT_FLOAT_EQ(mover()->getPositionY(), e.position.y);
    }
    // The callback must have come once by now, and the further 10 steps below must not repeat it.
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(timeline->isDone());
    EXPECT_EQ(root()->getNumberOfRunningActions(), 0u) << "a finished one-shot leaves its node in that tick";
    advance(10);
    EXPECT_EQ(lastFrames, 1);
}

TEST_F(ActionTimelineTest, TimeSpeedPutsThePlayheadBetweenFrames) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    timeline->setTimeSpeed(0.5f);
    root()->runAction(timeline.get());
    timeline->gotoFrameAndPlay(0, 60, false);
    // One step at half speed moves 0.5 frames: the position is eased to 5, but the reported frame
    // is rounded down to 0.
    advance(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(mover()->getPositionX(), 5);
    advance(58);  // 29.5 frames
    EXPECT_FLOAT_EQ(mover()->getPositionX(), 295);
    advance(1);
    EXPECT_EQ(mover()->getPosition(), Vec2(300, 60)) << "exact on the keyframe's frame";
    // 119 steps make 59.5 frames, so the play still has half a frame to go. The 120th step ends
    // it.
    advance(59);
    EXPECT_TRUE(timeline->isPlaying());
    advance(1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(mover()->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTimelineTest, LoopingWrapsAndCallsTheLastFrameCallbackOncePerPass) {
    Node* node = addTagged(7);
    RefPtr<ActionTimeline> timeline = actionTimeline(
        100, {nodeTimeline(7, {positionKey(10, {0, 0}), positionKey(40, {30, 0})}),
              nodeTimeline(8, {eventKey(10, "start"), eventKey(25, "middle"), eventKey(40, "end")})});
    // Node 8 joins after the timeline naming its tag was built, but before runAction. Its events
    // are expected all the same, so the node need not exist any earlier.
    addTagged(8);
    std::vector<std::pair<std::string, int>> events;
    std::vector<int> lastFrames;
    timeline->setFrameEventCallFunc(
        [&](EventFrame* frame) { events.emplace_back(frame->getEvent(), timeline->getCurrentFrame()); });
    timeline->setLastFrameCallFunc([&] { lastFrames.push_back(timeline->getCurrentFrame()); });
    root()->runAction(timeline.get());
    timeline->gotoFrameAndPlay(10, 40, true);

    // 30 steps from frame 10 reach frame 40, and the playhead rests there. The wrap comes with the
    // next step, which lands on 11 because the end of one pass and the start of the next are the
    // same moment.
    advance(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    advance(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 11) << "a pass lasts end - start frames";
    EXPECT_FLOAT_EQ(node->getPositionX(), 1);
    // 1 + 59 steps complete passes two and three, 90 steps in all. The playhead stands on 40
    // again, so a fourth "start" has not fired yet.
    advance(59);  // three passes in all
    EXPECT_EQ(lastFrames, (std::vector<int>{40, 40, 40}));
    const std::vector<std::pair<std::string, int>> pass = {{"start", 10}, {"middle", 25}, {"end", 40}};
    std::vector<std::pair<std::string, int>> threePasses;
    for (int i = 0; i < 3; ++i) threePasses.insert(threePasses.end(), pass.begin(), pass.end());
    EXPECT_EQ(events, threePasses);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_FALSE(timeline->isDone());
    EXPECT_EQ(root()->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimelineTest, FastPlaybackEntersTheKeyframesItSkipsOver) {
    addTagged(8);
    RefPtr<ActionTimeline> timeline =
        actionTimeline(10, {nodeTimeline(8, {eventKey(0, "a"), eventKey(3, "b"), eventKey(7, "c")})});
    std::string fired;
    int lastFrames = 0;
    timeline->setFrameEventCallFunc([&](EventFrame* frame) { fired += frame->getEvent(); });
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    root()->runAction(timeline.get());
    // At speed 2 the playhead visits even frames only. Frames 3 and 7 are stepped over, yet their
    // events have to fire.
    timeline->setTimeSpeed(2);
    timeline->gotoFrameAndPlay(0, 10, true);
    advance(10);  // 20 frames: two passes
    EXPECT_EQ(fired, "abcabc");
    EXPECT_EQ(lastFrames, 2);

    // One long step covers several passes and calls back for each.
    fired.clear();
    // Both records are cleared before the play call, so an event at frame 0 counts for the new run
    // whether it fires in that call or in the next step.
    lastFrames = 0;
    timeline->gotoFrameAndPlay(0, 10, true);
    // 25 frames are two passes of 10 and 5 more. The third pass enters frames 0 and 3 but not 7,
    // hence the final "ab".
    advance(1, 25.0f / 60 / 2);  // 25 frames at speed 2
    EXPECT_EQ(lastFrames, 2);
    EXPECT_EQ(fired, "abcabcab");
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
}

TEST_F(ActionTimelineTest, PauseHoldsThePlayheadAndResumeGoesOn) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    root()->runAction(timeline.get());
    timeline->gotoFrameAndPlay(0, 60, false);
    advance(20);
    timeline->pause();
    // Time spent paused is lost: 30 steps go by, and after resuming, 10 more lead from frame 20 to
    // 30.
    advance(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
    EXPECT_FLOAT_EQ(mover()->getPositionX(), 200);
    EXPECT_FALSE(timeline->isDone()) << "paused before its end frame it keeps running";
    timeline->resume();
    advance(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(mover()->getPosition(), Vec2(300, 60));

    // Resumed at the end of a one-shot, it stays there.
    int lastFrames = 0;
    // The timeline is captured by reference. A RefPtr copied into its own callback would make the
    // timeline keep itself alive.
    timeline->setLastFrameCallFunc([&] {
        ++lastFrames;
        timeline->resume();
    });
    // The end is 30 steps away, so 5 are left over in which a wrongly resumed play would move on
    // or call back again.
    advance(35);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(mover()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(root()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimelineTest, GotoFrameAndPauseShowsThatFrame) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    root()->runAction(timeline.get());
    timeline->gotoFrameAndPlay(0, 60, true);
    advance(5);
    timeline->gotoFrameAndPause(45);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 45);
    // The pause sets a range from the shown frame to the timeline's duration, so 45 is not the end
    // of that range and the action stays with its node.
    EXPECT_EQ(timeline->getStartFrame(), 45);
    EXPECT_EQ(timeline->getEndFrame(), 60);
    EXPECT_FLOAT_EQ(mover()->getPositionX(), 150);
    advance(10);
    EXPECT_FLOAT_EQ(mover()->getPositionX(), 150);
    EXPECT_EQ(root()->getNumberOfRunningActions(), 1u);

    timeline->gotoFrameAndPause(60);
    EXPECT_EQ(mover()->getPosition(), Vec2(0, 0));
    // The goto only shows the frame; the node drops the finished action in its next step.
    advance(1);
    EXPECT_EQ(root()->getNumberOfRunningActions(), 0u) << "stopped at its end frame it is done";
}

TEST_F(ActionTimelineTest, PlayingFromInsideAKeyframeSpanEasesTheStartPose) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    root()->runAction(timeline.get());
    // The arguments are start, end, current frame and loop. Starting at 15, between the keys at 0
    // and 30, must show x = 150 at once.
    timeline->gotoFrameAndPlay(10, 20, 15, false);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_FLOAT_EQ(mover()->getPositionX(), 150);
    timeline->gotoFrameAndPlay(10, 20, 99, false);
    EXPECT_EQ(timeline->getCurrentFrame(), 20) << "held inside the range";
    // Moving the playhead by hand shows the new pose immediately and does not stop the play.
    timeline->setCurrentFrame(12);
    EXPECT_FLOAT_EQ(mover()->getPositionX(), 120);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(ActionTimelineTest, NamedRangesPlayByName) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    timeline->addAnimationInfo("aniShow", 0, 30);
    timeline->addAnimationInfo("aniClose", 30, 60);
    timeline->addAnimationInfo("aniClose", 30, 45);  // replaces
    // A range whose end lies before its start is stored and counted, and is refused only when it
    // is played.
    timeline->addAnimationInfo("backwards", 40, 20);
    EXPECT_TRUE(timeline->IsAnimationInfoExists("aniShow"));
    ASSERT_TRUE(timeline->getAnimationInfo("aniClose"));
    EXPECT_EQ(timeline->getAnimationInfo("aniClose")->endIndex, 45);
    // Adding "aniClose" again replaced its entry, so four calls leave three names.
    EXPECT_EQ(timeline->getAnimationInfos().size(), 3u);

    root()->runAction(timeline.get());
    EXPECT_TRUE(timeline->play("aniClose", false));
    EXPECT_EQ(timeline->getStartFrame(), 30);
    EXPECT_EQ(timeline->getEndFrame(), 45);
    EXPECT_EQ(mover()->getPosition(), Vec2(300, 60));
    // Frame 45 is halfway back from 300, which gives 150.
    advance(15);
    EXPECT_FLOAT_EQ(mover()->getPositionX(), 150);
    EXPECT_FALSE(timeline->isPlaying());

    Log::clearCaptured();
    EXPECT_FALSE(timeline->play("nothing", true));
    EXPECT_TRUE(Log::contains("nothing"));
    EXPECT_FALSE(timeline->play("backwards", true));
    EXPECT_FALSE(timeline->isPlaying()) << "a refused play changes nothing";
    // Both failed calls must leave the range of the last successful play in place.
    EXPECT_EQ(timeline->getEndFrame(), 45);

    timeline->removeAnimationInfo("aniShow");
    EXPECT_FALSE(timeline->IsAnimationInfoExists("aniShow"));
    EXPECT_FALSE(timeline->getAnimationInfo("aniShow"));
}

TEST_F(ActionTimelineTest, ACopyThatNobodyPlaysIsDoneAtOnce) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    timeline->addAnimationInfo("aniShow", 0, 30);
    RefPtr<ActionTimeline> idle = timeline->clone();
    EXPECT_TRUE(idle->isDone());
    RefPtr<ActionTimeline> unknown = timeline->clone();
    mover()->setPosition(5, 5);
    root()->runAction(idle.get());
    root()->runAction(unknown.get());
    // The unknown name is refused, so this copy stays as idle as the one that was never asked to
    // play.
    EXPECT_FALSE(unknown->play("aniHide", false));
    advance(1);
    EXPECT_EQ(root()->getNumberOfRunningActions(), 0u);
    // A position that no keyframe contains would reveal any pose applied while the two actions
    // start and leave.
    EXPECT_EQ(mover()->getPosition(), Vec2(5, 5)) << "nothing was shown";
}

TEST_F(ActionTimelineTest, CopiesAreIndependent) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    timeline->setTimeSpeed(2);
    timeline->addAnimationInfo("aniShow", 0, 30);
    timeline->setTag(32019);
    int originalCalls = 0;
    timeline->setLastFrameCallFunc([&] { ++originalCalls; });
    timeline->gotoFrameAndPlay(0, 60, true);

    RefPtr<ActionTimeline> copy = timeline->clone();
    EXPECT_EQ(copy->getDuration(), 60);
    EXPECT_FLOAT_EQ(copy->getTimeSpeed(), 2);
    EXPECT_TRUE(copy->IsAnimationInfoExists("aniShow"));
    // Duration, speed and named ranges are copied. The tag, the running play, the bound nodes and
    // the last-frame callback are not.
    EXPECT_EQ(copy->getTag(), Action::INVALID_TAG);
    EXPECT_FALSE(copy->isPlaying());
    ASSERT_EQ(copy->getTimelines().size(), 1u);
    NodeTimeline* copied = copy->getTimelines()[0].get();
    EXPECT_NE(copied, timeline->getTimelines()[0].get());
    EXPECT_EQ(copied->getActionTimeline(), copy.get());
    EXPECT_EQ(copied->getNode(), nullptr) << "a copy starts unbound";
    ASSERT_EQ(copied->getFrames().size(), 3u);
    // Timelines and frames point back to their owner, so each copied one has to name the copy; a
    // pointer to the original would mix the two up.
    EXPECT_EQ(copied->getFrames()[1]->getActionTimeline(), copy.get());

    // Editing the original leaves the copy as it was.
    static_cast<PositionFrame*>(timeline->getTimelines()[0]->getFrames()[1].get())->setPosition({-1, -1});
    timeline->removeAnimationInfo("aniShow");
    timeline->getTimelines()[0]->removeFrame(timeline->getTimelines()[0]->getFrames()[2].get());
    EXPECT_EQ(static_cast<PositionFrame*>(copied->getFrames()[1].get())->getPosition(), Vec2(300, 60));
    EXPECT_EQ(copied->getFrames().size(), 3u);

    // The copy animates its own target's nodes; the original's callback is not called for it.
    Node* other = addNode();
    Node* otherMover = addTagged(1, other);
    other->runAction(copy.get());
    copy->gotoFrameAndPlay(0, 30, false);
    // The copied speed of 2 turns 15 steps into 30 frames.
    advance(15);
    EXPECT_EQ(otherMover->getPosition(), Vec2(300, 60));
    // The original was told to play but never given to a node, so it gets no steps and its node
    // stays where it was.
    EXPECT_EQ(mover()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(originalCalls, 0);
}

TEST_F(ActionTimelineTest, CallbacksMayStopOrReplayTheTimeline) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    timeline->addAnimationInfo("first", 0, 10);
    timeline->addAnimationInfo("second", 30, 40);
    int lastFrames = 0;
    timeline->setLastFrameCallFunc([&] {
        // Only the first end starts another range. Without the count, the end of "second" would
        // replay it again and again.
        if (++lastFrames == 1) timeline->play("second", false);
    });
    root()->runAction(timeline.get());
    timeline->play("first", true);
    // The callback runs in the step that reaches frame 10 of a looping range. The new play must
    // win over the wrap that would otherwise follow.
    advance(10);
    EXPECT_EQ(timeline->getStartFrame(), 30) << "the loop did not wrap over the new play";
    EXPECT_EQ(mover()->getPosition(), Vec2(300, 60));
    advance(10);
    EXPECT_EQ(lastFrames, 2);
    // Frame 40 is 10 frames into the way back, so x is 300 - 100 = 200.
    EXPECT_FLOAT_EQ(mover()->getPositionX(), 200);

    // A frame event that stops every action of the node, the timeline's last reference included.
    Node* host = addNode();
    addTagged(5, host);
    // A plain pointer on purpose: a RefPtr would hold a reference of its own, and the node's would
    // not be the last. The pointer must not be used once the step below has stopped the action.
    ActionTimeline* stopping =
        actionTimeline(20, {nodeTimeline(5, {eventKey(5, "stop"), eventKey(6, "late")})});
    std::string fired;
    stopping->setFrameEventCallFunc([&](EventFrame* frame) {
        fired += frame->getEvent();
        host->stopAllActions();
    });
    host->runAction(stopping);
    stopping->gotoFrameAndPlay(0, 20, false);
    // One step covers 10 frames and therefore both events. The first one removes the action, so
    // the timeline has to stay alive until that step returns.
    advance(1, 10.0f / 60);
    EXPECT_EQ(host->getNumberOfRunningActions(), 0u);
    advance(3);
    EXPECT_EQ(fired, "stoplate") << "the step under way finishes its frames";
}

TEST_F(ActionTimelineTest, BadRangesAreRefusedWithALogLine) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    Log::clearCaptured();
    timeline->gotoFrameAndPlay(30, 10, true);
    EXPECT_TRUE(Log::contains("ActionTimeline"));
    EXPECT_FALSE(timeline->isPlaying());
    timeline->setTimeSpeed(-3);
    // A negative speed is stored as 0, so playback can't run backwards. A negative duration is
    // held at 0 in the same way.
    EXPECT_EQ(timeline->getTimeSpeed(), 0);
    timeline->setDuration(-5);
    EXPECT_EQ(timeline->getDuration(), 0);
}

TEST_F(ActionTimelineTest, AOneFrameLoopMakesOnePassPerStep) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    int lastFrames = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    root()->runAction(timeline.get());
    timeline->gotoFrameAndPlay(30, 30, true);
    // The range has no length, so any number of passes would fit into a step. Four steps must give
    // exactly four calls.
    advance(4);
    EXPECT_EQ(lastFrames, 4);
    EXPECT_EQ(mover()->getPosition(), Vec2(300, 60));
}

TEST_F(ActionTimelineTest, NoSpeedStallsTheFrameLoop) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    int lastFrames = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    root()->runAction(timeline.get());
    timeline->setTimeSpeed(1e30f);
    timeline->gotoFrameAndPlay(0, 60, true);
    // Each step is worth far more passes than the bound allows, so both steps make exactly the
    // maximum number of callbacks.
    advance(2);
    EXPECT_EQ(lastFrames, 2 * ActionTimeline::MAX_PASSES_PER_STEP)
        << "whole passes beyond the bound are skipped";
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_GE(timeline->getCurrentFrame(), 0);
    EXPECT_LE(timeline->getCurrentFrame(), 60);

    timeline->setTimeSpeed(std::numeric_limits<float>::infinity());
    // Infinity is stored as the largest finite float, while NaN, which compares with nothing,
    // becomes 0.
    EXPECT_EQ(timeline->getTimeSpeed(), std::numeric_limits<float>::max());
    advance(1);
    EXPECT_LE(timeline->getCurrentFrame(), 60);
    timeline->setTimeSpeed(std::nanf(""));
    EXPECT_EQ(timeline->getTimeSpeed(), 0);
}

TEST_F(ActionTimelineTest, AtSpeedZeroAOneShotPlayEndsInItsNextStepAndALoopStandsStill) {
    RefPtr<ActionTimeline> timeline = makeThereAndBack();
    int lastFrames = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    timeline->setTimeSpeed(0);
    root()->runAction(timeline.get());
    timeline->gotoFrameAndPlay(0, 60, true);
    // A loop at speed 0 is still playing but reaches no end, so there is no callback.
    advance(3);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_EQ(lastFrames, 0);
    EXPECT_TRUE(timeline->isPlaying());

    timeline->gotoFrameAndPlay(0, 30, false);
    // A one-shot at speed 0 would otherwise never finish and hold its place on the node for good.
    // Its next step goes to the end frame, shows that pose and calls back once.
    advance(1);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_TRUE(timeline->isDone());
    EXPECT_EQ(mover()->getPosition(), Vec2(300, 60));
    EXPECT_EQ(root()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimelineTest, KeyframesTheWholeIntRangeApartEaseBetweenThem) {
    Node* node = addTagged(1);
    // The distance between these keys is 4294967295, which doesn't fit into an int, so easing has
    // to work in a wider type.
    const int first = std::numeric_limits<int>::min(), last = std::numeric_limits<int>::max();
    RefPtr<ActionTimeline> timeline =
        actionTimeline(60, {nodeTimeline(1, {positionKey(first, {0, 0}), positionKey(last, {100, 0})})});
    root()->runAction(timeline.get());
    timeline->gotoFrameAndPause(0);
    // Frame 0 lies 2147483648 frames after the first key. That is half of the span to within
    // rounding, so x is about 50.
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

}  // namespace
