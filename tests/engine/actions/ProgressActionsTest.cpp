/*
 * Runs progress actions frame by frame on a node that implements ProgressTarget and on one that
 * does not, where 30 advanced frames make half a second.
 */
#include "engine/actions/ProgressActions.h"

#include <gtest/gtest.h>

#include "engine/actions/ProgressTarget.h"
#include "tests/engine/actions/ActionFixture.h"

namespace {

using namespace engine;

class Bar : public Node, public ProgressTarget {
public:
    static Bar* create() { return createAutoreleased<Bar>(); }
    void setPercentage(float percentage) override { _percentage = percentage; }
    float getPercentage() const override { return _percentage; }

private:
    // Starts at 20 rather than 0, so ProgressTo has to read the current value to pass (20 + 80.3)
    // / 2 = 50.15 halfway.
    float _percentage = 20;
};

class ProgressActionsTest : public actiontest::ActionFixture {};

TEST_F(ProgressActionsTest, DrivesThePercentageOfAProgressTarget) {
    Bar* bar = Bar::create();
    scene()->addChild(bar);
    bar->runAction(ProgressTo::create(1, 80.3f));
    advance(30);
    EXPECT_NEAR(bar->getPercentage(), 50.15f, 1e-3);
    advance(30);
    EXPECT_EQ(bar->getPercentage(), 80.3f);

    // The RefPtr keeps the action alive after it has finished, because reverse() is still called
    // on it below.
    RefPtr<ProgressFromTo> fromTo = ProgressFromTo::create(0.5f, 100, 0.7f);
    bar->runAction(fromTo.get());
    advance(1);
    // The bar stood at 80.3, so a value above 95 shows the jump to the start value 100, less one
    // frame's step of 99.3 / 30 = 3.31.
    EXPECT_GT(bar->getPercentage(), 95);
    advance(29);
    EXPECT_EQ(bar->getPercentage(), 0.7f);
    bar->runAction(fromTo->reverse());
    advance(30);
    EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(ProgressActionsTest, DoesNothingOnAPlainNode) {
    Node* node = addNode();
    node->runAction(ProgressTo::create(0.5f, 70));
    node->runAction(ProgressFromTo::create(0.5f, 0, 70));
    advance(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
