// A show level's road as a child plays it: on the town map the level's picture opens its reward
// dialog, whose start button opens the dress-up game with the show to follow; the girl is dressed by
// touches, and "next" leads to that show with the stars won.
#include <gtest/gtest.h>

#include <string>

#include "game/dressup/DressCategory.h"
#include "game/dressup/P006.h"
#include "game/minigames/P002.h"
#include "game/shell/DataAccess.h"
#include "tests/game/dressup/DressUpGameTest.h"

namespace dressuptest {
namespace {

class P006RoadTest : public DressUpGameTest {
protected:
    bool standInForTheMap() const override { return false; }
};

TEST_F(P006RoadTest, TheMapsLevelDialogLeadsThroughTheDressUpGameToItsShow) {
    // Three stars on each level of chapters 1 and 2 open the gate of 3-1.
    for (const char* level : {"1-1", "1-2", "1-3", "2-1", "2-2", "2-3"})
        DataAccess::savedPlayerArchiveStar(1, level, 3);
    store().setStringForKey("modelDressUpState01", kHairOnlyOutfit);
    store().setBoolForKey(P002::kFirstShowKey, false);
    Loading::gotoScene(kGameMain, nullptr, false);
    ASSERT_TRUE(runUntilScene(kGameMain));
    runFor(0.5);
    ASSERT_TRUE(tap("levelImg3-1"));
    ASSERT_TRUE(runUntilShown("archiveRewardFrame001")) << "P002Main: the level reward dialog of 3-1";
    runFor(0.5);
    ASSERT_TRUE(tap("archiveRewardFrame001"));

    ASSERT_TRUE(runUntilScene(kGameDressUp));
    EXPECT_EQ(g_playerLevelString, "3-1");
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameShowGym);
    EXPECT_EQ(g_showSceneGetStarCount, 0);
    ASSERT_TRUE(Play::talk());
    EXPECT_EQ(Play::talk()->getLevelString(), "3-1");
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    // Hair 16 and dress 44 (style 6 at its third place: 36 x 0.98) on a level asking for style 6: 51,
    // one star.
    ASSERT_NO_FATAL_FAILURE(play.tapItem("hair", 2));
    ASSERT_NO_FATAL_FAILURE(play.tapItem("dress", 0));
    ASSERT_TRUE(tap("next"));
    EXPECT_EQ(Play::dressUp()->getTotalScore(), 51);
    ASSERT_TRUE(runUntilScene(kGameShowGym));
    EXPECT_EQ(arrivals.starsFound[kGameShowGym], 1);
    EXPECT_EQ(DataAccess::getModelDressUpState(1)[kDressDress], 0)
        << "the outfit was not saved when the game went";
}

}  // namespace
}  // namespace dressuptest
