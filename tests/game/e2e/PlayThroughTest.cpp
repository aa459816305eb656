// The whole game as a child plays it, by touches and keys only on the headless game under the virtual
// clock: from the town map level after level in map order, each through its level dialog, its game
// won with three stars, the game-end dialog and the rewards, back to the map where the next level
// animates open; the star gates shown by their dialog before they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "config/ConfigDataTemplate.h"
#include "config/LevelConfig.h"
#include "engine/nodes/Label.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/PhotoAlbumRules.h"
#include "game/minigames/DrinkRules.h"
#include "game/minigames/P002.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/ShowRewardAniLayer.h"
#include "game/shell/ShowUnlockLevelLayer.h"
#include "tests/support/game/ClothPlay.h"
#include "tests/support/game/DressUpPlay.h"
#include "tests/support/game/DrinksPlay.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MapRoad.h"
#include "tests/support/game/MusicPlay.h"
#include "tests/support/game/OptionalNodes.h"
#include "tests/support/game/ShowPlay.h"

namespace {

/// The level string of level number n (1 to 24).
std::string levelString(int n) {
    return std::to_string((n - 1) / 3 + 1) + "-" + std::to_string((n - 1) % 3 + 1);
}

/// The game of a level, as the level table names it ("music", "cloth", "icecream", "showSchool", ...).
std::string gameOf(const std::string& level) {
    const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(level);
    return row ? row->gameName : "";
}

/// Nodes of the cloth game that its code uses only where a layout holds them: the sewing layouts' thread
/// lines, dotted guides and lights past the eighth dot, and the show girl's hair, made from her files
/// where the show's layout places her body alone.
bool isOptionalClothNode(const std::string& layout, const std::string& name) {
    const auto startsWith = [](const std::string& text, const char* prefix) {
        return text.rfind(prefix, 0) == 0;
    };
    if (startsWith(layout, "game/json/cloth02_"))
        return startsWith(name, "clothLine") || startsWith(name, "clothDottedLine") ||
               name == "dotlight_009" || name == "dotlight_010";
    return layout == "game/json/cloth04.json" &&
           (name == "mainModelHairBack" || name == "mainModelHairFront");
}

/// The game from its launch, every lookup of a layout node that is not there written down. The frame
/// is a quarter of the design size in each direction: software rasterising of full frames would take
/// most of the time, and nothing here reads the frame's pixels.
class PlayThroughTest : public gametest::GameTest {
protected:
    PlayThroughTest() : GameTest(true, engine::Size(192, 341)) {}

    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        KQLayerJson::setMissingNodeObserver([this](const KQLayerJson& layout, const std::string& name) {
            // Optional: the nodes any game's code uses only where a layout holds them, the cloth game's.
            if (!gametest::isOptionalNode(layout.getJsonFileName(), name) &&
                !isOptionalClothNode(layout.getJsonFileName(), name))
                missingNodes.insert(layout.getJsonFileName() + ": " + name);
        });
    }

    static P002* townMap() { return runningLayer<P002>(); }

    std::string pictureOf(const std::string& level) {
        auto* picture = dynamic_cast<KQSprite*>(node("levelImg" + level));
        return picture ? picture->getSpriteFileName() : "";
    }

    /// Drags the map sideways until the node of path stands well inside the screen, or, at an end of
    /// the map, where the map moves no further, inside the screen.
    bool bringIntoView(const std::string& path) {
        for (int drags = 0; drags < 8; ++drags) {
            engine::Node* target = node(path);
            if (!target) return false;
            const float x = GameDriver::touchPoint(target).x;
            if (x > 100 && x < kDesignWidth - 100) return true;
            const float by = std::clamp(kDesignWidth / 2 - x, -500.0f, 500.0f);
            dragSlowly(point(kDesignWidth / 2 - by / 2, 700), point(kDesignWidth / 2 + by / 2, 700));
            runFor(1.0);
            const float after = GameDriver::touchPoint(target).x;
            if (std::abs(after - x) < 1 && after > 0 && after < kDesignWidth) return true;
        }
        ADD_FAILURE() << "P002Main: \"" << path << "\" does not come into view";
        return false;
    }

    /// On the map: the gate level's star-gate dialog, with the stars it needs and the player's, closed
    /// by its close button.
    void lookAtTheStarGate(const std::string& gate, int need) {
        ASSERT_TRUE(bringIntoView("levelImg" + gate));
        ASSERT_TRUE(tap("levelImg" + gate));
        ASSERT_TRUE(runUntilShown("starAndUnlockLevelLayer", 60))
            << "P002Main: the star-gate dialog of " << gate;
        runFor(0.5);
        auto* needLabel = dynamic_cast<engine::Label*>(node("willGetStarLabel"));
        auto* haveLabel = dynamic_cast<engine::Label*>(node("nowGetStarLabel"));
        ASSERT_TRUE(needLabel && haveLabel);
        EXPECT_EQ(needLabel->getString(), std::to_string(need)) << gate;
        EXPECT_EQ(haveLabel->getString(), std::to_string(DataAccess::getPlayerTotalStarCount(1))) << gate;
        EXPECT_EQ(isShown("get002"), DataAccess::getPlayerTotalStarCount(1) >= need) << gate;
        ASSERT_TRUE(tap("close"));
        runFor(0.6);
        EXPECT_FALSE(isShown("starAndUnlockLevelLayer"))
            << "P002Main: the star-gate dialog stays after close";
    }

    /// On the map: the level's reward dialog opened and started.
    void startLevel(const std::string& level) {
        ASSERT_TRUE(bringIntoView("levelImg" + level));
        ASSERT_TRUE(gametest::MapRoad(*this).startLevel(level));
    }

    /// The level's game won with three stars, up to its game-end dialog.
    void winTheGame(const std::string& level) {
        const std::string game = gameOf(level);
        if (game == "music") return winMusic(level);
        if (game == "cloth") return winCloth(level);
        if (game.rfind("show", 0) == 0) return winShow(level);
        if (game == "icecream") return winIceCream(level);
        FAIL() << "no player for the game \"" << game << "\" of " << level;
    }

    void winMusic(const std::string& level) {
        gametest::MusicPlay music(*this);
        ASSERT_TRUE(runUntilScene(kGameMusic)) << level;
        ASSERT_TRUE(music.openUntilTargets()) << "P005Music " << level << ": the front talk and how to play";
        ASSERT_TRUE(runUntil([] { return gametest::MusicPlay::music()->getCountdownValue() < 0; },
                             "P005Music " + level + ": the countdown", 600));
        // Every button of a target that still needs hits tapped near the top of its flight; the game
        // ends at the third star, well before its time (60 s at most).
        ASSERT_TRUE(music.tapTargetsAtTheTop(3, 60)) << "P005Music " << level << ": three stars";
        ASSERT_TRUE(runUntil([] { return gametest::MusicPlay::talk() != nullptr; }, "the back talk", 600));
        ASSERT_TRUE(music.skipTalk()) << "P005Music " << level << ": the back talk";
        ASSERT_TRUE(music.runUntilEndDialog(120)) << level;
        ASSERT_TRUE(music.tapPoppedIn("start")) << level;
    }

    void winCloth(const std::string& level) {
        using gametest::ClothPlay;
        ClothPlay cloth(*this);
        const std::string screen = "P003Cloth " + level + ": ";
        ASSERT_TRUE(runUntilScene(kGameCloth)) << level;
        // The middle cloth of the level's three, every step of it, then the show.
        ASSERT_TRUE(cloth.reachCutting(2)) << screen << "the front talk and the choice";
        const int chosen = ClothPlay::cloth()->chosenCloth;
        ASSERT_TRUE(cloth.cutThePieces()) << screen << "the cutting of cloth " << chosen;
        ASSERT_TRUE(cloth.sewTheDots()) << screen << "the sewing";
        ASSERT_TRUE(cloth.dyeTheCloth()) << screen << "the dyeing with dye " << chosen;
        ASSERT_TRUE(cloth.placeBowknot(chosen)) << screen << "the bow-knot";
        EXPECT_EQ(ClothPlay::cloth()->getStarCount(), 3) << screen << "the stars after the bow-knot";
        ASSERT_TRUE(cloth.watchTheShow()) << screen << "the show";
        ASSERT_TRUE(cloth.closeSnapshotAndTapNext()) << screen << "the show's snapshot and next";
        ASSERT_TRUE(cloth.skipEndTalk()) << screen << "the back talk";
        EXPECT_EQ(ClothPlay::gameEnd()->getStarCount(), 3) << screen << "the game-end dialog";
        ASSERT_TRUE(cloth.tapEndButton("start")) << screen << "the game-end dialog";
    }

    /// A show level: the dress-up game won with three stars, then its show with a photo taken, the back
    /// talk and the game-end dialog.
    void winShow(const std::string& level) {
        ASSERT_NO_FATAL_FAILURE(gametest::DressUpPlay(*this).winDressUp(level));
        ASSERT_NO_FATAL_FAILURE(gametest::ShowPlay(*this).playShow(level, 3));
        ++photosTaken;
    }

    /// A fresh install to the town map: the splash, the title screen's play button, the opening story
    /// tapped through line by line, which leads into the first level's dress-up game and its school
    /// show, and the rewards onto the map, which shows itself from its far end and opens 1-2.
    void playTheFirstVisit() {
        ASSERT_TRUE(runUntilScene(kGameWelcome, 1800)) << "the splash did not lead to the title screen";
        runFor(1.0);
        ASSERT_TRUE(tap("play"));
        ASSERT_TRUE(runUntilScene(kGameTalkOp)) << "P001Welcome: play did not open the story";
        runFor(1.1);
        for (int line = 1; line <= 6; ++line) {
            ASSERT_TRUE(tap("touchLayer")) << "P012TalkOp: line " << line;
            runFor(1.1);
        }
        ASSERT_NO_FATAL_FAILURE(winTheGame("1-1"));
        EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 3);
        EXPECT_EQ(countOf("game3star,1-1"), 1u);
        ASSERT_TRUE(tapThroughRewardReveal(gametest::ShowPlay::scene(), 2))
            << "P010ShowSchool 1-1: the rewards";
        EXPECT_TRUE(DataAccess::isGetStar3RewardByThisLevel(1, "1-1"));
        ASSERT_TRUE(runUntil([this] { return pictureOf("1-2") == P002::kOpenPicture; },
                             "P002Main: 1-2 to open on the first showing of the map", 600));
        EXPECT_FALSE(DataAccess::isShowUnlockLevelAni(1)) << "P002Main: the opening of 1-2 waits";
    }

    void winIceCream(const std::string& level) {
        gametest::DrinksPlay drinks(*this);
        ASSERT_TRUE(runUntilScene(kGameIcecream)) << level;
        // The first juice, lit already, asks the fewest fruits in the fewest steps.
        ASSERT_TRUE(drinks.openUntilBoard(1))
            << "P004Icecream " << level << ": the front talk and how to play";
        ASSERT_GE(drinks.playBoardToTheEnd(), 1) << "P004Icecream " << level << ": the board";
        ASSERT_EQ(gametest::DrinksPlay::targetsMet(), kFruitTargetCount)
            << "P004Icecream " << level << ": every target met within "
            << gametest::DrinksPlay::drinks()->getGameTotalStepCountInt() << " steps";
        ASSERT_TRUE(drinks.feedTheIceCreams()) << "P004Icecream " << level << ": the ice creams";
        ASSERT_TRUE(drinks.skipBackTalk()) << "P004Icecream " << level << ": the back talk";
        ASSERT_TRUE(drinks.tapPoppedIn("start")) << "P004Icecream " << level << ": the game-end dialog";
    }

    /// From the game-end dialog's start: the rewards revealed one tap each, then the map, where the
    /// next level opens a second later.
    void collectTheRewardsAndReturn(const std::string& level, const std::string& next) {
        ASSERT_TRUE(runUntil([] { return runningLayer<ShowRewardAniLayer>() || findNode("giftInitPos"); },
                             "the reward reveal of " + level, 120));
        for (int reward = 0; reward < 2 && runningGameNumber() != kGameMain; ++reward) {
            runFor(2.0);
            tap(point(384, 300));
        }
        ASSERT_TRUE(runUntilScene(kGameMain)) << "back on the map after " << level;
        EXPECT_TRUE(DataAccess::isGetStar2RewardByThisLevel(1, level)) << level;
        EXPECT_TRUE(DataAccess::isGetStar3RewardByThisLevel(1, level)) << level;
        runFor(1.3);
        if (!next.empty()) {
            EXPECT_EQ(pictureOf(next), P002::kOpenPicture) << "P002Main: " << next << " did not open";
        }
        EXPECT_FALSE(DataAccess::isShowUnlockLevelAni(1)) << "P002Main: the opening of " << next << " waits";
    }

    /// A level from the map to the map: level dialog, game, game-end dialog, rewards.
    void playLevel(int n) {
        const std::string level = levelString(n);
        SCOPED_TRACE("level " + level);
        ASSERT_NO_FATAL_FAILURE(startLevel(level));
        ASSERT_NO_FATAL_FAILURE(winTheGame(level));
        EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, level), 3) << level;
        EXPECT_EQ(countOf("game3star," + level), 1u) << level;
        ASSERT_NO_FATAL_FAILURE(collectTheRewardsAndReturn(level, n < 24 ? levelString(n + 1) : ""));
    }

    /// The two reward items of every level from first to last (level numbers) are owned.
    static void expectTheRewardsOwned(int first, int last) {
        for (int n = first; n <= last; ++n) {
            const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(levelString(n));
            ASSERT_TRUE(row) << levelString(n);
            for (const std::string& item : {row->star2Reward, row->star3Reward})
                EXPECT_TRUE(DataAccess::isGetRewardWithThis(1, item)) << levelString(n) << ": " << item;
        }
    }

    /// No layout node was looked up and not found on the way.
    void expectEveryNodeFound() const {
        std::string text;
        for (const std::string& entry : missingNodes) text += "  " + entry + "\n";
        EXPECT_TRUE(missingNodes.empty()) << "looked up and not found:\n" << text;
    }

    std::set<std::string> missingNodes;
    /// The photos the show players took into the album.
    size_t photosTaken = 0;
};

TEST_F(PlayThroughTest, TheMusicChapterPlaysLevelByLevelFromTheMapAndItsThirdLevelOpensTheStarGate) {
    gametest::MapRoad::chaptersWon(1);
    ASSERT_TRUE(gametest::MapRoad(*this).throughTheStoryToTheMap());
    for (int n = 4; n <= 6; ++n) {
        if (n == 6) {
            ASSERT_NO_FATAL_FAILURE(lookAtTheStarGate("3-1", 12));
        }
        ASSERT_NO_FATAL_FAILURE(playLevel(n));
    }
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(1), 18);
    expectEveryNodeFound();
}

TEST_F(PlayThroughTest, TheClothChapterPlaysLevelByLevelFromTheMapAndItsThirdLevelOpensTheStarGate) {
    gametest::MapRoad::chaptersWon(5);
    ASSERT_TRUE(gametest::MapRoad(*this).throughTheStoryToTheMap());
    for (int n = 16; n <= 18; ++n) {
        // Before the chapter's last level the gate after it lacks three stars; the last level's win
        // opens it on the map (the unlock takes the gate's dialog away from it).
        if (n == 18) {
            ASSERT_NO_FATAL_FAILURE(lookAtTheStarGate("7-1", 54));
        }
        ASSERT_NO_FATAL_FAILURE(playLevel(n));
    }
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(1), 54);
    expectEveryNodeFound();
}

TEST_F(PlayThroughTest, AFreshInstallGoesThroughTheStoryAndTheFirstShowToTheMapAndOnThroughTheSchoolChapter) {
    ASSERT_NO_FATAL_FAILURE(playTheFirstVisit());
    ASSERT_NO_FATAL_FAILURE(playLevel(2));
    ASSERT_NO_FATAL_FAILURE(playLevel(3));
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(1), 9);
    expectTheRewardsOwned(1, 3);
    EXPECT_EQ(gametest::ShowPlay::photosInTheAlbum(), photosTaken);
    expectEveryNodeFound();
}

TEST_F(PlayThroughTest, TheIceCreamChapterPlaysLevelByLevelFromTheMapBehindItsOpenedStarGate) {
    gametest::MapRoad::chaptersWon(4);
    ASSERT_TRUE(gametest::MapRoad(*this).throughTheStoryToTheMap());
    // Four chapters' stars are more than the gate of 5-1 asks: it is open, and the next gate, 7-1,
    // shows how many stars it still wants.
    ASSERT_GE(DataAccess::getPlayerTotalStarCount(1), getUnlockStarGateNeed(13));
    ASSERT_TRUE(bringIntoView("levelImg5-1"));
    EXPECT_EQ(pictureOf("5-1"), P002::kOpenPicture) << "P002Main: the star gate of 5-1 did not open";
    ASSERT_NO_FATAL_FAILURE(lookAtTheStarGate("7-1", getUnlockStarGateNeed(19)));
    for (int n = 13; n <= 15; ++n) ASSERT_NO_FATAL_FAILURE(playLevel(n));
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(1), 45);
    expectEveryNodeFound();
}

TEST_F(PlayThroughTest, TheWholeGameFromAFreshInstallEveryLevelInMapOrderWonWithThreeStars) {
    // The school shows; the first visit plays 1-1.
    ASSERT_NO_FATAL_FAILURE(playTheFirstVisit());
    ASSERT_NO_FATAL_FAILURE(playLevel(2));
    ASSERT_NO_FATAL_FAILURE(playLevel(3));
    // 3-1's gate asks 12 stars; the road has 9.
    ASSERT_NO_FATAL_FAILURE(lookAtTheStarGate("3-1", 12));
    // The music games.
    ASSERT_NO_FATAL_FAILURE(playLevel(4));
    ASSERT_NO_FATAL_FAILURE(playLevel(5));
    ASSERT_NO_FATAL_FAILURE(playLevel(6));
    // The gym shows, 3-1 open with 18 stars, and the park shows.
    ASSERT_NO_FATAL_FAILURE(playLevel(7));
    ASSERT_NO_FATAL_FAILURE(playLevel(8));
    ASSERT_NO_FATAL_FAILURE(playLevel(9));
    ASSERT_NO_FATAL_FAILURE(playLevel(10));
    // 5-1's gate asks 33 stars; the road has 30.
    ASSERT_NO_FATAL_FAILURE(lookAtTheStarGate("5-1", 33));
    ASSERT_NO_FATAL_FAILURE(playLevel(11));
    ASSERT_NO_FATAL_FAILURE(playLevel(12));
    // The ice-cream games, then the cloth games.
    ASSERT_NO_FATAL_FAILURE(playLevel(13));
    ASSERT_NO_FATAL_FAILURE(playLevel(14));
    ASSERT_NO_FATAL_FAILURE(playLevel(15));
    ASSERT_NO_FATAL_FAILURE(playLevel(16));
    ASSERT_NO_FATAL_FAILURE(playLevel(17));
    // 7-1's gate asks 54 stars; the road has 51.
    ASSERT_NO_FATAL_FAILURE(lookAtTheStarGate("7-1", 54));
    ASSERT_NO_FATAL_FAILURE(playLevel(18));
    // The game shows and the evening shows.
    ASSERT_NO_FATAL_FAILURE(playLevel(19));
    ASSERT_NO_FATAL_FAILURE(playLevel(20));
    ASSERT_NO_FATAL_FAILURE(playLevel(21));
    ASSERT_NO_FATAL_FAILURE(playLevel(22));
    ASSERT_NO_FATAL_FAILURE(playLevel(23));
    ASSERT_NO_FATAL_FAILURE(playLevel(24));

    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, levelString(n)), 3) << levelString(n);
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(1), 72);
    EXPECT_EQ(countOf("allClearance"), 1u);
    EXPECT_EQ(countOf("all3star"), 1u);
    expectTheRewardsOwned(1, 24);
    // The album keeps its ten newest photos.
    EXPECT_EQ(gametest::ShowPlay::photosInTheAlbum(), std::min<size_t>(photosTaken, kAlbumPlaces));
    expectEveryNodeFound();
}

}  // namespace
