/*
 * Checks how touches travel from the injector through the dispatcher to listeners: who is asked
 * first, who may claim or swallow a touch, and who hears its moves and end. The helpers build 200
 * x 200 nodes whose listeners claim touches inside them and write "name.phase" to a shared log, so
 * every expected log is an exact order of calls. Later tests change listeners, nodes or touches
 * from inside a handler, since the dispatcher has to cope with its lists changing while it walks
 * them. Scenes are replaced and destroyed nodes released only as frames advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/InputInjector.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Touch;
using engine::Vec2;
using Log = std::vector<std::string>;

class TouchDispatchTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    /// A listener that claims touches inside area's content (every touch when area is null) and logs
    /// "name.phase" for what it receives.
    EventListenerTouchOneByOne* makeListener(const std::string& name, Node* area, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, area](Touch* touch, engine::Event*) {
            Vec2 local = area ? area->convertTouchToNodeSpace(touch) : Vec2();
            // Refusing in began means that this listener gets no moves or end for the touch.
            // Without an area the test is skipped and every touch is claimed.
            if (area && !engine::Rect(Vec2(), area->getContentSize()).containsPoint(local)) return false;
            log.push_back(name + ".began");
            return true;
        };
        listener->onTouchMoved = [this, name](Touch*, engine::Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, engine::Event*) { log.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, engine::Event*) {
            log.push_back(name + ".cancelled");
        };
        return listener;
    }

    // Both pointers are borrowed. The node lives through its parent, so a probe made without one
    // must be held by the caller at once.
    struct Probe {
        Node* node;
        EventListenerTouchOneByOne* listener;
    };

    /// A 200 x 200 node at origin under parent (none when null), with a listener in scene-graph
    /// order that claims touches inside it.
    Probe addProbe(Node* parent, const std::string& name, Vec2 origin, bool swallow, int localZ = 0) {
        Node* node = Node::create();
        node->setContentSize(Size(200, 200));
        node->setPosition(origin);
        if (parent) parent->addChild(node, localZ);
        EventListenerTouchOneByOne* listener = makeListener(name, node, swallow);
        // Registration happens whether or not there is a parent, which lets tests cover a listener
        // that is older than its node's place in the tree.
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return {node, listener};
    }

    /// Taps at point (began, moved, ended) and returns what was logged.
    Log tap(Vec2 point) {
        // Starting from an empty log makes consecutive taps independent. The move shifts by (1,
        // 1), so a tap near a node's edge can end outside it.
        log.clear();
        input.touchBegan(0, point);
        input.touchMoved(0, point + Vec2(1, 1));
        input.touchEnded(0, point + Vec2(1, 1));
        return log;
    }

    // Reduces a tap to the names that claimed it, in order: "front.began" becomes "front", and the
    // moved and ended lines are dropped.
    Log beganOrder(Vec2 point) {
        Log logged = tap(point);
        Log began;
        for (auto& line : logged)
            if (line.size() > 6 && line.compare(line.size() - 6, 6, ".began") == 0)
                began.push_back(line.substr(0, line.size() - 6));
        return began;
    }

    engine::Scene* scene = nullptr;
    engine::InputInjector input;
    Log log;
};

TEST_F(TouchDispatchTest, SwallowingFrontMostNodeTakesTheTouchAlone) {
    addProbe(scene, "back", Vec2(100, 100), true);
    addProbe(scene, "front", Vec2(150, 150), true);

    // The point (200, 200) lies in both nodes, as back covers 100 to 300 and front 150 to 350 on
    // each axis. Front is asked first and swallows, so back is not asked.
    EXPECT_EQ(tap(Vec2(200, 200)), (Log{"front.began", "front.moved", "front.ended"}));
    // Outside the front node the touch falls through to the one behind.
    EXPECT_EQ(tap(Vec2(120, 120)), (Log{"back.began", "back.moved", "back.ended"}));
    EXPECT_TRUE(tap(Vec2(600, 600)).empty());
}

TEST_F(TouchDispatchTest, NonSwallowingClaimerSharesTheTouchAndBothGetMovesAndEndsFrontMostFirst) {
    addProbe(scene, "back", Vec2(100, 100), true);
    addProbe(scene, "front", Vec2(150, 150), false);

    // Back swallows too, but only from listeners behind it; front was asked earlier and keeps its
    // share.
    EXPECT_EQ(tap(Vec2(200, 200)),
              (Log{"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"}));
    log.clear();
    input.touchBegan(0, Vec2(200, 200));
    // Cancelling takes the place of the end: both claimers hear it, in the same order, and no
    // ended line appears.
    input.touchCancelled(0, Vec2(200, 200));
    EXPECT_EQ(log, (Log{"front.began", "back.began", "front.cancelled", "back.cancelled"}));
}

TEST_F(TouchDispatchTest, SwallowingSwitchedOnDuringATouchStopsTheClaimersBehindAtOnce) {
    addProbe(scene, "back", Vec2(100, 100), false);
    EventListenerTouchOneByOne* frontListener = addProbe(scene, "front", Vec2(150, 150), false).listener;

    input.touchBegan(0, Vec2(200, 200));
    // The flag counts when each phase is dispatched, not just at began, so it cuts off a listener
    // that has already claimed the touch.
    frontListener->setSwallowTouches(true);
    input.touchMoved(0, Vec2(201, 201));
    input.touchEnded(0, Vec2(201, 201));
    EXPECT_EQ(log, (Log{"front.began", "back.began", "front.moved", "front.ended"}));

    // The claim the back listener never saw ending must not leak into the next touch with that id.
    frontListener->setSwallowTouches(false);
    // (340, 340) is inside front, which ends at 350, but outside back, which ends at 300. A claim
    // left over on id 0 would show up here as "back.moved".
    EXPECT_EQ(tap(Vec2(340, 340)), (Log{"front.began", "front.moved", "front.ended"}));
}

TEST_F(TouchDispatchTest, NegativeFixedPrioritiesComeFirstAndPositiveOnesLast) {
    // A null area makes these listeners claim every touch, so the order depends on priority alone.
    auto fixed = [&](const std::string& name, int priority) {
        auto* listener = makeListener(name, nullptr, false);
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    };
    auto* plus10 = fixed("+10", 10);
    addProbe(scene, "back", Vec2(100, 100), false);
    fixed("-1", -1);
    addProbe(scene, "front", Vec2(150, 150), false);
    fixed("+2", 2);
    fixed("-5", -5);
    fixed("+2b", 2);  // ties keep the order of registration

    // Listener "+10" was registered first and still comes last. The two node listeners sit between
    // the negative and the positive priorities, ordered by the scene graph.
    EXPECT_EQ(beganOrder(Vec2(200, 200)), (Log{"-5", "-1", "front", "back", "+2", "+2b", "+10"}));

    // Changing the priority of a registered listener must re-sort it: -10 moves it from the last
    // place to the first.
    dispatcher()->setPriority(plus10, -10);
    EXPECT_EQ(beganOrder(Vec2(200, 200)), (Log{"+10", "-5", "-1", "front", "back", "+2", "+2b"}));

    // Priority 0 is the scene graph's: refused for fixed listeners.
    auto* zero = makeListener("zero", nullptr, false);
    dispatcher()->addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());
    dispatcher()->setPriority(plus10, 0);
    // The refused change leaves the earlier value in place instead of a half-applied 0.
    EXPECT_EQ(plus10->getFixedPriority(), -10);
}

TEST_F(TouchDispatchTest, SceneGraphOrderIsTheReverseOfDrawOrderAndFollowsZChanges) {
    // Every node starts at the same origin, so a single point hits them all and only the drawing
    // order decides.
    Vec2 origin(0, 0);
    Node* parent = addProbe(scene, "parent", origin, false).node;
    // A child with negative local z is drawn before its own parent, which places it behind the
    // parent for touches.
    Node* below = addProbe(parent, "below", origin, false, -1).node;
    Node* first = addProbe(parent, "first", origin, false).node;
    addProbe(parent, "second", origin, false);
    Node* sibling = addProbe(scene, "sibling", origin, false).node;
    Vec2 point(50, 50);

    // Draw order: below, parent, first, second, sibling.
    EXPECT_EQ(beganOrder(point), (Log{"sibling", "second", "first", "parent", "below"}));

    // Local z reorders siblings only: first passes second, yet both stay behind sibling, which is
    // drawn after the whole parent subtree.
    first->setLocalZOrder(5);
    EXPECT_EQ(beganOrder(point), (Log{"sibling", "first", "second", "parent", "below"}));

    // Global z outranks the tree, so below jumps ahead of everything at 0 while its parent stays
    // where it was.
    below->setGlobalZOrder(1);
    EXPECT_EQ(beganOrder(point), (Log{"below", "sibling", "first", "second", "parent"}));

    // Now sibling is drawn before parent and its subtree, so it drops behind them; below keeps its
    // lead through its global z.
    sibling->setLocalZOrder(-1);
    EXPECT_EQ(beganOrder(point), (Log{"below", "first", "second", "parent", "sibling"}));

    // Back at global z 0, below returns to its place in the tree: right behind its parent, but
    // ahead of sibling, whose subtree-wide place is further back.
    below->setGlobalZOrder(0);
    EXPECT_EQ(beganOrder(point), (Log{"first", "second", "parent", "below", "sibling"}));
}

TEST_F(TouchDispatchTest, ListenerOnANodeAlreadyInTheTreeTakesItsDrawPosition) {
    addProbe(scene, "back", Vec2(100, 100), false);
    Node* top = Node::create();
    scene->addChild(top, 10);
    // This tap runs with top in the tree but without a listener. The one registered next must
    // still be ordered by z order 10, although nothing in the tree changes after it.
    EXPECT_EQ(beganOrder(Vec2(200, 200)), (Log{"back"}));

    dispatcher()->addEventListenerWithSceneGraphPriority(makeListener("top", nullptr, false), top);
    EXPECT_EQ(beganOrder(Vec2(200, 200)), (Log{"top", "back"}));
}

TEST_F(TouchDispatchTest, ReplacingTheSceneOrdersByTheNewTree) {
    RefPtr<engine::Scene> next = engine::Scene::create();
    // These listeners are registered before the one in the running scene, so neither their
    // presence nor their age may let them take the first touch.
    addProbe(next.get(), "back", Vec2(100, 100), true);
    addProbe(next.get(), "front", Vec2(150, 150), true);
    addProbe(scene, "old", Vec2(100, 100), true);
    EXPECT_EQ(beganOrder(Vec2(200, 200)), (Log{"old"}));

    director()->replaceScene(next.get());
    advance(1);
    // Only "front" appears because it swallows; the old scene's listener went silent with the
    // replacement.
    EXPECT_EQ(beganOrder(Vec2(200, 200)), (Log{"front"}));
}

TEST_F(TouchDispatchTest, ListenersOfNodesOutsideTheRunningSceneArePaused) {
    // Registered before the node has a parent.
    RefPtr<Node> loose = addProbe(nullptr, "loose", Vec2(100, 100), true).node;
    EXPECT_TRUE(tap(Vec2(150, 150)).empty());

    scene->addChild(loose.get());
    EXPECT_EQ(tap(Vec2(150, 150)), (Log{"loose.began", "loose.moved", "loose.ended"}));

    loose->removeFromParentAndCleanup(false);  // listeners kept, but paused
    EXPECT_TRUE(tap(Vec2(150, 150)).empty());

    RefPtr<engine::Scene> idle = engine::Scene::create();
    // Having a parent is not enough: the listener wakes only when the root of its tree is the
    // running scene.
    idle->addChild(loose.get());
    EXPECT_TRUE(tap(Vec2(150, 150)).empty());

    loose->removeFromParentAndCleanup(false);
    scene->addChild(loose.get());
    EXPECT_EQ(tap(Vec2(150, 150)), (Log{"loose.began", "loose.moved", "loose.ended"}));

    // A node that leaves during a touch hears nothing more of it.
    log.clear();
    input.touchBegan(0, Vec2(150, 150));
    // Leaving pauses the listener at once, so the end of a touch it has already claimed is not
    // delivered to it.
    loose->removeFromParentAndCleanup(false);
    input.touchEnded(0, Vec2(150, 150));
    EXPECT_EQ(log, (Log{"loose.began"}));
}

TEST_F(TouchDispatchTest, ListenerOfADestroyedNodeIsUnregistered) {
    // Held outside the block so that the listener can still be inspected after its node is gone.
    RefPtr<EventListenerTouchOneByOne> listener;
    {
        RefPtr<Node> node = Node::create();
        listener = makeListener("gone", nullptr, true);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), node.get());
        scene->addChild(node.get());
        // Removal without cleanup leaves the listener registered, so what unregisters it later can
        // only be the node's destruction.
        node->removeFromParentAndCleanup(false);
        advance(1);  // drains the pool: the handle holds the last reference
        EXPECT_TRUE(listener->isRegistered());
    }
    // Leaving the block dropped the node's last reference, which must clear both the registration
    // and the link back to the node.
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getAssociatedNode(), nullptr);
    EXPECT_TRUE(tap(Vec2(10, 10)).empty());
}

TEST_F(TouchDispatchTest, ListenerRemovedByAnEarlierOneInBeganGetsNothing) {
    Node* back = addProbe(scene, "back", Vec2(100, 100), true).node;
    auto* listener = addProbe(scene, "front", Vec2(150, 150), false).listener;
    // The original handler is copied before being replaced, so the wrapper can still log and claim
    // through it.
    auto began = listener->onTouchBegan;
    listener->onTouchBegan = [this, began, back](Touch* touch, engine::Event* event) {
        // Front does not swallow, so back would be next in line for this touch; removing its
        // listener before its turn must keep it out entirely.
        dispatcher()->removeEventListenersForTarget(back);
        return began(touch, event);
    };

    EXPECT_EQ(tap(Vec2(200, 200)), (Log{"front.began", "front.moved", "front.ended"}));
}

TEST_F(TouchDispatchTest, ListenerRemovingItselfInBeganGetsNothingMoreAndTheTouchGoesOn) {
    addProbe(scene, "back", Vec2(100, 100), true);
    Node* front = Node::create();
    scene->addChild(front);
    auto* listener = makeListener("front", nullptr, false);
    listener->onTouchBegan = [this, listener](Touch*, engine::Event*) {
        log.push_back("front.began");
        // The handler is still running when its listener leaves the dispatcher, and the true it
        // returns afterwards must not earn it a move or an end.
        dispatcher()->removeEventListener(listener);
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, front);

    EXPECT_EQ(tap(Vec2(200, 200)), (Log{"front.began", "back.began", "back.moved", "back.ended"}));
    // The second tap shows that the removal lasts: front is not even asked.
    EXPECT_EQ(tap(Vec2(200, 200)), (Log{"back.began", "back.moved", "back.ended"}));
}

TEST_F(TouchDispatchTest, ListenerDestroyingItsNodeInBeganIsSafe) {
    addProbe(scene, "back", Vec2(100, 100), true);
    // Only a weak handle is kept, because a strong one would hold the node alive and defeat the
    // test.
    engine::WeakPtr<Node> front = Node::create();
    scene->addChild(front.get());
    auto* listener = makeListener("front", nullptr, false);
    listener->onTouchBegan = [this](Touch*, engine::Event* event) {
        log.push_back("front.began");
        event->getCurrentTarget()->removeFromParent();  // the parent held the last reference
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, front.get());
    advance(1);  // drains the pool: the parent holds the last reference

    input.touchBegan(0, Vec2(200, 200));
    // The node is gone as soon as began has been dispatched, with no frame needed in between.
    EXPECT_EQ(front.get(), nullptr);
    input.touchMoved(0, Vec2(201, 201));
    input.touchEnded(0, Vec2(201, 201));
    EXPECT_EQ(log, (Log{"front.began", "back.began", "back.moved", "back.ended"}));
}

TEST_F(TouchDispatchTest, EveryListenerGoneDuringATouchEndsItAndTheNextTouchFindsNone) {
    // The front listener takes every listener away (its kind is left without any) in the middle of
    // the dispatch, after a nested event has been dispatched through the same listeners.
    addProbe(scene, "back", Vec2(100, 100), false);
    auto* front = addProbe(scene, "front", Vec2(100, 100), false).listener;
    auto began = front->onTouchBegan;
    front->onTouchBegan = [this, began](Touch* touch, engine::Event* event) {
        bool claimed = began(touch, event);
        // True only in the outermost call. In the nested touch the log already holds two lines
        // when front is reached, so the nesting stops there.
        if (log.size() == 1) {
            input.touchBegan(7, Vec2(150, 150));
            // The outer dispatch has yet to reach back, and must cope with the lists being emptied
            // beneath it.
            dispatcher()->removeAllEventListeners();
        }
        return claimed;
    };
    input.touchBegan(0, Vec2(150, 150));
    // Front logs for touch 0, then front and back log for the nested touch 7. Back gets no turn
    // for touch 0 because it has been removed by then.
    EXPECT_EQ(log, (Log{"front.began", "front.began", "back.began"}));
    EXPECT_TRUE(tap(Vec2(150, 150)).empty());
}

TEST_F(TouchDispatchTest, NewTouchUnderTheSameIdStartedFromABeganClearsTheClaimsMadeBeforeIt) {
    // Both claim the first touch, front first; back's began then starts a new touch under the same
    // id outside front, which front must not follow.
    Probe back = addProbe(scene, "back", Vec2(0, 0), false);
    addProbe(scene, "front", Vec2(100, 100), false);
    auto began = back.listener->onTouchBegan;
    back.listener->onTouchBegan = [this, began](Touch* touch, engine::Event* event) {
        bool claimed = began(touch, event);
        // The log holds two lines only when back takes the first touch. The nested began makes it
        // three, so no further touch is started.
        if (log.size() == 2) input.touchBegan(0, Vec2(50, 50));
        return claimed;
    };
    input.touchBegan(0, Vec2(150, 150));
    input.touchEnded(0, Vec2(50, 50));
    // The new touch at (50, 50) is outside front, which starts at 100, so front's claim on id 0 is
    // dropped and it hears no end. Back claims the new touch and hears one end.
    EXPECT_EQ(log, (Log{"front.began", "back.began", "back.began", "back.ended"}));
}

TEST_F(TouchDispatchTest, ListenerStateChangedDuringATouchActsOnTheListenersTheTouchHasNotReached) {
    // Three sharing listeners, front to back; the began (or the move) of one of them (the front one
    // unless said) changes one of them.
    struct Case {
        const char* name;
        // An index into the probes in front-to-back order: 0 is front, 1 middle and 2 back.
        size_t changer;
        bool inMoved;
        // The first runs before the touch begins; the second runs once, inside the changer's own
        // began or moved handler.
        std::function<void(const std::vector<Probe>&)> setUp, change;
        Log expected;
    };
    auto none = [](const std::vector<Probe>&) {};
    const Log allBegan = {"front.began", "middle.began", "back.began"};
    auto afterAllBegan = [&allBegan](Log rest) {
        Log log = allBegan;
        log.insert(log.end(), rest.begin(), rest.end());
        return log;
    };
    // A listener behind the changer feels the change in the same dispatch: disabled before its
    // turn it misses the whole touch, enabled in time it joins fully. One that disables itself has
    // already logged began and hears no more. Swallowing switched on in a handler counts as soon
    // as that handler returns, so "makes itself swallow" leaves front alone from its began
    // onwards.
    const std::vector<Case> cases = {
        {"disables the one behind",
         0,
         false,
         none,
         [](auto& probes) { probes[1].listener->setEnabled(false); },
         {"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"}},
        {"enables a disabled one behind",
         0,
         false,
         [](auto& probes) { probes[1].listener->setEnabled(false); },
         [](auto& probes) { probes[1].listener->setEnabled(true); },
         {"front.began", "middle.began", "back.began", "front.moved", "middle.moved", "back.moved",
          "front.ended", "middle.ended", "back.ended"}},
        {"pauses the one behind",
         0,
         false,
         none,
         [this](auto& probes) { dispatcher()->pauseEventListenersForTarget(probes[1].node); },
         {"front.began", "back.began", "front.moved", "back.moved", "front.ended", "back.ended"}},
        {"disables itself",
         0,
         false,
         none,
         [](auto& probes) { probes[0].listener->setEnabled(false); },
         {"front.began", "middle.began", "back.began", "middle.moved", "back.moved", "middle.ended",
          "back.ended"}},
        {"makes the one behind swallow",
         0,
         false,
         none,
         [](auto& probes) { probes[1].listener->setSwallowTouches(true); },
         {"front.began", "middle.began", "front.moved", "middle.moved", "front.ended", "middle.ended"}},
        {"makes itself swallow",
         0,
         false,
         none,
         [](auto& probes) { probes[0].listener->setSwallowTouches(true); },
         {"front.began", "front.moved", "front.ended"}},
        {"the middle one disables the one behind",
         1,
         false,
         none,
         [](auto& probes) { probes[2].listener->setEnabled(false); },
         {"front.began", "middle.began", "front.moved", "middle.moved", "front.ended", "middle.ended"}},
        {"disables the one behind in its move", 0, true, none,
         [](auto& probes) { probes[1].listener->setEnabled(false); },
         afterAllBegan({"front.moved", "back.moved", "front.ended", "back.ended"})},
        {"makes the one behind swallow in its move", 0, true, none,
         [](auto& probes) { probes[1].listener->setSwallowTouches(true); },
         afterAllBegan({"front.moved", "middle.moved", "front.ended", "middle.ended"})},
        {"makes itself swallow in its move", 0, true, none,
         [](auto& probes) { probes[0].listener->setSwallowTouches(true); },
         afterAllBegan({"front.moved", "front.ended"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Probe> probes = {addProbe(scene, "back", Vec2(100, 100), false),
                                     addProbe(scene, "middle", Vec2(100, 100), false),
                                     addProbe(scene, "front", Vec2(100, 100), false)};
        // Probes are added back to front, because later siblings lie in front, then reversed so
        // that index 0 is the front one.
        std::reverse(probes.begin(), probes.end());
        c.setUp(probes);
        EventListenerTouchOneByOne* changer = probes[c.changer].listener;
        bool changed = false;
        // Captures by reference, so the copies stored in the handlers share one changed flag. They
        // refer to locals of this round, hence the removal of the nodes before it ends.
        auto changeOnce = [&] {
            if (!changed) c.change(probes);
            changed = true;
        };
        if (c.inMoved) {
            // The old handler is copied into the capture before the assignment replaces it, so the
            // wrapper calls the logging one and not itself.
            changer->onTouchMoved = [changeOnce, moved = changer->onTouchMoved](Touch* touch,
                                                                                engine::Event* event) {
                moved(touch, event);
                changeOnce();
            };
        } else {
            changer->onTouchBegan = [changeOnce, began = changer->onTouchBegan](Touch* touch,
                                                                                engine::Event* event) {
                bool claimed = began(touch, event);
                // The change comes after the listener has logged and decided, and before the
                // dispatcher sees the answer, so only what follows is affected.
                changeOnce();
                return claimed;
            };
        }
        EXPECT_EQ(tap(Vec2(150, 150)), c.expected);
        // Takes the listeners away with their nodes; otherwise the next case would find six
        // listeners under the same point.
        for (const Probe& probe : probes) probe.node->removeFromParent();
    }
}

TEST_F(TouchDispatchTest, ClaimKeptThroughLeavingAndReturningIsClearedByTheNextTouch) {
    Probe probe = addProbe(scene, "a", Vec2(100, 100), false);
    // The dispatcher lets go of the listener below, so this handle keeps it alive until it is
    // registered again.
    RefPtr<EventListenerTouchOneByOne> listener(probe.listener);
    input.touchBegan(0, Vec2(150, 150));
    dispatcher()->removeEventListener(listener.get());
    input.touchEnded(0, Vec2(150, 150));  // it has left: the claim stays with it
    EXPECT_TRUE(listener->hasClaimed(0));

    // Refusing from now on means that any claim seen after the next began could only be the old
    // one.
    listener->onTouchBegan = [](Touch*, engine::Event*) { return false; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), probe.node);
    log.clear();
    input.touchBegan(0, Vec2(150, 150));
    // A new began has to clear the id's earlier claim even when the listener refuses the touch.
    EXPECT_FALSE(listener->hasClaimed(0));
    input.touchMoved(0, Vec2(151, 151));
    input.touchEnded(0, Vec2(151, 151));
    // The moved and ended handlers still log, so a surviving claim would have left lines here.
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, TouchesOfAnyIdAreClaimedAndFollowedApart) {
    addProbe(scene, "a", Vec2(100, 100), false);
    // The ids include neighbours on both sides of 64, a large one and negative ones, so claims
    // must not depend on an id being small or positive, nor mix up two ids.
    for (int id : {0, 1, 63, 64, 1000, -1, -64}) {
        SCOPED_TRACE(id);
        log.clear();
        input.touchBegan(id, Vec2(150, 150));
        // Ending finger 5 must clear its own claim only; the move and end of the other finger are
        // still expected afterwards.
        input.touchBegan(5, Vec2(150, 150));  // another finger, ended first
        input.touchEnded(5, Vec2(150, 150));
        input.touchMoved(id, Vec2(151, 151));
        input.touchEnded(id, Vec2(151, 151));
        input.touchMoved(id, Vec2(152, 152));  // ended: nothing more
        EXPECT_EQ(log, (Log{"a.began", "a.began", "a.ended", "a.moved", "a.ended"}));
    }
}

TEST_F(TouchDispatchTest, ListenerAddedDuringDispatchActsFromTheNextTouch) {
    auto* listener = addProbe(scene, "back", Vec2(100, 100), false).listener;
    auto began = listener->onTouchBegan;
    bool added = false;
    listener->onTouchBegan = [this, began, &added](Touch* touch, engine::Event* event) {
        // The late listener swallows and lies in front of back, so if it took part in this touch
        // it would show up in the log or silence back.
        if (!added) addProbe(scene, "late", Vec2(100, 100), true);
        added = true;
        return began(touch, event);
    };

    // Two fingers in one event: the late listener takes neither of them.
    input.touchesBegan({{0, Vec2(150, 150)}, {1, Vec2(160, 160)}});
    // Back claimed both fingers, so each phase gives it two calls, one per finger, and late stays
    // out of the moves and ends as well.
    input.touchesMoved({{0, Vec2(151, 151)}, {1, Vec2(161, 161)}});
    input.touchesEnded({{0, Vec2(151, 151)}, {1, Vec2(161, 161)}});
    EXPECT_EQ(log, (Log{"back.began", "back.began", "back.moved", "back.moved", "back.ended", "back.ended"}));

    // From the next touch on, late is asked first and swallows it, so back logs nothing.
    EXPECT_EQ(tap(Vec2(150, 150)), (Log{"late.began", "late.moved", "late.ended"}));
}

TEST_F(TouchDispatchTest, AllAtOnceListenersGetTheUnswallowedTouchesAfterTheOneByOneListeners) {
    addProbe(scene, "swallower", Vec2(0, 0), true);
    addProbe(scene, "sharer", Vec2(400, 0), false);
    Node* top = Node::create();
    scene->addChild(top, 10);  // front-most, yet after every one-by-one listener
    auto* all = engine::EventListenerTouchAllAtOnce::create();
    // Builds a handler that logs the phase and the ids it was given, as in "all.began 1 2", which
    // shows exactly which fingers were passed on.
    auto record = [this](const std::string& phase) {
        return [this, phase](const std::vector<Touch*>& touches, engine::Event*) {
            std::string line = "all." + phase;
            for (Touch* touch : touches) line += " " + std::to_string(touch->getId());
            log.push_back(line);
        };
    };
    all->onTouchesBegan = record("began");
    all->onTouchesMoved = record("moved");
    all->onTouchesEnded = record("ended");
    dispatcher()->addEventListenerWithSceneGraphPriority(all, top);

    // Finger 0 lands in swallower and is withheld, finger 1 lands in sharer and is passed on as
    // well, and finger 2 hits neither node. The all-at-once listener is therefore given 1 and 2.
    input.touchesBegan({{0, Vec2(100, 100)}, {1, Vec2(500, 100)}, {2, Vec2(300, 900)}});
    EXPECT_EQ(log, (Log{"swallower.began", "sharer.began", "all.began 1 2"}));
    log.clear();
    // The swallowing holds for the whole touch: finger 0 stays withheld in the moves too.
    input.touchesMoved({{0, Vec2(110, 110)}, {1, Vec2(510, 110)}, {2, Vec2(310, 910)}});
    EXPECT_EQ(log, (Log{"swallower.moved", "sharer.moved", "all.moved 1 2"}));
    log.clear();
    // Finger 2 is not lifted here, so only finger 1 is left for the all-at-once listener.
    input.touchesEnded({{0, Vec2(110, 110)}, {1, Vec2(510, 110)}});
    EXPECT_EQ(log, (Log{"swallower.ended", "sharer.ended", "all.ended 1"}));
    log.clear();
    input.touchesEnded({{0, Vec2(110, 110)}});  // no longer down: nothing to dispatch
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, InjectorKeepsStartAndPreviousLocationsPerFinger) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    std::vector<Touch> seen;
    listener->onTouchBegan = [](Touch*, engine::Event*) { return true; };
    // Stores a copy of each touch, so a later move of the same finger cannot alter what was
    // recorded earlier.
    listener->onTouchMoved = [&seen](Touch* touch, engine::Event*) { seen.push_back(*touch); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    input.touchesBegan({{3, Vec2(10, 10)}, {4, Vec2(100, 100)}});
    input.touchesMoved({{3, Vec2(20, 30)}, {4, Vec2(110, 90)}});
    input.touchMoved(3, Vec2(25, 35));
    // The two-finger move calls the handler once per finger, and the single move adds a third:
    // fingers 3, 4 and 3 again.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].getId(), 4);
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(100, 100));
    EXPECT_EQ(seen[2].getLocation(), Vec2(25, 35));
    // The previous location is that of the last move, (20, 30), while the start stays at (10, 10)
    // through every move.
    EXPECT_EQ(seen[2].getPreviousLocation(), Vec2(20, 30));
    EXPECT_EQ(seen[2].getStartLocation(), Vec2(10, 10));

    input.touchEnded(3, Vec2(25, 35));
    // Lifting a finger makes the injector forget it, so the lookup gives null, while finger 4
    // stays down at its last place.
    EXPECT_EQ(input.getTouch(3), nullptr);
    ASSERT_NE(input.getTouch(4), nullptr);
    EXPECT_EQ(input.getTouch(4)->getLocation(), Vec2(110, 90));
}

}  // namespace
