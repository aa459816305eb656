/*
 * Checks the containers around keyframes: a NodeTimeline keeps its frames sorted by index, and an
 * ActionTimeline keeps its node timelines sorted by tag. Both have exclusive membership, so adding
 * an item to a second container takes it out of the first. The later tests run a timeline on the
 * root to see which nodes get bound by action tag, and what happens when a bound node goes away
 * during playback.
 */
#include "engine/timeline/NodeTimeline.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/timeline/TimelineFixture.h"

namespace {

using namespace engine;
using namespace timelinetest;

class NodeTimelineTest : public TimelineFixture {};

// Returns the indices in stored order without sorting them, so a wrong order in the timeline shows
// up in the comparison.
std::vector<int> indicesOf(const NodeTimeline* timeline) {
    std::vector<int> indices;
    for (const RefPtr<Frame>& frame : timeline->getFrames()) indices.push_back(frame->getFrameIndex());
    return indices;
}

TEST_F(NodeTimelineTest, KeepsKeyframesInIndexOrderAndHandsThemOver) {
    EventFrame* second = eventKey(10, "second");
    RefPtr<NodeTimeline> timeline =
        nodeTimeline(1, {eventKey(20, "z"), eventKey(10, "first"), second, eventKey(0, "a")});
    EXPECT_EQ(indicesOf(timeline.get()), (std::vector<int>{0, 10, 10, 20}));
    EXPECT_EQ(timeline->getFrames()[2].get(), second) << "equal indices keep the order of adding";

    // Adding `second` to another timeline moves it. The old one keeps a single frame at index 10,
    // the one named "first", and the back pointer now names the new owner.
    RefPtr<NodeTimeline> other = nodeTimeline(1, {second});
    EXPECT_EQ(second->getNodeTimeline(), other.get());
    EXPECT_EQ(indicesOf(timeline.get()), (std::vector<int>{0, 10, 20}));
    other->removeFrame(second);
    EXPECT_EQ(second->getNodeTimeline(), nullptr);
    EXPECT_TRUE(other->getFrames().empty());
}

TEST_F(NodeTimelineTest, ActionTimelinesOrderTheirNodeTimelinesByTag) {
    NodeTimeline* nine = nodeTimeline(9, {});
    NodeTimeline* twoA = nodeTimeline(2, {});
    NodeTimeline* twoB = nodeTimeline(2, {});
    NodeTimeline* zero = nodeTimeline(0, {});
    RefPtr<ActionTimeline> timeline = actionTimeline(10, {nine, twoA, zero, twoB});
    std::vector<NodeTimeline*> order;
    for (const RefPtr<NodeTimeline>& t : timeline->getTimelines()) order.push_back(t.get());
    // Added as 9, 2, 0, 2 and stored as 0, 2, 2, 9. The two with tag 2 keep the order in which
    // they were added.
    EXPECT_EQ(order, (std::vector<NodeTimeline*>{zero, twoA, twoB, nine}));
    EXPECT_TRUE(timeline->hasTimelinesWithTag(2));
    EXPECT_FALSE(timeline->hasTimelinesWithTag(5));

    RefPtr<ActionTimeline> other = actionTimeline(10, {twoA});
    EXPECT_EQ(twoA->getActionTimeline(), other.get());
    // Four became three because twoA moved away; twoB still holds tag 2 here.
    EXPECT_EQ(timeline->getTimelines().size(), 3u);
    timeline->removeTimeline(nine);
    EXPECT_EQ(nine->getActionTimeline(), nullptr);
    EXPECT_FALSE(timeline->hasTimelinesWithTag(9));
}

// Sets up one node timeline for each binding rule and checks first the bound pointers, then the
// positions, so that a wrong binding is seen in its effect too.
TEST_F(NodeTimelineTest, StartingBindsDescendantsByActionTag) {
    Node* a = addTagged(1);
    Node* b = addTagged(2);
    Node* c = addTagged(3, b);
    Node* untagged = addTagged(0);
    Node* laterTwo = addTagged(2);
    // The root gets a tag that a node timeline asks for, to show that the search covers
    // descendants only.
    setActionTag(root(), 4);
    NodeTimeline* moveA = nodeTimeline(1, {positionKey(0, {1, 1})});
    NodeTimeline* moveTwo = nodeTimeline(2, {positionKey(0, {2, 2})});
    NodeTimeline* moveC = nodeTimeline(3, {positionKey(0, {3, 3})});
    AlphaFrame* fade = AlphaFrame::create();
    fade->setAlpha(40);
    NodeTimeline* fadeC = nodeTimeline(3, {fade});
    // Tag 0 counts as no tag: a node carrying 0 exists, yet this timeline must stay unbound.
    NodeTimeline* moveZero = nodeTimeline(0, {positionKey(0, {7, 7})});
    NodeTimeline* moveRoot = nodeTimeline(4, {positionKey(0, {8, 8})});
    NodeTimeline* moveNobody = nodeTimeline(6, {positionKey(0, {9, 9})});
    RefPtr<ActionTimeline> timeline =
        actionTimeline(10, {moveA, moveTwo, moveC, fadeC, moveZero, moveRoot, moveNobody});

    // A position other than (8, 8) and the origin, so any move of the root by moveRoot would be
    // noticed below.
    root()->setPosition(50, 50);
    root()->runAction(timeline.get());
    EXPECT_EQ(moveA->getNode(), a);
    EXPECT_EQ(moveTwo->getNode(), laterTwo) << "the node visited last wins";
    EXPECT_EQ(moveC->getNode(), c) << "grandchildren are bound";
    // Two node timelines can share one node, here one for position and one for opacity.
    EXPECT_EQ(fadeC->getNode(), c);
    EXPECT_EQ(moveZero->getNode(), nullptr);
    EXPECT_EQ(moveRoot->getNode(), nullptr) << "the target itself is not bound";
    EXPECT_EQ(moveNobody->getNode(), nullptr);

    timeline->gotoFrameAndPlay(0, 10, false);
    EXPECT_EQ(a->getPosition(), Vec2(1, 1));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(laterTwo->getPosition(), Vec2(2, 2));
    EXPECT_EQ(c->getPosition(), Vec2(3, 3));
    EXPECT_EQ(c->getOpacity(), 40);
    EXPECT_EQ(untagged->getPosition(), Vec2(0, 0));
    EXPECT_EQ(root()->getPosition(), Vec2(50, 50));

    // A manual binding overrides the one found by tag. The jump that follows applies the keyframe
    // to b, which had stayed at the origin until now.
    timeline->bindNode(2, b);
    timeline->gotoFrameAndPlay(0, 10, false);
    EXPECT_EQ(b->getPosition(), Vec2(2, 2));
}

TEST_F(NodeTimelineTest, ANodeDestroyedWhilePlayingIsLetGo) {
    Node* doomed = addTagged(1);
    Node* survivor = addTagged(2);
    RefPtr<ActionTimeline> timeline =
        actionTimeline(20, {nodeTimeline(1, {positionKey(0, {0, 0}), positionKey(20, {20, 0})}),
                            nodeTimeline(2, {positionKey(0, {0, 0}), positionKey(20, {0, 20})})});
    root()->runAction(timeline.get());
    timeline->gotoFrameAndPlay(0, 20, false);
    advance(5);
    // Being bound does not keep the node alive. The timeline goes on playing, so it must drop its
    // pointer before the next step would use it.
    doomed->removeFromParent();
    advance(10);
    // Index 0 is the timeline for tag 1, as they are ordered by tag.
    EXPECT_EQ(timeline->getTimelines()[0]->getNode(), nullptr);
    // 5 + 10 steps put the other node at y = 15, so losing one node does not halt the rest.
    EXPECT_FLOAT_EQ(survivor->getPositionY(), 15);
}

}  // namespace
