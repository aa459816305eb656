/*
 * Runs instant actions for a single frame and checks their effect on the node, and that nothing is
 * left running. A second test removes a node in mid-move and puts it back, to tell removal with
 * cleanup from removal without.
 */
#include "engine/actions/ActionInstants.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/ActionIntervals.h"
#include "tests/engine/actions/ActionFixture.h"

namespace {

using namespace engine;

class ActionInstantsTest : public actiontest::ActionFixture {};

TEST_F(ActionInstantsTest, ActInTheirFirstFrameAndEnd) {
    Node* seen = nullptr;
    struct Case {
        const char* what;
        std::function<Action*()> make;
        bool visibleBefore, visibleAfter;
        Vec2 positionAfter;
    } cases[] = {
        {"Show", [] { return Show::create(); }, false, true, {3, 4}},
        {"Hide", [] { return Hide::create(); }, true, false, {3, 4}},
        {"ToggleVisibility on", [] { return ToggleVisibility::create(); }, false, true, {3, 4}},
        {"ToggleVisibility off", [] { return ToggleVisibility::create(); }, true, false, {3, 4}},
        {"Place", [] { return Place::create(Vec2(-8, 9.5f)); }, true, true, {-8, 9.5f}},
        {"CallFuncN",
         [&] { return CallFuncN::create([&](Node* node) { seen = node; }); },
         true,
         true,
         {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode(Vec2(3, 4));
        node->setVisible(c.visibleBefore);
        node->runAction(c.make());
        advance(1);
        EXPECT_EQ(node->isVisible(), c.visibleAfter);
        EXPECT_EQ(node->getPosition(), c.positionAfter);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Stays null until the CallFuncN case, which has to remain last: a case after it would
        // compare its own node with the one seen earlier.
        if (seen) {
            EXPECT_EQ(seen, node) << "CallFuncN gets the node that runs it";
        }
    }
    // Without this the test would pass even if the callback were never called.
    EXPECT_NE(seen, nullptr);
}

TEST_F(ActionInstantsTest, RemoveSelfStopsTheNodesActionsOnlyWithCleanup) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "cleanup" : "no cleanup");
        // The counted reference keeps the node alive after RemoveSelf takes it out of its parent.
        RefPtr<Node> node = addNode();
        node->runAction(MoveBy::create(1, Vec2(60, 0)));
        node->runAction(RemoveSelf::create(cleanup));
        advance(1);
        EXPECT_EQ(node->getParent(), nullptr);
        // RemoveSelf itself has ended either way, so the one action that can remain is the move.
        EXPECT_EQ(node->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        // Taken after the removal, so only movement made once the node is back counts. The kept
        // move covers 60 units a second, about 10 in the 10 frames below.
        const float x = node->getPositionX();
        scene()->addChild(node.get());
        advance(10);
        EXPECT_EQ(node->getPositionX() > x, !cleanup) << "the kept move goes on once the node is back";
    }
}

}  // namespace
