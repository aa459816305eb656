/*
 * Exercises the KQBase mix-in apart from touch input: colour, opacity, enabled, gray and saved
 * state, fades and moves, cloning and coordinate conversion. Many tests build the same small tree
 * of framework and plain nodes, because the main question is how far a call on the root travels
 * down. Timed helpers are started on a node in the running scene, and the tests then advance
 * frames to look at the state before, during and after the action. Expected values are read from
 * the nodes themselves, so a cascaded colour or opacity does not show up in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQHScrollLayer.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQSpriteImageView.h"
#include "framework/core/KQVScrollLayer.h"
#include "tests/framework/core/KQTestNode.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;
using kqtest::KQTestNode;

class KQBaseBehavioursTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    /// A framework root with a framework child (holding a plain grandchild) and a plain child
    /// (holding a plain grandchild and a framework grandchild).
    struct Tree {
        KQTestNode* root;
        KQTestNode* frameworkChild;
        Node* plainUnderFramework;
        Node* plainChild;
        Node* plainUnderPlain;
        KQTestNode* frameworkUnderPlain;
    };
    // The whole tree hangs in the running scene on return, so actions started on it advance with
    // the frames. The kind goes to the root alone; the layer test passes kLayer to get different
    // fading.
    Tree makeTree(int rootKind = KQBase::kNone) {
        Tree t{KQTestNode::create({100, 100}, rootKind),
               KQTestNode::create(),
               Node::create(),
               Node::create(),
               Node::create(),
               KQTestNode::create()};
        t.root->addChild(t.frameworkChild);
        t.frameworkChild->addChild(t.plainUnderFramework);
        t.root->addChild(t.plainChild);
        t.plainChild->addChild(t.plainUnderPlain);
        t.plainChild->addChild(t.frameworkUnderPlain);
        scene->addChild(t.root);
        return t;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(KQBaseBehavioursTest, EveryHostsMixInNamesItsOwnNodePart) {
    // Hosts that hand their node part to the mix-in, and one that leaves it to be found by a cast.
    const std::vector<std::pair<const char*, Node*>> hosts = {
        {"test node", KQTestNode::create()},
        {"sprite", KQSprite::create()},
        {"image view", KQSpriteImageView::create()},
        {"button", KQButton::create()},
        {"layer", KQLayer::create()},
        {"horizontal scroll layer", KQHScrollLayer::create()},
        {"vertical scroll layer", KQVScrollLayer::create()},
    };
    for (const auto& [kind, node] : hosts) {
        // A cross-cast from the node part to the mix-in part of the same object. It yields null
        // when the host does not derive from KQBase.
        KQBase* base = dynamic_cast<KQBase*>(node);
        ASSERT_NE(base, nullptr) << kind;
        EXPECT_EQ(KQBase::convertToKQBase(node), base) << kind;
        // The two base parts of one object can lie at different addresses, so the mix-in has to
        // hand back the exact Node pointer, not merely its own address.
        EXPECT_EQ(base->nodeInstance(), node) << kind;
        EXPECT_EQ(base->nodeInstance(), dynamic_cast<Node*>(base)) << kind;
    }
}

// A framework child passes the value on to its own children, while a plain child just receives it.
// So the framework node below the plain child keeps white and 255.
TEST_F(KQBaseBehavioursTest, ColourAndOpacityRunThroughFrameworkChildrenAndOneLevelOfPlainOnes) {
    Tree t = makeTree();
    t.root->setColorAndChildren(Color3B::RED);
    t.root->setOpacityAndChildren(90);
    for (Node* reached : {static_cast<Node*>(t.root), static_cast<Node*>(t.frameworkChild),
                          t.plainUnderFramework, t.plainChild}) {
        EXPECT_EQ(reached->getColor(), Color3B::RED);
        EXPECT_EQ(reached->getOpacity(), 90);
    }
    for (Node* untouched : {t.plainUnderPlain, static_cast<Node*>(t.frameworkUnderPlain)}) {
        EXPECT_EQ(untouched->getColor(), Color3B::WHITE);
        EXPECT_EQ(untouched->getOpacity(), 255);
    }

    // With cascading on, only the root's own values are set. The children keep white and 255, as
    // writing the values to them too would apply the effect twice when drawn.
    Tree cascading = makeTree();
    cascading.root->setCascadeColorEnabled(true);
    cascading.root->setCascadeOpacityEnabled(true);
    cascading.root->setColorAndChildren(Color3B::BLUE);
    cascading.root->setOpacityAndChildren(10);
    EXPECT_EQ(cascading.root->getColor(), Color3B::BLUE);
    EXPECT_EQ(cascading.frameworkChild->getColor(), Color3B::WHITE);
    EXPECT_EQ(cascading.plainChild->getOpacity(), 255);
}

// Selecting a node applies the press effect and reports to the callback; deselecting applies fixed
// normal values instead of restoring earlier ones.
TEST_F(KQBaseBehavioursTest, PressEffectAndSelection) {
    KQTestNode* node = KQTestNode::create();
    scene->addChild(node);
    std::vector<bool> reported;
    node->setOnSelected([&](Node*, bool selected) { reported.push_back(selected); });
    node->setColor(Color3B::RED);
    node->setIsSelected(true);
    EXPECT_TRUE(node->isSelected());
    // Gray and an opacity of 200 are the effect a node has without further setup.
    EXPECT_EQ(node->getColor(), Color3B::GRAY);
    EXPECT_EQ(node->getOpacity(), 200);
    node->setIsSelected(false);
    EXPECT_EQ(node->getColor(), Color3B::WHITE);  // not the red it had before
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));

    // With the opacity part switched off, the effect changes the colour alone and opacity stays at
    // 255. setEffect is called directly here, without selecting the node.
    node->setEffectColor(Color3B::YELLOW);
    node->setEffectOpacityEnabled(false);
    node->setEffect(true);
    EXPECT_EQ(node->getColor(), Color3B::YELLOW);
    EXPECT_EQ(node->getOpacity(), 255);
}

// The test node adds an entry to grayPrograms for each real change, so the lists tell a skipped
// call from a repeated one.
TEST_F(KQBaseBehavioursTest, GrayModeDescendsThroughFrameworkChildrenWhetherOrNotTheNodeChanged) {
    Tree t = makeTree();
    // The second argument decides whether children follow. Here the child turns gray alone, which
    // makes it differ from its root.
    t.frameworkChild->setGrayEnabled(true, false);
    t.root->setGrayEnabled(false, true);  // no change at the root, the child still follows
    EXPECT_TRUE(t.root->grayPrograms.empty());
    EXPECT_EQ(t.frameworkChild->grayPrograms, (std::vector<bool>{true, false}));
    t.root->setGrayEnabled(true, true);
    // The repeated call adds no entry at the root, as its mode is already gray.
    t.root->setGrayEnabled(true, true);
    EXPECT_EQ(t.root->grayPrograms, (std::vector<bool>{true}));
    EXPECT_TRUE(t.root->isGrayEnabled());
    EXPECT_TRUE(t.frameworkChild->isGrayEnabled());
    // The walk stops at the plain child, so the framework node below it is not reached.
    EXPECT_FALSE(t.frameworkUnderPlain->isGrayEnabled());
}

TEST_F(KQBaseBehavioursTest, EnabledFlagAndItsSavedValueSkipPlainSubtrees) {
    Tree t = makeTree();
    // Saving has to come before disabling: it stores true for the root and the framework child,
    // and the restore below brings that back.
    t.root->saveCurrentEnabled(true);
    t.root->setEnabled(false, true);
    EXPECT_FALSE(t.root->isEnabled());
    EXPECT_FALSE(t.frameworkChild->isEnabled());
    EXPECT_TRUE(t.frameworkUnderPlain->isEnabled());
    t.root->restoreSavedEnabled(true);
    EXPECT_TRUE(t.root->isEnabled());
    EXPECT_TRUE(t.frameworkChild->isEnabled());

    KQTestNode* grandchild = KQTestNode::create();
    t.frameworkChild->addChild(grandchild);
    // Writing the saved flag reaches the direct framework children and leaves the current enabled
    // flag alone. The grandchild keeps the true it was created with.
    t.root->setSavedEnabled(false, true);
    EXPECT_FALSE(t.root->getSavedEnabled());
    EXPECT_FALSE(t.frameworkChild->getSavedEnabled());
    EXPECT_TRUE(grandchild->getSavedEnabled());  // one level only
    EXPECT_TRUE(t.frameworkUnderPlain->getSavedEnabled());
}

TEST_F(KQBaseBehavioursTest, SavedPropertiesComeBackAtOnceOrAnimated) {
    KQTestNode* node = KQTestNode::create();
    scene->addChild(node, 3);
    node->setPosition(10, 20);
    node->setScale(2, 3);
    node->setRotation(45);
    node->setOpacity(100);
    node->setGlobalZOrder(-2.7f);
    node->saveCurrentProperties();
    // The saved global z order is an integer cut towards zero: -2.7 becomes -2, where rounding
    // down would give -3.
    EXPECT_EQ(node->getSavedGlobalZOrder(), -2);
    EXPECT_EQ(node->getSavedZOrder(), 3);

    // Every property is moved away from its saved value, so a restore that does nothing would be
    // noticed.
    node->setPosition(0, 0);
    node->setScale(1);
    node->setRotation(0);
    node->setOpacity(255);
    node->setGlobalZOrder(5);
    node->setLocalZOrder(7);
    node->setVisible(false);
    // A duration of zero or below sets the value at once. No frame runs before the checks, so an
    // action would not have taken effect yet.
    node->restoreSavedPosition(0);
    node->restoreSavedScale(0);
    node->restoreSavedRotation(-1);
    node->restoreSavedOpacity(0);
    node->restoreSavedZOrder();
    node->restoreSavedGlobalZOrder();
    node->restoreSavedVisible();
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getRotation(), 45);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(node->getLocalZOrder(), 3);
    // The global z order comes back as the truncated -2, not as the -2.7 it had when saved.
    EXPECT_EQ(node->getGlobalZOrder(), -2);
    EXPECT_TRUE(node->isVisible());

    node->setPosition(70, 80);
    node->setScale(1);
    node->restoreSavedPosition(0.3f);
    node->restoreSavedScale(0.3f);
    // Halfway through 0.3 s the position is midway from (70, 80) to (10, 20), which is (40, 50),
    // and the y scale midway from 1 to 3. The tolerance covers the frame on which it is sampled.
    advanceSeconds(0.15);
    EXPECT_NEAR(node->getPositionX(), 40, 0.5);
    EXPECT_NEAR(node->getPositionY(), 50, 0.5);
    EXPECT_NEAR(node->getScaleY(), 2, 0.05);
    // A total of 0.35 s is past the end, so the values must now be exact.
    advanceSeconds(0.2);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getScaleY(), 3);
}

// Moves the tree's root back to its saved place after a delay, with the tree disabled until it
// arrives.
TEST_F(KQBaseBehavioursTest, MoveBackDisablesWhileMovingAndCallsBackAtTheEnd) {
    Tree t = makeTree();
    t.root->setPosition(0, 0);
    t.root->saveCurrentPosition();
    t.root->setPosition(100, 0);
    int calls = 0;
    // The move takes 0.2 s and starts after a delay of 0.1 s, so it ends about 0.3 s from here.
    t.root->restoreSavedPosition(0.2f, false, true, true, 0.1f, [&] { ++calls; });
    advance(1);
    // Disabling takes effect from the start of the delay, for the framework child as well.
    EXPECT_FALSE(t.root->isEnabled());
    EXPECT_FALSE(t.frameworkChild->isEnabled());
    EXPECT_EQ(t.root->getPosition(), Vec2(100, 0));  // still in the delay
    // Roughly 0.17 s have passed: the delay is over and the move is under way but not finished.
    advanceSeconds(0.15);
    EXPECT_LT(t.root->getPositionX(), 100);
    EXPECT_FALSE(t.root->isEnabled());
    EXPECT_EQ(calls, 0);
    advanceSeconds(0.2);
    EXPECT_EQ(t.root->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(t.root->isEnabled());
    EXPECT_TRUE(t.frameworkChild->isEnabled());
    // The callback runs once for the whole move, although the child was disabled and enabled along
    // with the root.
    EXPECT_EQ(calls, 1);
}

TEST_F(KQBaseBehavioursTest, FadeToSavedOpacityGivesPlainChildrenFullOpacity) {
    Tree t = makeTree();
    t.root->setOpacity(120);
    t.root->saveCurrentOpacity();
    // The framework child has a saved opacity of its own and must fade to 60, not to the root's
    // 120. Plain children have no saved value, so they end at 255.
    t.frameworkChild->setSavedOpacity(60);
    t.root->runActionFadeInSavedOpacity(0.2f, 0, false, 0, false);
    // Opacity drops to 0 within the call, before a frame is drawn, so the node does not flash at
    // its old value.
    EXPECT_EQ(t.root->getOpacity(), 0);
    EXPECT_EQ(t.plainChild->getOpacity(), 0);
    advanceSeconds(0.3);
    EXPECT_EQ(t.root->getOpacity(), 120);
    EXPECT_EQ(t.frameworkChild->getOpacity(), 60);
    EXPECT_EQ(t.plainChild->getOpacity(), 255);
    EXPECT_EQ(t.plainUnderFramework->getOpacity(), 255);

    t.root->setOpacity(50);
    // The target is the opacity at the time of the call. It has to be read before the node is set
    // to 0, or the fade would end at 0 instead of 50.
    t.root->runActionFadeInCurrentOpacity(0.1f, 0, false, 0, true);
    EXPECT_EQ(t.root->getOpacity(), 0);
    advanceSeconds(0.2);
    EXPECT_EQ(t.root->getOpacity(), 50);
}

// Depth 1 reaches the root's children but not their framework children, so the deep node stays
// hidden and keeps its opacity.
TEST_F(KQBaseBehavioursTest, FadeInShowsDownToTheGivenDepth) {
    Tree t = makeTree();
    KQTestNode* deep = KQTestNode::create();
    t.frameworkChild->addChild(deep);
    for (Node* node : {static_cast<Node*>(t.root), static_cast<Node*>(t.frameworkChild),
                       static_cast<Node*>(deep), t.plainChild})
        node->setVisible(false);
    t.root->runActionFadeIn(0.1f, 0.05f, true, 1, false);
    // Checked before a frame runs: opacity is already 0 while the delay of 0.05 s is pending.
    EXPECT_EQ(t.frameworkChild->getOpacity(), 0);
    advanceSeconds(0.3);
    EXPECT_TRUE(t.root->isVisible());
    EXPECT_TRUE(t.frameworkChild->isVisible());
    EXPECT_TRUE(t.plainChild->isVisible());
    EXPECT_FALSE(deep->isVisible());
    EXPECT_EQ(deep->getOpacity(), 255);
}

// With depth 0 the framework child fades along to 0 but keeps its visible flag, whereas the plain
// child is hidden together with the root.
TEST_F(KQBaseBehavioursTest, FadeOutHidesTheNodeAndVisiblePlainChildrenButFrameworkOnesOnlyWithinTheDepth) {
    Tree t = makeTree();
    Node* hiddenPlain = Node::create();
    hiddenPlain->setVisible(false);
    t.root->addChild(hiddenPlain);
    t.root->runActionFadeOut(0.1f, 0, true, 0, false);
    advanceSeconds(0.2);
    EXPECT_FALSE(t.root->isVisible());
    EXPECT_FALSE(t.plainChild->isVisible());
    EXPECT_TRUE(t.frameworkChild->isVisible());
    EXPECT_EQ(t.frameworkChild->getOpacity(), 0);
    EXPECT_EQ(hiddenPlain->getOpacity(), 255);  // not faded: it was hidden
}

// For a root of the layer kind the fade is carried by the children, and its own opacity stays at
// 255 throughout.
TEST_F(KQBaseBehavioursTest, ALayerWithoutOpacityCascadeFadesOnlyItsChildren) {
    Tree t = makeTree(KQBase::kLayer);
    t.root->setVisible(false);
    // The root starts out hidden, so this also checks that the fade makes it visible again.
    t.root->runActionFadeTo(0.1f, 128, 0.05f, true, 0, false);
    advanceSeconds(0.3);
    EXPECT_TRUE(t.root->isVisible());
    EXPECT_EQ(t.root->getOpacity(), 255);
    EXPECT_EQ(t.frameworkChild->getOpacity(), 128);
    EXPECT_EQ(t.plainChild->getOpacity(), 128);

    // Delay and fade take 0.1 s each. At 0.15 s the layer must still be visible, or its children
    // would vanish in mid-fade; by 0.25 s it is hidden. Depth 1 now hides the framework child too.
    t.root->runActionFadeOut(0.1f, 0.1f, true, 1, false);
    advanceSeconds(0.15);
    EXPECT_TRUE(t.root->isVisible());
    advanceSeconds(0.1);
    EXPECT_FALSE(t.root->isVisible());
    EXPECT_FALSE(t.frameworkChild->isVisible());
    EXPECT_EQ(t.root->getOpacity(), 255);
}

TEST_F(KQBaseBehavioursTest, MoveAndTimingHelpers) {
    KQTestNode* node = KQTestNode::create();
    node->setPosition(100, 100);
    scene->addChild(node);

    // The node waits hidden at its home plus the offset, (100, 100) + (50, 0) = (150, 100), and
    // slides home after the delay.
    node->runActionMoveIn(0.1f, {50, 0}, 0.1f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(150, 100));
    advanceSeconds(0.25);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));

    // The node slides away by the offset and is then hidden and put back at (100, 100), so a later
    // move in starts from the right home.
    node->runActionMoveOut(0.1f, {0, 50}, 0);
    advanceSeconds(0.2);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));  // hidden at home

    node->runActionMoveTo(0.1f, {0, 0}, 0.1f);
    // At 0.05 s the delay of 0.1 s still holds the node in place.
    advanceSeconds(0.05);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    advanceSeconds(0.2);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));

    int once = 0, repeated = 0, forever = 0;
    node->runActionDelay(0.1f, [&] { ++once; });
    node->runActionRepeat(0.1f, 3, [&] { ++repeated; });
    node->runActionRepeatForever(0.25f, [&] { ++forever; });
    // The extra 0.05 s keeps the last expected call clear of the frame boundary: calls every 0.25
    // s fall at 0.25, 0.5, 0.75 and 1.0 s, which makes four.
    advanceSeconds(1.05);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 4);

    // The weak pointer does not keep the node alive and turns null once it is destroyed, so it
    // shows that removal released the last reference. The endless repeat above must not hold the
    // node either.
    engine::WeakPtr<Node> weak(node);
    node->runActionDelayRemoveSelf(0.1f);
    advanceSeconds(0.05);
    EXPECT_EQ(node->getParent(), scene);
    advanceSeconds(0.1);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(KQBaseBehavioursTest, UserObjectIsRetainedWhileStored) {
    KQTestNode* node = KQTestNode::create();
    scene->addChild(node);
    engine::Node* first = Node::create();
    engine::Node* second = Node::create();
    // References of our own keep both objects alive, so their counts can still be read after the
    // node has let go of them.
    first->retain();
    second->retain();
    node->setUserRef(first);
    EXPECT_EQ(first->getReferenceCount(), 3u);  // creation, ours, the mix-in's
    // Storing another object releases the first, whose count falls from 3 to 2.
    node->setUserRef(second);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(node->getUserRef(), second);
    node->removeFromParent();
    advance(1);  // the node is gone with its reference
    // Two references are gone after the frame: the creation reference, released with the
    // autorelease pool, and the one the node held. Only ours is left.
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

// Sets properties on the source, some copied by a clone and some not, and compares two clones that
// differ in the first argument of clone.
TEST_F(KQBaseBehavioursTest, ClonesCarryWhatCopyPropertiesCopies) {
    KQTestNode* source = KQTestNode::create({80, 40});
    scene->addChild(source);
    source->setOnClick([](Node*, KQTouchEvent*) {});
    source->setName("star");
    source->setUserString("gold");
    source->setUserTag(7);
    source->setRelativeMove(false);
    source->setEnabled(false, false);
    // This speed and the movable rectangle below are not copied; the clone is expected to have 250
    // and an empty rectangle.
    source->setDoubleClickSpeed(500);
    source->setMoveAbleRect(engine::Rect(0, 0, 10, 10));
    source->setCustomizeTouchRect(engine::Rect(1, 2, 3, 4), true);
    source->setSelectedFileName("star_on.png");
    source->setIsSelected(true);
    source->setPosition(30, 40);
    source->setScale(2);
    KQTestNode* framework = KQTestNode::create();
    framework->setTag(5);
    // Framework children are cloned with their tag and z order. The plain child added next is left
    // out, which is why the clone has one child.
    source->addChild(framework, 4);
    source->addChild(Node::create());  // plain: not cloned

    auto* all = static_cast<KQTestNode*>(source->clone(true, false));
    EXPECT_TRUE(all->isClickAble());
    EXPECT_EQ(all->getName(), "star");
    EXPECT_EQ(all->getUserString(), "gold");
    EXPECT_EQ(all->getUserTag(), 7);
    EXPECT_FALSE(all->isRelativeMove());
    EXPECT_FALSE(all->isEnabled());
    EXPECT_EQ(all->getPosition(), Vec2(30, 40));
    EXPECT_EQ(all->getScaleX(), 2);
    EXPECT_EQ(all->getCustomizeTouchRect(), engine::Rect(1, 2, 3, 4));
    EXPECT_TRUE(all->isCustomizeTouchRectInNode());
    EXPECT_TRUE(all->isSelected());
    EXPECT_STREQ(all->getSelectedSpriteSuffix(), "|");
    EXPECT_EQ(all->getSelectedFileName(), "star_on.png");
    EXPECT_EQ(all->texture, "star_on.png");  // the selected look is applied
    EXPECT_EQ(all->getDoubleClickSpeed(), 250);
    EXPECT_EQ(all->getMoveAbleRect(), engine::Rect());
    ASSERT_EQ(all->getChildrenCount(), 1u);
    EXPECT_EQ(all->getChildren().front()->getTag(), 5);
    EXPECT_EQ(all->getChildren().front()->getLocalZOrder(), 4);
    EXPECT_NE(KQBase::convertToKQBase(all->getChildren().front()), nullptr);

    // Without the first argument the click callback stays behind, so the clone is not clickable,
    // while the user tag and the enabled flag are still copied.
    auto* some = static_cast<KQTestNode*>(source->clone(false, false));
    EXPECT_FALSE(some->isClickAble());
    EXPECT_EQ(some->getUserTag(), 7);
    EXPECT_FALSE(some->isEnabled());
}

TEST_F(KQBaseBehavioursTest, CloneToNodeLooksTheSameInTheNewParent) {
    // The old parent is moved, scaled and rotated, and the new one has another position and scale.
    // The copy needs its own position, scale and rotation adjusted to cover the same place on
    // screen.
    Node* holder = Node::create();
    holder->setPosition(100, 50);
    holder->setScale(2);
    holder->setRotation(30);
    scene->addChild(holder);
    KQTestNode* source = KQTestNode::create();
    source->setPosition(10, 10);
    holder->addChild(source, 6);

    Node* layer = Node::create();
    layer->setPosition(-20, 300);
    layer->setScale(0.5f);
    scene->addChild(layer);
    // The value -99999 stands for keeping the source's z order, here 6. Another number, such as
    // the 2 at the end, is used as given.
    KQBase* copy = source->cloneToNode(layer, -99999, true, false);
    ASSERT_NE(copy, nullptr);
    Node* copied = copy->nodeInstance();
    EXPECT_EQ(copied->getParent(), layer);
    EXPECT_EQ(copied->getLocalZOrder(), 6);
    // A point away from the node's origin is compared, so a wrong scale or rotation shows up as
    // well as a wrong position.
    const Vec2 a = source->convertToWorldSpace({10, 10}), b = copied->convertToWorldSpace({10, 10});
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_EQ(source->cloneToNode(layer, 2, true, false)->nodeInstance()->getLocalZOrder(), 2);
}

// The two branches differ in position, scale and rotation, so values have to go through world
// space to get from one to the other.
TEST_F(KQBaseBehavioursTest, CoordinateHelpersAcrossParents) {
    Node* a = Node::create();
    a->setPosition(100, 100);
    a->setScale(2, 4);
    a->setRotation(10);
    scene->addChild(a);
    Node* other = Node::create();
    other->setPosition(5, 5);
    other->setRotation(20);
    a->addChild(other);

    Node* b = Node::create();
    b->setPosition(-50, 0);
    b->setScale(0.5f);
    scene->addChild(b);
    KQTestNode* node = KQTestNode::create();
    b->addChild(node);

    node->setPositionFromNode(other);
    const Vec2 world = node->getPositionWorld();
    const Vec2 expected = a->convertToWorldSpace({5, 5});
    EXPECT_NEAR(world.x, expected.x, 1e-3);
    EXPECT_NEAR(world.y, expected.y, 1e-3);
    // The other node's world scale (2, 4) is divided by b's scale of 0.5, giving (4, 8).
    EXPECT_EQ(node->getScaleFromNode(other), Vec2(4, 8));
    // Rotations add up along the parents: 10 for a plus 20 for the node, less b's 0, gives 30.
    EXPECT_FLOAT_EQ(node->getRotationFromNode(other), 30);
    // The opposite direction: the node's world scale of 0.5 divided by a's (2, 4) gives (0.25,
    // 0.125).
    EXPECT_EQ(node->getScaleInNode(a), Vec2(0.25f, 0.125f));
    EXPECT_FLOAT_EQ(node->getRotationInNode(a), -10);
    const Vec2 inA = node->getPositionInNode(a);
    EXPECT_NEAR(inA.x, 5, 1e-3);
    EXPECT_NEAR(inA.y, 5, 1e-3);

    node->setPositionWorld({0, 0});
    // b stands at x = -50 with scale 0.5, so world x 0 is (0 + 50) / 0.5 = 100 in its space.
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

}  // namespace
