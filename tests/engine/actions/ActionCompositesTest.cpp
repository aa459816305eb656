/*
 * Runs sequences, spawns and repeats on nodes and checks the frame in which each child acts and
 * where the node ends up. Callbacks made by noteFrame append the current frame number to a list,
 * and tick raises that number before it advances the scene, so expected lists such as {3, 5, 8,
 * 10} read as frames counted from 1. Recurring themes are time left over at the end of a child,
 * lengths known only when a child starts, and callbacks that change actions while these are
 * running.
 */
#include "engine/actions/ActionComposites.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "tests/engine/actions/ActionFixture.h"

namespace {

using namespace engine;

// Looking an action up by tag tells whether it still runs without touching a pointer that may have
// been released.
constexpr int kTag = 11;

// A delay that takes its next length from a list each time it starts, as a delay of random
// length does; until then it claims a length of 5 s.
class DrawnDelay : public DelayTime {
public:
    static DrawnDelay* create(std::vector<float> lengths) {
        return createAutoreleased<DrawnDelay>(std::move(lengths));
    }
    bool init(std::vector<float> lengths) {
        _lengths = std::move(lengths);
        return DelayTime::init(5);
    }
    void startWithTarget(Node* target) override {
        // The new length has to be in place before the base class starts the delay. The index
        // wraps, so a list of three lengths begins again at the fourth start.
        _duration = _lengths[_next++ % _lengths.size()];
        DelayTime::startWithTarget(target);
    }
    // A clone gets the list but not the position in it, so it draws from the first length again.
    DrawnDelay* clone() const override { return create(_lengths); }

private:
    std::vector<float> _lengths;
    size_t _next = 0;
};

// Adds a frame counter and a log of frames to the fixture; both start afresh for each test.
class ActionCompositesTest : public actiontest::ActionFixture {
protected:
    // One frame of `dt`, counted, so callbacks can note the frame they ran in.
    void tick(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Counting before advancing makes a callback in the first tick note frame 1.
            ++frame;
            advance(1, dt);
        }
    }
    // The callback captures this, so it must not run after the fixture is gone.
    CallFunc* noteFrame() {
        return CallFunc::create([this] { frames.push_back(frame); });
    }

    int frame = 0;
    std::vector<int> frames;
};

TEST_F(ActionCompositesTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    Node* node = addNode();
    Action* sequence = node->runAction(
        Sequence::create(MoveBy::create(0.25f, Vec2(100, 0)), MoveBy::create(0.25f, Vec2(0, 100))));
    sequence->setTag(kTag);
    // At 0.3 s the first move is done and the second has used the 0.05 s left over.
    tick(0.1f, 3);
    EXPECT_EQ(node->getPositionX(), 100);
    // 0.05 s of a 0.25 s move over 100 is 100 * 0.05 / 0.25 = 20.
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    tick(0.1f);
    EXPECT_NE(node->getActionByTag(kTag), nullptr);
    tick(0.1f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_EQ(node->getActionByTag(kTag), nullptr);
}

TEST_F(ActionCompositesTest, InstantsInASequenceActWhenReached) {
    Node* node = addNode();
    node->runAction(Sequence::create(noteFrame(), DelayTime::create(0.25f), noteFrame(),
                                     DelayTime::create(0.25f), noteFrame(), Place::create(Vec2(5, 5)),
                                     noteFrame()));
    tick(0.1f, 6);
    // The delays end at 0.25 s and 0.5 s, that is in frames 3 and 5. The callbacks before and
    // after Place share frame 5, as instants take no time.
    EXPECT_EQ(frames, (std::vector<int>{1, 3, 5, 5}));
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositesTest, ASequenceOfInstantsCompletesInOneStep) {
    Node* node = addNode();
    node->runAction(Sequence::create({noteFrame(), Hide::create(), noteFrame(), Place::create(Vec2(1, 2))}));
    // The whole sequence has no duration, so a single frame must carry it through all four
    // children.
    tick(kFrame);
    EXPECT_EQ(frames, (std::vector<int>{1, 1}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositesTest, LongSequencesAddUpExactlyUnderTheFrameTime) {
    // Summed frame times land a hair above (1/60) or below (0.02) the sums of the durations.
    struct Case {
        float dt;
        std::vector<int> frames;
    } cases[] = {{kFrame, {60, 90}}, {0.02f, {50, 75}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        frame = 0;
        frames.clear();
        Node* node = addNode();
        std::vector<FiniteTimeAction*> steps;
        // Ten delays of 0.1 s make 1 s, or 60 frames of 1/60 s; the move adds 0.5 s and 30 frames.
        // With 0.02 s the same marks fall on frames 50 and 75. A rounding error in the sums would
        // shift a callback by one frame.
        for (int i = 0; i < 10; ++i) steps.push_back(DelayTime::create(0.1f));
        steps.push_back(noteFrame());
        steps.push_back(MoveBy::create(0.5f, Vec2(10, 0)));
        steps.push_back(noteFrame());
        node->runAction(Sequence::create(steps));
        tick(c.dt, 100);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(node->getPositionX(), 10);
    }
}

TEST_F(ActionCompositesTest, SpawnLastsAsLongAsItsLongestChild) {
    Node* node = addNode();
    Action* spawn =
        node->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(100, 0)), FadeTo::create(1, 0), noteFrame()));
    spawn->setTag(kTag);
    tick(kFrame);
    EXPECT_EQ(frames, (std::vector<int>{1}));
    // Frame 30 is 0.5 s: the move is complete while the fade, at half its time, keeps the spawn
    // alive until frame 60.
    tick(kFrame, 29);
    EXPECT_EQ(node->getPositionX(), 100);
    tick(kFrame, 29);
    EXPECT_NE(node->getActionByTag(kTag), nullptr);
    EXPECT_GT(node->getOpacity(), 0);
    tick(kFrame);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getActionByTag(kTag), nullptr);
}

TEST_F(ActionCompositesTest, RepeatRunsExactlyNTimesWithoutDrift) {
    Node* node = addNode();
    Action* repeat =
        node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), noteFrame()), 4));
    repeat->setTag(kTag);
    tick(0.1f, 9);
    EXPECT_NE(node->getActionByTag(kTag), nullptr);
    tick(0.1f);
    // The runs end at 0.25, 0.5, 0.75 and 1 s. Were the leftover time dropped after each run,
    // every run would take three frames and the list would read 3, 6, 9, 12.
    EXPECT_EQ(frames, (std::vector<int>{3, 5, 8, 10}));
    EXPECT_EQ(node->getPositionX(), 40);
    EXPECT_EQ(node->getActionByTag(kTag), nullptr);
    // Further frames show that no fifth run follows.
    tick(0.1f, 5);
    EXPECT_EQ(frames.size(), 4u);
}

TEST_F(ActionCompositesTest, RepeatOfAnInstantRunsItNTimesInOneStep) {
    Node* node = addNode();
    node->runAction(Repeat::create(noteFrame(), 3));
    // The second frame shows that the three runs all belong to the first one and none comes later.
    tick(kFrame, 2);
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 1}));
}

TEST_F(ActionCompositesTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
    Node* node = addNode();
    Action* forever =
        node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), noteFrame())));
    forever->setTag(kTag);
    tick(0.1f, 20);
    // 2 s hold eight runs of 0.25 s, on the same frames as the finite repeat, and the action stays
    // on the node.
    EXPECT_EQ(frames, (std::vector<int>{3, 5, 8, 10, 13, 15, 18, 20}));
    EXPECT_EQ(node->getActionByTag(kTag), forever);
}

TEST_F(ActionCompositesTest, RepeatForeverOfNoDurationRunsOncePerFrame) {
    Node* node = addNode();
    // A run without duration uses up no time, so repeating until the frame is spent would never
    // end; one run per frame is the limit.
    node->runAction(RepeatForever::create(Sequence::create(noteFrame())));
    tick(kFrame, 3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionCompositesTest, RepeatForeverEndsAtMostOneRunPerFrame) {
    // Runs of a thousandth of a second in frames of a sixtieth: one run a frame, not sixteen.
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(noteFrame(), DelayTime::create(0.001f))));
    tick(kFrame, 3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));

    // Runs of 0.04 s in frames of 0.1 s: the time beyond one run is dropped.
    node->stopAllActions();
    // Only the list is cleared. The frame counter stands at 3, which is why the next expected
    // frames begin at 4.
    frames.clear();
    Node* other = addNode();
    other->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.04f), noteFrame())));
    tick(0.1f, 3);
    EXPECT_EQ(frames, (std::vector<int>{4, 5, 6}));
}

TEST_F(ActionCompositesTest, ChildLengthsAreReadWhenTheyStart) {
    struct Case {
        const char* what;
        std::function<Action*()> make;
        std::vector<int> frames;
        // The frame after which the action is no longer found on the node.
        int doneAt;  // 0: never
    } cases[] = {
        {"forever",
         [&] {
             // The lengths 0.2, 0.3 and 0.1 s end at 0.2, 0.5 and 0.6 s, so in frames 2, 5 and 6.
             // Taking the claimed 5 s for the delay would let no callback run within the six
             // frames.
             return RepeatForever::create(
                 Sequence::create(DrawnDelay::create({0.2f, 0.3f, 0.1f}), noteFrame()));
         },
         {2, 5, 6},
         0},
        {"repeat",
         [&] {
             return Repeat::create(Sequence::create(DrawnDelay::create({0.2f, 0.3f, 0.1f}), noteFrame()), 3);
         },
         {2, 5, 6},
         6},
        {"nested sequences",
         [&] {
             // Here the outer sequence must also learn the real length of each inner one, which is
             // known only once the delay inside has started.
             return Sequence::create(Sequence::create(DrawnDelay::create({0.2f}), noteFrame()),
                                     Sequence::create(DrawnDelay::create({0.3f}), noteFrame()),
                                     DrawnDelay::create({0.1f}), noteFrame());
         },
         {2, 5, 6},
         6},
        {"nested sequence shorter than a frame",
         [&] {
             // The inner sequence is over after half a frame; the rest of the frame has to reach
             // the outer callback as well, so both note frame 1.
             return Sequence::create(Sequence::create(DrawnDelay::create({0.05f}), noteFrame()), noteFrame());
         },
         {1, 1},
         1},
        {"spawn",
         [&] {
             // The second child notes its frame first, at 0.2 s; the spawn itself lasts until the
             // longer child ends at 0.6 s.
             return Spawn::create(Sequence::create(DrawnDelay::create({0.6f}), noteFrame()),
                                  Sequence::create(DrawnDelay::create({0.2f}), noteFrame()));
         },
         {2, 6},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame = 0;
        frames.clear();
        Node* node = addNode();
        node->runAction(c.make())->setTag(kTag);
        int doneAt = 0;
        for (int i = 0; i < 6; ++i) {
            tick(0.1f);
            // The first frame without the action is kept; for the endless case doneAt stays 0.
            if (!doneAt && !node->getActionByTag(kTag)) doneAt = frame;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(doneAt, c.doneAt);
        // The endless case would otherwise go on adding frames to the list of the next case.
        node->stopAllActions();
    }
}

TEST_F(ActionCompositesTest, ASequenceThatTurnsOutToEndWithinTheFrameEndsExactly) {
    Node* node = addNode();
    // The sequence is created with a claimed 5.02 s but really lasts 0.07 s, so the first 0.1 s
    // frame must finish it and bring the move to exactly 100.
    node->runAction(Sequence::create(DrawnDelay::create({0.05f}), MoveBy::create(0.02f, Vec2(100, 0))));
    tick(0.1f);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositesTest, RunningTheSameObjectAgainRestartsTheWholeTree) {
    Node* node = addNode();
    // The RefPtr owns the tree between runs; without it the action could be released once the node
    // is done with it.
    RefPtr<Action> action =
        Repeat::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), noteFrame()), 2);
    node->runAction(action.get());
    tick(kFrame, 60);
    EXPECT_EQ(node->getPositionX(), 20);
    EXPECT_EQ(frames, (std::vector<int>{30, 60}));

    node->runAction(action.get());
    tick(kFrame, 45);  // halfway into the second run of the move
    // 0.75 s is one full run of the move and half of another: 20 + 10 + 5 = 35.
    EXPECT_NEAR(node->getPositionX(), 35, 1e-3);
    // The action is still running here. Running it again starts both rounds afresh from x = 35,
    // which leads to 35 + 20 = 55.
    node->runAction(action.get());
    tick(kFrame, 60);
    EXPECT_NEAR(node->getPositionX(), 55, 1e-3);
    // The second run is cut off at frame 105 after one callback at 90, so the third notes 105 + 30
    // = 135 and 165.
    EXPECT_EQ(frames, (std::vector<int>{30, 60, 90, 135, 165}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositesTest, ACallbackMayStopItselfAndTouchOtherNodesActions) {
    Node* self = addNode();
    Node* other = addNode();
    Node* doomed = addNode();
    WeakPtr<Node> doomedHandle(doomed);
    other->runAction(MoveBy::create(1, Vec2(0, 100)))->setTag(kTag);
    doomed->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    Action* sequence = nullptr;
    // The callback captures locals by reference. sequence is assigned when runAction returns, and
    // the 0.1 s delay makes sure the callback comes later than that.
    sequence = self->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                                    self->stopAction(sequence);
                                                    other->stopAllActions();
                                                    other->runAction(MoveBy::create(0.1f, Vec2(5, 0)));
                                                    doomed->runAction(FadeOut::create(1));
                                                    // The node goes away while it has one action running
                                                    // and another just added, so the stepping of actions
                                                    // must cope with a target that vanishes midway.
                                                    doomed->removeFromParentAndCleanup(true);
                                                }),
                                                MoveBy::create(1, Vec2(100, 0))));
    tick(kFrame, 6);
    const float stoppedAtY = other->getPositionY();
    EXPECT_EQ(self->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getActionByTag(kTag), nullptr);
    EXPECT_EQ(doomedHandle.get(), nullptr) << "the removed node is released";
    tick(kFrame, 10);
    EXPECT_EQ(other->getPositionY(), stoppedAtY);
    // Ten frames are about 0.17 s, enough for the new 0.1 s move to finish; the old upward move
    // must not have gone on.
    EXPECT_EQ(other->getPositionX(), 5);
    // The move covers 100 / 60 = 1.67 in one frame, so the bound tolerates a single step but not
    // the ten frames that followed the stop.
    EXPECT_LT(self->getPositionX(), 2) << "the stopped sequence moved on";
    EXPECT_EQ(self->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositesTest, ACallbackMayRunItsOwnSequenceAgain) {
    Node* node = addNode();
    Sequence* sequence = nullptr;
    sequence = Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                    frames.push_back(frame);
                                    // The frame is noted before the test, so the first two
                                    // callbacks restart the sequence and the third lets it run on.
                                    if (frames.size() < 3) node->runAction(sequence);
                                }),
                                MoveBy::create(0.1f, Vec2(1, 0)));
    node->runAction(sequence);
    tick(0.1f, 10);
    // Each restart begins with the delay again, in the next frame.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
    // Only the third pass gets as far as the move; a restart must not let the interrupted pass
    // carry on behind it.
    EXPECT_EQ(node->getPositionX(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositesTest, TimeTurningBackHoldsTheCurrentChildAtItsStart) {
    Node* node = addNode();
    RefPtr<Sequence> sequence =
        Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)));
    // The sequence is driven by hand, without a node running it, so update receives the progress
    // from 0 to 1 directly.
    sequence->startWithTarget(node);
    sequence->update(0.75f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    sequence->update(0.25f);
    // 0.25 lies in the first move, but the sequence does not go back to it: the second move is
    // held at its start, which leaves x at 100 and y at 0.
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    sequence->update(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(ActionCompositesTest, RemoveSelfInASequenceReleasesTheNode) {
    Node* node = addNode();
    WeakPtr<Node> handle(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    // An endless second action on the same node must not keep the node alive after RemoveSelf.
    node->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
    tick(kFrame, 5);
    EXPECT_NE(handle.get(), nullptr);
    // The sixth frame completes the 0.1 s delay, and the node is removed and released within that
    // same step.
    tick(kFrame, 1);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ActionCompositesTest, ReversedSequenceRunsReversedChildrenBackwards) {
    Node* node = addNode(Vec2(10, 10));
    // The way there leads from (10, 10) to (110, 10) and then to (110, 40). The sequence is held
    // in a RefPtr because it is reversed after it has finished.
    RefPtr<Sequence> there = Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), Hide::create(),
                                              JumpBy::create(0.5f, Vec2(0, 30), 10, 1));
    node->runAction(there.get());
    tick(kFrame, 60);
    EXPECT_FALSE(node->isVisible());
    node->runAction(there->reverse());
    tick(kFrame, 30);
    EXPECT_TRUE(node->isVisible()) << "the Show runs in the middle";
    // The reversed jump comes first and takes y from 40 back to 10 in 30 frames; the reversed move
    // then brings x from 110 to 10.
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
    tick(kFrame, 30);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    // Hide can be reversed, as shown above, but MoveTo cannot, and one such child makes the
    // reverse of the whole sequence null.
    EXPECT_EQ(Sequence::create(MoveTo::create(1, Vec2(1, 1)), Hide::create())->reverse(), nullptr);
}

}  // namespace
