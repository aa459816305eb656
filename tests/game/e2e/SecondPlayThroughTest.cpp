// The game played the other ways a child plays it: a level lost on time and won at the second try, a
// level left through the pause overlay's home button, and the hardware back key on every kind of
// screen, each going where that screen sends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "framework/core/KQFormat.h"
#include "game/dialogue/P012.h"
#include "game/minigames/P002.h"
#include "game/minigames/P003.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/ProgressBarLayer.h"
#include "kit/ZDToolbar.h"
#include "tests/support/game/DressUpPlay.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MusicPlay.h"
#include "tests/support/game/ShowPlay.h"

namespace {

/// A quarter-size frame: nothing here reads pixels, and full frames cost most of the time.
class SecondPlayThroughTest : public gametest::GameTest {
protected:
    SecondPlayThroughTest() : GameTest(true, engine::Size(192, 341)), music(*this), dressing(*this) {}

    void TearDown() override {
        GameTest::TearDown();
        // Tests shorten the music game; the next test reads its settings afresh.
        ConfigDataTemplateXml<MusicDanceSceneConfig>::Release();
    }

    /// Every level before chapter's first won with three stars, the first visits of the map and the
    /// story already made.
    static void wonBefore(int chapter) {
        for (int level = 1; level < chapter * 3 - 2; ++level)
            DataAccess::savedPlayerArchiveStar(
                1, kq::format("%i-%i", (level - 1) / 3 + 1, (level - 1) % 3 + 1), 3);
        store().setBoolForKey(P002::kFirstShowKey, false);
        store().setBoolForKey(P012::kFirstShowKey, false);
    }

    /// From the title screen through the story, skipped, onto the town map.
    void toTheMap() {
        ASSERT_TRUE(runUntilScene(kGameWelcome));
        runFor(1.0);
        ASSERT_TRUE(tap("play")) << "P001Welcome";
        ASSERT_TRUE(runUntilScene(kGameTalkOp));
        runFor(1.1);
        ASSERT_TRUE(tap("skipButton")) << "P012TalkOp";
        ASSERT_TRUE(runUntilScene(kGameMain));
        runFor(1.0);
    }

    /// The level's picture on the map opens its reward dialog.
    void openLevelDialog(const std::string& level) {
        ASSERT_TRUE(tap("levelImg" + level)) << "P002Main";
        ASSERT_TRUE(runUntilShown("archiveRewardFrame001", 60)) << "P002Main: the reward dialog of " << level;
        runFor(0.5);
    }
    /// The level's game started from its reward dialog.
    void startLevel(const std::string& level, GameNumber game) {
        ASSERT_NO_FATAL_FAILURE(openLevelDialog(level));
        ASSERT_TRUE(tap("archiveRewardFrame001")) << "P002Main: the reward dialog of " << level;
        ASSERT_TRUE(runUntilScene(game)) << level;
        ASSERT_EQ(g_playerLevelString, level);
    }

    /// The music game's talk skipped, how to play closed and the countdown over: the timer runs.
    void playMusic() {
        ASSERT_TRUE(music.openUntilTargets()) << "P005Music: the front talk and how to play";
        ASSERT_TRUE(runUntil([] { return gametest::MusicPlay::music()->getCountdownValue() < 0; },
                             "the countdown", 600));
    }

    /// Replaces a setting of level 2-1 before it is entered.
    static void setMusicSetting(const std::string& key, float value) {
        MusicDanceSceneConfig* row = ConfigDataTemplateXml<MusicDanceSceneConfig>::find(key);
        ASSERT_TRUE(row) << key;
        row->data = value;
    }

    /// The back key, then frames until the town map runs; the key's repeat guard is waited out there.
    bool backToTheMap(const std::string& from) {
        pressBack();
        const bool arrived = runUntilScene(kGameMain);
        if (!arrived) ADD_FAILURE() << from << ": the back key did not lead to the town map";
        runFor(1.0);
        return arrived;
    }

    gametest::MusicPlay music;
    gametest::DressUpPlay dressing;
};

TEST_F(SecondPlayThroughTest, ALevelLostOnTimeSavesNothingAndAgainReplaysItUntilItIsWon) {
    wonBefore(2);
    ASSERT_NO_FATAL_FAILURE(toTheMap());
    ASSERT_NO_FATAL_FAILURE(startLevel("2-1", kGameMusic));
    const engine::WeakPtr<P005> firstGame(gametest::MusicPlay::music());

    // Not one hit until the time runs out: the game-end dialog with no star, at once after the game.
    ASSERT_NO_FATAL_FAILURE(playMusic());
    ASSERT_TRUE(music.runUntilEndDialog(60 * 65)) << "P005Music 2-1: the time to run out";
    EXPECT_EQ(gametest::MusicPlay::music()->getPlayerWinStarCount(), 0);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "2-1"), 0) << "a lost level saved stars";
    ASSERT_TRUE(music.tapPoppedIn("again")) << "P005Music 2-1: the game-end dialog";
    EXPECT_EQ(countOf("gameFail,2-1"), 1u);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "2-1"), 0);
    EXPECT_FALSE(DataAccess::isGetStar2RewardByThisLevel(1, "2-1"));
    EXPECT_FALSE(DataAccess::isShowUnlockLevelAni(1)) << "a lost level is to open the next on the map";

    // "again": the same level in a new game, won this time.
    ASSERT_TRUE(runUntil(
        [&firstGame] {
            return !firstGame && gametest::MusicPlay::music() && runningGameNumber() == kGameMusic;
        },
        "P005Music 2-1 again", 1800));
    EXPECT_EQ(g_playerLevelString, "2-1");
    ASSERT_NO_FATAL_FAILURE(playMusic());
    ASSERT_TRUE(music.hitUntilStars(2, 0.05)) << "P005Music 2-1 again";
    ASSERT_TRUE(runUntil([] { return gametest::MusicPlay::talk() != nullptr; }, "the back talk", 60 * 70));
    ASSERT_TRUE(music.skipTalk()) << "P005Music 2-1: the back talk";
    ASSERT_TRUE(music.runUntilEndDialog(120));
    const int stars = DataAccess::getSavedStarCountByLevelString(1, "2-1");
    EXPECT_GE(stars, 2) << "the won level's stars were not saved";
    EXPECT_TRUE(DataAccess::isShowUnlockLevelAni(1)) << "the first win is to open the next level on the map";
    ASSERT_TRUE(music.tapPoppedIn("start")) << "P005Music 2-1: the game-end dialog";
    EXPECT_EQ(countOf(kq::format("game%istar,2-1", stars)), 1u);
    EXPECT_EQ(countOf("gameFail,2-1"), 1u);
    ASSERT_TRUE(tapThroughRewardReveal(gametest::MusicPlay::music(),
                                       static_cast<int>(g_showRewardThingVector.size())));
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "2-1"), stars);
    EXPECT_TRUE(DataAccess::isGetStar2RewardByThisLevel(1, "2-1"));
}

TEST_F(SecondPlayThroughTest, ALevelLeftThroughPauseAndHomeSavesNothing) {
    wonBefore(2);
    ASSERT_NO_FATAL_FAILURE(toTheMap());
    ASSERT_NO_FATAL_FAILURE(startLevel("2-1", kGameMusic));
    ASSERT_NO_FATAL_FAILURE(playMusic());
    ASSERT_TRUE(music.hitUntilStars(1, 0.05)) << "P005Music 2-1";

    ASSERT_TRUE(music.tapPause()) << "P005Music 2-1: the progress bar's pause button";
    ASSERT_TRUE(runUntilShown("homeButton", 120)) << "P005Music 2-1: the pause overlay";
    runFor(0.5);
    ASSERT_TRUE(tap("homeButton")) << "P005Music 2-1: the pause overlay";
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "2-1"), 0)
        << "a level left unfinished saved stars";
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(1), 9);
    EXPECT_FALSE(DataAccess::isGetStar2RewardByThisLevel(1, "2-1"));
    EXPECT_FALSE(DataAccess::isGetStar3RewardByThisLevel(1, "2-1"));
    EXPECT_FALSE(DataAccess::isShowUnlockLevelAni(1));
    for (const std::string& event : events())
        EXPECT_EQ(event.find(",2-1"), std::string::npos)
            << "a result event for a level left unfinished: " << event;
}

// Where the hardware back key leads, screen by screen:
//
// | Screen                          | Back key                                          |
// |---------------------------------|---------------------------------------------------|
// | welcome                         | the platform's quit dialog; the title stays       |
// | town map                        | the popup menu's home button: the welcome scene   |
// | a level's reward dialog         | the dialog closes; the map stays                  |
// | music game in play              | the town map                                      |
// | the pause overlay               | the overlay closes and the game goes on           |
// | the game-end dialog             | the town map                                      |
// | the reward reveal               | the town map                                      |
// | cloth game in play              | the town map                                      |
// | ice-cream game in play          | the town map                                      |
// | dress-up game in play           | the town map                                      |
// | a show                          | the town map, the level not ended                 |
TEST_F(SecondPlayThroughTest, TheBackKeyOnEveryKindOfScreenGoesWhereThatScreenSendsIt) {
    wonBefore(6);
    // Short music games: any hit lights a star, and the time runs out soon.
    for (int target = 1; target <= 3; ++target)
        ASSERT_NO_FATAL_FAILURE(setMusicSetting(kq::format("001willGetDance%03iCount", target), 1));
    ASSERT_NO_FATAL_FAILURE(setMusicSetting("001levelTime", 20));

    ASSERT_TRUE(runUntilScene(kGameWelcome));
    runFor(1.0);
    pressBack();
    EXPECT_EQ(javaCalls(ZDToolbar::kQuitDialogAction).size(), 1u) << "P001Welcome: the quit dialog";
    runFor(1.0);
    EXPECT_EQ(runningGameNumber(), kGameWelcome) << "P001Welcome: the back key left the title";

    ASSERT_NO_FATAL_FAILURE(toTheMap());
    pressBack();
    EXPECT_TRUE(runUntilScene(kGameWelcome)) << "P002Main: the back key";
    EXPECT_EQ(javaCalls(ZDToolbar::kQuitDialogAction).size(), 1u) << "P002Main: the quit dialog";
    ASSERT_NO_FATAL_FAILURE(toTheMap());

    ASSERT_NO_FATAL_FAILURE(openLevelDialog("2-1"));
    pressBack();
    ASSERT_TRUE(runUntil([] { return !isShown("archiveRewardFrame001"); }, "the reward dialog to close", 120))
        << "P002Main: the back key on the reward dialog of 2-1";
    runFor(2.5);
    EXPECT_EQ(runningGameNumber(), kGameMain) << "P002Main: the back key on the reward dialog";

    ASSERT_NO_FATAL_FAILURE(startLevel("2-1", kGameMusic));
    ASSERT_NO_FATAL_FAILURE(playMusic());
    ASSERT_TRUE(backToTheMap("P005Music 2-1 in play"));

    // The pause overlay, then the game-end dialog of the game it resumed.
    ASSERT_NO_FATAL_FAILURE(startLevel("2-1", kGameMusic));
    ASSERT_NO_FATAL_FAILURE(playMusic());
    ASSERT_TRUE(music.tapPause()) << "P005Music 2-1: the progress bar's pause button";
    ASSERT_TRUE(runUntilShown("homeButton", 120)) << "P005Music 2-1: the pause overlay";
    runFor(1.0);
    pressBack();
    ASSERT_TRUE(runUntil([] { return !isShown("homeButton"); }, "the pause overlay to close", 180))
        << "P005Music 2-1: the back key on the pause overlay";
    EXPECT_EQ(runningGameNumber(), kGameMusic) << "P005Music 2-1: the back key on the pause overlay";
    ASSERT_TRUE(music.runUntilEndDialog(60 * 25)) << "P005Music 2-1: the resumed time to run out";
    runFor(1.0);
    ASSERT_TRUE(backToTheMap("P005Music 2-1: the game-end dialog"));
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "2-1"), 3) << "a lost game lowered the stars";

    // The reward reveal of a game won with two stars (the two-star item of 2-1 is not owned yet).
    ASSERT_NO_FATAL_FAILURE(startLevel("2-1", kGameMusic));
    ASSERT_NO_FATAL_FAILURE(playMusic());
    ASSERT_TRUE(music.hitUntilStars(2, 0.05)) << "P005Music 2-1";
    ASSERT_TRUE(runUntil([] { return gametest::MusicPlay::talk() != nullptr; }, "the back talk", 60 * 30));
    ASSERT_TRUE(music.skipTalk()) << "P005Music 2-1: the back talk";
    ASSERT_TRUE(music.runUntilEndDialog(120));
    ASSERT_TRUE(music.tapPoppedIn("start")) << "P005Music 2-1: the game-end dialog";
    ASSERT_TRUE(runUntilShown("touchLayer", 120)) << "P005Music 2-1: the reward reveal";
    runFor(0.5);
    ASSERT_TRUE(backToTheMap("P005Music 2-1: the reward reveal"));
    EXPECT_TRUE(DataAccess::isGetStar2RewardByThisLevel(1, "2-1"));

    ASSERT_NO_FATAL_FAILURE(startLevel("6-1", kGameCloth));
    ASSERT_TRUE(runUntilShown("skipButton")) << "P003Cloth: the front talk";
    ASSERT_TRUE(tap("skipButton")) << "P003Cloth: the front talk";
    ASSERT_TRUE(runUntilShown("cloth_thumButton02", 200)) << "P003Cloth: the cloth choice";
    runFor(0.5);
    ASSERT_TRUE(tap("cloth_thumButton02")) << "P003Cloth: the cloth choice";
    ASSERT_TRUE(runUntil(
        [] {
            P003* cloth = runningLayer<P003>();
            return !isShown("cloth_thumButton02") && cloth && cloth->progressBar &&
                   cloth->progressBar->getRemainingTime() < cloth->progressBar->getTotalTime();
        },
        "cutting to start"))
        << "P003Cloth: the cloth choice";
    ASSERT_TRUE(backToTheMap("P003Cloth 6-1 cutting"));

    ASSERT_NO_FATAL_FAILURE(startLevel("5-1", kGameIcecream));
    ASSERT_TRUE(runUntilShown("skipButton")) << "P004Icecream: the front talk";
    ASSERT_TRUE(tap("skipButton")) << "P004Icecream: the front talk";
    ASSERT_TRUE(runUntilShown("juice001")) << "P004Icecream: the juice choice";
    ASSERT_TRUE(tap("juice001")) << "P004Icecream: the juice choice";
    ASSERT_TRUE(runUntilShown("off")) << "P004Icecream: how to play";
    ASSERT_TRUE(tap("off")) << "P004Icecream: how to play";
    ASSERT_TRUE(runUntil([] { return !findNode("juice001"); }, "the board", 300)) << "P004Icecream";
    runFor(1.0);
    ASSERT_TRUE(backToTheMap("P004Icecream 5-1 on the board"));

    ASSERT_NO_FATAL_FAILURE(startLevel("3-1", kGameDressUp));
    ASSERT_NO_FATAL_FAILURE(dressing.startDressing());
    ASSERT_TRUE(backToTheMap("P006DressUp 3-1 dressing"));
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "3-1"), 3);

    // A show: 1-1 dressed in hair 2 and dress 2 for three stars, which wait for the show's end.
    store().setStringForKey("modelDressUpState01", "002!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!");
    ASSERT_NO_FATAL_FAILURE(startLevel("1-1", kGameDressUp));
    ASSERT_NO_FATAL_FAILURE(dressing.startDressing());
    ASSERT_NO_FATAL_FAILURE(dressing.tapItem("hair", 2));
    ASSERT_NO_FATAL_FAILURE(dressing.tapItem("dress", 2));
    ASSERT_TRUE(tap("next")) << "P006DressUp 1-1";
    ASSERT_TRUE(runUntilScene(kGameShowSchool)) << "P006DressUp 1-1: the score did not lead to the show";
    ASSERT_EQ(g_showSceneGetStarCount, 3) << "P010ShowSchool 1-1";
    ASSERT_NO_FATAL_FAILURE(gametest::ShowPlay(*this).waitForPicker());
    ASSERT_TRUE(backToTheMap("P010ShowSchool 1-1 showing"));
    EXPECT_EQ(countOf("game3star,1-1"), 0u) << "leaving a show by the back key ended its level";
}

}  // namespace
