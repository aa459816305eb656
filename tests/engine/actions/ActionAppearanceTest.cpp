/*
 * Runs fades, tints and blinks on nodes in a scene and checks opacity, color and visibility at
 * chosen frames. The fixture supplies the nodes, and advance steps the running actions by a number
 * of frames, sixty of which make up one second here. The tests look at exact end values, at
 * interpolation halfway, at tints that overlap and at what reverse returns.
 */
#include "engine/actions/ActionAppearance.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/actions/ActionFixture.h"

namespace {

using namespace engine;

class ActionAppearanceTest : public actiontest::ActionFixture {};

TEST_F(ActionAppearanceTest, FadesAndTintsEndExactlyAtTheirValues) {
    // make is a function so that the action is created only when its case runs, right before the
    // node takes it.
    struct Case {
        const char* what;
        std::function<ActionInterval*()> make;
        uint8_t opacity;
        Color3B color;
    } cases[] = {
        {"FadeTo", [] { return FadeTo::create(1, 77); }, 77, Color3B(200, 100, 50)},
        {"FadeOut", [] { return FadeOut::create(1); }, 0, Color3B(200, 100, 50)},
        {"FadeIn", [] { return FadeIn::create(1); }, 255, Color3B(200, 100, 50)},
        {"TintTo", [] { return TintTo::create(1, 3, 250, 128); }, 120, Color3B(3, 250, 128)},
        {"TintBy", [] { return TintBy::create(1, -77, 100, 0); }, 120, Color3B(123, 200, 50)},
        {"TintBy held in range", [] { return TintBy::create(1, -300, 300, 5); }, 120, Color3B(0, 255, 55)},
    };
    // Each node starts at opacity 120 and color (200, 100, 50), so a case also shows that fades
    // leave the color alone and tints the opacity. Relative tints are clamped per channel: (-300,
    // 300, 5) gives 200 - 300 = 0, 100 + 300 = 255 and 50 + 5 = 55.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode();
        node->setOpacity(120);
        node->setColor(Color3B(200, 100, 50));
        node->runAction(c.make());
        // After 59 of 60 frames the action must still be running; the last frame both sets the end
        // value and removes it.
        advance(59);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        advance(1);
        EXPECT_EQ(node->getOpacity(), c.opacity);
        EXPECT_EQ(node->getColor(), c.color);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionAppearanceTest, FadeInterpolatesFromTheOpacityAtItsStart) {
    Node* node = addNode();
    node->setOpacity(55);
    node->runAction(FadeTo::create(1, 255));
    advance(30);
    // Halfway from 55 to 255 is 55 + 200 * 0.5 = 155.
    EXPECT_EQ(node->getOpacity(), 155);
}

TEST_F(ActionAppearanceTest, TintsRunningAtOnceAddUp) {
    Node* node = addNode();
    node->setColor(Color3B(100, 100, 100));
    node->runAction(TintBy::create(1, 50, -20, 0));
    node->runAction(TintBy::create(0.5f, 30, -20, 10));
    advance(60);
    // Both tints add their share to the current color: 100 + 50 + 30 = 180, 100 - 20 - 20 = 60 and
    // 100 + 0 + 10 = 110. If each one wrote its own start color plus its delta, one would wipe out
    // the other.
    EXPECT_EQ(node->getColor(), Color3B(180, 60, 110));
}

TEST_F(ActionAppearanceTest, BlinkTogglesVisibilityAndRestoresItAtTheEnd) {
    for (bool visibleBefore : {true, false}) {
        SCOPED_TRACE(visibleBefore ? "visible before" : "hidden before");
        Node* node = addNode();
        node->setVisible(visibleBefore);
        node->runAction(Blink::create(1, 4));
        int changes = 0;
        bool last = node->isVisible();
        // The loop stops one frame short, because the sixtieth frame restores the visibility from
        // before and is checked separately.
        for (int frame = 0; frame < 59; ++frame) {
            advance(1);
            if (node->isVisible() != last) ++changes;
            last = node->isVisible();
        }
        // Each of the four blinks is a hidden half and a shown half.
        EXPECT_GE(changes, 7);
        advance(1);
        EXPECT_EQ(node->isVisible(), visibleBefore);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionAppearanceTest, ReversesOfFadesAndTints) {
    Node* node = addNode();
    node->setColor(Color3B(10, 20, 30));
    auto* fadeIn = dynamic_cast<FadeIn*>(FadeOut::create(0.5f)->reverse());
    ASSERT_NE(fadeIn, nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(fadeIn->reverse()), nullptr);
    // The RefPtr keeps the tint alive after the node has finished with it, since reverse is called
    // on it later.
    RefPtr<TintBy> tint = TintBy::create(0.5f, 40, 50, 60);
    node->runAction(tint.get());
    advance(30);
    node->runAction(tint->reverse());
    advance(30);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
}

}  // namespace
