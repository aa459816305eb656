// The ice-cream game between the game's own town map and its level dialogs: a level entered from
// the map, played through the choice, the board and the feeding show to the game-end dialog, its
// rewards revealed, and the map again, where the next level opens.
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "engine/platform/Random.h"
#include "framework/core/KQFormat.h"
#include "game/minigames/P002.h"
#include "game/shell/DataAccess.h"
#include "tests/game/minigames/DrinksGameTest.h"

namespace {

using namespace drinkstest;

class P004RoadTest : public DrinksGameTest {
protected:
    P004RoadTest() { standInMap = false; }

    void TearDown() override {
        DrinksGameTest::TearDown();
        // The test changes settings rows; the next test reads the file afresh.
        ConfigDataTemplateXml<DrinkSceneConfig>::Release();
    }

    /// Juice 1 asks for fewer fruits, so that a child meets every target within its steps.
    static void setJuice1Targets(int count) {
        for (int target = 1; target <= kFruitTargetCount; ++target) {
            DrinkSceneConfig* row =
                ConfigDataTemplateXml<DrinkSceneConfig>::find(juiceFruitCountKey(1, target));
            ASSERT_TRUE(row) << juiceFruitCountKey(1, target);
            row->data = count;
        }
    }

    static P002* townMap() { return runningLayer<P002>(); }

    std::string levelPicture(const std::string& level) {
        return static_cast<KQSprite*>(node("levelImg" + level))->getSpriteFileName();
    }

    bool tapPoppedIn(const char* name) {
        return runUntil([name] { return isShown(name) && findNode(name)->getScale() >= 1; },
                        std::string("\"") + name + "\" to pop in", 300) &&
               tap(name);
    }
};

TEST_F(P004RoadTest, AnIceCreamLevelPlaysFromTheMapsLevelDialogToTheRewardsAndBackToTheMapWhereTheNextOpens) {
    // Chapters 1 to 4 won with every star: the map starts on level 5-1, the next to play.
    for (int level = 1; level <= 12; ++level)
        DataAccess::savedPlayerArchiveStar(1, kq::format("%i-%i", (level - 1) / 3 + 1, (level - 1) % 3 + 1),
                                           3);
    ASSERT_NO_FATAL_FAILURE(setJuice1Targets(3));
    store().setBoolForKey(P002::kFirstShowKey, false);
    Loading::gotoScene(kGameMain, nullptr, false);
    ASSERT_TRUE(runUntilScene(kGameMain));
    ASSERT_TRUE(townMap());
    runFor(1.0);
    EXPECT_NE(levelPicture("5-2"), P002::kOpenPicture);
    ASSERT_TRUE(tap("levelImg5-1"));
    ASSERT_TRUE(runUntilShown("archiveRewardFrame001"));
    runFor(0.5);
    ASSERT_TRUE(tap("archiveRewardFrame001"));
    ASSERT_TRUE(runUntilScene(kGameIcecream));
    EXPECT_EQ(g_playerLevelString, "5-1");

    // The front talk, juice 1 tapped twice, the how-to-play dialog closed, the board played out.
    ASSERT_TRUE(skipTalk());
    ASSERT_TRUE(tap("juice001"));
    ASSERT_TRUE(runUntilShown("off"));
    ASSERT_TRUE(tap("off"));
    ASSERT_TRUE(runUntil([] { return fruitsTakeTouches() && !findNode("juice001"); }, "the board", 300));
    engine::Random::instance().seed(kRefillSeed);
    ASSERT_GE(playBoardToTheEnd(1), 1);
    ASSERT_EQ(targetsMet(1), kFruitTargetCount) << testing::PrintToString(game()->gotFruitCounts);
    EXPECT_EQ(game()->winStarCount, 3);

    // The show: three scoops of each ice cream, to the girl and to the friend of 5-1.
    ASSERT_TRUE(runUntil(
        [] {
            P004* scene = game();
            return scene && scene->showIcecreams.size() == 2 && scene->showIcecreams[0]->isEnabled() &&
                   scene->showIcecreams[1]->isEnabled();
        },
        "the ice creams taking touches", 240));
    for (const char* mouth : {"mainModelMouth", "noMainModelMouth002"}) {
        const char* place = std::string(mouth) == "mainModelMouth" ? "mainIcecream" : "noMainIcecream";
        for (int scoop = 0; scoop < 3; ++scoop) {
            ASSERT_TRUE(dragTo(place, mouth));
            runFor(0.55);
        }
    }
    EXPECT_TRUE(game()->icecreamEaten[0] && game()->icecreamEaten[1]);

    // The back talk, the game-end dialog with three stars, its start button: the two rewards one
    // tap each, then the map.
    ASSERT_TRUE(runUntilShown("skipButton", 300));
    ASSERT_TRUE(tap("skipButton"));
    ASSERT_TRUE(tapPoppedIn("start"));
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
