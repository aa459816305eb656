/*
 * Checks rules that hold across the kinds of action: create answers bad arguments with null and a
 * log line, and a clone of a nested action runs from its own beginning to the same end as the
 * original.
 */
#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Log.h"
#include "tests/engine/actions/ActionFixture.h"

namespace {

using namespace engine;

class ActionsTest : public actiontest::ActionFixture {};

TEST_F(ActionsTest, CreateRejectsBadArgumentsWithALogLine) {
    auto move = [] { return MoveBy::create(1, Vec2(1, 1)); };
    struct Case {
        const char* what;
        std::function<Action*()> create;
        // Text that the captured log must contain. The eases share one name here, whichever of
        // them is created.
        const char* logged;
    } cases[] = {
        {"empty sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, "Sequence"},
        {"null in a sequence",
         [&] {
             return Sequence::create({move(), nullptr, move()});
         },
         "Sequence"},
        {"empty spawn", [] { return Spawn::create(std::vector<FiniteTimeAction*>{}); }, "Spawn"},
        {"null in a spawn",
         [&] {
             return Spawn::create({move(), nullptr});
         },
         "Spawn"},
        {"repeat of nothing", [] { return Repeat::create(nullptr, 2); }, "Repeat"},
        {"repeat no times", [&] { return Repeat::create(move(), 0); }, "Repeat"},
        {"repeat forever of nothing", [] { return RepeatForever::create(nullptr); }, "RepeatForever"},
        {"speed of nothing", [] { return Speed::create(nullptr, 1); }, "Speed"},
        {"negative speed", [&] { return Speed::create(move(), -0.5f); }, "Speed"},
        {"empty call", [] { return CallFunc::create(nullptr); }, "CallFunc"},
        {"empty node call", [] { return CallFuncN::create(nullptr); }, "CallFuncN"},
        {"no blinks", [] { return Blink::create(1, 0); }, "Blink"},
        {"negative jumps", [] { return JumpBy::create(1, Vec2(1, 1), 10, -1); }, "JumpBy"},
        {"ease of nothing", [] { return EaseSineOut::create(nullptr); }, "ActionEase"},
        {"zero rate", [&] { return EaseIn::create(move(), 0); }, "ActionEase"},
        {"negative period", [&] { return EaseElasticOut::create(move(), -0.3f); }, "ActionEase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a line logged by an earlier case with the same name would satisfy the
        // check below.
        Log::clearCaptured();
        EXPECT_EQ(c.create(), nullptr);
        EXPECT_TRUE(Log::contains(c.logged));
    }
}

TEST_F(ActionsTest, ClonesRunLikeTheirOriginalsAndIndependently) {
    // Lasts 0.5 + 2 * 0.25 + 0 + 0.5 = 1.5 seconds, or 90 frames. The reference keeps the original
    // alive for the clone call further down.
    RefPtr<Action> original = Sequence::create(
        Spawn::create(MoveBy::create(0.5f, Vec2(40, 0)), EaseQuadIn::create(ScaleTo::create(0.25f, 2))),
        Repeat::create(JumpBy::create(0.25f, Vec2(0, 10), 5, 1), 2), Hide::create(),
        RotateTo::create(0.5f, 90));
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(original.get());
    advance(20);
    // Cloned 20 frames in, while the original is still in its opening spawn. The clone must start
    // at the beginning and share no progress with it.
    b->runAction(original->clone());
    // Gives the clone 100 frames and the original 120 in all, both more than the 90 needed.
    advance(100);
    for (Node* node : {a, b}) {
        // The spawned move gives x = 40 and the two jumps give y = 2 * 10. Progress shared between
        // the copies would leave one node short or moved too far.
        EXPECT_EQ(node->getPosition(), Vec2(40, 20));
        EXPECT_EQ(node->getScale(), 2);
        EXPECT_FALSE(node->isVisible());
        EXPECT_EQ(node->getRotation(), 90);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

}  // namespace
