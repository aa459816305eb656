// The cloth game's bow-knot step played by dragging bow-knots out of the list: a tap changes
// nothing, the right bow-knot shows its prompt and flies back when dropped away from it, a wrong one
// is turned away wherever it is dropped (the right one pulses from the second wrong try), and the
// right one dropped on its prompt sits on the cloth for 20 points and the third star with the
// countdown stopped; after that no bow-knot leaves the list again.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQScrollLayer.h"
#include "game/shell/TQUtils.h"
#include "tests/game/minigames/ClothTestScenes.h"

namespace {

using clothtest::ClothTest;

class ClothBowknotTest : public ClothTest {
protected:
    KQSprite* item(int n) { return dynamic_cast<KQSprite*>(node(bowknot(n))); }
    KQScrollLayer* list() { return dynamic_cast<KQScrollLayer*>(node("ScrollView")); }
    engine::Node* promptParent() { return node("bowknotPrompt002")->getParent(); }
};

TEST_F(ClothBowknotTest, TheRightBowknotOnItsPromptSitsOnTheClothAndAWrongOneIsTurnedAway) {
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachBowknot(2));
    ASSERT_EQ(game->score, 80);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(isShown(bowknot(n)));
        EXPECT_FALSE(isShown(kq::format("bowknotProp%03i", n)));
        EXPECT_FALSE(isShown(kq::format("bowknotPrompt%03i", n)));
    }
    for (const char* stage : {"curtainRight", "curtainLeft", "mainModel", "friendModel001", "friendModel002"})
        EXPECT_FALSE(isShown(stage)) << "P003Cloth: the show's " << stage << " waits";
    EXPECT_TRUE(isShown("bigFrame"));

    // A tap changes nothing.
    ASSERT_TRUE(tap(bowknot(2)));
    runFor(0.3);
    EXPECT_FALSE(game->bowknotDragCopy);
    EXPECT_FALSE(list()->isScrollPaused());
    EXPECT_FALSE(isShown("bowknotPrompt002"));

    // The right bow-knot out of the list shows its prompt; let go away from it, it flies back.
    const engine::Vec2 prompt = touchPoint("bowknotPrompt002");
    const int errors = lastSoundId("Cloth:006");
    ASSERT_TRUE(pullOut(2, prompt + engine::Vec2(0, -200)));
    EXPECT_FALSE(isShown(bowknot(2))) << "the bow-knot is out of the list";
    ASSERT_TRUE(game->bowknotDragCopy);
    EXPECT_TRUE(game->bowknotDragPlaceholder);
    EXPECT_TRUE(list()->isScrollPaused());
    EXPECT_TRUE(isShown("bowknotPrompt002")) << "P003Cloth: the right bow-knot's prompt";
    lift();
    EXPECT_FALSE(isShown("bowknotPrompt002"));
    runFor(0.7);
    EXPECT_TRUE(isShown(bowknot(2)));
    EXPECT_EQ(item(2)->getPosition(), item(2)->getSavedPosition());
    EXPECT_FALSE(game->bowknotDragCopy);
    EXPECT_EQ(lastSoundId("Cloth:006"), errors) << "no error sound for the right bow-knot";
    EXPECT_EQ(game->score, 80);

    // Wrong bow-knots dropped on the prompt's place are turned away; the second makes the right one
    // pulse, the third adds nothing.
    struct Wrong {
        int bowknot;
        bool hint;
        int count;
    };
    for (const Wrong& wrong : {Wrong{1, false, 1}, Wrong{3, true, -1}, Wrong{5, true, -1}}) {
        SCOPED_TRACE("bow-knot " + std::to_string(wrong.bowknot));
        const int before = lastSoundId("Cloth:006");
        ASSERT_TRUE(pullOut(wrong.bowknot, prompt));
        EXPECT_FALSE(isShown("bowknotPrompt002")) << "a wrong bow-knot shows no prompt";
        lift();
        EXPECT_GT(lastSoundId("Cloth:006"), before);
        EXPECT_EQ(game->wrongTryCount, wrong.count);
        EXPECT_EQ(item(2)->getActionByTag(TQUtils::kPulseActionTag) != nullptr, wrong.hint);
        runFor(1.0);
        EXPECT_TRUE(isShown(bowknot(wrong.bowknot))) << "back in the list";
        EXPECT_FALSE(game->bowknotDragCopy);
        EXPECT_FALSE(isShown(kq::format("bowknotProp%03i", wrong.bowknot)));
        EXPECT_FALSE(list()->isScrollPaused());
    }
    EXPECT_EQ(game->score, 80);

    // The right one dropped with its copy just outside the prompt's box returns, just inside it is
    // placed.
    ASSERT_TRUE(pullOut(2, prompt));
    const engine::Rect box = node("bowknotPrompt002")->getBoundingBox();
    ASSERT_TRUE(
        bringCopyTo(promptParent()->convertToWorldSpace(engine::Vec2(box.getMaxX() + 5, box.getMidY()))));
    lift();
    runFor(0.7);
    EXPECT_FALSE(isShown("bowknotProp002")) << "just outside the prompt";
    EXPECT_TRUE(isShown(bowknot(2)));

    ASSERT_TRUE(pullOut(2, prompt));
    const engine::Rect inside = node("bowknotPrompt002")->getBoundingBox();
    ASSERT_TRUE(bringCopyTo(
        promptParent()->convertToWorldSpace(engine::Vec2(inside.getMaxX() - 5, inside.getMidY()))));
    lift();
    EXPECT_FALSE(isShown("bowknotPrompt002"));
    runFor(0.7);
    EXPECT_TRUE(isShown("bowknotProp002")) << "P003Cloth: the bow-knot sits on the cloth";
    EXPECT_EQ(game->score, 100);
    EXPECT_EQ(dynamic_cast<KQSprite*>(node("star003_01_002"))->getUserString(), "show") << "the third star";
    EXPECT_TRUE(engine::Director::getInstance()->getActionManager()->isTargetPaused(node("timerFrame")))
        << "the countdown stopped";
    EXPECT_TRUE(isShown(bowknot(2))) << "the dragged bow-knot is back in the list";

    // The step is over: no bow-knot takes a touch.
    const engine::Vec2 start = touchPoint(bowknot(2));
    press(start);
    moveTo(start + engine::Vec2(-60, 0));
    EXPECT_FALSE(game->bowknotDragCopy);
    lift();
    EXPECT_EQ(game->score, 100);
}

TEST_F(ClothBowknotTest, ATimeOutWithTwoStarsOnTheBowknotTablePlaysTheEndTalkOverItWithoutTheShow) {
    setSetting("gameTotalTime001", 34.0f);
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachBowknot(2));
    ASSERT_EQ(game->getStarCount(), 2);
    ASSERT_TRUE(runUntil([] { return talk() && talk()->getSide() == FrontOrBackTalk::Back; }, "the end talk",
                         60 * 20));
    EXPECT_TRUE(game->showLayout && game->showLayout->isVisible());
    for (const char* name : {"cloth_thum", "cloth_thum01", "bigFrame", "mainModel", "friendModel001",
                             "friendModel002", "curtainLeft", "curtainRight"})
        EXPECT_FALSE(isShown(name)) << "P003Cloth: " << name << " during the end talk";
    EXPECT_TRUE(isShown("cloth001")) << "the dyed cloth stays under the talk";
    EXPECT_TRUE(game->progressBar) << "no show";
    ASSERT_TRUE(skipEndTalk());
    EXPECT_EQ(gameEnd()->getStarCount(), 2);
}

}  // namespace
