// The cloth game's sewing step played with the needle: the eight dots sewn in order in two seams of
// ten points each, a dot out of turn not sewn, the thread lines and seam symbols of each dot, the
// dots tested at most every 100 ms, the next dot's light on letting go and picking up again, and a
// needle that cannot sew on once the cloth is sewn.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/KQFormat.h"
#include "tests/game/minigames/ClothTestScenes.h"

namespace {

using clothtest::ClothTest;

class ClothSewingTest : public ClothTest {
protected:
    static std::string numbered(const char* format, int n) { return kq::format(format, n); }

    KQSprite* needle() { return dynamic_cast<KQSprite*>(node("needle01")); }

    /// The thread lines shown, as a text of their numbers ("1 2 3").
    std::string linesShown() {
        std::string shown;
        for (int n = 1; n <= 6; ++n) {
            const bool line = isShown(numbered("clothLine%03i", n));
            EXPECT_NE(line, isShown(numbered("clothDottedLine%03i", n))) << "line " << n << " and its guide";
            if (line) shown += (shown.empty() ? "" : " ") + std::to_string(n);
        }
        return shown;
    }
};

TEST_F(ClothSewingTest, TheEightDotsAreSewnInOrderInTwoSeamsOfTenPointsEach) {
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachSewing());
    EXPECT_EQ(game->score, 40);
    EXPECT_EQ(linesShown(), "");
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(isShown(numbered("dotlight_%03i", n))) << "light " << n;
    EXPECT_FALSE(isShown("symbol001"));
    EXPECT_FALSE(isShown("symbol002"));
    EXPECT_TRUE(needle()->getActionByTag(P003::kNeedleJumpActionTag)) << "the needle jumps at its place";

    ASSERT_TRUE(takeNeedle());
    EXPECT_TRUE(isShown("dotlight_001"));
    EXPECT_TRUE(isShown("symbol002")) << "the first seam's symbol";
    EXPECT_FALSE(isShown("symbol001"));
    // Dot 8 before dot 1 is not sewn.
    needleOnto(8);
    EXPECT_EQ(game->currentDotNo, 1);
    EXPECT_TRUE(isShown("dot_008"));

    struct Step {
        int dot;
        const char* lines;
        int score;
        bool secondSeam;
    };
    const Step steps[] = {
        {1, "", 40, false},         {2, "1", 40, false},           {3, "1 2", 40, false},
        {4, "1 2 3", 40, false},    {5, "1 2 3 4", 50, true},      {6, "1 2 3 4", 50, true},
        {7, "1 2 3 4 5", 50, true}, {8, "1 2 3 4 5 6", 60, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("dot " + std::to_string(step.dot));
        const int stitches = lastSoundId("Cloth:004");
        needleOnto(step.dot);
        EXPECT_EQ(game->currentDotNo, step.dot + 1);
        EXPECT_FALSE(isShown(numbered("dot_%03i", step.dot)));
        EXPECT_EQ(dynamic_cast<KQSprite*>(node(numbered("dotlight_%03i", step.dot)))->getSpriteFileName(),
                  "game/02_cloth/bz004_4.png");
        EXPECT_GT(lastSoundId("Cloth:004"), stitches);
        EXPECT_EQ(isShown(numbered("dotlight_%03i", step.dot + 1)), step.dot < 8) << "the next dot's light";
        EXPECT_EQ(linesShown(), step.lines);
        EXPECT_EQ(game->score, step.score);
        EXPECT_EQ(isShown("symbol001"), step.secondSeam);
        EXPECT_EQ(isShown("symbol002"), step.dot < 5);
    }

    // Sewn: the needle's touch ends there, it flies home and cannot be taken to sew again in the
    // second before dyeing takes over.
    EXPECT_FALSE(needle()->isMoveAble());
    const engine::Vec2 lastDots[] = {dot(7), dot(8)};
    runFor(0.3);
    lift();
    EXPECT_FLOAT_EQ(needle()->getPositionX(), needle()->getSavedPosition().x) << "the needle is home";
    EXPECT_TRUE(needle()->getActionByTag(P003::kNeedleJumpActionTag));
    press(touchPoint("needle01"));
    for (const engine::Vec2& at : lastDots) {
        jumpTo(at - kNeedleTip);
        hold(0.11);
    }
    EXPECT_FALSE(game->dyeLayout) << "the moves came while sewing was the step shown";
    lift();
    EXPECT_EQ(game->score, 60) << "moves after the last dot add nothing";
    EXPECT_EQ(game->currentDotNo, 9);
    ASSERT_TRUE(runUntil([game] { return game->dyeLayout && !game->sewLayout; }, "the dyeing layout"));
    EXPECT_EQ(game->score, 60);
}

TEST_F(ClothSewingTest, TheDotsAreTestedAtMostEvery100msAndLettingGoHidesTheNextLight) {
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachSewing());
    ASSERT_TRUE(takeNeedle());
    const engine::Vec2 away = engine::Vec2(150, 300) - kNeedleTip;
    moveTo(away);
    runFor(0.2);
    // A move tested, then within 100 ms onto dot 1 and off again: not tested, not sewn.
    jumpTo(away + engine::Vec2(2, 0));
    jumpTo(dot(1) - kNeedleTip);
    jumpTo(away);
    EXPECT_EQ(game->currentDotNo, 1);
    runFor(0.2);
    jumpTo(dot(1) - kNeedleTip);
    EXPECT_EQ(game->currentDotNo, 2) << "the next test after 100 ms sews the dot";

    for (int n = 2; n <= 3; ++n) needleOnto(n);
    ASSERT_EQ(game->currentDotNo, 4);
    lift();
    EXPECT_FALSE(isShown("dotlight_004")) << "letting go hides the next dot's light";
    EXPECT_FALSE(isShown("symbol002"));
    runFor(0.6);
    EXPECT_FLOAT_EQ(needle()->getPositionX(), needle()->getSavedPosition().x);
    EXPECT_TRUE(needle()->getActionByTag(P003::kNeedleJumpActionTag)) << "back home the needle jumps again";

    // Picked up again, the light pops up again.
    runFor(0.5);
    press(touchPoint("needle01"));
    engine::Node* light = node("dotlight_004");
    EXPECT_TRUE(isShown("dotlight_004"));
    EXPECT_LT(light->getScale(), 1.0f);
    runFor(0.4);
    EXPECT_FLOAT_EQ(light->getScale(), 1.0f);
    EXPECT_TRUE(isShown("symbol002"));
    lift();
}

}  // namespace
