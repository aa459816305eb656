// The ice-cream game between the game's own town map and its level dialogs: a level entered from
// the map, played through the choice, the board and the feeding show to the game-end dialog, its
// rewards revealed, and the map again, where the next level opens.
#include <gtest/gtest.h>

#include <string>

#include "game/minigames/P002.h"
#include "game/shell/DataAccess.h"
#include "tests/game/minigames/DrinksGameTest.h"
#include "tests/support/game/MapRoad.h"

namespace {

using namespace drinkstest;

class P004RoadTest : public DrinksGameTest {
protected:
    P004RoadTest() { standInMap = false; }

    static P002* townMap() { return runningLayer<P002>(); }

    std::string levelPicture(const std::string& level) {
        return static_cast<KQSprite*>(node("levelImg" + level))->getSpriteFileName();
    }
};

TEST_F(P004RoadTest, AnIceCreamLevelPlaysFromTheMapsLevelDialogToTheRewardsAndBackToTheMapWhereTheNextOpens) {
    // Chapters 1 to 4 won with every star: the map starts on level 5-1, the next to play.
    gametest::MapRoad::chaptersWon(4);
    Loading::gotoScene(kGameMain, nullptr, false);
    ASSERT_TRUE(runUntilScene(kGameMain));
    ASSERT_TRUE(townMap());
    runFor(1.0);
    EXPECT_NE(levelPicture("5-2"), P002::kOpenPicture);
    ASSERT_TRUE(gametest::MapRoad(*this).startLevel("5-1"));
    ASSERT_TRUE(runUntilScene(kGameIcecream));
    EXPECT_EQ(g_playerLevelString, "5-1");

    // The front talk, juice 1 tapped, the how-to-play dialog closed, the board played out with
    // every target met within the juice's steps.
    ASSERT_TRUE(play.openUntilBoard(1));
    ASSERT_GE(playBoardToTheEnd(), 1);
    ASSERT_EQ(targetsMet(), kFruitTargetCount) << testing::PrintToString(game()->gotFruitCounts);
    EXPECT_EQ(game()->winStarCount, 3);

    // The show: three scoops of each ice cream, to the girl and to the friend of 5-1.
    ASSERT_TRUE(play.feedTheIceCreams());
    EXPECT_TRUE(isShown("noMainModel002"));

    // The back talk, the game-end dialog with three stars, its start button: the two rewards one
    // tap each, then the map.
    ASSERT_TRUE(play.skipBackTalk());
    ASSERT_TRUE(play.tapPoppedIn("start"));
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "5-1"), 3);
    EXPECT_EQ(g_showRewardThingVector.size(), 2u);
    ASSERT_TRUE(tapThroughRewardReveal(game(), 2));
    EXPECT_TRUE(DataAccess::isGetStar2RewardByThisLevel(1, "5-1")) << "the two-star reward is not granted";
    EXPECT_TRUE(DataAccess::isGetStar3RewardByThisLevel(1, "5-1")) << "the three-star reward is not granted";
    // The first win of 5-1 opens 5-2 a second after the map is entered.
    runFor(1.2);
    EXPECT_EQ(levelPicture("5-2"), P002::kOpenPicture);
}

}  // namespace
