// The end of a show as a child reaches it: "next" into the level's back talk, the game-end dialog with
// the stars the dress-up game won, and where "start" and "again" lead; the back key, the camera with
// the photo dialog and the album, and the five shows side by side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Skin.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/DataAccess.h"
#include "game/shell/DressTipsDialog.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/ShowRewardAniLayer.h"
#include "kit/ZDSnapshotLayerJson.h"
#include "tests/game/dressup/ShowSceneTest.h"

namespace showtest {
namespace {

// Plays a show from its open picker to each of its ends and checks what is left in the scene, in
// the saved game and in the globals. "next" leads through the back talk to the game-end dialog,
// whose "start" and "again" branch to the rewards, the dress tips, the town map or the dress-up
// game. The stars wait in g_showSceneGetStarCount until the dialog takes them, so when a check is
// made matters as much as its value. The back key and the camera are played from the picker
// itself, and the last case compares the five shows by one table.
class ShowSceneEndTest : public ShowSceneTest {
protected:
    /// The scene's child of class T, or null.
    template <class T>
    static T* onShow() {
        // A null result means either that no show is running or that it has no such child, so a
        // failed check can have both causes.
        ShowScene* show = Play::scene();
        if (!show) return nullptr;
        // Only the direct children are searched, and the first match wins: a node deeper in a
        // layout is not found.
        for (engine::Node* child : show->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    // Each child that casts to a talk adds one; without a show the count is 0.
    static int talksOnShow() {
        int talks = 0;
        if (ShowScene* show = Play::scene())
            for (engine::Node* child : show->getChildren())
                talks += dynamic_cast<PeopleTalkLayer*>(child) != nullptr;
        return talks;
    }
};

// Follows three stars through one whole ending: in the global during the talk, then in the dialog
// and the saved game, then turned into two rewards.
TEST_F(ShowSceneEndTest, NextPlaysTheBackTalkOnceThenTheDialogRecordsTheShowsStarsAndTheRewardsFollow) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow(kGameShowGym, 3, "3-1"));
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(6));
    // Puts effect 2 on stage, so that the check for an empty effects list after "next" has
    // something to prove.
    ASSERT_NO_FATAL_FAILURE(play.tapItem(2));
    // The point is kept instead of the node's name, so that the same spot can be touched again
    // after the talk has started.
    const engine::Vec2 next = touchPoint("next");
    // A sound played later has a higher id, so comparing ids tells whether a new click was heard.
    const int clicks = lastSoundId("Common:002");

    tap(next);
    EXPECT_GT(lastSoundId("Common:002"), clicks) << "P007ShowGym: \"next\" made no sound";
    EXPECT_FALSE(Play::picker()->isVisible()) << "the picker stayed during the back talk";
    EXPECT_TRUE(Play::picker()->getParticleVector().empty()) << "the effects stayed during the back talk";
    ASSERT_TRUE(Play::talk()) << "no back talk";
    EXPECT_EQ(Play::talk()->getLocalZOrder(), PBase::kShowOverlayZOrder);
    EXPECT_EQ(Play::talk()->getSide(), FrontOrBackTalk::Back);
    EXPECT_EQ(Play::talk()->getLevelString(), "3-1");
    EXPECT_EQ(g_showSceneGetStarCount, 3) << "the stars were taken before the dialog";
    // One touch at once and one 0.2 s later, both on the old place of the button: neither may add
    // a talk to the one already running.
    tap(next);
    runFor(0.2);
    tap(next);
    EXPECT_EQ(talksOnShow(), 1) << "a second \"next\" started a second talk";

    ASSERT_NO_FATAL_FAILURE(play.skipBackTalk());
    GameEndDialog* dialog = onShow<GameEndDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getStarCount(), 3);
    EXPECT_EQ(dialog->getLocalZOrder(), PBase::kShowOverlayZOrder);
    // The count moves rather than being copied: the dialog holds 3, the global is back at 0, and
    // the saved level has 3.
    EXPECT_EQ(g_showSceneGetStarCount, 0) << "the dialog left the stars to be taken again";
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(g_selectArchiveNo, "3-1"), 3)
        << "the show's stars were not recorded";

    // "start" comes only after its delay; the extra half second keeps the tap clear of that
    // moment.
    runFor(GameEndDialog::kStartButtonDelay + 0.5);
    ASSERT_TRUE(tap("start"));
    ShowRewardAniLayer* reveal = onShow<ShowRewardAniLayer>();
    ASSERT_TRUE(reveal) << "three stars with rewards left open no reward reveal";
    EXPECT_EQ(reveal->getLevelString(), "3-1");
    EXPECT_EQ(reveal->getStarCount(), 3);
    // The picker's layout has a "touchLayer" of its own, hidden with the picker.
    engine::Node* revealTouch = reveal->getRewardAniJson()->getSubNode("touchLayer");
    // Three stars give two rewards here, one per tap. The waits let the reveal get ready for each
    // touch, and the second tap also leads on to the map.
    runFor(2.0);
    ASSERT_TRUE(tapNode(revealTouch, "the reveal's touchLayer"));
    runFor(1.0);
    ASSERT_TRUE(tapNode(revealTouch, "the reveal's touchLayer"));
    ASSERT_TRUE(runUntilScene(kGameMain)) << "the reveal did not lead to the town map";
    EXPECT_TRUE(DataAccess::isGetRewardWithThis(g_selectArchiveNo, "DressUp_necklace006"));
    EXPECT_TRUE(DataAccess::isGetRewardWithThis(g_selectArchiveNo, "DressUp_earrings007"));
}

// The three ways past the reward reveal: too few stars, rewards already shown, and no star at all,
// where the dress tips come between the dialog and the map.
TEST_F(ShowSceneEndTest, StartWithoutRewardsToShowGoesToTheMapAndWithoutStarsThroughTheDressTips) {
    struct Case {
        const char* what;
        int stars;
        bool rewardsShownBefore;
        bool tips;
    };
    const Case cases[] = {
        {"one star", 1, false, false},
        {"three stars whose rewards were shown", 3, true, false},
        {"no star", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be stored before the show is played: with the rewards of 4-2 already marked as
        // given, even three stars lead straight to the map.
        if (c.rewardsShownBefore) DataAccess::savedGetReward(g_selectArchiveNo, "4-2", 3);
        ASSERT_NO_FATAL_FAILURE(enterOpenShow(kGameShowPark, c.stars, "4-2"));
        ASSERT_NO_FATAL_FAILURE(play.endWithStart());
        EXPECT_FALSE(onShow<ShowRewardAniLayer>()) << "a reward reveal";
        if (c.tips) {
            ASSERT_TRUE(onShow<DressTipsDialog>()) << "P008ShowPark: no dress tips without a star";
            EXPECT_EQ(onShow<DressTipsDialog>()->getLocalZOrder(), PBase::kShowOverlayZOrder);
            // A second passes with nothing touched, to show that the tips stay open by themselves;
            // the back key then closes them and the road goes on to the map.
            runFor(1.0);
            EXPECT_EQ(runningGameNumber(), kGameShowPark) << "the tips did not wait to be closed";
            pressBack();
        }
        ASSERT_TRUE(runUntilScene(kGameMain)) << "the show did not end on the town map";
        EXPECT_TRUE(Loading::s_isShowCharboostAds) << "the town map came without the interstitial";
    }
}

// "again" must keep both the level and the show that follows it, so that the child dresses for 7-2
// once more. Unlike the roads to the map, it leaves the interstitial flag off.
TEST_F(ShowSceneEndTest, AgainPlaysTheDressUpGameOfTheSameShowAgain) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow(kGameShowGame, 2, "7-2"));
    ASSERT_TRUE(tap("next"));
    ASSERT_NO_FATAL_FAILURE(play.skipBackTalk());
    // "again" has a delay of its own, separate from that of "start".
    runFor(GameEndDialog::kAgainButtonDelay + 0.5);
    ASSERT_TRUE(tap("again"));
    ASSERT_TRUE(runUntilScene(kGameDressUp));
    EXPECT_EQ(dressUpArrivals, 1);
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameShowGame) << "the same show no longer follows";
    EXPECT_EQ(g_playerLevelString, "7-2");
    EXPECT_FALSE(Loading::s_isShowCharboostAds);
}

TEST_F(ShowSceneEndTest, TheBackKeyLeavesForTheMapSilentlyAndNoHomeButtonShows) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow(kGameShowSchool, 2, "1-2"));
    EXPECT_FALSE(isShown("home")) << "P010ShowSchool: the show offers a home button";
    const int clicks = lastSoundId("Common:002");
    pressBack();
    // Read before the map arrives: the flag is set by the key press itself.
    EXPECT_TRUE(Loading::s_isShowCharboostAds);
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_EQ(lastSoundId("Common:002"), clicks) << "the back key made the button sound";
    // Only the game-end dialog takes the stars, and this road never opens it, so the 2 given at
    // the start are still there.
    EXPECT_EQ(g_showSceneGetStarCount, 2) << "leaving by the back key took the stars";
}

TEST_F(ShowSceneEndTest, TheCameraPulsesUntilTouchedAndTakesAPhotoWithoutTheInterfaceIntoTheAlbum) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow(kGameShowEvening, 2, "8-1"));
    KQSprite* camera = dynamic_cast<KQSprite*>(node("camera"));
    ASSERT_TRUE(camera);
    // The pulse: 5 s still, then four 0.3 s steps to 1.2, 1.0, 1.2, 1.0, every 6.2 s.
    runFor(Picker::kCameraPulseWait + 0.3 - Play::kPickerOpenSeconds);
    // The seconds already spent while the picker opened were subtracted, so this is 5.3 s into the
    // pulse, the top of the first swell.
    EXPECT_NEAR(camera->getScale(), Picker::kCameraPulseScale, 0.03f)
        << "P011ShowEvening: the camera did not swell";
    // Three more steps of 0.3 s end the first pulse at 6.2 s, back at size 1.0.
    runFor(0.9);
    EXPECT_NEAR(camera->getScale(), 1.0f, 0.03f);
    // 6.2 + 5.3 = 11.5 s is the top of the first swell in the second round.
    runFor(5.3);
    EXPECT_NEAR(camera->getScale(), Picker::kCameraPulseScale, 0.03f) << "the pulse did not come again";

    // A friend is brought on so that the photo can be checked for what stays, the girl and girl03,
    // as well as for what hides.
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(3));
    KQSkeletonAnimation* girl03 = Play::picker()->getNoMainSk(3);
    ASSERT_TRUE(tap("camera"));
    ZDSnapshotLayerJson* photo = Play::scene()->snapshotLayer.get();
    ASSERT_TRUE(photo) << "the camera opened no photo dialog";
    for (const char* hidden : {"camera", "next", "moveLayer"})
        EXPECT_FALSE(isShown(hidden)) << hidden << " shows during the photo";
    EXPECT_TRUE(Play::girl()->isVisible());
    EXPECT_TRUE(girl03->isVisible());
    runFor(1.0);
    // Compared exactly, not within a tolerance: the press has to end at 1.0 itself, without a
    // remainder of the pulse or of the press.
    EXPECT_EQ(camera->getScale(), 1.0f) << "the camera's press did not end at its own size";
    ASSERT_TRUE(tap("button4"));
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector()[0], 1) << "the photo did not go into the album";
    EXPECT_TRUE(DataAccess::isHaveNewAppPhoto());
    runFor(2.0);
    ASSERT_TRUE(tap("close"));
    EXPECT_FALSE(Play::scene()->snapshotLayer);
    for (const char* shown : {"camera", "next", "moveLayer"})
        EXPECT_TRUE(isShown(shown)) << shown << " stayed hidden after the photo";
    EXPECT_FALSE(isShown("home"));
    // A pulse started anew at the closing tap would be in its last step about now, between 1.2 and
    // 1.0, so an exact 1.0 shows that none runs.
    runFor(Picker::kCameraPulseWait + 1.0);
    EXPECT_EQ(camera->getScale(), 1.0f) << "the pulse came back after the camera was used";
}

// Plays each show from entry to dialog with the same steps and two stars; whatever is not in the
// table has to be the same for all five.
TEST_F(ShowSceneEndTest, TheFiveShowsDifferOnlyInNumberLayoutSkinsAndMusic) {
    struct Case {
        GameNumber number;
        const char* name;
        const char* layout;
        const char* music;
        const char* level;
        const char* girl02Skin;
    };
    // The music keys BGM:004, 005, 006, 003 and 010; the sound table plays 005 from bgm_003 and 006
    // from bgm_004.
    const Case cases[] = {
        {kGameShowGym, "P007ShowGym", "game/json/showGym.json", "sound/bgm_004.mp3", "3-2", "b"},
        {kGameShowPark, "P008ShowPark", "game/json/showPark.json", "sound/bgm_003.mp3", "4-3", "e"},
        {kGameShowGame, "P009ShowGame", "game/json/showGame.json", "sound/bgm_004.mp3", "7-1", "a"},
        {kGameShowSchool, "P010ShowSchool", "game/json/showSchool.json", "sound/bgm_003.mp3", "1-3", "d"},
        {kGameShowEvening, "P011ShowEvening", "game/json/showEvening.json", "sound/bgm_010.mp3", "8-3", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enterOpenShow(c.number, 2, c.level));
        EXPECT_EQ(Play::scene()->getGameName(), c.name);
        ASSERT_TRUE(Play::scene()->sceneJson);
        EXPECT_EQ(Play::scene()->sceneJson->getJsonFileName(), c.layout);
        EXPECT_FALSE(findNode("mainModel")) << "the show layout holds a girl of its own";
        // Asks the audio engine for the file really playing, so the sound table is checked too:
        // gym and game use the keys 004 and 006, yet both end at bgm_004.
        EXPECT_EQ(engine::AudioEngine::getInstance()->getFile(KQUtils::getBackgroundMusicId()), c.music);
        ASSERT_NO_FATAL_FAILURE(play.tapCategory(2));
        KQSkeletonAnimation* girl02 = Play::picker()->getNoMainSk(2);
        ASSERT_TRUE(girl02);
        const engine::skeleton::Skin* skin = girl02->getSkeleton()->getSkin();
        // A missing skin reads as an empty name, so the check fails with a readable message
        // instead of touching a null pointer.
        EXPECT_EQ(skin ? skin->getName() : "", c.girl02Skin);
        ASSERT_TRUE(tap("next"));
        ASSERT_TRUE(Play::talk());
        EXPECT_EQ(Play::talk()->getLevelString(), c.level);
        ASSERT_NO_FATAL_FAILURE(play.skipBackTalk());
        ASSERT_TRUE(onShow<GameEndDialog>());
        // The dialog empties the star count in each round, so every show needs its own two stars
        // from enterOpenShow.
        EXPECT_EQ(onShow<GameEndDialog>()->getStarCount(), 2);
        EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(g_selectArchiveNo, c.level), 2);
    }
}

}  // namespace
}  // namespace showtest
