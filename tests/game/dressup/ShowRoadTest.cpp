// A show level's whole road as a child plays it: the town map's level dialog opens the dress-up game,
// the girl is dressed by taps and scored, her show opens with the stars won, "next" plays the back
// talk, the game-end dialog records the show's stars, and the rewards lead back to the town map.
#include <gtest/gtest.h>

#include <string>

#include "game/dressup/DressCategory.h"
#include "game/dressup/P006.h"
#include "game/dressup/SelectUILayer.h"
#include "game/minigames/P002.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/ShowRewardAniLayer.h"
#include "tests/game/dressup/SelectUILayerTestScene.h"
#include "tests/game/dressup/ShowSceneTest.h"

namespace showtest {
namespace {

/// The game's own scenes all the way: the town map, the dress-up game and the shows.
class ShowRoadTest : public gametest::GameTest {
protected:
    /// An outfit with only hair entry 2.
    static constexpr const char* kHairOnlyOutfit = "002!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!";

    static P006* dressUp() { return runningLayer<P006>(); }
    static ShowScene* show() { return runningLayer<ShowScene>(); }
    static PeopleTalkLayer* talkOn(PBase* scene) {
        return scene ? dynamic_cast<PeopleTalkLayer*>(scene->getChildByTag(PeopleTalkLayer::kPeopleTalkTag))
                     : nullptr;
    }

    /// Skips the talk on the scene once its first line shows.
    bool skipTalk(PBase* scene, const char* what) {
        if (!runUntil([scene] { return talkOn(scene) && talkOn(scene)->getCurrentLine() >= 1; }, what))
            return false;
        return tap("skipButton");
    }

    /// A tap on thumbnail place p of the chooser's list of category, opening the category first.
    void tapChooserItem(const std::string& category, int p) {
        SelectUILayer& chooser = *dressUp()->getSelectUILayer();
        if (chooser.getSelectFirstNameKey() != category) {
            ASSERT_TRUE(tap("page001/" + category));
            runFor(SelectUILayer::kIntroGlideSeconds + SelectUILayer::kSlideSeconds + 0.1);
            ASSERT_EQ(chooser.getSelectFirstNameKey(), category);
        }
        ASSERT_TRUE(choosertest::listThumb(chooser, p)) << "P006DressUp: no " << category << " " << p;
        tap(choosertest::onListThumb(chooser, p));
    }
};

TEST_F(ShowRoadTest, AShowLevelGoesFromTheMapThroughTheDressUpScoreAndItsShowToTheRewardsAndBack) {
    store().setStringForKey("modelDressUpState01", kHairOnlyOutfit);
    store().setBoolForKey(P002::kFirstShowKey, false);
    Loading::gotoScene(kGameMain, nullptr, false);
    ASSERT_TRUE(runUntilScene(kGameMain));
    runFor(0.5);
    ASSERT_TRUE(tap("levelImg1-1"));
    ASSERT_TRUE(runUntilShown("archiveRewardFrame001")) << "P002Main: the level reward dialog of 1-1";
    runFor(0.5);
    ASSERT_TRUE(tap("archiveRewardFrame001"));

    // The dress-up game: the front talk, then hair entry 2 and dress entry 2: 79 points, three stars.
    ASSERT_TRUE(runUntilScene(kGameDressUp));
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameShowSchool);
    ASSERT_TRUE(skipTalk(dressUp(), "the front talk's first line"));
    runFor(PeopleTalkLayer::kCloseCallbackDelay + PBase::kShowAfterTalkSeconds + P006::kChooserOpenDelay +
           SelectUILayer::kSlideSeconds + 0.1);
    ASSERT_NO_FATAL_FAILURE(tapChooserItem("hair", 2));
    ASSERT_NO_FATAL_FAILURE(tapChooserItem("dress", 2));
    ASSERT_TRUE(tap("next"));
    EXPECT_EQ(dressUp()->getTotalScore(), 79);

    // The school show with the three stars.
    ASSERT_TRUE(runUntilScene(kGameShowSchool)) << "the score did not lead to the school show";
    EXPECT_EQ(g_showSceneGetStarCount, 3);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 0)
        << "stars recorded before the show ended";
    ShowScene* school = show();
    ASSERT_TRUE(school && school->selectFriendLayer);
    ShowSceneSelectFriendLayer* picker = school->selectFriendLayer.get();
    ASSERT_TRUE(
        runUntil([picker] { return picker->getSecondScrollLayer() != nullptr; }, "the picker to open"));
    EXPECT_EQ(picker->getModelLayer()->getModelDressIntVector()[kDressDress], 2)
        << "P010ShowSchool: the girl is not in the dress she won with";
    runFor(1.0);
    ASSERT_TRUE(tap("iconType002"));
    runFor(1.0);
    ASSERT_TRUE(picker->getNoMainSk(2));

    // "next": the back talk, then the game-end dialog with the show's stars.
    ASSERT_TRUE(tap("next"));
    ASSERT_TRUE(talkOn(school));
    EXPECT_EQ(talkOn(school)->getLevelString(), "1-1");
    EXPECT_EQ(talkOn(school)->getSide(), FrontOrBackTalk::Back);
    ASSERT_TRUE(skipTalk(school, "the back talk's first line"));
    ASSERT_TRUE(runUntilShown("start")) << "P010ShowSchool: no game-end dialog after the back talk";
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 3)
        << "the show's stars were not recorded";
    EXPECT_EQ(g_showSceneGetStarCount, 0);
    runFor(GameEndDialog::kStartButtonDelay + 0.5);
    ASSERT_TRUE(tap("start"));

    // The rewards of three stars, one per tap, then the town map.
    ShowRewardAniLayer* reveal = nullptr;
    for (engine::Node* child : school->getChildren())
        if (auto* found = dynamic_cast<ShowRewardAniLayer*>(child)) reveal = found;
    ASSERT_TRUE(reveal) << "no reward reveal after a first win of three stars";
    engine::Node* revealTouch = reveal->getRewardAniJson()->getSubNode("touchLayer");
    runFor(2.0);
    ASSERT_TRUE(tapNode(revealTouch, "the reveal's touchLayer"));
    runFor(1.0);
    ASSERT_TRUE(tapNode(revealTouch, "the reveal's touchLayer"));
    ASSERT_TRUE(runUntilScene(kGameMain)) << "the rewards did not lead back to the town map";
    EXPECT_TRUE(DataAccess::isGetRewardWithThis(1, "DressUp_earrings003"));
    EXPECT_TRUE(DataAccess::isGetRewardWithThis(1, "DressUp_bag004"));
    EXPECT_EQ(DataAccess::getModelDressUpState(1)[kDressDress], 2) << "the outfit was lost on the road";
}

}  // namespace
}  // namespace showtest
