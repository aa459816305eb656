/*
 * Checks timed actions against a node's position, scale and rotation after a set number of frames,
 * 60 to a second. The tests cover the exact end value and frame, the fraction that drives an
 * action, the paths in between, actions that overlap, and reversal. Most use a new node in the
 * running scene and read its transform through one shared helper or its getters, while the
 * progress test needs no scene at all.
 */
#include "engine/actions/ActionIntervals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "tests/engine/actions/ActionFixture.h"

namespace {

using namespace engine;

// Lets a test look an action up on its node instead of touching a pointer that may be stale once
// the action has ended.
constexpr int kTag = 7;

// The expected lists in the tables follow this order. Rotation is read as the two skew angles
// because the per-axis rotations give each axis its own value; a plain rotation shows up as the
// same angle twice.
std::vector<float> transformOf(const Node* node) {
    return {node->getPositionX(), node->getPositionY(),     node->getScaleX(),
            node->getScaleY(),    node->getRotationSkewX(), node->getRotationSkewY()};
}

class ActionIntervalsTest : public actiontest::ActionFixture {
protected:
    // Runs the action and checks that it is still short of `end` one frame before its
    // duration, and at `end` exactly, and dropped, in the frame that reaches it.
    void expectExactEnd(Node* node, ActionInterval* action, int frames, const std::vector<float>& end) {
        // The tag has to be set before the action runs, since the checks below find the action by
        // it alone.
        action->setTag(kTag);
        node->runAction(action);
        advance(frames - 1);
        EXPECT_NE(node->getActionByTag(kTag), nullptr) << "finished early";
        // Compares all six values at once, so it is enough that one of them is still short of the
        // end.
        EXPECT_NE(transformOf(node), end) << "at the end one frame early";
        advance(1);
        EXPECT_EQ(transformOf(node), end);
        EXPECT_EQ(node->getActionByTag(kTag), nullptr) << "not dropped in the tick it finished";
    }
};

TEST_F(ActionIntervalsTest, EndsExactlyAtTheEndValueInTheFrameThatReachesTheDuration) {
    // Fractions that a float can't hold exactly, so that rounding errors at the end would show.
    // The expected ends of the By actions repeat the float sum, such as p.x + 10.1f, because the
    // comparison has no tolerance.
    const Vec2 p(0.1f, 0.2f);
    struct Case {
        const char* what;
        std::function<ActionInterval*()> make;
        // The duration times 60: the two-second JumpBy takes 120 frames and must still be running
        // after 119.
        int frames;
        std::vector<float> end;  // position x, y, scale x, y, rotation skew x, y
    } cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(0.3f, 123.7f)); }, 60, {0.3f, 123.7f, 1, 1, 0, 0}},
        {"MoveBy",
         [] { return MoveBy::create(0.5f, Vec2(10.1f, -3.3f)); },
         30,
         {p.x + 10.1f, p.y + -3.3f, 1, 1, 0, 0}},
        {"JumpTo", [] { return JumpTo::create(1, Vec2(-7.3f, 9.9f), 40, 3); }, 60, {-7.3f, 9.9f, 1, 1, 0, 0}},
        {"JumpBy",
         [] { return JumpBy::create(2, Vec2(5.5f, 0.7f), 40, 2); },
         120,
         {p.x + 5.5f, p.y + 0.7f, 1, 1, 0, 0}},
        {"BezierTo",
         [] {
             return BezierTo::create(1, {{50, 80}, {90, -20}, {33.3f, 0.7f}});
         },
         60,
         {33.3f, 0.7f, 1, 1, 0, 0}},
        {"BezierBy",
         [] {
             return BezierBy::create(1, {{50, 80}, {90, -20}, {33.3f, 0.7f}});
         },
         60,
         {p.x + 33.3f, p.y + 0.7f, 1, 1, 0, 0}},
        {"ScaleTo per axis", [] { return ScaleTo::create(1, 0.3f, 1.7f); }, 60, {p.x, p.y, 0.3f, 1.7f, 0, 0}},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 0.3f); }, 30, {p.x, p.y, 0.3f, 0.3f, 0, 0}},
        {"RotateTo", [] { return RotateTo::create(1, 123.4f); }, 60, {p.x, p.y, 1, 1, 123.4f, 123.4f}},
        {"RotateTo per axis", [] { return RotateTo::create(1, 10, -20); }, 60, {p.x, p.y, 1, 1, 10, -20}},
        {"RotateBy", [] { return RotateBy::create(1, 45.5f); }, 60, {p.x, p.y, 1, 1, 45.5f, 45.5f}},
        {"RotateBy per axis", [] { return RotateBy::create(1, 30, -370); }, 60, {p.x, p.y, 1, 1, 30, -370}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectExactEnd(addNode(p), c.make(), c.frames, c.end);
    }
}

// A duration of zero or less counts as finished whatever the elapsed time, and a value that is not
// a number gives 0. A ten-millionth short of the end must already give 1, although a float can
// still tell the two apart.
TEST(ActionIntervalProgressTest, IsTheFractionAboveZeroOrOneOnceTheDurationIsReached) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double elapsed, duration;
        float progress;
    } cases[] = {
        {"half way", 0.5, 2, 0.25f},
        {"a third", 1, 3, static_cast<float>(1.0 / 3)},
        {"at the start", 0, 1, 0},
        {"a hair short of the end", 1 - 1e-7, 1, 1},
        {"at the end", 1, 1, 1},
        {"past the end", 5, 1, 1},
        {"no duration", 0, 0, 1},
        {"no duration, elapsed below zero", -2, 0, 1},
        {"negative duration", 0, -1, 1},
        {"negative duration, elapsed further below", -3, -1, 1},
        {"elapsed below zero", -0.25, 1, 0},
        {"elapsed negative zero", -0.0, 1, 0},
        {"elapsed not a number", nan, 1, 0},
        {"duration not a number", 0.5, nan, 0},
        {"endless duration", 0.5, inf, 0},
        {"endless elapsed", inf, 1, 1},
    };
    for (const Case& c : cases) {
        const float progress = ActionInterval::progress(c.elapsed, c.duration);
        EXPECT_EQ(progress, c.progress) << c.what;
        // Negative zero compares equal to zero, so the check above would let it through; only the
        // sign bit shows it.
        EXPECT_FALSE(std::signbit(progress)) << c.what;
    }
}

// The difference is brought to at most half a turn. From 350 to 10 it is -340, which becomes +20,
// so halfway is 360; from 720 to 90 it is -630, which becomes +90, so halfway is 765. An exact
// half turn, 0 to 180, goes the positive way.
TEST_F(ActionIntervalsTest, RotateToTurnsTheShorterWayAndEndsAtTheAngleGiven) {
    struct Case {
        float from, to, halfway;
    } cases[] = {
        {350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {0, 180, 90}, {720, 90, 765}, {-170, 170, -180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        advance(30);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3);
        advance(30);
        // The turn from 350 passes through 360 towards 370, yet the node must end at 10, the angle
        // as it was given.
        EXPECT_EQ(node->getRotation(), c.to);
    }
}

// An action that wrote start plus its own change would wipe out what the other one did. Moves and
// turns add, so 100 and -40 give 60, while scales multiply: 2 * 3 = 6 on x and 2 * 0.5 = 1 on y.
TEST_F(ActionIntervalsTest, ByActionsRunningAtOnceAddUp) {
    struct Case {
        const char* what;
        std::function<ActionInterval*()> first, second;
        std::vector<float> end;
    } cases[] = {
        {"MoveBy",
         [] { return MoveBy::create(1, Vec2(100, 0)); },
         [] { return MoveBy::create(0.5f, Vec2(-40, 50)); },
         {60, 50, 1, 1, 0, 0}},
        {"MoveBy and JumpBy",
         [] { return MoveBy::create(1, Vec2(100, 0)); },
         [] { return JumpBy::create(0.75f, Vec2(0, 20), 30, 2); },
         {100, 20, 1, 1, 0, 0}},
        {"MoveBy and BezierBy",
         [] { return MoveBy::create(1, Vec2(0, 10)); },
         [] {
             return BezierBy::create(1, {{10, 50}, {20, 50}, {30, 0}});
         },
         {30, 10, 1, 1, 0, 0}},
        {"ScaleBy multiplies",
         [] { return ScaleBy::create(1, 2); },
         [] { return ScaleBy::create(0.5f, 3, 0.5f); },
         {0, 0, 6, 1, 0, 0}},
        {"RotateBy",
         [] { return RotateBy::create(1, 90); },
         [] { return RotateBy::create(0.5f, -30, 60); },
         {0, 0, 1, 1, 60, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode();
        node->runAction(c.first());
        node->runAction(c.second());
        // Runs to the end of the longer first action. The second ends earlier, and its end must
        // not undo the first one's share.
        advance(60);
        std::vector<float> actual = transformOf(node);
        // Guards the indexing in the loop below.
        ASSERT_EQ(actual.size(), c.end.size());
        for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], c.end[i], 1e-4) << "value " << i;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionIntervalsTest, ToActionsStartFromTheValueAtTheirStart) {
    Node* node = addNode(Vec2(100, 0));
    node->setScale(2);
    node->runAction(MoveTo::create(1, Vec2(200, 50)));
    node->runAction(ScaleTo::create(1, 4));
    // A quarter of the way from the node's own values: 100 + 100 / 4 = 125, 50 / 4 = 12.5 and 2 +
    // 2 / 4 = 2.5.
    advance(15);
    EXPECT_NEAR(node->getPositionX(), 125, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 12.5, 1e-3);
    EXPECT_NEAR(node->getScale(), 2.5, 1e-5);
}

TEST_F(ActionIntervalsTest, JumpsHopOverTheStraightPath) {
    Node* node = addNode();
    node->runAction(JumpBy::create(1, Vec2(100, 0), 40, 2));
    // t = 1/4 is the top of the first of two hops: 4 * 40 * 0.5 * 0.5; t = 1/2 lands between them.
    advance(15);
    // The hops change only the height; along x the node moves evenly.
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
    advance(15);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

// With the start at the origin, x is (0 + 0 + 300 + 100) / 8 = 50 and y is (0 + 240 + 240 + 0) / 8
// = 60.
TEST_F(ActionIntervalsTest, BezierFollowsTheCubicThroughItsControlPoints) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(BezierTo::create(1, {{0, 80}, {100, 80}, {100, 0}}));
    // B(1/2) = (p0 + 3 p1 + 3 p2 + p3) / 8.
    advance(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
}

TEST_F(ActionIntervalsTest, ReversedByActionsComeBack) {
    Node* node = addNode(Vec2(10, 20));
    node->setScale(1.5f);
    // Counted references keep the later actions alive during the frames that the earlier ones
    // take.
    std::vector<RefPtr<ActionInterval>> actions = {
        MoveBy::create(0.5f, Vec2(30, -5)), ScaleBy::create(0.5f, 2, 4), RotateBy::create(0.5f, 75),
        JumpBy::create(0.5f, Vec2(7, 7), 20, 1), BezierBy::create(0.5f, {{5, 40}, {25, 40}, {30, 10}})};
    for (const RefPtr<ActionInterval>& action : actions) {
        node->runAction(action.get());
        advance(30);
        // The reverse is taken after the action has run, so it must depend on the values given at
        // creation and not on progress made. ScaleBy 2, 4 takes the scale from 1.5 to 3 and 6, and
        // its reverse has to divide by the same factors.
        auto* back = dynamic_cast<ActionInterval*>(action->reverse());
        ASSERT_NE(back, nullptr);
        node->runAction(back);
        advance(30);
    }
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-5);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    // Scaling by zero can't be undone by any factor, so there is no reverse.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
}

}  // namespace
