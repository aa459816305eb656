/*
 * Tests a node tree from the outside: transforms, child order, drawing visits, lifecycle
 * callbacks, timers and cascaded colour. Two node subclasses write names and events to the
 * fixture's log, and the tests compare the whole log, so a missing, extra or misplaced call fails
 * alike. Several tests take one tree through a table of named edits and compare its state after
 * each edit with a value worked out afresh, which catches stale kept results. Two tests drain the
 * autorelease pool part way, so that the tree or a work queue is left holding the references.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

class NodeTest : public enginetest::EngineTest {
protected:
    // Outlives the scenes, which the fixture tears down after the test body.
    std::vector<std::string> log;
};

// Allows a thousandth of a unit for the rounding that sines and matrix products leave in floats.
// The coordinates are checked apart, so a failure names the one that is off.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// Each case checks one point both ways. With the anchor in the middle, the offset is (20, 20), so
// the child's corner lands at 100 + 10 - 20 = 90 and 200 + 20 - 20 = 200. Ignoring the anchor
// drops that offset and gives (110, 220). Scaling by 2 leaves the local point (20, 20) at (110,
// 220), since that point is the anchor itself.
TEST_F(NodeTest, TransformsThroughTheChain) {
    struct Case {
        const char* what;
        Vec2 anchor;
        bool ignoreAnchor;
        float scaleX, scaleY, rotation;
        Vec2 local;     // a point in the child's space
        Vec2 expected;  // where it lands in the world
    } cases[] = {
        {"plain", {0, 0}, false, 1, 1, 0, {0, 0}, {110, 220}},
        {"anchor middle", {0.5f, 0.5f}, false, 1, 1, 0, {0, 0}, {90, 200}},
        {"anchor ignored", {0.5f, 0.5f}, true, 1, 1, 0, {0, 0}, {110, 220}},
        {"scale about anchor", {0.5f, 0.5f}, false, 2, 2, 0, {20, 20}, {110, 220}},
        {"mirror", {0, 0}, false, -1, 1, 0, {10, 0}, {100, 220}},
        {"rotate 90 clockwise", {0, 0}, false, 1, 1, 90, {10, 0}, {110, 210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        parent->setPosition(100, 200);
        Node* child = Node::create();
        // A fractional anchor needs a size to become a distance: 0.5 of 40 is 20.
        child->setContentSize(Size(40, 40));
        child->setAnchorPoint(c.anchor);
        child->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        child->setPosition(10, 20);
        child->setScale(c.scaleX, c.scaleY);
        // Positive degrees turn clockwise with y pointing up: (10, 0) turned by 90 becomes (0,
        // -10), hence 220 - 10 = 210 in the table.
        child->setRotation(c.rotation);
        parent->addChild(child);
        expectNear(child->convertToWorldSpace(c.local), c.expected);
        // The way back has to undo the way out, also for the mirrored child, whose x scale is -1.
        expectNear(child->convertToNodeSpace(c.expected), c.local);
    }
}

TEST_F(NodeTest, EachChangeOfOneNodeGivesTheTransformOfItsNewState) {
    // One node edited step by step: every step's transform must be the one its whole state gives,
    // T(position) * R(rotation skews) * S(scale) * K(skew) * T(-anchor), whatever changed before.
    struct Step {
        const char* what;
        // Changes one part of the state and leaves the rest as earlier steps set it, so the order
        // of the table matters.
        std::function<void(Node&)> edit;
    } steps[] = {
        {"moved", [](Node& n) { n.setPosition(10, 20); }},
        {"rotated", [](Node& n) { n.setRotation(30); }},
        {"moved again", [](Node& n) { n.setPosition(-5, 7); }},
        {"scaled", [](Node& n) { n.setScale(2, 0.5f); }},
        {"sized", [](Node& n) { n.setContentSize(Size(40, 20)); }},
        {"anchored", [](Node& n) { n.setAnchorPoint(Vec2(0.5f, 0.25f)); }},
        {"skewed", [](Node& n) { n.setSkewX(15); }},
        {"moved while skewed", [](Node& n) { n.setPosition(3, 4); }},
        {"anchor ignored", [](Node& n) { n.setIgnoreAnchorPointForPosition(true); }},
        {"rotation skew x", [](Node& n) { n.setRotationSkewX(-45); }},
        {"rotation skew y", [](Node& n) { n.setRotationSkewY(60); }},
        {"unskewed", [](Node& n) { n.setSkewX(0); }},
        {"skewed in y", [](Node& n) { n.setSkewY(-20); }},
        {"resized", [](Node& n) { n.setContentSize(Size(8, 100)); }},
        {"anchor used again", [](Node& n) { n.setIgnoreAnchorPointForPosition(false); }},
        {"anchor at the corner", [](Node& n) { n.setAnchorPoint(Vec2::ZERO); }},
        {"scaled in x", [](Node& n) { n.setScaleX(-1); }},
        {"rotated back", [](Node& n) { n.setRotation(0); }},
    };
    // Works the matrix out from the node's properties each time and keeps nothing between steps.
    // After the fourth step, with rotation 30 and scale (2, 0.5), a is cos(-30°) * 2 = 1.732, b is
    // sin(-30°) * 2 = -1, c is -sin(-30°) * 0.5 = 0.25 and d is cos(-30°) * 0.5 = 0.433.
    auto expected = [](const Node& n) {
        // Negated because nodes turn clockwise while sine and cosine count anticlockwise. The Y
        // angle turns the x axis (a, b) and the X angle the y axis (c, d); when both are equal,
        // the result is a plain rotation.
        const float radX = -engine::degreesToRadians(n.getRotationSkewX());
        const float radY = -engine::degreesToRadians(n.getRotationSkewY());
        const Vec2 anchor = n.getAnchorPointInPoints();
        Vec2 at = n.getPosition();
        // Cancels the translation by -anchor at the end of the product, while the anchor stays the
        // pivot. Without rotation, scale or skew, the node's corner then sits exactly at its
        // position.
        if (n.isIgnoreAnchorPointForPosition()) at += anchor;
        const AffineTransform rotateScale{std::cos(radY) * n.getScaleX(),
                                          std::sin(radY) * n.getScaleX(),
                                          -std::sin(radX) * n.getScaleY(),
                                          std::cos(radX) * n.getScaleY(),
                                          at.x,
                                          at.y};
        // The skew angles enter as tangents, the y skew in b and the x skew in c, so an angle of
        // 90 degrees would have no usable value here.
        const AffineTransform skew{1,
                                   std::tan(engine::degreesToRadians(n.getSkewY())),
                                   std::tan(engine::degreesToRadians(n.getSkewX())),
                                   1,
                                   0,
                                   0};
        return rotateScale.concat(skew).concat(AffineTransform::translation(-anchor.x, -anchor.y));
    };
    Node* node = Node::create();
    // Reads the transform before any edit, so that even the first step changes a node whose
    // transform has been asked for already.
    node->getNodeToParentAffineTransform();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit(*node);
        const AffineTransform actual = node->getNodeToParentAffineTransform();
        const AffineTransform want = expected(*node);
        const float got[] = {actual.a, actual.b, actual.c, actual.d, actual.tx, actual.ty};
        const float wanted[] = {want.a, want.b, want.c, want.d, want.tx, want.ty};
        // A small tolerance is needed because the same product, multiplied in another order, can
        // round differently.
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], wanted[i], 1e-4) << "entry " << i;
    }
}

// A quarter turn about the centre (50, 50) swaps the sides: 20 by 10 becomes 10 wide and 20 high,
// so the box starts at 50 - 5 = 45 and 50 - 10 = 40.
TEST_F(NodeTest, BoundingBoxIsAxisAlignedBoxInParentSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(20, 10));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(50, 50);
    node->setRotation(90);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 45, 1e-3);
    EXPECT_NEAR(box.origin.y, 40, 1e-3);
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
}

// The z values of a, b, c and d are 1, -1, 1 and 0, which sort to b, d, a, c: a stays ahead of c
// because it was added first. The list is read only after sortAllChildren, so the test does not
// depend on when else sorting happens.
TEST_F(NodeTest, ChildrenSortByLocalZThenArrivalAndReorderMovesToEndOfGroup) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    a->setLocalZOrder(1);  // same z again: goes behind c in arrival order
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
}

// Logs each lifecycle step after the base class has done its part, so an entry means that the
// base's work for that step is over. Entries read name.event, which lets several recorders share
// one log.
class Recorder : public Node {
public:
    // The log is kept as a plain pointer and written to as late as the destructor, so it has to
    // outlive the node. The node comes back autoreleased: a caller that needs it after the pool
    // drains must retain it or add it to a parent.
    static Recorder* create(std::vector<std::string>* log, const std::string& name) {
        auto* node = new Recorder();
        node->_log = log;
        node->setName(name);
        node->autorelease();
        return node;
    }
    // The name can still be read here, since the base part is destroyed only after this body. A
    // node that was given no log goes silently.
    ~Recorder() override {
        if (_log) _log->push_back(getName() + ".dtor");
    }
    void onEnter() override {
        Node::onEnter();
        _log->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        _log->push_back(getName() + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        _log->push_back(getName() + ".exitStart");
    }
    void onExit() override {
        Node::onExit();
        _log->push_back(getName() + ".exit");
    }
    // Tells a removal with cleanup from one without, which leaves no such entry.
    void cleanup() override {
        Node::cleanup();
        _log->push_back(getName() + ".cleanup");
    }

private:
    std::vector<std::string>* _log = nullptr;
};

/// Logs its name when drawn and runs a hook then.
class DrawLogger : public Node {
public:
    static DrawLogger* create(std::vector<std::string>* log, const std::string& name) {
        auto* node = new DrawLogger();
        node->_log = log;
        node->setName(name);
        node->autorelease();
        return node;
    }
    // Leaves the renderer alone, so the visits in these tests can pass a null one.
    void draw(engine::Renderer*, const engine::Mat4&, uint32_t) override {
        _log->push_back(getName());
        // The hook is taken out of onDraw before it runs. A hook that visits the tree again draws
        // this same node once more, and would call itself without end if it were still in place.
        if (auto hook = std::exchange(onDraw, nullptr)) hook();
    }
    std::function<void()> onDraw;  // runs once, at the next draw

private:
    std::vector<std::string>* _log = nullptr;
};

// The expected log has three stretches. The outer visit draws a; a's hook then starts the inner
// visit, which sees c (now z -1), a and d; after that the outer visit goes on through its own list
// with b and c. Together that is a, then c, a, d, then b, c.
TEST_F(NodeTest, AVisitGoesOverTheChildrenAsTheyWereWhenItBegan) {
    engine::RefPtr<Node> parent(Node::create());
    DrawLogger* a = DrawLogger::create(&log, "a");
    DrawLogger* b = DrawLogger::create(&log, "b");
    DrawLogger* c = DrawLogger::create(&log, "c");
    // Held by the test because it joins the tree only later, from a's hook, when the pool has
    // already been drained.
    engine::RefPtr<DrawLogger> d(DrawLogger::create(&log, "d"));
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    // Watches b without keeping it alive, which shows when the last reference goes.
    engine::WeakPtr<Node> removed(b);
    engine::AutoreleasePool::instance().drain();  // the tree holds the only references
    // While the parent is visited, a removes b, adds d, moves c to the front and visits the parent
    // again (as a capture would): that inner visit sees the children as they are then.
    a->onDraw = [&] {
        parent->removeChild(b);
        parent->addChild(d.get());
        c->setLocalZOrder(-1);
        parent->visit(nullptr, engine::Mat4(), 0);
    };
    b->onDraw = [&] { EXPECT_NE(removed.get(), nullptr) << "b is held until the visit ends"; };
    parent->visit(nullptr, engine::Mat4(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a", "d", "b", "c"}));
    EXPECT_EQ(removed.get(), nullptr) << "b is let go once the visit is done";
    log.clear();
    // A new visit starts from the changed tree: c leads with z -1, b is gone and d comes last. The
    // hooks are used up, so no visit nests this time.
    parent->visit(nullptr, engine::Mat4(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "d"}));
}

TEST_F(NodeTest, AVisitGivesEveryNodeItsModelViewAndDrawsWhatIsShown) {
    // Plain groups three deep with drawing nodes among them; a hidden group hides its subtree.
    engine::RefPtr<Node> root(Node::create());
    Node* group = Node::create();
    group->setPosition(10, 20);
    group->setRotation(30);
    root->addChild(group);
    Node* inner = Node::create();
    inner->setScale(2, 0.5f);
    inner->setPosition(-5, 7);
    group->addChild(inner);
    DrawLogger* leaf = DrawLogger::create(&log, "leaf");
    leaf->setPosition(3, 4);
    inner->addChild(leaf);
    DrawLogger* beside = DrawLogger::create(&log, "beside");
    // The z of -1 puts this node ahead of inner and its whole subtree, so it is drawn before leaf
    // although it was added later.
    group->addChild(beside, -1);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    root->addChild(hidden);
    // Visible itself, yet absent from the log, because the visit does not go below a hidden
    // parent.
    hidden->addChild(DrawLogger::create(&log, "under hidden"));

    const engine::Mat4 parent = engine::Mat4::translation(100, 200, 0);
    root->visit(nullptr, parent, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"beside", "leaf"}));
    // The casts give the list a single element type; with both Node and DrawLogger pointers in it,
    // the type could not be deduced.
    for (const Node* node : {static_cast<const Node*>(group), static_cast<const Node*>(inner),
                             static_cast<const Node*>(leaf), static_cast<const Node*>(beside)}) {
        // Multiplied from the outside in: for leaf that is parent * root * group * inner * leaf.
        // The comparison below is exact, and float products grouped in another way can differ in
        // their last bits.
        engine::Mat4 expected = parent * engine::Mat4::fromAffine(root->getNodeToParentAffineTransform());
        std::vector<const Node*> chain;
        // Climbs from the node and puts each ancestor in front, so the chain ends up outermost
        // first. The root is left out because its transform is already in the product.
        for (const Node* n = node; n != root.get(); n = n->getParent()) chain.insert(chain.begin(), n);
        for (const Node* n : chain) expected = expected * engine::Mat4::fromAffine(n->getNodeToParentAffineTransform());
        EXPECT_EQ(node->getModelViewTransform(), expected);
    }
}

TEST_F(NodeTest, EachVisitGivesTheModelViewsOfTheTreeAsItIsThen) {
    // A visit keeps what it can of each node's matrix from the last one (a move changes only the
    // translation): after every change, each node's matrix must be exactly its parent's times its
    // own transform, as a visit from scratch computes it.
    engine::RefPtr<Node> root(Node::create());
    root->setName("root");
    Node* branches[2];
    std::vector<Node*> nodes{root.get()};
    for (int b = 0; b < 2; ++b) {
        branches[b] = Node::create();
        branches[b]->setName("branch " + std::to_string(b));
        branches[b]->setPosition(10.0f * b, 5);
        root->addChild(branches[b]);
        nodes.push_back(branches[b]);
        for (int i = 0; i < 3; ++i) {
            Node* leaf = Node::create();
            leaf->setName("leaf " + std::to_string(b) + "." + std::to_string(i));
            leaf->setRotation(10.0f * i);
            // Gives the three leaves the z values -1, 0 and 1.
            branches[b]->addChild(leaf, i - 1);
            nodes.push_back(leaf);
        }
    }
    DrawLogger* drawn = DrawLogger::create(&log, "drawn");
    branches[0]->addChild(drawn, 0);
    nodes.push_back(drawn);
    // This is leaf 0.1 whether or not the children have been sorted yet: it was added second, and
    // its z of 0 also sorts it second, ahead of drawn, which has the same z but came later.
    Node* leaf = branches[0]->getChildren()[1];
    engine::Mat4 rootParent = engine::Mat4::translation(100, 200, 0);
    // Differs from the first matrix in rotation as well as in translation, so replacing the
    // translation of a kept matrix is not enough when a visit starts from here.
    const engine::Mat4 turned = engine::Mat4::rotationZ(0.5f) * engine::Mat4::translation(3, 4, 0);
    const engine::Mat4* capturedFrom = nullptr;  // where a capture during the visit drew the first branch from

    struct Step {
        const char* what;
        std::function<void()> edit;
    } steps[] = {
        {"first visit", [] {}},
        {"leaf moved", [&] { leaf->setPosition(7, 8); }},
        {"leaf rotated", [&] { leaf->setRotation(45); }},
        {"leaf scaled and moved", [&] { leaf->setScale(2, 3), leaf->setPosition(1, 2); }},
        {"branch moved", [&] { branches[0]->setPosition(-20, 30); }},
        {"branch rotated", [&] { branches[0]->setRotation(30); }},
        {"branch scaled", [&] { branches[0]->setScale(0.5f); }},
        {"root visited from another matrix", [&] { rootParent = turned; }},
        {"root visited from the first matrix again",
         [&] { rootParent = engine::Mat4::translation(100, 200, 0); }},
        {"leaf anchored",
         [&] { leaf->setContentSize(Size(20, 10)), leaf->setAnchorPoint(Vec2(0.5f, 0.5f)); }},
        {"leaf's anchor ignored", [&] { leaf->setIgnoreAnchorPointForPosition(true); }},
        {"leaf skewed", [&] { leaf->setSkewX(20); }},
        {"leaf's skew and anchor undone",
         [&] {
             leaf->setSkewX(0), leaf->setIgnoreAnchorPointForPosition(false);
             leaf->setAnchorPoint(Vec2::ZERO);
         }},
        {"leaf moved with nothing added to its position", [&] { leaf->setPosition(-3, 9); }},
        {"leaf moved to the other branch",
         [&] {
             // Keeps the leaf alive while it has no parent.
             engine::RefPtr<Node> keep(leaf);
             leaf->removeFromParent();
             branches[1]->addChild(leaf);
         }},
        {"leaf hidden while its branch turns",
         [&] { leaf->setVisible(false), branches[1]->setRotation(60); }},
        {"leaf shown", [&] { leaf->setVisible(true); }},
        {"branch drawn on its own from another matrix (a capture)",
         [&] { branches[1]->visit(nullptr, turned, 0); }},
        {"a drawing child draws its branch again from another matrix (a capture)",
         [&] {
             // The hook runs inside the outer visit, when drawn is reached, so the branch is
             // visited a second time before its first visit is over. DrawLogger clears the hook
             // first, so the inner visit does not start another.
             drawn->onDraw = [&] { branches[0]->visit(nullptr, turned, 0); };
             capturedFrom = &turned;
         }},
    };
    // The steps build on one another and on the matrices left by earlier visits. For instance, the
    // leaf is hidden while its branch turns to 60 degrees; once shown, it has to catch up with
    // that turn although only its visibility changed in that step.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        root->visit(nullptr, rootParent, 0);
        for (const Node* node : nodes) {
            if (!node->isVisible()) continue;  // not visited: it keeps its last matrix
            // Finds the matrix the node was last visited from. For the root it is the one passed
            // in. After the last step, the first branch still holds the result of the capture made
            // during the visit, so it is checked against turned and not against the root's matrix.
            const engine::Mat4& parent = node == root.get() ? rootParent
                                         : node == branches[0] && capturedFrom
                                             ? *capturedFrom
                                             : node->getParent()->getModelViewTransform();
            // Below the root, the parent's matrix is taken as the visit left it. Since that parent
            // is checked in the same loop, a wrong matrix is reported at the node where it first
            // goes wrong.
            const engine::Mat4 expected =
                engine::Mat4::multiplyAffine(parent, node->getNodeToParentAffineTransform());
            // Compares bit for bit: even 0 and -0 count as different, so a kept matrix has to be
            // identical to a fresh one and not merely close.
            EXPECT_EQ(std::memcmp(node->getModelViewTransform().m, expected.m, sizeof expected.m), 0)
                << node->getName() << "'s model-view";
        }
    }
}

// Both enter steps happen within addChild, with no frame advanced. Removal without cleanup gives
// the two exit steps and no cleanup entry.
TEST_F(NodeTest, AddingToARunningParentEntersAtOnce) {
    engine::Scene* scene = runScene();
    Recorder* node = Recorder::create(&log, "n");
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"n.enter", "n.enterDone"}));
    log.clear();
    // Removal drops the parent's reference; this one keeps the node valid for the checks that
    // follow and is given back at the end.
    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"n.exitStart", "n.exit"}));
    EXPECT_FALSE(node->isRunning());
    node->release();
}

// The timer ticks once per frame while the node runs: 3 times in the scene, once after resume and
// once after the node comes back. Frames spent paused or outside the scene are not made up later,
// so the count ends at 5.
TEST_F(NodeTest, ActionsAndTimersOfANodeWaitUntilItRuns) {
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    node->retain();  // lives outside the scene for a while
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    advance(3);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    advance(3);
    EXPECT_EQ(ticks, 3);
    node->pause();
    advance(2);
    EXPECT_EQ(ticks, 3);
    node->resume();
    advance(1);
    EXPECT_EQ(ticks, 4);
    node->removeFromParentAndCleanup(false);  // kept: paused while out of the scene
    advance(2);
    EXPECT_EQ(ticks, 4);
    scene->addChild(node);
    advance(1);
    EXPECT_EQ(ticks, 5);
    node->removeFromParentAndCleanup(true);  // cleaned up: gone for good
    scene->addChild(node);
    advance(2);
    EXPECT_EQ(ticks, 5);
    node->release();
}

// The child shows 128 * 128 / 255 = 64.25, cut to 64, while its own opacity stays 128. Switching
// the cascade off gives it back its own value at once. The child's colour is not set here, and the
// parent's colour comes through it unchanged.
TEST_F(NodeTest, CascadedOpacityAndColor) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));
}

// A parent shown again with the value it shows leaves every node below as a full cascade would,
// whatever happened below it since its last cascade.
TEST_F(NodeTest, ACascadeOfTheSameValueLeavesEveryNodeAsAFullCascadeWould) {
    struct Tree {
        Node* parent;
        Node* child;
        Node* grandchild;
        Node* other;  // not in the tree at first
    };
    // Opacity and colour alike: a node shows v as opacity v and colour (v, v, v).
    auto show = [](Node* node, uint8_t v) {
        node->setOpacity(v);
        node->setColor(engine::Color3B(v, v, v));
    };
    // Pushes displayed values into a node without going through its parent. The parent's next
    // cascade has to override them even if its own value has not changed.
    auto give = [](Node* node, uint8_t v) {
        node->updateDisplayedOpacity(v);
        node->updateDisplayedColor(engine::Color3B(v, v, v));
    };
    auto cascade = [](Node* node, bool enabled) {
        node->setCascadeOpacityEnabled(enabled);
        node->setCascadeColorEnabled(enabled);
    };
    struct Case {
        const char* what;
        std::function<void(const Tree&)> steps;
        // Each value is the node's own times its parent's displayed one, divided by 255 with the
        // fraction dropped: 150 * 200 / 255 = 117.6 gives 117, and 100 * 117 / 255 = 45.9 gives
        // 45. With the child at 60 they are 47 and 18. The node called other has 90, which shows
        // as 70 under the parent's 200 and as 15 under the grandchild's 45.
        int child, grandchild, other;  // displayed afterwards; other < 0: not checked
    };
    // The parent shows 200, the child 150 of it (117) and the grandchild 100 of that (45).
    const std::vector<Case> cases = {
        {"nothing else", [](const Tree&) {}, 117, 45, -1},
        {"the child's own value changed", [&](const Tree& t) { show(t.child, 60); }, 47, 18, -1},
        {"the child given another value directly", [&](const Tree& t) { give(t.child, 255); }, 117, 45, -1},
        {"the grandchild given another value directly", [&](const Tree& t) { give(t.grandchild, 255); }, 117,
         45, -1},
        {"the child's cascade switched off", [&](const Tree& t) { cascade(t.child, false); }, 117, 100, -1},
        {"the child's cascade switched off and on",
         [&](const Tree& t) {
             cascade(t.child, false);
             cascade(t.child, true);
         },
         117, 45, -1},
        {"the parent's cascade switched off and on",
         [&](const Tree& t) {
             // Off, the child stands at its own 150 and the grandchild at 100 * 150 / 255 = 58.
             // Back on, both have to return to 117 and 45.
             cascade(t.parent, false);
             cascade(t.parent, true);
         },
         117, 45, -1},
        {"the parent's cascade switched off", [&](const Tree& t) { cascade(t.parent, false); }, 150, 58, -1},
        {"a child added", [](const Tree& t) { t.parent->addChild(t.other); }, 117, 45, 70},
        {"a child given a value directly, then added",
         [&](const Tree& t) {
             give(t.other, 10);
             t.parent->addChild(t.other);
         },
         117, 45, 70},
        {"the grandchild moved under the parent",
         [](const Tree& t) {
             // Holds the grandchild between its two parents. Directly under the parent it shows
             // 100 * 200 / 255 = 78.
             engine::RefPtr<Node> moved(t.grandchild);
             t.grandchild->removeFromParent();
             t.parent->addChild(t.grandchild);
         },
         117, 78, -1},
        {"a child added under a node that does not cascade, then that node cascading",
         [&](const Tree& t) {
             // The grandchild does not cascade yet, so the new node takes its value from the chain
             // only after the switch below.
             t.grandchild->addChild(t.other);
             give(t.other, 30);
             cascade(t.grandchild, true);
         },
         117, 45, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets new nodes, so nothing carries over from the steps of the one before.
        const Tree tree{Node::create(), Node::create(), Node::create(), Node::create()};
        tree.parent->addChild(tree.child);
        tree.child->addChild(tree.grandchild);
        cascade(tree.parent, true);
        cascade(tree.child, true);
        show(tree.parent, 200);
        show(tree.child, 150);
        show(tree.grandchild, 100);
        show(tree.other, 90);
        // Leaves 200 already cascaded through the tree, so the same call after the steps repeats
        // an unchanged value.
        show(tree.parent, 200);
        c.steps(tree);
        // The call under test: the value is still 200, yet it has to reach whatever the steps
        // disturbed.
        show(tree.parent, 200);
        const std::tuple<const char*, Node*, int> expected[] = {{"child", tree.child, c.child},
                                                                {"grandchild", tree.grandchild, c.grandchild},
                                                                {"other", tree.other, c.other}};
        for (const auto& [name, node, shown] : expected) {
            // A negative value marks a node that the case leaves out of the tree, so there is
            // nothing to compare.
            if (shown < 0) continue;
            const auto v = static_cast<uint8_t>(shown);
            EXPECT_EQ(node->getDisplayedOpacity(), v) << name;
            EXPECT_EQ(node->getDisplayedColor(), engine::Color3B(v, v, v)) << name;
        }
    }
}

TEST_F(NodeTest, ShutdownReleasesNodesHeldByQueuedWorkWhileServicesStillExist) {
    // Main-thread work queued by a loader can hold the last reference of a node; the node's
    // destructor then unhooks itself from the director's services, which must still be there.
    Recorder* node = Recorder::create(&log, "held");
    engine::RefPtr<Node> held(node);
    // The lambda's copy becomes the last reference once held is reset and the pool drained. No
    // frame is advanced afterwards, so the function does not run; the node goes when the queue is
    // destroyed.
    director()->getScheduler()->performFunctionInMainThread([held] {});
    held.reset();
    engine::AutoreleasePool::instance().drain();
    EXPECT_TRUE(log.empty());
    engine::Director::destroyInstance();
    // Only the destructor is logged, because the node never entered a scene.
    EXPECT_EQ(log, (std::vector<std::string>{"held.dtor"}));
}

// The old tree exits, is cleaned up and is destroyed before the new one enters, so the two never
// run side by side.
TEST_F(NodeTest, ReplaceSceneExitsAndReleasesOldBeforeEnteringNew) {
    engine::Scene* first = engine::Scene::create();
    first->addChild(Recorder::create(&log, "a"));
    runScene(first);
    // Drops the entries that a made when the first scene entered.
    log.clear();
    engine::Scene* second = engine::Scene::create();
    second->addChild(Recorder::create(&log, "b"));
    director()->replaceScene(second);
    EXPECT_TRUE(log.empty()) << "takes effect at the start of the next frame";
    advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "a.exit", "a.cleanup", "a.dtor", "b.enter", "b.enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), second);
}

}  // namespace
