/*
 * Drives framework nodes with scripted touches and compares the callbacks they report, in order,
 * with expected lists. A script is a list of small steps that run() turns into injected input,
 * frames or clock time; record() installs callbacks that append their names to one shared event
 * list. The tests cover clicks, drags, hit areas, press effects, listener order, stopping a touch
 * from inside a callback, and pinching with two fingers. Nodes share a static id of the touch
 * being handled, which has to be -1 again when a script is over. Between scripts the clock is
 * often moved on so that two taps do not pair up as a double click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/InputInjector.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQBase.h"
#include "tests/framework/core/KQTestNode.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using kqtest::KQTestNode;
using Events = std::vector<std::string>;

/// One step of a touch script: b began, m moved, e ended, c cancelled, f one frame, t ms pass.
struct Step {
    char op;
    Vec2 at;
    int id = 1;
    // Read by the waiting step alone; the other steps leave it at 0.
    int ms = 0;
};
Step b(Vec2 at, int id = 1) {
    return {'b', at, id};
}
Step m(Vec2 at, int id = 1) {
    return {'m', at, id};
}
Step e(Vec2 at, int id = 1) {
    return {'e', at, id};
}
Step c(Vec2 at, int id = 1) {
    return {'c', at, id};
}
Step frame() {
    return {'f', {}};
}
// Position and finger id are just placeholders here, needed to reach the last member of the
// aggregate.
Step wait(int ms) {
    return {'t', {}, 1, ms};
}

// Bit flags, combined with | to choose which optional callbacks record() installs. A node's
// abilities follow from them, as setting a callback switches the matching behaviour on.
enum Handlers : unsigned { kClick = 1, kDouble = 2, kMove = 4 };

class KQBaseTouchTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The id is static and outlives a test. A value left behind by a failed test would make
        // nodes here refuse their touches.
        KQBase::globalMovingTouchId = -1;
        scene = runScene();
    }

    /// A node covering rect of the scene.
    KQTestNode* addNode(const Rect& rect) {
        KQTestNode* node = KQTestNode::create(rect.size);
        node->setPosition(rect.origin);
        scene->addChild(node);
        return node;
    }

    /// Records the node's events under prefix; the touch-able, end and cancel callbacks are always set.
    void record(KQTestNode* node, unsigned handlers, const std::string& prefix = "") {
        // The prefix is captured by value, because the callbacks holding this lambda run long
        // after record() has returned.
        auto push = [this, prefix](const char* name) { events.push_back(prefix + name); };
        node->setOnTouchAble([push](engine::Node*, KQTouchEvent*) {
            push("able");
            return true;
        });
        node->setOnTouchEnded([push](engine::Node*, KQTouchEvent*) { push("ended"); });
        node->setOnTouchCancelled([push](engine::Node*, KQTouchEvent*) { push("cancelled"); });
        if (handlers & kClick) node->setOnClick([push](engine::Node*, KQTouchEvent*) { push("click"); });
        if (handlers & kDouble) node->setOnDoubleClick([push](engine::Node*, KQTouchEvent*) { push("dbl"); });
        if (handlers & kMove) {
            // Returning true lets the proposed move go ahead; a test that wants a veto replaces
            // this callback.
            node->setOnWillMoveTo([push](engine::Node*, KQTouchEvent*) {
                push("will");
                return true;
            });
            node->setOnMoving([push](engine::Node*, KQTouchEvent*) { push("moving"); });
            node->setOnMoveEnded([push](engine::Node*, KQTouchEvent*) { push("moveEnded"); });
        }
    }

    void run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.op) {
                case 'b':
                    input.touchBegan(step.id, step.at);
                    break;
                case 'm':
                    input.touchMoved(step.id, step.at);
                    break;
                case 'e':
                    input.touchEnded(step.id, step.at);
                    break;
                case 'c':
                    input.touchCancelled(step.id, step.at);
                    break;
                case 'f':
                    advance(1);
                    break;
                case 't':
                    // Only the clock moves, without a frame, so actions and deferred work do not
                    // run during a wait.
                    clock().advance(step.ms / 1000.0);
                    break;
            }
        }
    }

    engine::Scene* scene = nullptr;
    engine::InputInjector input;
    Events events;
};

// Spans 100 to 300 on both axes. Hit tests include the far edge, so (300, 300) is a hit and (99,
// 200) is not.
const Rect kBox(100, 100, 200, 200);
const Vec2 kMid(200, 200);

// Each row is a full touch script with its events. A click needs the finger to stay less than 15
// points from its start for the whole touch, and a second tap within 250 ms, the limit included,
// counts as a double click if that callback is set.
TEST_F(KQBaseTouchTest, ScriptsBecomeClicksDoubleClicksAndMoves) {
    struct Case {
        const char* what;
        unsigned handlers;
        std::vector<Step> steps;
        Events expected;
    } cases[] = {
        {"tap", kClick, {b(kMid), e(kMid)}, {"able", "click", "ended"}},
        {"14 points is still a click",
         kClick,
         {b(kMid), m({214, 200}), e({214, 200})},
         {"able", "click", "ended"}},
        {"15 points is no click", kClick, {b(kMid), m({200, 215}), e({200, 215})}, {"able", "ended"}},
        {"a click that strayed and came back is none",
         kClick,
         {b(kMid), m({230, 200}), m(kMid), e(kMid)},
         {"able", "ended"}},
        {"movable node tapped clicks", kClick | kMove, {b(kMid), e(kMid)}, {"able", "click", "ended"}},
        {"movable node dragged ends its move",
         kClick | kMove,
         {b(kMid), m({240, 200}), e({240, 200})},
         {"able", "will", "moving", "moveEnded", "ended"}},
        {"movable node without clicks ends a move on a tap",
         kMove,
         {b(kMid), e(kMid)},
         {"able", "moveEnded", "ended"}},
        {"two taps 250 ms apart",
         kClick | kDouble,
         {b(kMid), e(kMid), wait(250), b(kMid), e(kMid)},
         {"able", "click", "ended", "able", "dbl", "ended"}},
        {"two taps 251 ms apart",
         kClick | kDouble,
         {b(kMid), e(kMid), wait(251), b(kMid), e(kMid)},
         {"able", "click", "ended", "able", "click", "ended"}},
        {"without a double-click callback",
         kClick,
         {b(kMid), e(kMid), wait(100), b(kMid), e(kMid)},
         {"able", "click", "ended", "able", "click", "ended"}},
        {"a third quick tap is a double click again",
         kClick | kDouble,
         {b(kMid), e(kMid), wait(200), b(kMid), e(kMid), wait(200), b(kMid), e(kMid)},
         {"able", "click", "ended", "able", "dbl", "ended", "able", "dbl", "ended"}},
        {"a cancelled touch still ends in full",
         kClick,
         {b(kMid), c(kMid)},
         {"able", "cancelled", "click", "ended"}},
        {"outside", kClick, {b({99, 200}), e({99, 200})}, {}},
        {"the edge is inside", kClick, {b({300, 300}), e({300, 300})}, {"able", "click", "ended"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        events.clear();
        // A new node for each row keeps click times and callbacks of one case from reaching the
        // next.
        KQTestNode* node = addNode(kBox);
        record(node, test.handlers);
        run(test.steps);
        EXPECT_EQ(events, test.expected);
        // After every script, including the cancelled and the missed one, the shared touch id must
        // be free again.
        EXPECT_EQ(KQBase::globalMovingTouchId, -1);
        node->removeFromParent();
        clock().advance(1);  // no double click across cases
    }
}

// Whether a node is clickable follows from its callbacks: clearing the click callback turns it off
// unless a double-click callback is still there.
TEST_F(KQBaseTouchTest, SettingAnEmptyClickCallbackTurnsClickingOff) {
    KQTestNode* node = addNode(kBox);
    EXPECT_FALSE(node->isClickAble());
    record(node, kClick);
    EXPECT_TRUE(node->isClickAble());
    node->setOnClick(nullptr);
    EXPECT_FALSE(node->isClickAble());
    // With clicking off, not even the touch-able callback is asked.
    run({b(kMid), e(kMid)});
    EXPECT_TRUE(events.empty());

    node->setOnDoubleClick([](engine::Node*, KQTouchEvent*) {});
    node->setOnClick(nullptr);
    EXPECT_TRUE(node->isClickAble());
}

TEST_F(KQBaseTouchTest, RefusedTouchesAndDisabledNodes) {
    KQTestNode* node = addNode(kBox);
    record(node, kClick);

    // A disabled node refuses the touch before its touch-able callback is asked, so the event list
    // stays empty.
    node->setEnabled(false, false);
    run({b(kMid), e(kMid)});
    EXPECT_TRUE(events.empty());
    node->setEnabled(true, false);

    node->setVisible(false);
    run({b(kMid), e(kMid)});
    EXPECT_TRUE(events.empty());
    // Hidden nodes are skipped by default; this setting lets one take touches while it stays
    // invisible.
    node->setInvisibleTouchAble(true);
    run({b(kMid), e(kMid)});
    EXPECT_EQ(events, (Events{"able", "click", "ended"}));
    events.clear();
    node->setVisible(true);

    // Disabled during the touch: no click, only the end.
    node->setOnTouchAble([this, node](engine::Node*, KQTouchEvent*) {
        events.push_back("able");
        node->setEnabled(false, false);
        // Still returns true, so the touch is claimed and its end is reported. Only the click
        // looks at the enabled flag again.
        return true;
    });
    clock().advance(1);
    run({b(kMid), e(kMid)});
    EXPECT_EQ(events, (Events{"able", "ended"}));
    events.clear();

    // Refused by the touch-able callback: nothing else, and the node behind gets the touch.
    node->setEnabled(true, false);
    KQTestNode* behind = KQTestNode::create(kBox.size);
    behind->setPosition(kBox.origin);
    // The z order of -1 puts this node behind, so it is offered the touch only when the front node
    // does not claim it.
    scene->addChild(behind, -1);
    record(behind, kClick, "behind:");
    node->setOnTouchAble([this](engine::Node*, KQTouchEvent*) {
        events.push_back("refused");
        return false;
    });
    run({b(kMid), e(kMid)});
    EXPECT_EQ(events, (Events{"refused", "behind:able", "behind:click", "behind:ended"}));
}

// The node's corner is at (100, 100), so the custom rectangle covers 110 to 120 on screen in node
// space but 10 to 20 in world space. The hole takes 111 to 113 out of it, which makes (112, 112) a
// miss and (118, 118) a hit.
TEST_F(KQBaseTouchTest, HitTestUsesTheCustomRectangleAndItsHole) {
    struct Case {
        const char* what;
        bool custom, inNode, hole;
        Vec2 at;
        bool hits;
    } cases[] = {
        {"content rectangle", false, false, false, {150, 150}, true},
        {"outside the content", false, false, false, {301, 150}, false},
        {"custom rect in node space", true, true, false, {115, 115}, true},
        {"outside the custom rect in node space", true, true, false, {150, 150}, false},
        {"custom rect in world space", true, false, false, {15, 15}, true},
        {"in the hole", true, true, true, {112, 112}, false},
        {"custom rect around the hole", true, true, true, {118, 118}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        events.clear();
        KQTestNode* node = addNode(kBox);
        record(node, kClick);
        if (test.custom) node->setCustomizeTouchRect(Rect(10, 10, 10, 10), test.inNode);
        if (test.hole) node->setCustomizeHollowTouchRect(Rect(11, 11, 2, 2));
        run({b(test.at), e(test.at)});
        // A hit produces at least the touch-able event, so an empty list is enough to tell a miss.
        EXPECT_EQ(!events.empty(), test.hits);
        node->removeFromParent();
        clock().advance(1);
    }
    // The hole applies only together with the custom rectangle.
    KQTestNode* node = addNode(kBox);
    record(node, kClick);
    node->setCustomizeTouchRect(Rect(10, 10, 10, 10), true);
    node->setCustomizeHollowTouchRect(Rect(11, 11, 2, 2));
    // Cancelling restores the content rectangle. The hole is still set, yet (112, 112) has to hit
    // again.
    node->cancelCustomizeTouchRect();
    events.clear();
    run({b({112, 112}), e({112, 112})});
    EXPECT_EQ(events, (Events{"able", "click", "ended"}));
}

// The finger moves by (60, 80) in total, which takes the node from (100, 100) to (160, 180) unless
// an axis is switched off or the clamp cuts in.
TEST_F(KQBaseTouchTest, DragsFollowTheFingerWithinTheAxesAndTheClamp) {
    struct Case {
        const char* what;
        bool relative, horizontal, vertical;
        // An empty rectangle means no clamp. Otherwise the position is held inside it: (160, 180)
        // in a rectangle reaching to 150 becomes (150, 150).
        Rect clamp;
        Vec2 expected;  // node position after the finger moved by (+30, +40) and then (+30, +40)
    } cases[] = {
        {"relative", true, true, true, Rect(), {160, 180}},
        {"to start plus offset", false, true, true, Rect(), {160, 180}},
        {"horizontal only", true, true, false, Rect(), {160, 100}},
        {"vertical only, absolute", false, false, true, Rect(), {100, 180}},
        {"clamped", true, true, true, Rect(0, 0, 150, 150), {150, 150}},
        {"zero-width clamp pins x to its left edge", true, true, true, Rect(50, 0, 0, 100), {50, 100}},
        {"neither axis leaves the node", true, false, false, Rect(), {100, 100}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        KQTestNode* node = addNode(kBox);
        record(node, kMove);
        node->setRelativeMove(test.relative);
        node->setHorizontalMove(test.horizontal);
        node->setVerticalMove(test.vertical);
        node->setMoveAbleRect(test.clamp);
        run({b(kMid), m({230, 240}), m({260, 280})});
        EXPECT_EQ(node->getPosition(), test.expected);
        // The touch is ended only after the check, and it has to end before the node goes so that
        // the shared id is free for the next case.
        run({e({260, 280})});
        node->removeFromParent();
    }
}

// The will-move-to callback receives the proposed position in the event. It can refuse the move by
// returning false or change the position before it is applied.
TEST_F(KQBaseTouchTest, WillMoveToVetoesOrRewritesTheTarget) {
    KQTestNode* node = addNode(kBox);
    std::vector<Vec2> proposed;
    int calls = 0;
    node->setOnWillMoveTo([&](engine::Node*, KQTouchEvent* event) {
        proposed.emplace_back(event->x, event->y);
        ++calls;
        if (calls == 1) return false;  // vetoed
        event->x = 500;                // rewritten
        return true;
    });
    run({b(kMid), m({210, 200})});
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    // The finger is now 20 points from its start, but a relative drag adds the last step of 10 to
    // the node's present x of 100 and proposes 110 once more.
    run({m({220, 200})});
    // The veto did not move the node, so the relative target grows only by the last step.
    EXPECT_EQ(proposed, (std::vector<Vec2>{{110, 100}, {110, 100}}));
    // The node goes to the rewritten x of 500, while y keeps the proposed 100.
    EXPECT_EQ(node->getPosition(), Vec2(500, 100));
    run({e({220, 200})});
}

TEST_F(KQBaseTouchTest, EventsCarryOffsetsDeltasAndTheTurnOfTheDrag) {
    KQTestNode* node = addNode(kBox);
    std::vector<KQTouchEvent> seen;
    // Events are copied as they arrive, since their fields are compared after the drag. The moving
    // callback on its own is enough to make the node draggable.
    node->setOnMoving([&](engine::Node*, KQTouchEvent* event) { seen.push_back(*event); });
    // The drag goes right twice and then left twice, so the largest offset and the turn differ
    // from the plain offset at the end.
    run({b(kMid), wait(40), m({230, 190}), m({260, 190}), m({230, 195}), m({200, 195})});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[0].offsetWorldX, 30);
    EXPECT_FLOAT_EQ(seen[0].offsetWorldY, -10);
    EXPECT_EQ(seen[0].elapsedMs, 40);
    EXPECT_FLOAT_EQ(seen[1].deltaX, 30);
    // The maximum is 60 as the finger has reached x = 260, and it stays 60 when the finger comes
    // back to 200.
    EXPECT_FLOAT_EQ(seen[1].maxOffsetWorldX, 60);
    // The third move turns left: the turn is noted at the previous location, after that event.
    EXPECT_FLOAT_EQ(seen[2].turnDeltaX, 30);
    // The turn was noted at x = 260, so moving on to 200 gives -60. The event before still
    // measured from the start: 230 - 200 = 30.
    EXPECT_FLOAT_EQ(seen[3].turnDeltaX, -60);
    EXPECT_FLOAT_EQ(seen[3].maxOffsetWorldX, 60);
    // The largest offset is kept without its sign: y went down by 10, from 200 to 190.
    EXPECT_FLOAT_EQ(seen[3].maxOffsetWorldY, 10);
    // x and y hold the proposed node position while moving.
    EXPECT_EQ(Vec2(seen[3].x, seen[3].y), Vec2(100, 95));
    run({e({200, 195})});
}

// Fills in the offsets by hand, so the direction tests need neither an engine nor a touch.
TEST(KQTouchEventTest, DragOutTests) {
    struct Case {
        // The maxima are magnitudes and take part in the decision. A drag of (60, 5) counts as
        // right while the largest vertical stray is 5, but not when it was 25, even though the
        // finger ended at the same place.
        float offsetX, offsetY, maxX, maxY;
        bool left, right, up, down, any;
    } cases[] = {
        {-60, 5, 60, 5, true, false, false, false, true},    {60, 5, 60, 5, false, true, false, false, true},
        {60, 5, 60, 25, false, false, false, false, false},   // strayed vertically
        {40, 30, 40, 30, false, false, false, false, false},  // too steep for a sideways drag
        {5, 60, 5, 60, false, false, true, false, true},     {5, -60, 5, 60, false, false, false, true, true},
        {30, 0, 30, 0, false, false, false, false, false},  // not far enough
    };
    for (const Case& test : cases) {
        KQTouchEvent event;
        event.offsetWorldX = test.offsetX;
        event.offsetWorldY = test.offsetY;
        event.maxOffsetWorldX = test.maxX;
        event.maxOffsetWorldY = test.maxY;
        // a / b = 2: the drag must be twice as long along its axis as across; c = 50 points.
        EXPECT_EQ(event.isDragOutLeft(40, 20, 50), test.left) << test.offsetX << "," << test.offsetY;
        EXPECT_EQ(event.isDragOutRight(40, 20, 50), test.right) << test.offsetX << "," << test.offsetY;
        // The two-way tests must agree with the one-way tests they combine, so their expectations
        // are built from the same flags.
        EXPECT_EQ(event.isDragOutLeftRight(40, 20, 50), test.left || test.right);
        EXPECT_EQ(event.isDragOutUp(40, 20, 50), test.up) << test.offsetX << "," << test.offsetY;
        EXPECT_EQ(event.isDragOutDown(40, 20, 50), test.down) << test.offsetX << "," << test.offsetY;
        EXPECT_EQ(event.isDragOutUpDown(40, 20, 50), test.up || test.down);
        EXPECT_EQ(event.isDragOut(40, 20, 50), test.any);
    }
}

// The effect is tied to the touch still being a possible click, so it ends when the finger strays,
// not only when it lifts.
TEST_F(KQBaseTouchTest, PressEffectTintsWhileDownAndStrayingEndsIt) {
    KQTestNode* button = addNode(kBox);
    record(button, kClick);
    // A red start shows that the effect ends in plain white and does not bring the earlier colour
    // back.
    button->setColor(engine::Color3B::RED);
    run({b(kMid)});
    EXPECT_EQ(button->getColor(), engine::Color3B::GRAY);
    EXPECT_EQ(button->getOpacity(), 200);
    run({m({220, 200})});
    EXPECT_EQ(button->getOpacity(), 255);  // strayed 20 points
    EXPECT_EQ(button->getColor(), engine::Color3B::WHITE);
    run({e({220, 200})});

    // This preset fades the pressed node to 180 instead of the 200 it has without setup.
    button->defaultClickMoveEffect();
    run({b(kMid)});
    EXPECT_EQ(button->getOpacity(), 180);
    run({e(kMid)});
    EXPECT_EQ(button->getOpacity(), 255);

    // With the effect off, a press changes neither colour nor opacity.
    button->noClickMoveEffect();
    run({b(kMid)});
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(button->getColor(), engine::Color3B::WHITE);
    run({e(kMid)});
}

// The pressed picture is given first as a complete file name and then as a suffix for the normal
// name.
TEST_F(KQBaseTouchTest, SelectedFileSwapsTheWholePictureWhilePressed) {
    KQTestNode* button = addNode(kBox);
    record(button, kClick);
    // Tinting is switched off to leave the picture as the only sign of the press.
    button->noClickMoveEffect();
    button->texture = "button/play.png";
    // This name is what the node goes back to on release. The texture member only records which
    // picture was applied last.
    button->setNormalFileName("button/play.png");
    button->setSelectedFileName("button/play_down.png");
    run({b(kMid)});
    EXPECT_EQ(button->texture, "button/play_down.png");
    run({e(kMid)});
    EXPECT_EQ(button->texture, "button/play.png");

    // The suffix goes in front of the extension, turning button/play.png into
    // button/play_press.png. Set later, it takes over from the selected file name.
    button->setSelectedSpriteSuffix("_press", nullptr, false);
    run({b(kMid)});
    EXPECT_EQ(button->texture, "button/play_press.png");
    run({e(kMid)});
    EXPECT_EQ(button->texture, "button/play.png");
}

// Two nodes side by side are touched by different fingers to see when a held touch on one blocks
// the other.
TEST_F(KQBaseTouchTest, OneNodePerTouchRefusesOtherFingersWhileOneIsHeld) {
    KQTestNode* left = addNode(Rect(0, 0, 100, 100));
    KQTestNode* right = addNode(Rect(200, 0, 100, 100));
    record(left, kClick, "L:");
    record(right, kClick, "R:");
    // Finger 2 lands on the right node while finger 1 holds the left one, so it gets no events at
    // all. Finger 3 comes after the release and is accepted.
    run({b({50, 50}, 1), b({250, 50}, 2), e({250, 50}, 2), e({50, 50}, 1), b({250, 50}, 3), e({250, 50}, 3)});
    EXPECT_EQ(events, (Events{"L:able", "L:click", "L:ended", "R:able", "R:click", "R:ended"}));

    events.clear();
    // Only the right node gives up the rule, and that is enough for it to accept finger 2 while
    // the left node is still held.
    right->setTouchOneNodeOnce(false);
    clock().advance(1);
    run({b({50, 50}, 1), b({250, 50}, 2), e({250, 50}, 2), e({50, 50}, 1)});
    EXPECT_EQ(events, (Events{"L:able", "R:able", "R:click", "R:ended", "L:click", "L:ended"}));

    // A touch refused by its touch-able callback frees the shared id at once.
    events.clear();
    left->setOnTouchAble([](engine::Node*, KQTouchEvent*) { return false; });
    // The rule is on again for the right node, so its events show that the refused finger 1 no
    // longer counts as holding a node.
    right->setTouchOneNodeOnce(true);
    clock().advance(1);
    run({b({50, 50}, 1), b({250, 50}, 2), e({250, 50}, 2), e({50, 50}, 1)});
    EXPECT_EQ(events, (Events{"R:able", "R:click", "R:ended"}));
}

// Each row names the callback that stops the touch. Ending still delivers the closing events once
// the touch is under way, cancelling delivers nothing more, and from the touch-able callback both
// leave just that event.
TEST_F(KQBaseTouchTest, StoppingTheTouchFromEachCallback) {
    struct Case {
        const char* what;
        const char* stopIn;
        bool cancel;
        std::vector<Step> steps;
        // Later moves and the real finger lift stay in the scripts to show that a stopped touch
        // ignores them and is not ended twice.
        Events expected;
    } cases[] = {
        {"end in will-move-to",
         "will",
         false,
         {b(kMid), m({230, 200}), m({260, 200}), frame(), e({260, 200})},
         {"able", "will", "moveEnded", "ended"}},
        {"end in moving",
         "moving",
         false,
         {b(kMid), m({230, 200}), m({260, 200}), frame(), frame(), e({260, 200})},
         {"able", "will", "moving", "moveEnded", "ended"}},
        {"end in click", "click", false, {b(kMid), e(kMid), frame()}, {"able", "click", "ended"}},
        {"end in touch-able", "able", false, {b(kMid), m({230, 200}), frame(), e({230, 200})}, {"able"}},
        {"cancel in touch-able", "able", true, {b(kMid), m({230, 200}), frame(), e({230, 200})}, {"able"}},
        {"cancel in moving",
         "moving",
         true,
         {b(kMid), m({230, 200}), m({260, 200}), frame(), e({260, 200})},
         {"able", "will", "moving"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        events.clear();
        KQTestNode* node = addNode(kBox);
        const std::string stopIn = test.stopIn;
        const bool cancel = test.cancel;
        auto stop = [&, node, stopIn, cancel](const char* name, KQTouchEvent* event) {
            events.push_back(name);
            // Each callback records its name, but only the one named in the row goes on to stop
            // the touch.
            if (stopIn != name) return;
            if (cancel)
                node->cancelThisTouch(event->touch);
            else
                node->endThisTouch(event->touch);
        };
        node->setOnTouchAble([stop](engine::Node*, KQTouchEvent* ev) {
            // The touch is claimed even when it is stopped in here, so it must not fall through to
            // the node behind.
            stop("able", ev);
            return true;
        });
        node->setOnWillMoveTo([stop](engine::Node*, KQTouchEvent* ev) {
            stop("will", ev);
            return true;
        });
        node->setOnMoving([stop](engine::Node*, KQTouchEvent* ev) { stop("moving", ev); });
        node->setOnClick([stop](engine::Node*, KQTouchEvent* ev) { stop("click", ev); });
        node->setOnMoveEnded([stop](engine::Node*, KQTouchEvent* ev) { stop("moveEnded", ev); });
        node->setOnTouchEnded([stop](engine::Node*, KQTouchEvent* ev) { stop("ended", ev); });

        // A node behind would take any touch that the stopped node did not claim and swallow.
        KQTestNode* behind = KQTestNode::create(kBox.size);
        behind->setPosition(kBox.origin);
        scene->addChild(behind, -1);
        // Uses its own prefix, so a single event from this node would break the comparison.
        record(behind, kClick | kMove, "behind:");

        run(test.steps);
        EXPECT_EQ(events, test.expected);
        EXPECT_EQ(KQBase::globalMovingTouchId, -1);
        node->removeFromParent();
        behind->removeFromParent();
        clock().advance(1);
    }
}

// Removal follows directly on a request to end the touch. The closing events must not come
// afterwards, and nothing may keep the node alive.
TEST_F(KQBaseTouchTest, EndingTheTouchAndRemovingTheNodeInOneCallback) {
    engine::WeakPtr<KQTestNode> weak;
    {
        KQTestNode* node = addNode(kBox);
        // The raw pointer goes out of scope with the block. Later checks use the weak one, which
        // turns null when the node is destroyed.
        weak = node;
        record(node, kMove);
        node->setOnMoving([this](engine::Node* self, KQTouchEvent* event) {
            events.push_back("moving");
            // The callback is handed the node part, so the mix-in has to be looked up before the
            // touch can be ended.
            KQBase::convertToKQBase(self)->endThisTouch(event->touch);
            self->removeFromParent();
        });
    }
    run({b(kMid), m({230, 200})});
    EXPECT_EQ(events, (Events{"able", "will", "moving"}));
    advance(2);
    EXPECT_EQ(weak.get(), nullptr);
    // The finger goes on moving and lifts after the node is gone; neither may produce an event.
    run({m({260, 200}), e({260, 200})});
    advance(1);
    EXPECT_EQ(events, (Events{"able", "will", "moving"}));
    EXPECT_EQ(KQBase::globalMovingTouchId, -1);
}

// The touch is finished after the click callback returns, so the ended event is still expected
// from a node that has just left the scene.
TEST_F(KQBaseTouchTest, RemovingTheNodeFromItsClickCallback) {
    KQTestNode* node = addNode(kBox);
    record(node, kClick);
    node->setOnClick([this](engine::Node* self, KQTouchEvent*) {
        events.push_back("click");
        self->removeFromParent();
    });
    run({b(kMid), e(kMid)});
    advance(1);
    EXPECT_EQ(events, (Events{"able", "click", "ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Lower numbers are served first. The one served first also swallows the touch, so the other node
// sees nothing until swallowing is turned off.
TEST_F(KQBaseTouchTest, PriorityAndSwallowing) {
    KQTestNode* low = addNode(kBox);
    KQTestNode* high = addNode(kBox);
    // Set ahead of record(), whose callbacks bring the listener into being, so that it is
    // registered with a fixed priority from the start.
    low->setTouchPriority(10);  // before any listener exists
    high->setTouchPriority(5);
    record(low, kClick, "low:");
    record(high, kClick, "high:");
    run({b(kMid), e(kMid)});
    EXPECT_EQ(events, (Events{"high:able", "high:click", "high:ended"}));

    events.clear();
    high->setTouchPriority(20);  // a fixed priority changes at once
    EXPECT_EQ(high->getTouchPriority(), 20);
    clock().advance(1);
    run({b(kMid), e(kMid)});
    EXPECT_EQ(events, (Events{"low:able", "low:click", "low:ended"}));

    events.clear();
    low->setTouchSwallowsTouches(false);
    // Swallowing is not the only barrier: with the one-node rule on, the second node would refuse
    // the touch because the first one holds it.
    low->setTouchOneNodeOnce(false);
    high->setTouchOneNodeOnce(false);
    clock().advance(1);
    run({b(kMid), e(kMid)});
    // Both nodes see the start before either sees the end, and each then finishes its click in
    // priority order.
    EXPECT_EQ(events,
              (Events{"low:able", "high:able", "low:click", "low:ended", "high:click", "high:ended"}));
}

// Whether a listener uses scene-graph order or a fixed priority is settled when it is registered.
// Listeners in scene-graph order come before those with a positive fixed priority.
TEST_F(KQBaseTouchTest, SceneGraphOrderIsKeptWhenAPriorityComesLater) {
    KQTestNode* front = addNode(kBox);
    KQTestNode* fixed = addNode(kBox);
    fixed->setTouchPriority(100);
    record(fixed, kClick, "fixed:");
    record(front, kClick, "front:");
    front->setTouchPriority(-5);  // registered in scene-graph order: stays so
    // The refused priority is not stored either, so the getter still reports 0.
    EXPECT_EQ(front->getTouchPriority(), 0);
    run({b(kMid), e(kMid)});
    EXPECT_EQ(events, (Events{"front:able", "front:click", "front:ended"}));

    // Taken over on the next registration once the listener is gone.
    front->removeTouchEventListener();
    front->setTouchPriority(200);
    // The new listener is registered with the 200 set just before, so it now comes after the other
    // node's 100.
    front->addTouchEventListener(true, false);
    events.clear();
    clock().advance(1);
    run({b(kMid), e(kMid)});
    EXPECT_EQ(events, (Events{"fixed:able", "fixed:click", "fixed:ended"}));
}

// Callbacks are set before the node joins the scene, so the listener has to appear when the node
// enters it.
TEST_F(KQBaseTouchTest, ListenersFollowTheRunningSceneUnlessRegistrationIsManual) {
    KQTestNode* node = KQTestNode::create(kBox.size);
    node->setPosition(kBox.origin);
    record(node, kClick);
    scene->addChild(node);
    run({b(kMid), e(kMid)});
    EXPECT_EQ(events, (Events{"able", "click", "ended"}));

    // Held across the removal, since the scene may own the only other reference and the node is
    // added again below.
    node->retain();
    node->removeFromParent();
    // With automatic registration off, entering the scene adds no listener, and touches are missed
    // until addTouchEventListener is called.
    node->setAutoRegisterTouchEventListener(false, true);
    scene->addChild(node);
    node->release();
    events.clear();
    clock().advance(1);
    run({b(kMid), e(kMid)});
    EXPECT_TRUE(events.empty());
    node->addTouchEventListener(true, false);
    run({b(kMid), e(kMid)});
    EXPECT_EQ(events, (Events{"able", "click", "ended"}));
}

TEST_F(KQBaseTouchTest, LeavingTheSceneMidTouchResetsWithoutEvents) {
    KQTestNode* node = addNode(kBox);
    record(node, kClick | kMove);
    node->retain();
    run({b(kMid), m({230, 200})});
    node->removeFromParent();
    // The id has to be freed on leaving the scene, because the finger lift that would normally
    // free it no longer reaches this node.
    EXPECT_EQ(KQBase::globalMovingTouchId, -1);
    run({m({260, 200}), e({260, 200})});
    EXPECT_EQ(events, (Events{"able", "will", "moving"}));
    scene->addChild(node);
    node->release();
    events.clear();
    clock().advance(1);
    // A normal tap after returning shows that no state of the broken-off drag is left.
    run({b(kMid), e(kMid)});
    EXPECT_EQ(events, (Events{"able", "click", "ended"}));
}

// Adds a large node and a two-finger script to the touch fixture. Finger 1 rests on the centre in
// these scripts while finger 2 does the pinching.
class KQBasePinchTest : public KQBaseTouchTest {
protected:
    /// A zoom or rotation node of 400 x 400 points centred on kMid.
    KQTestNode* addPinchNode() {
        KQTestNode* node = addNode(Rect(0, 0, 400, 400));
        node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        // With the anchor in the middle, the position has to move to the centre for the node to
        // cover 0 to 400 again.
        node->setPosition(kMid);
        return node;
    }
    /// Puts finger 1 on kMid and finger 2 at (300, 200), then moves finger 2 through the points;
    /// its first move only takes the sample of the fingers' distance.
    void pinch(const std::vector<Vec2>& secondPath) {
        run({b(kMid, 1), b({300, 200}, 2)});
        // An empty path leaves both fingers down without a sample, which the midpoint test needs
        // to look at the state before zooming starts.
        for (const Vec2& at : secondPath) run({m(at, 2)});
    }
};

TEST_F(KQBasePinchTest, ZoomScalesWithTheFingerSpreadWithinTheLimits) {
    struct Case {
        const char* what;
        float scaleX, scaleY;
        // A spread of 76.8 points raises a scale of 1 to 1.2 and one of -38.4 lowers it to 0.9. A
        // second axis at 0.5 goes to 0.6, so both axes get the same factor, and a negative scale
        // keeps its sign.
        float spread;  // the second finger moves this far away after its first sample
        float expectedX, expectedY;
    } cases[] = {
        {"spread grows the scale", 1, 1, 76.8f, 1.2f, 1.2f},
        {"pinch shrinks it", 1, 1, -38.4f, 0.9f, 0.9f},
        {"upper limit", 1.9f, 1.9f, 76.8f, 2.0f, 2.0f},
        {"lower limit", 0.55f, 0.55f, -76.8f, 0.5f, 0.5f},
        {"a mirrored node stays mirrored", -1, 1, 76.8f, -1.2f, 1.2f},
        {"different scales keep their ratio", 1, 0.5f, 76.8f, 1.2f, 0.6f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        KQTestNode* node = addPinchNode();
        node->setScale(test.scaleX, test.scaleY);
        // No limits are set here, so the bounds of 0.5 and 2 in the table are those the node comes
        // with.
        node->setZoomAble(true, false);
        record(node, kClick);
        events.clear();
        // The first point repeats where finger 2 already is, so the sampled distance is 100 and
        // the second move changes it by exactly the spread.
        pinch({{300, 200}, {300 + test.spread, 200}});
        EXPECT_NEAR(node->getScaleX(), test.expectedX, 1e-4);
        EXPECT_NEAR(node->getScaleY(), test.expectedY, 1e-4);
        run({e({300 + test.spread, 200}, 2), e(kMid, 1)});
        EXPECT_EQ(events, (Events{"able", "ended"}));  // a pinch is no click
        node->removeFromParent();
    }
}

TEST_F(KQBasePinchTest, RotationFollowsTheAngleBetweenTheFingersAndWraps) {
    KQTestNode* node = addPinchNode();
    node->setRotateAble(true, false);
    // Starting close to 360 lets the moves below cross the wrap in both directions.
    node->setRotation(350);
    // The first move samples the distance, the second the angle (90 degrees, finger 2 above).
    pinch({{300, 300}, {200, 300}});
    EXPECT_NEAR(node->getRotation(), 350, 1e-3);
    struct Move {
        Vec2 second;  // finger 2, around finger 1 at kMid
        float rotation;
    } moves[] = {
        {{100, 300}, 305},  // 135 degrees: the node turns clockwise by the fingers' counter-clockwise 45
        {{300, 300}, 35},   // 45 degrees: 395 wraps below 360
        {{100, 300}, 305},  // 135 degrees: -55 wraps above 0
        {{100, 100}, 215},  // 225 degrees
    };
    // Every move turns the node on from where the previous one left it, so the rows only hold in
    // this order.
    for (const Move& move : moves) {
        run({m(move.second, 2)});
        EXPECT_NEAR(node->getRotation(), move.rotation, 1e-3) << move.second.x << "," << move.second.y;
    }
    run({e({100, 100}, 2), e(kMid, 1)});
}

TEST_F(KQBasePinchTest, LiftingASecondFingerResumesDragging) {
    KQTestNode* node = addPinchNode();
    node->setZoomAble(true, false);
    record(node, kMove);
    // One point is enough: it takes the distance sample and leaves the scale alone.
    pinch({{320, 200}});
    run({m({210, 200}, 1)});
    EXPECT_EQ(node->getPosition(), kMid);  // single-finger moves are ignored while pinching
    // Lifting finger 2 makes finger 1 a drag again, measured from its last place at 210 and not
    // from where it landed. The move to 230 therefore shifts the node by 20, not 30.
    run({e({320, 200}, 2), m({230, 200}, 1)});
    EXPECT_EQ(node->getPosition(), kMid + Vec2(20, 0));
    run({e({230, 200}, 1)});
}

// Here the zoom turns on the point between the fingers instead of the node's own anchor.
TEST_F(KQBasePinchTest, AboutTheMidpointTheNodeDoesNotMoveOnScreen) {
    KQTestNode* node = addNode(Rect(0, 0, 400, 400));
    node->setZoomAble(true, true);
    record(node, kClick);
    const Vec2 corner = node->convertToWorldSpace({0, 0});
    pinch({});
    // The midpoint of (200, 200) and (300, 200) is (250, 200), which in a node 400 points wide and
    // high is the anchor (0.625, 0.5).
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0.625f, 0.5f));
    // Changing the anchor alone would shift the node, so its position has to be corrected at the
    // same time. The corner proves that it was.
    EXPECT_EQ(node->convertToWorldSpace({0, 0}), corner);
    run({m({300, 200}, 2), m({376.8f, 200}, 2)});
    EXPECT_NEAR(node->getScale(), 1.2f, 1e-4);
    // The fingers' midpoint stays put.
    const Vec2 mid = node->convertToWorldSpace({250, 200});
    EXPECT_NEAR(mid.x, 250, 1e-3);
    EXPECT_NEAR(mid.y, 200, 1e-3);
    run({e({376.8f, 200}, 2), e(kMid, 1)});
}

// Finger 2 is cancelled while both are down and finger 1 afterwards, so the two-finger and the
// one-finger cancel each get their turn.
TEST_F(KQBaseTouchTest, CancelsAreLogged) {
    KQTestNode* node = addNode(Rect(0, 0, 400, 400));
    node->setZoomAble(true, false);
    record(node, kClick);
    engine::Log::clearCaptured();
    run({b(kMid, 1), b({300, 200}, 2), c({300, 200}, 2), c(kMid, 1)});
    EXPECT_TRUE(engine::Log::contains("touchesCancelled: touches cancelled"));
    EXPECT_TRUE(engine::Log::contains("touchCancelled: touch cancelled"));
}

// The followed position goes through world space, so a scaled parent of the leader counts. Copying
// happens on a frame, which is why each check comes after an advance.
TEST_F(KQBaseTouchTest, FollowingCopiesPositionScaleAndRotationUntilTheNodeIsGone) {
    engine::Node* holder = engine::Node::create();
    holder->setPosition(50, 60);
    holder->setScale(2);
    scene->addChild(holder);
    engine::Node* leader = engine::Node::create();
    leader->setPosition(10, 20);
    leader->setRotation(30);
    holder->addChild(leader);
    KQTestNode* follower = addNode(Rect(0, 0, 10, 10));

    follower->followNode(leader, {5, 5}, true, true);
    EXPECT_EQ(follower->getFollowingNode(), leader);
    advance(1);
    // The leader's world position is (50 + 2 * 10, 60 + 2 * 20) = (70, 100). The offset of (5, 5)
    // is then added without the parent's scale.
    EXPECT_EQ(follower->getPosition(), Vec2(75, 105));
    // The leader's own scale is 1, so the 2 comes from its parent.
    EXPECT_EQ(follower->getScaleX(), 2);
    EXPECT_EQ(follower->getRotation(), 30);

    leader->setPosition(0, 0);
    advance(1);
    EXPECT_EQ(follower->getPosition(), Vec2(55, 65));

    holder->removeAllChildren();  // the leader is destroyed
    advance(1);
    EXPECT_EQ(follower->getFollowingNode(), nullptr);
    // Losing the leader ends the following but leaves the follower at its last position.
    EXPECT_EQ(follower->getPosition(), Vec2(55, 65));

    follower->followNode(holder, {}, false, false);
    advance(1);
    EXPECT_EQ(follower->getPosition(), Vec2(50, 60));
    EXPECT_EQ(follower->getScaleX(), 2);  // not followed any more
    // A null node stops the following, so moving the holder afterwards has no effect on the
    // follower.
    follower->followNode(nullptr, {}, true, true);
    holder->setPosition(0, 0);
    advance(1);
    EXPECT_EQ(follower->getPosition(), Vec2(50, 60));
}

}  // namespace
