/*
 * Runs eases over plain moves and composite actions and compares the node's position, at chosen
 * frames, with values worked out from the curve. The numbers rest on 60 frames to a second, so
 * advance(15) takes a one-second action a quarter of its way. Other cases pin what reversing an
 * ease gives and how sequences, spawns and repeats take eased time, even time beyond their end.
 * Table cases start with a new node each, so no position carries over from one to the next.
 */
#include "engine/actions/ActionEase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "tests/engine/actions/ActionFixture.h"

namespace {

using namespace engine;

class ActionEaseTest : public actiontest::ActionFixture {};

TEST_F(ActionEaseTest, EachEaseRunsItsActionAlongItsCurveAndEndsExactly) {
    using Make = std::function<ActionInterval*(ActionInterval*)>;
    using Curve = std::function<float(float)>;
    // A factory whose only parameter is the inner action goes into the table as it is. The others
    // need a lambda, because a function pointer carries neither a fixed rate nor default
    // arguments.
    struct Case {
        const char* what;
        Make make;
        // The expected share of the way at time t. Where create gets no period or overshoot, the
        // curve spells out the default it must use: 0.3 for the elastic eases, 1.70158 for the
        // back ones. The Bezier controls 0, 1, 1, 1 reduce to 1 - (1 - t)^3, which gives 0.578 at
        // t = 1/4.
        Curve curve;
    } cases[] = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); },
         [](float t) { return tween::easeIn(t, 2.5f); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2.5f); },
         [](float t) { return tween::easeOut(t, 2.5f); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2.5f); },
         [](float t) { return tween::easeInOut(t, 2.5f); }},
        {"EaseSineIn", EaseSineIn::create, tween::sineEaseIn},
        {"EaseSineOut", EaseSineOut::create, tween::sineEaseOut},
        {"EaseSineInOut", EaseSineInOut::create, tween::sineEaseInOut},
        {"EaseQuadIn", EaseQuadIn::create, tween::quadEaseIn},
        {"EaseQuadOut", EaseQuadOut::create, tween::quadEaseOut},
        {"EaseQuadInOut", EaseQuadInOut::create, tween::quadEaseInOut},
        {"EaseCubicIn", EaseCubicIn::create, tween::cubicEaseIn},
        {"EaseCubicOut", EaseCubicOut::create, tween::cubicEaseOut},
        {"EaseCubicInOut", EaseCubicInOut::create, tween::cubicEaseInOut},
        {"EaseQuartIn", EaseQuartIn::create, tween::quartEaseIn},
        {"EaseQuartOut", EaseQuartOut::create, tween::quartEaseOut},
        {"EaseQuartInOut", EaseQuartInOut::create, tween::quartEaseInOut},
        {"EaseQuintIn", EaseQuintIn::create, tween::quintEaseIn},
        {"EaseQuintOut", EaseQuintOut::create, tween::quintEaseOut},
        {"EaseQuintInOut", EaseQuintInOut::create, tween::quintEaseInOut},
        {"EaseExpoIn", EaseExpoIn::create, tween::expoEaseIn},
        {"EaseExpoOut", EaseExpoOut::create, tween::expoEaseOut},
        {"EaseExpoInOut", EaseExpoInOut::create, tween::expoEaseInOut},
        {"EaseCircIn", EaseCircIn::create, tween::circEaseIn},
        {"EaseCircOut", EaseCircOut::create, tween::circEaseOut},
        {"EaseCircInOut", EaseCircInOut::create, tween::circEaseInOut},
        {"EaseBounceIn", EaseBounceIn::create, tween::bounceEaseIn},
        {"EaseBounceOut", EaseBounceOut::create, tween::bounceEaseOut},
        {"EaseBounceInOut", EaseBounceInOut::create, tween::bounceEaseInOut},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); },
         [](float t) { return tween::elasticEaseIn(t, 0.3f); }},
        {"EaseElasticOut period 0.5", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); },
         [](float t) { return tween::elasticEaseOut(t, 0.5f); }},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); },
         [](float t) { return tween::elasticEaseInOut(t, 0.3f); }},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [](float t) { return t * t * (2.70158f * t - 1.70158f); }},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); },
         [](float t) { return (t - 1) * (t - 1) * (2.70158f * (t - 1) + 1.70158f) + 1; }},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); },
         [](float t) { return tween::backEaseInOut(t, 1.70158f); }},
        {"EaseBezierAction", [](ActionInterval* a) { return EaseBezierAction::create(a, 0, 1, 1, 1); },
         [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode();
        node->runAction(c.make(MoveTo::create(1, Vec2(100, 0))));
        // Samples after 15, 30 and 45 frames. A value may lie outside the span of the move:
        // EaseBackIn at 2/4 gives 0.25 * (1.35079 - 1.70158) = -0.0877, so x must be near -8.77.
        for (int quarter = 1; quarter <= 3; ++quarter) {
            advance(15);
            EXPECT_NEAR(node->getPositionX(), 100 * c.curve(quarter / 4.0f), 1e-3)
                << "at " << quarter << "/4";
        }
        // The 60th frame ends the action. From here the position is compared without a tolerance,
        // so an ease that stops at 99.9999 fails, and the action must be gone in that same frame.
        advance(15);
        EXPECT_EQ(node->getPositionX(), 100);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// The mirror of a curve f is 1 - f(1 - t). An ease in becomes the matching ease out, the elastic
// period stays 0.4, and the Bezier controls 0, 0.1, 0.3, 1 become 1 - 1, 1 - 0.3, 1 - 0.1, 1 - 0.
TEST_F(ActionEaseTest, ReverseRunsTheReversedActionAlongTheMirroredCurve) {
    struct Case {
        const char* what;
        // The whole table is built before the first frame and these eases are never run
        // themselves, so a counted reference holds each one until its case asks for the reverse.
        RefPtr<ActionInterval> ease;
        std::function<float(float)> reversedCurve;
    } cases[] = {
        {"sine in", EaseSineIn::create(MoveBy::create(1, Vec2(100, 0))), tween::sineEaseOut},
        {"elastic out", EaseElasticOut::create(MoveBy::create(1, Vec2(100, 0)), 0.4f),
         [](float t) { return tween::elasticEaseIn(t, 0.4f); }},
        {"bezier", EaseBezierAction::create(MoveBy::create(1, Vec2(100, 0)), 0, 0.1f, 0.3f, 1),
         [](float t) { return tween::bezier(t, 0, 0.7f, 0.9f, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode(Vec2(100, 0));
        auto* back = dynamic_cast<ActionInterval*>(c.ease->reverse());
        // Ends the test at once, because the next line needs an action to run.
        ASSERT_NE(back, nullptr);
        node->runAction(back);
        advance(15);
        // The node starts at 100 because the reversed move goes back by 100. For the Bezier case
        // the mirrored curve gives 0.4375 at t = 1/4, so x must be near 56.25.
        EXPECT_NEAR(node->getPositionX(), 100 - 100 * c.reversedCurve(0.25f), 1e-3);
        advance(45);
        EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    }
    // A move to a fixed point has no reverse, and the ease must pass that on as null instead of
    // wrapping nothing.
    EXPECT_EQ(EaseQuadIn::create(MoveTo::create(1, Vec2(1, 1)))->reverse(), nullptr);
}

TEST_F(ActionEaseTest, EasedSequenceMapsEasedTimeOntoItsChildren) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(EaseSineInOut::create(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)),
                                                           CallFunc::create([&] { ++calls; }),
                                                           MoveBy::create(0.5f, Vec2(0, 100)))));
    // At 29/60 the curve gives about 0.474, which is still inside the first move, so the call is
    // not due yet.
    advance(29);
    EXPECT_EQ(calls, 0);
    advance(1);  // sineInOut(1/2) = 1/2 reaches the call
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPositionX(), 100);
    advance(30);
    // The second half must not fire the call again, although eased time goes on being mapped onto
    // the same sequence.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

// The back curve peaks at about 1.1. In the sequence and the repeat the last child then runs to
// (1.1 - 0.5) / 0.5 = 1.2 of its own way, so x reaches 100 + 120 = 220. In the spawn the longer
// child reaches 200 * 1.1 = 220. Clamping a child at its end would hold x at 200.
TEST_F(ActionEaseTest, OvershootingEaseCarriesTheLastOrLongestChildPastItsEnd) {
    struct Case {
        const char* what;
        RefPtr<ActionInterval> composite;
    } cases[] = {
        {"sequence",
         Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(100, 0)))},
        {"spawn", Spawn::create(MoveBy::create(1, Vec2(200, 0)), MoveBy::create(0.5f, Vec2(0, 10)))},
        {"repeat", Repeat::create(MoveBy::create(0.5f, Vec2(100, 0)), 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode();
        node->runAction(EaseBackOut::create(c.composite.get()));
        float furthest = 0;
        // Looks at every frame because the peak lies inside the run, near t = 0.58, while the last
        // frame is back at the exact end.
        for (int frame = 0; frame < 60; ++frame) {
            advance(1);
            furthest = std::max(furthest, node->getPositionX());
        }
        EXPECT_GT(furthest, 210);
        EXPECT_EQ(node->getPositionX(), 200);
    }
}

}  // namespace
