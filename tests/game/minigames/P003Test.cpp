// The cloth game's frame played by touches: a whole level from the level dialog through every step
// and the show to the game-end dialog, the rewards and the town map; its layouts in order under the
// countdown and the score, the time limit and star marks of each level, the pause, the back key, and
// the end of the game by the time-out in a step and between two steps, through the end talk or
// straight to the game-end dialog, with its buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/Slot.h"
#include "framework/core/KQLayer.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/ModelLayer.h"
#include "game/minigames/MapLevelRules.h"
#include "game/minigames/P002.h"
#include "game/shell/DataAccess.h"
#include "tests/game/minigames/ClothTestScenes.h"

namespace {

using clothtest::ClothTest;

/// The text of a label of the progress bar.
std::string barText(P003* game, const char* name) {
    engine::Label* label = game->progressBar->getBarJson()->getSubLabel(name);
    return label ? label->getString() : "(no label " + std::string(name) + ")";
}

TEST_F(ClothTest, ALevelPlaysTheTalkTheChoiceCuttingAndSewingInOrderThenEndsByTheTimeOutWhileSewing) {
    setSetting("gameTotalTime001", 20.0f);
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    // The cutting layout with the opening talk over it; nothing of cutting shows yet.
    ASSERT_TRUE(game->sceneJson);
    EXPECT_EQ(game->sceneJson->getJsonFileName(), "game/json/cloth01.json");
    EXPECT_FALSE(isShown("scissorsButton"));
    ASSERT_TRUE(runUntil([] { return talk() && talk()->getCurrentLine() == 1; }, "the opening talk"));
    EXPECT_EQ(talk()->getSide(), FrontOrBackTalk::Front);
    EXPECT_EQ(talk()->getLevelString(), "6-1");
    runFor(2.0);
    EXPECT_EQ(game->progressBar->getRemainingTime(), 20) << "P003Cloth: the countdown waits for the cloth";

    ASSERT_TRUE(skipOpeningTalk());
    ASSERT_TRUE(game->chooseDialog);
    ASSERT_TRUE(chooseCloth(2));
    EXPECT_EQ(game->chosenCloth, 2);
    runFor(1.0);
    EXPECT_TRUE(isShown("scissorsButton"));
    EXPECT_TRUE(isShown("cloth02_002_2"));

    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(cutPiece(i)) << "piece " << i;
    EXPECT_EQ(game->score, 40);
    ASSERT_TRUE(runUntil([game] { return game->sewLayout.get() != nullptr; }, "the sewing layout"));
    EXPECT_EQ(game->sewLayout->getJsonFileName(), "game/json/cloth02_1.json");
    EXPECT_EQ(game->sceneJson.get(), nullptr);
    runFor(2.5);

    ASSERT_TRUE(takeNeedle());
    for (int n = 1; n <= 5; ++n) needleOnto(n);
    lift();
    EXPECT_EQ(game->currentDotNo, 6);
    EXPECT_EQ(game->score, 50);
    EXPECT_EQ(game->getStarCount(), 1);
    runFor(1.0);
    EXPECT_GT(game->progressBar->getRemainingTime(), 0) << "the countdown still runs while sewing";

    // The time-out ends the game: the end talk over the sewing layout without its tools and frame,
    // then the game-end dialog with the stars of the score.
    ASSERT_TRUE(runUntil([] { return talk() && talk()->getSide() == FrontOrBackTalk::Back; }, "the end talk",
                         60 * 20));
    EXPECT_TRUE(game->sewLayout && !game->dyeLayout) << "the game ends on the sewing layout";
    for (const char* name :
         {"needle01", "smallFrame", "symbol001", "symbol002", "cloth_thum", "cloth_thum01"})
        EXPECT_FALSE(isShown(name)) << "P003Cloth: " << name << " during the end talk";
    EXPECT_TRUE(isShown("dot_008")) << "the half-sewn cloth stays under the talk";
    ASSERT_TRUE(skipEndTalk());
    EXPECT_EQ(gameEnd()->getStarCount(), 1);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "6-1"), 1);
    // One star: "start" goes on to the town map.
    ASSERT_TRUE(tapEndButton("start"));
    EXPECT_TRUE(runUntilScene(kGameMain));
}

/// The cloth game between the game's own town map and its level dialogs.
class ClothRoadTest : public ClothTest {
protected:
    ClothRoadTest() { standInMap = false; }

    static std::string levelPicture(const char* level) {
        auto* picture = dynamic_cast<KQSprite*>(findNode(std::string("levelImg") + level));
        return picture ? picture->getSpriteFileName() : std::string();
    }
};

TEST_F(ClothRoadTest, AWholeLevelPlaysFromTheMapsLevelDialogThroughEveryStepAndTheShowToTheRewardsAndTheMap) {
    // Chapters 1 to 5 and level 6-1 won: the map starts on level 6-2, the next to play.
    for (int n = 1; n <= 16; ++n) DataAccess::savedPlayerArchiveStar(1, mapLevelString(n), 3);
    store().setBoolForKey(P002::kFirstShowKey, false);
    Loading::gotoScene(kGameMain, nullptr, false);
    ASSERT_TRUE(runUntilScene(kGameMain));
    runFor(1.0);
    EXPECT_NE(levelPicture("6-3"), P002::kOpenPicture);
    ASSERT_TRUE(tap("levelImg6-2"));
    ASSERT_TRUE(runUntilShown("archiveRewardFrame001"));
    runFor(0.5);
    ASSERT_TRUE(tap("archiveRewardFrame001"));
    ASSERT_TRUE(arrivesAtNewCloth(engine::WeakPtr<P003>()));
    P003* game = cloth();
    EXPECT_EQ(g_playerLevelString, "6-2");
    EXPECT_EQ(game->progressBar->getTotalTime(), 110);

    // The talk, the middle cloth of "2!4!1!", cutting, sewing and dyeing.
    ASSERT_TRUE(reachDyeing(2));
    EXPECT_EQ(game->chosenCloth, 4);
    EXPECT_EQ(game->dyeLayout->getJsonFileName(), "game/json/cloth03.json");
    const engine::Vec2 middle = onCloth(0.5f, 0.5f);
    const engine::Color4B plain = pixelAt(middle);
    EXPECT_GT(plain.r, 235) << "P003Cloth: the plain cloth on the dyeing table";
    ASSERT_TRUE(pullDyeOut(4, middle));
    ASSERT_TRUE(paintUntilDyed());
    lift();
    EXPECT_EQ(game->score, 80);
    ASSERT_TRUE(runUntil([game] { return game->showLayout && !game->dyeLayout; }, "the bow-knot layout"));
    runFor(2.5);
    // The coloured cloth of cloth 4 on the bow-knot table.
    const engine::Color4B dyed = pixelAt(onCloth(0.5f, 0.5f));
    EXPECT_NEAR(dyed.r, 130, 12);
    EXPECT_NEAR(dyed.g, 210, 12);
    EXPECT_NEAR(dyed.b, 140, 12);

    // The bow-knot, then the show: cloth 4 is new, so it is unlocked in the chooser first.
    ASSERT_TRUE(placeBowknot(4));
    EXPECT_EQ(game->score, 100);
    ASSERT_TRUE(watchTheShow());
    EXPECT_EQ(DataAccess::getSecondScrollLockedStateVector(1, "DressUp_cloth")[3], 1) << "cloth 4 is owned";
    EXPECT_TRUE(isShown("mainModel") && isShown("friendModel001") && isShown("friendModel002"));

    // The end talk, the game-end dialog with three stars, the rewards and the town map.
    ASSERT_TRUE(closeSnapshotAndTapNext());
    EXPECT_EQ(talk()->getLevelString(), "6-2");
    ASSERT_TRUE(skipEndTalk());
    EXPECT_EQ(gameEnd()->getStarCount(), 3);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "6-2"), 3);
    ASSERT_TRUE(tapEndButton("start"));
    ASSERT_TRUE(runUntil(
        [this] {
            if (runningGameNumber() == kGameMain) return true;
            if (isShown("touchLayer")) tap("touchLayer");
            runFor(0.5);
            return false;
        },
        "the rewards and the town map", 60));
    EXPECT_TRUE(DataAccess::isGetStar3RewardByThisLevel(1, "6-2")) << "the three-star reward is granted";
    // The first win of 6-2 opens 6-3 a second after the map is entered.
    ASSERT_TRUE(runUntilScene(kGameMain));
    runFor(1.2);
    EXPECT_EQ(levelPicture("6-3"), P002::kOpenPicture);
}

TEST_F(ClothTest, EachLevelHasItsTimeLimitInWholeSecondsAndTheStarMarksSitAtTheThresholds) {
    struct Case {
        const char* level;
        const char* key;
        float limit;
        int seconds;
    };
    const Case cases[] = {
        {"6-1", "gameTotalTime001", 120.0f, 120},
        {"6-2", "gameTotalTime002", 45.9f, 45},
        {"6-3", "gameTotalTime003", 100.5f, 100},
        {"2-1", "gameTotalTime001", 58.2f, 58},
    };
    setSetting("star001Score", 30.7f);
    setSetting("star002Score", 60.0f);
    setSetting("star003Score", 100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setSetting(c.key, c.limit);
        P003* game = enterLevel(c.level);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->progressBar->getTotalTime(), c.seconds);
        EXPECT_EQ(barText(game, "tenNumber") + barText(game, "oneNumber"), std::to_string(c.seconds));
    }
    // The marks of the top bar at 30, 60 and 100 % of it (the third 20 points inside its end).
    KQLayerJson* bar = cloth()->progressBar->getBarJson();
    const float width = bar->getSubNode("pregressBar002")->getContentSize().width;
    EXPECT_FLOAT_EQ(bar->getSubNode("scoreBar001_002")->getPositionX(), width * 0.30f);
    EXPECT_FLOAT_EQ(bar->getSubNode("scoreBar002_002")->getPositionX(), width * 0.60f);
    EXPECT_FLOAT_EQ(bar->getSubNode("scoreBar003_002")->getPositionX(), width - 20);
    EXPECT_FALSE(isShown("pregressBar")) << "only the top bar shows";
    EXPECT_TRUE(isShown("pregressBar002"));
}

TEST_F(ClothTest, ATimeOutWithoutAStarOpensTheGameEndDialogAtOnceAndAgainPlaysTheLevelAgain) {
    setSetting("gameTotalTime001", 3.0f);
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachCutting());
    ASSERT_TRUE(runUntil([game] { return game->progressBar->getRemainingTime() == 0; }, "the time-out"));
    runFor(0.9);
    EXPECT_FALSE(gameEnd()) << "the game ends a second after the time-out";
    ASSERT_TRUE(runUntil([] { return gameEnd() != nullptr; }, "the game-end dialog", 30));
    EXPECT_EQ(gameEnd()->getStarCount(), 0);
    EXPECT_FALSE(talk() && talk()->getSide() == FrontOrBackTalk::Back) << "no end talk without a star";
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "6-1"), 0);

    engine::WeakPtr<P003> ended(game);
    ASSERT_TRUE(tapEndButton("again"));
    ASSERT_TRUE(arrivesAtNewCloth(ended));
    EXPECT_EQ(cloth()->score, 0);
}

TEST_F(ClothTest, ATimeOutWithAStarWhileCuttingPlaysTheEndTalkOverTheCuttingTable) {
    setSetting("gameTotalTime001", 6.0f);
    setSetting("star001Score", 10.0f);
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachCutting());
    ASSERT_TRUE(cutPiece(1));
    EXPECT_EQ(game->score, 10);
    ASSERT_TRUE(
        runUntil([] { return talk() && talk()->getSide() == FrontOrBackTalk::Back; }, "the end talk"));
    EXPECT_EQ(talk()->getLevelString(), "6-1");
    EXPECT_TRUE(game->sceneJson && game->sceneJson->isVisible());
    EXPECT_TRUE(isShown("scissorsButton")) << "the cutting table keeps its tools";
    ASSERT_TRUE(skipEndTalk());
    EXPECT_EQ(gameEnd()->getStarCount(), 1);
}

TEST_F(ClothTest, ATimeOutInTheSecondBetweenCuttingAndSewingEndsTheGameOnTheCuttingTable) {
    setSetting("gameTotalTime001", 12.0f);
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachCutting());
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(cutPiece(i));
    // The last piece is cut as the countdown ends: sewing would come 1.35 s later, the end of the game
    // comes after 1 s.
    const engine::Vec2 lastArea = checkArea(4);
    ASSERT_TRUE(takeScissors());
    moveTo(lastArea - kScissorTip + engine::Vec2(-90, 0));
    ASSERT_TRUE(runUntil([game] { return game->progressBar->getRemainingTime() == 0; }, "the time-out"));
    moveTo(lastArea - kScissorTip);
    lift();
    EXPECT_EQ(game->score, 40);
    ASSERT_TRUE(
        runUntil([] { return talk() && talk()->getSide() == FrontOrBackTalk::Back; }, "the end talk", 90));
    runFor(2.0);
    EXPECT_FALSE(game->sewLayout) << "no sewing comes once the game has ended";
    EXPECT_TRUE(game->sceneJson && game->sceneJson->isVisible());
    ASSERT_TRUE(tap("skipButton"));
    ASSERT_TRUE(runUntil([] { return gameEnd() != nullptr; }, "the game-end dialog"));
    EXPECT_EQ(gameEnd()->getStarCount(), 1);
}

TEST_F(ClothTest, ThreeStarsBeforeTheLaterStepsTakeTheEndTalkWithTheGirlInTheMadeCloth) {
    setSetting("gameTotalTime001", 6.0f);
    setSetting("star001Score", 4.0f);
    setSetting("star002Score", 6.0f);
    setSetting("star003Score", 8.0f);
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachCutting(3));
    ASSERT_TRUE(cutPiece(2));
    EXPECT_EQ(game->getStarCount(), 3);
    ASSERT_TRUE(
        runUntil([] { return talk() && talk()->getSide() == FrontOrBackTalk::Back; }, "the end talk"));
    ModelLayer* girl = talk()->talkModel();
    ASSERT_TRUE(girl);
    KQSkeletonAnimation* body = girl->getModelSkeleton();
    ASSERT_TRUE(body);
    const engine::skeleton::Slot* cloth = body->findSlot("body");
    ASSERT_TRUE(cloth);
    EXPECT_TRUE(cloth->getAttachment() && body->getSlotOpacity("body") > 0)
        << "the girl wears the made cloth";
    EXPECT_EQ(body->getSlotOpacity("body01"), 0) << "her dress is off";
    ASSERT_TRUE(skipEndTalk());
    EXPECT_EQ(gameEnd()->getStarCount(), 3);
}

TEST_F(ClothTest, ABrokenCuttingLayoutIsLoggedAndTheTimeOutStillEndsTheGame) {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.addSearchPath(writablePath(), true);
    files.createDirectory(writablePath() + "game/json");
    ASSERT_TRUE(files.writeStringToFile("{\"Content\": ", writablePath() + "game/json/cloth01.json"));
    setSetting("gameTotalTime001", 2.0f);
    setSetting("star001Score", 0.0f);
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->sceneJson);
    EXPECT_TRUE(logged("game/json/cloth01.json"));
    ASSERT_TRUE(skipOpeningTalk());
    ASSERT_TRUE(chooseCloth(2));
    ASSERT_TRUE(runUntil([] { return gameEnd() != nullptr; }, "the game-end dialog"));
    EXPECT_EQ(gameEnd()->getStarCount(), 1);
}

TEST_F(ClothTest, ThePauseHoldsTheCountdownUntilThePlayerResumes) {
    setSetting("gameTotalTime001", 30.0f);
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachCutting());
    ASSERT_TRUE(tap("stop_1"));
    ASSERT_TRUE(runUntilShown("playButton"));
    const int held = game->progressBar->getRemainingTime();
    runFor(3.0);
    EXPECT_EQ(game->progressBar->getRemainingTime(), held) << "P003Cloth: the countdown while paused";
    ASSERT_TRUE(tap("playButton"));
    runFor(2.2);
    EXPECT_LE(game->progressBar->getRemainingTime(), held - 2);
}

TEST_F(ClothTest, TheBackKeyDuringTheChoiceGoesToTheTownMap) {
    ASSERT_TRUE(enterLevel("6-1"));
    ASSERT_TRUE(skipOpeningTalk());
    runFor(1.0);
    pressBack();
    EXPECT_TRUE(runUntilScene(kGameMain));
}

}  // namespace
