// The game ended by the system in the middle of a level (no clean exit: the app and the store simply
// go) and started again on the same writable folder: the progress, the reward items and the worn
// outfit are as they were.
#include <gtest/gtest.h>

#include <vector>

#include "game/minigames/P002.h"
#include "game/shell/DataAccess.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MapRoad.h"
#include "tests/support/game/MusicPlay.h"

namespace {

/// A quarter-size frame: nothing here reads pixels, and full frames cost most of the time.
class RelaunchTest : public gametest::GameTest {
protected:
    RelaunchTest() : GameTest(true, engine::Size(192, 341)) {}

    /// From the title screen through the story, skipped, onto the town map.
    void toTheMap() { ASSERT_TRUE(gametest::MapRoad(*this).throughTheStoryToTheMap()); }
    void startLevel(const std::string& level) {
        ASSERT_TRUE(gametest::MapRoad(*this).startLevel(level));
        ASSERT_TRUE(runUntilScene(kGameMusic)) << level;
    }
};

TEST_F(RelaunchTest, AProcessEndedInTheMiddleOfALevelKeepsTheProgressTheItemsAndTheWornOutfit) {
    gametest::MapRoad::chaptersWon(1);
    ASSERT_NO_FATAL_FAILURE(toTheMap());
    const std::vector<int> worn = DataAccess::getModelDressUpState(1);

    // 2-1 won with two stars: its two-star item is granted when the game-end dialog goes.
    gametest::MusicPlay music(*this);
    ASSERT_NO_FATAL_FAILURE(startLevel("2-1"));
    ASSERT_TRUE(music.openUntilTargets()) << "P005Music 2-1: the front talk and how to play";
    ASSERT_TRUE(
        runUntil([] { return gametest::MusicPlay::music()->getCountdownValue() < 0; }, "the countdown", 600));
    ASSERT_TRUE(music.hitUntilStars(2, 0.05)) << "P005Music 2-1";
    ASSERT_TRUE(runUntil([] { return gametest::MusicPlay::talk() != nullptr; }, "the back talk", 4000));
    ASSERT_TRUE(music.skipTalk());
    ASSERT_TRUE(music.runUntilEndDialog(120));
    ASSERT_TRUE(music.tapPoppedIn("start"));
    ASSERT_TRUE(runUntilShown("touchLayer", 120)) << "P005Music: the reward reveal";
    runFor(2.0);
    tap(point(384, 300));
    ASSERT_TRUE(runUntilScene(kGameMain));
    const int stars = DataAccess::getSavedStarCountByLevelString(1, "2-1");
    ASSERT_GE(stars, 2);
    ASSERT_TRUE(DataAccess::isGetStar2RewardByThisLevel(1, "2-1"));
    runFor(1.3);

    // In the middle of 2-2 the system ends the process.
    ASSERT_NO_FATAL_FAILURE(startLevel("2-2"));
    runFor(3.0);
    relaunch();

    ASSERT_NO_FATAL_FAILURE(toTheMap());
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "2-1"), stars);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "2-2"), 0);
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(1), 9 + stars);
    EXPECT_TRUE(DataAccess::isGetStar2RewardByThisLevel(1, "2-1"));
    EXPECT_EQ(DataAccess::isGetStar3RewardByThisLevel(1, "2-1"), stars == 3);
    EXPECT_EQ(DataAccess::getModelDressUpState(1), worn);
    EXPECT_TRUE(isShown("mainStar2-1-002")) << "P002Main: the second star of 2-1 after the relaunch";
    EXPECT_EQ(static_cast<KQSprite*>(node("levelImg2-2"))->getSpriteFileName(), P002::kOpenPicture)
        << "P002Main: 2-2 is the level to play next";
}

}  // namespace
