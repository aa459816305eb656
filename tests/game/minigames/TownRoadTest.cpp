// The road into the game as a child walks it: a fresh install from the splash through the welcome
// scene and the opening story into the first dress-up game, and a later start through the welcome
// scene and the story onto the town map, where an open level opens its reward dialog.
#include <gtest/gtest.h>

#include "framework/core/KQLayer.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/RewardShowDialog.h"
#include "tests/support/game/GameTest.h"

namespace {

/// The game from its launch, with a scene of the test's own under the dress-up scene (built later).
class TownRoadTest : public gametest::GameTest {
protected:
    void beforeLaunch() override {
        registerScene(kGameDressUp, [this](void*) -> engine::Node* {
            ++dressUpBuilt;
            return KQLayer::create();
        });
    }

    /// From the splash to the opening story by the play button.
    void playFromTheTitle() {
        ASSERT_EQ(screenName(), "Splash");
        ASSERT_TRUE(runUntilScene(kGameWelcome));
        runFor(1.0);
        ASSERT_TRUE(tap("play"));
        ASSERT_TRUE(runUntilScene(kGameTalkOp));
        runFor(1.1);
    }

    int dressUpBuilt = 0;
};

TEST_F(TownRoadTest, AFreshInstallGoesThroughTheStoryIntoTheFirstDressUpGameAndLaterStartsReachTheMap) {
    ASSERT_NO_FATAL_FAILURE(playFromTheTitle());
    for (int line = 2; line <= 7; ++line) {
        ASSERT_TRUE(tap("touchLayer")) << "the tap after line " << line - 1;
        runFor(1.05);
    }
    ASSERT_TRUE(runUntilScene(kGameDressUp));
    EXPECT_EQ(dressUpBuilt, 1);
    EXPECT_EQ(g_playerLevelString, "1-1");
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameShowSchool) << "the school show follows the dressing";
    EXPECT_EQ(g_showSceneGetStarCount, 0);

    relaunch();
    ASSERT_NO_FATAL_FAILURE(playFromTheTitle());
    ASSERT_TRUE(tap("skipButton"));
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_EQ(dressUpBuilt, 1);
    // The first entry pans over the town before the level can be tapped.
    runFor(2.5);
    ASSERT_TRUE(tap("levelImg1-1"));
    ASSERT_TRUE(runUntilShown("archiveRewardFrame001")) << "P002Main: the level reward dialog of 1-1";
}

}  // namespace
