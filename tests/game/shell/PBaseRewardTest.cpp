// The scene base's hand-off after a won level, played as the games play it: the game-end dialog's
// "start" closes the dialog and hands its stars on to the reward reveal or the town map.
#include <gtest/gtest.h>

#include "framework/core/KQSprite.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "game/shell/ShowRewardAniLayer.h"
#include "tests/game/shell/OverlayTestScenes.h"

namespace {

class PBaseRewardTest : public overlaytest::OverlayTest {
protected:
    void TearDown() override {
        game = nullptr;  // before the engine goes
        OverlayTest::TearDown();
    }

    /// Ends the level with stars on the running game, whose dialog's "start" goes on as every game's
    /// does; the game stays held for the test while it is replaced.
    void endLevel(const char* level, int stars) {
        g_playerLevelString = level;
        game = scene();
        GameEndDialog* dialog = GameEndDialog::create(stars);
        game->addChild(dialog, 1000);
        dialog->show();
        PBase* ended = game.get();
        dialog->setStartButtonOnClick([ended, dialog, stars](engine::Node*, KQTouchEvent*) {
            dialog->close();
            ended->showRewardLayer(stars);
        });
        runFor(3.0);
        ASSERT_TRUE(tap("start"));
    }

    /// The reveal on the ended game, or null.
    ShowRewardAniLayer* revealOnScene() const {
        for (engine::Node* child : game->getChildren())
            if (auto* reveal = dynamic_cast<ShowRewardAniLayer*>(child)) return reveal;
        return nullptr;
    }

    engine::RefPtr<PBase> game;
};

TEST_F(PBaseRewardTest, ThreeStarsRevealBothRewardsOnePerTapThenTheTownMap) {
    endLevel("1-1", 3);
    ShowRewardAniLayer* reveal = revealOnScene();
    ASSERT_TRUE(reveal);
    EXPECT_EQ(reveal->getLocalZOrder(), 1000);
    EXPECT_EQ(reveal->getLevelString(), "1-1");
    EXPECT_EQ(reveal->getStarCount(), 3);
    runFor(2.0);
    EXPECT_EQ(reveal->getRewardSprite()->getSpriteFileName(), "game/05_dressUp/04_earrings/thum/thum003.png");
    ASSERT_TRUE(tap("touchLayer"));
    runFor(1.0);
    EXPECT_EQ(reveal->getRewardSprite()->getSpriteFileName(), "game/05_dressUp/07_bag/thum/thum004.png");
    ASSERT_TRUE(tap("touchLayer"));
    ASSERT_TRUE(arrivesAt(kGameMain));
    // The items were granted when the dialog went, and the next win of the level shows nothing more.
    EXPECT_TRUE(DataAccess::isGetRewardWithThis(1, "DressUp_earrings003"));
    EXPECT_TRUE(DataAccess::isGetRewardWithThis(1, "DressUp_bag004"));
    endLevel("1-1", 3);
    EXPECT_EQ(revealOnScene(), nullptr);
    ASSERT_TRUE(arrivesAt(kGameMain));
    EXPECT_EQ(arrivals[kGameMain], 2);
}

TEST_F(PBaseRewardTest, FewerThanTwoStarsGoStraightToTheTownMap) {
    for (int stars : {0, 1}) {
        SCOPED_TRACE(stars);
        endLevel("2-1", stars);
        EXPECT_EQ(revealOnScene(), nullptr);
        ASSERT_TRUE(arrivesAt(kGameMain));
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(arrivesAt(kGameWelcome));
    }
    EXPECT_FALSE(DataAccess::isGetRewardWithThis(1, "DressUp_earrings006"));
}

TEST_F(PBaseRewardTest, TwoStarsWithTheTwoStarItemOwnedGoStraightToTheTownMap) {
    DataAccess::savedGetReward(1, "5-2", 2);
    endLevel("5-2", 2);
    EXPECT_EQ(revealOnScene(), nullptr);
    ASSERT_TRUE(arrivesAt(kGameMain));
}

}  // namespace
