// A show level's whole road as a child plays it: the town map's level dialog opens the dress-up game,
// the girl is dressed by taps and scored, her show opens with the stars won, "next" plays the back
// talk, the game-end dialog records the show's stars, and the rewards lead back to the town map.
#include <gtest/gtest.h>

#include <string>

#include "framework/scene/KQLayerJson.h"
#include "game/dressup/DressCategory.h"
#include "game/dressup/P006.h"
#include "game/dressup/SelectUILayer.h"
#include "game/minigames/P002.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/Loading.h"
#include "game/shell/ShowRewardAniLayer.h"
#include "tests/support/game/DressUpPlay.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/ShowPlay.h"

namespace showtest {
namespace {

/// The game's own scenes all the way: the town map, the dress-up game and the shows.
class ShowRoadTest : public gametest::GameTest {
protected:
    /// An outfit with only hair entry 2.
    static constexpr const char* kHairOnlyOutfit = "002!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!";

    gametest::DressUpPlay dressing{*this};
    gametest::ShowPlay showing{*this};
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
    ASSERT_NO_FATAL_FAILURE(dressing.startDressing());
    ASSERT_NO_FATAL_FAILURE(dressing.tapItem("hair", 2));
    ASSERT_NO_FATAL_FAILURE(dressing.tapItem("dress", 2));
    ASSERT_TRUE(tap("next"));
    EXPECT_EQ(dressing.dressUp()->getTotalScore(), 79);

    // The school show with the three stars.
    ASSERT_TRUE(runUntilScene(kGameShowSchool)) << "the score did not lead to the school show";
    EXPECT_EQ(g_showSceneGetStarCount, 3);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 0)
        << "stars recorded before the show ended";
    ShowScene* school = showing.scene();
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
    ASSERT_TRUE(showing.talk());
    EXPECT_EQ(showing.talk()->getLevelString(), "1-1");
    EXPECT_EQ(showing.talk()->getSide(), FrontOrBackTalk::Back);
    ASSERT_NO_FATAL_FAILURE(showing.skipBackTalk());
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
