// The level reward dialog of the town map, on a game scene: the level's digits and two rewards with
// the marks of owned items, back, and the start road to each chapter's game through the loading scene.
#include "game/shell/RewardShowDialog.h"

#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "framework/core/KQSprite.h"
#include "game/shell/DataAccess.h"
#include "game/shell/Loading.h"
#include "kit/ZDModalDialog.h"
#include "tests/game/shell/OverlayTestScenes.h"

namespace {

// Tests how a level leads to its game, and the reward dialog that starts it. The first test checks
// the plain lookup from game name to scene. The dialog tests open a RewardShowDialog on a running
// scene, read its labels and pictures by node name, and tap its back or start frame. Starting goes
// through global variables and the loading scene, so those tests set the globals first and then
// wait for the arrival.
TEST(LevelGameRoadTest, EachGameNameLeadsToItsSceneAndTheShowsThroughTheDressUpScene) {
    const struct {
        const char* game;
        GameNumber scene;
        int show;
    } roads[] = {{"showSchool", 6, 10}, {"music", 5, 0},        {"showGym", 6, 7},
                 {"showPark", 6, 8},    {"icecream", 4, 0},     {"cloth", 3, 0},
                 {"showGame", 6, 9},    {"showEvening", 6, 11}, {"", 0, 0},
                 {"Music", 0, 0},       {"dressUp", 0, 0}};
    // Names must match exactly, including case: "Music" gives {0, 0} like an empty or unknown
    // name. Shows have two stages: "showSchool" gives scene 6 first and then show 10, while
    // "music" goes straight to scene 5 with no show.
    for (const auto& r : roads) {
        const LevelGameRoad road = levelGameRoad(r.game);
        EXPECT_EQ(road.scene, r.scene) << '"' << r.game << '"';
        EXPECT_EQ(road.showAfterDressUp, r.show) << '"' << r.game << '"';
    }
}

class RewardShowDialogTest : public overlaytest::OverlayTest {
protected:
    // Returns null when the dialog can't be created. The scene holds the dialog, so the returned
    // pointer must not be used after the dialog has closed and gone.
    RewardShowDialog* openDialog(const char* level) {
        RewardShowDialog* dialog = RewardShowDialog::create(level);
        if (!dialog) return nullptr;
        scene()->addChild(dialog, 1000);
        dialog->show();
        runFor(0.5);
        return dialog;
    }

    // The cast is unchecked: the name must belong to an existing label, or the call is undefined.
    // pictureOf asks the same of a sprite.
    std::string textOf(const char* name) { return static_cast<engine::Label*>(node(name))->getString(); }
    std::string pictureOf(const char* name) {
        return static_cast<KQSprite*>(node(name))->getSpriteFileName();
    }
};

TEST_F(RewardShowDialogTest, ItNamesTheLevelAndShowsItsTwoRewardsWithTheirStars) {
    const int popup = soundId("Common:007");
    ASSERT_TRUE(openDialog("1-1"));
    EXPECT_GT(soundId("Common:007"), popup);
    EXPECT_EQ(textOf("numberOne"), "1");
    EXPECT_EQ(textOf("numberTwo"), "1");
    EXPECT_EQ(textOf("start"), "开始");
    EXPECT_EQ(textOf("exit"), "返回");
    EXPECT_EQ(pictureOf("reward002"), "game/05_dressUp/04_earrings/thum/thum003.png");
    EXPECT_EQ(pictureOf("reward003"), "game/05_dressUp/07_bag/thum/thum004.png");
    for (const char* shown : {"star002_001", "star002_002", "star003_001", "star003_002", "star003_003",
                              "rewardLabel002", "rewardLabel003"})
        EXPECT_TRUE(isShown(shown)) << shown;
    EXPECT_EQ(textOf("rewardLabel002"), "奖励");
    EXPECT_FALSE(isShown("awarded002"));
    EXPECT_FALSE(isShown("awarded003"));
}

TEST_F(RewardShowDialogTest, AnOwnedRewardShowsItsMarkInPlaceOfItsStars) {
    // The reward is saved before the dialog opens, so that it is already owned when the marks are
    // chosen. Only this item changes; the three-star one keeps its stars and label.
    DataAccess::savedGetReward(1, "6-2", 2);  // the two-star item of 6-2
    ASSERT_TRUE(openDialog("6-2"));
    EXPECT_EQ(textOf("numberOne"), "6");
    EXPECT_EQ(textOf("numberTwo"), "2");
    EXPECT_TRUE(isShown("awarded002"));
    EXPECT_FALSE(isShown("star002_001"));
    EXPECT_FALSE(isShown("star002_002"));
    EXPECT_FALSE(isShown("rewardLabel002"));
    EXPECT_FALSE(isShown("awarded003"));
    EXPECT_TRUE(isShown("star003_003"));
    EXPECT_TRUE(isShown("rewardLabel003"));
}

TEST_F(RewardShowDialogTest, ARewardPictureIsTheItemsThumbnailWhenThatFileExists) {
    EXPECT_EQ(RewardShowDialog::getRewardSpritePath("DressUp_earrings003"),
              "game/05_dressUp/04_earrings/thum/thum003.png");
    EXPECT_EQ(RewardShowDialog::getRewardSpritePath("DressUp_dress046"),
              "game/05_dressUp/10_dress/thum/thum046.png");
    // The category is known here but number 099 has no picture file; "crown" below has no known
    // category. Both give an empty path.
    EXPECT_EQ(RewardShowDialog::getRewardSpritePath("DressUp_earrings099"), "");
    EXPECT_EQ(RewardShowDialog::getRewardSpritePath("DressUp_crown001"), "");
    EXPECT_EQ(RewardShowDialog::getRewardSpritePath(""), "");
}

TEST_F(RewardShowDialogTest, BackAndATouchOutsideCloseItAndItGoesTwoSecondsLater) {
    // The two ways of closing run one after the other in the same scene, so the first dialog must
    // be completely gone before the second opens.
    for (bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "outside" : "back");
        RewardShowDialog* dialog = openDialog("2-1");
        ASSERT_TRUE(dialog);
        const int closing = soundId("Common:006");
        if (outside)
            tap(point(384, 120));
        else
            ASSERT_TRUE(tap("archiveRewardFrame002"));
        EXPECT_GT(soundId("Common:006"), closing);
        // Checks both sides of the two-second mark: still attached at 1.9 seconds, gone at 2.1.
        // After that the test looks up a node name, because the dialog pointer may no longer be
        // valid.
        runFor(1.9);
        EXPECT_TRUE(dialog->getParent());
        runFor(0.2);
        EXPECT_FALSE(findNode("archiveRewardFrame001"));
    }
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(RewardShowDialogTest, StartTakesEachChapterToItsGameThroughTheLoadingScene) {
    const struct {
        const char* level;
        GameNumber scene;
        int next;
    } roads[] = {{"1-1", kGameDressUp, kGameShowSchool},
                 {"2-3", kGameMusic, 2},
                 {"3-2", kGameDressUp, kGameShowGym},
                 {"4-1", kGameDressUp, kGameShowPark},
                 {"5-1", kGameIcecream, 2},
                 {"6-2", kGameCloth, 2},
                 {"7-3", kGameDressUp, kGameShowGame},
                 {"8-1", kGameDressUp, kGameShowEvening}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.level);
        // Both globals are set afresh on each pass, with values that show whether a road changed
        // them or left them alone.
        g_gotoNextSceneWithDressFinished = 2;  // as the map sets it
        g_showSceneGetStarCount = 3;
        RewardShowDialog* dialog = openDialog(road.level);
        ASSERT_TRUE(dialog);
        const int press = soundId("Common:002");
        ASSERT_TRUE(tap("archiveRewardFrame001"));
        EXPECT_GT(soundId("Common:002"), press);
        EXPECT_EQ(g_playerLevelString, road.level);
        // Only a show replaces the preset 2: "1-1" stores kGameShowSchool for after the dressing,
        // while "2-3" goes directly to the music game and leaves the 2.
        EXPECT_EQ(g_gotoNextSceneWithDressFinished, road.next);
        // The star count is cleared only on the way to a show; the direct games keep the preset 3.
        EXPECT_EQ(g_showSceneGetStarCount, road.scene == kGameDressUp ? 0 : 3);
        EXPECT_TRUE(dialog->getRewardModalDialog()->isShowing());  // it stays until the scene goes
        EXPECT_TRUE(Loading::s_isShowCharboostAds);                // not the "GOOGLE_PLAY" store
        ASSERT_TRUE(arrivesAt(road.scene));
        // Returns to the welcome scene so that the next pass opens its dialog on a newly entered
        // scene instead of on the game just started.
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(arrivesAt(kGameWelcome));
    }
    // Chapters 1, 3, 4, 7 and 8 are shows, so five of the eight roads pass through the dressing
    // scene.
    EXPECT_EQ(arrivals[kGameDressUp], 5);
}

class RewardShowDialogOnGooglePlayTest : public RewardShowDialogTest {
protected:
    void beforeLaunch() override {
        RewardShowDialogTest::beforeLaunch();
        // The store name is set before launch, so it is in place by the time the start button
        // reads it.
        java().settings().storeName = "GOOGLE_PLAY";
    }
};

TEST_F(RewardShowDialogOnGooglePlayTest, TheStartAsksForNoAdvertOnTheGooglePlayStore) {
    ASSERT_TRUE(openDialog("6-1"));
    ASSERT_TRUE(tap("archiveRewardFrame001"));
    // Checked straight after the tap, before the loading scene has finished; the same flag is true
    // at this point in the test of the eight roads.
    EXPECT_FALSE(Loading::s_isShowCharboostAds);
    ASSERT_TRUE(arrivesAt(kGameCloth));
}

}  // namespace
