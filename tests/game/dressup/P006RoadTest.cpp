// A show level's road as a child plays it: the level dialog's start button opens the dress-up game
// with the show to follow, the girl is dressed by touches, and "next" leads to that show with the
// stars won.
#include <gtest/gtest.h>

#include "game/dressup/DressCategory.h"
#include "game/dressup/P006.h"
#include "game/shell/DataAccess.h"
#include "game/shell/RewardShowDialog.h"
#include "tests/game/dressup/DressUpGameTest.h"

namespace dressuptest {
namespace {

class P006RoadTest : public DressUpGameTest {};

TEST_F(P006RoadTest, TheLevelDialogsStartLeadsThroughTheDressUpGameToItsShow) {
    // The town map's stand-in, with the level dialog of 3-1 open as the map opens it.
    Loading::gotoScene(kGameMain, nullptr, false);
    ASSERT_TRUE(runUntilScene(kGameMain));
    store().setStringForKey("modelDressUpState01", kHairOnlyOutfit);
    g_gotoNextSceneWithDressFinished = kGameMain;
    g_showSceneGetStarCount = 3;
    RewardShowDialog* dialog = RewardShowDialog::create("3-1");
    ASSERT_TRUE(dialog);
    engine::Director::getInstance()->getRunningScene()->getChildren().front()->addChild(dialog, 1000);
    dialog->show();
    runFor(0.5);
    ASSERT_TRUE(tap("archiveRewardFrame001"));

    ASSERT_TRUE(runUntilScene(kGameDressUp));
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameShowGym);
    EXPECT_EQ(g_showSceneGetStarCount, 0);
    ASSERT_TRUE(talk());
    EXPECT_EQ(talk()->getLevelString(), "3-1");
    ASSERT_NO_FATAL_FAILURE(startDressing());
    // Hair 16 and dress 44 (style 6 at its third place: 36 x 0.98) on a level asking for style 6: 51,
    // one star.
    ASSERT_NO_FATAL_FAILURE(tapItem("hair", 2));
    ASSERT_NO_FATAL_FAILURE(tapItem("dress", 0));
    ASSERT_TRUE(tap("next"));
    EXPECT_EQ(dressUp()->getTotalScore(), 51);
    ASSERT_TRUE(runUntilScene(kGameShowGym));
    EXPECT_EQ(arrivals.starsFound[kGameShowGym], 1);
    EXPECT_EQ(DataAccess::getModelDressUpState(1)[kDressDress], 0)
        << "the outfit was not saved when the dress-up game went";
}

}  // namespace
}  // namespace dressuptest
