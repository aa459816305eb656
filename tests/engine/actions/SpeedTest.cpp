/*
 * Checks that Speed scales the time its inner action sees, that the rate can change mid-run, and
 * that an endless inner action still makes the right number of calls.
 */
#include "engine/actions/Speed.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "tests/engine/actions/ActionFixture.h"

namespace {

using namespace engine;

constexpr int kTag = 5;

class SpeedTest : public actiontest::ActionFixture {};

TEST_F(SpeedTest, ScalesTheTimeOfItsAction) {
    Node* node = addNode();
    node->runAction(Speed::create(MoveBy::create(1, Vec2(100, 0)), 2))->setTag(kTag);
    // At rate 2 the one-second move needs 30 frames, so after 29 it must still be found by its
    // tag.
    advance(29);
    EXPECT_NE(node->getActionByTag(kTag), nullptr);
    advance(1);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getActionByTag(kTag), nullptr);
}

TEST_F(SpeedTest, RateChangesWhileRunning) {
    Node* node = addNode();
    Speed* speed = Speed::create(MoveBy::create(1, Vec2(100, 0)), 2);
    node->runAction(speed)->setTag(kTag);
    advance(15);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // The other half of the move at half speed takes another second.
    speed->setSpeed(0.5f);
    advance(59);
    EXPECT_NE(node->getActionByTag(kTag), nullptr);
    // A negative rate is ignored and 0.5 stays in force, so the last of the 60 frames still
    // completes the move.
    speed->setSpeed(-1);
    EXPECT_EQ(speed->getSpeed(), 0.5f);
    advance(1);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getActionByTag(kTag), nullptr);
}

TEST_F(SpeedTest, SpeedsUpAForeverRepeatingAction) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Speed::create(
        RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }))),
        4));
    // 60 frames at rate 4 are 4 inner seconds, or 8 rounds of 0.5 s. A round lasts 7.5 frames, so
    // leftover time must carry into the next one; rounds starting afresh on whole frames would
    // take 8 each and give 7 calls.
    advance(60);
    EXPECT_EQ(calls, 8);
}

}  // namespace
