// The shared services: scene names, the common sounds, the first rating prompt, the audit labels and
// the advert wrappers, on the booted game with the recording Java side.
#include "game/shell/Common.h"

#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQUtils.h"
#include "tests/support/game/GameTest.h"

namespace {

using gametest::GameTest;

// Needs no fixture, as the lookups between names and numbers are checked without launching the
// game.
TEST(CommonNamesTest, SceneNamesAndNumbersGoBothWays) {
    const struct {
        GameNumber number;
        const char* name;
    } names[] = {{1, "P001Welcome"},  {2, "P002Main"},        {3, "P003Cloth"},        {4, "P004Icecream"},
                 {5, "P005Music"},    {6, "P006DressUp"},     {7, "P007ShowGym"},      {8, "P008ShowPark"},
                 {9, "P009ShowGame"}, {10, "P010ShowSchool"}, {11, "P011ShowEvening"}, {12, "P012TalkOp"}};
    for (const auto& n : names) {
        EXPECT_EQ(Common::getGameName(n.number), n.name);
        EXPECT_EQ(Common::getGameNumber(n.name), n.number);
    }
    // A number outside the table gets a name made of P and the number padded to three digits: 13
    // gives P013, and 100 already fills the width.
    EXPECT_EQ(Common::getGameName(13), "P013");
    EXPECT_EQ(Common::getGameName(100), "P100");
    // The way back does not insist on three digits, so P7 gives 7. A name with anything but digits
    // after the P, or with no number at all, gives 0.
    const struct {
        const char* name;
        GameNumber number;
    } others[] = {{"P013", 13}, {"P0x", 0}, {"X", 0}, {"", 0}, {"Loading", 0}, {"P7", 7}};
    for (const auto& o : others) EXPECT_EQ(Common::getGameNumber(o.name), o.number) << '"' << o.name << '"';
}

class CommonTest : public GameTest {};

TEST_F(CommonTest, TheLaunchPreloadsEveryCommonSound) {
    // An index of -1 means that the key is not registered as an effect.
    for (const char* key : {"Common_001", "button", "close", "popup", "Common_044"})
        EXPECT_NE(KQUtils::getEffectIndexByKey(key), -1) << key;
    EXPECT_EQ(KQUtils::getEffectIndexByKey("bgm_001"), -1);
    // A second preload of the group registers nothing twice.
    const int last = KQUtils::getEffectIndexByKey("Common_044");
    Common::loadCommonEffect();
    EXPECT_EQ(KQUtils::getEffectIndexByKey("Common_044"), last);
}

TEST_F(CommonTest, TheFirstRatingPromptIsAskedOncePerInstallation) {
    Common::showFirstTimeRate();
    Common::showFirstTimeRate();
    EXPECT_EQ(javaCalls(124).size(), 1u);
    EXPECT_EQ(store().getIntegerForKey("first_rate_show"), 1);
    // The stored first_rate_show value has to survive the relaunch, for it is what keeps the third
    // request from reaching Java.
    relaunch();
    Common::showFirstTimeRate();
    EXPECT_TRUE(javaCalls(124).empty());
}

TEST_F(CommonTest, TheAuditLabelsSitAtTheFootOfTheWindowInRed) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The three labels are expected at the end of the child list, so the old count is also the
    // index of the first one, the title.
    const size_t before = scene->getChildrenCount();
    Common::showChinaAuditLabel(scene, engine::Vec2(-80, 0), 0.9f);
    ASSERT_EQ(scene->getChildrenCount(), before + 3);
    auto* title = dynamic_cast<engine::Label*>(scene->getChildren()[before]);
    ASSERT_TRUE(title);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // The offset (-80, 0) moves the title sideways from the middle: 384 - 80 = 304. Its height
    // stays 100 above the visible origin.
    EXPECT_EQ(title->getPosition(), engine::Vec2(768 / 2 - 80, origin.y + 100));
    EXPECT_FLOAT_EQ(title->getScale(), 0.9f);
    EXPECT_EQ(title->getLocalZOrder(), 1000);
    EXPECT_EQ(title->getString(), "健康游戏忠告");
    EXPECT_EQ(title->getTextColor(), engine::Color4B(125, 0, 0, 255));
    // The third label stands 70 below the title, at 30 above the origin.
    EXPECT_EQ(scene->getChildren()[before + 2]->getPositionY(), origin.y + 30);
}

TEST_F(CommonTest, AdvertRequestsGoToTheJavaSideWhichDecidesWhatShows) {
    // Drops the calls recorded since the launch, so that the counts below belong to this test
    // alone.
    java().clearCalls();
    Common::showAds();
    Common::showAds(true);
    // Neither form of showAds may send action 12.
    EXPECT_TRUE(javaCalls(12).empty());
    Common::showChartBoost(KQChartboostLocationStartup, false, false);
    Common::showChartBoost(KQChartboostLocationResume, false, true);
    ASSERT_EQ(javaCalls(31).size(), 2u);
    EXPECT_EQ(javaCalls(31)[0].parameter, "1");
    EXPECT_EQ(javaCalls(31)[1].parameter, "2");

    // The very first play requests nothing; later plays at most once per 3000 ms.
    java().clearCalls();
    Common::showChartBoostOnPlayButton(true);
    EXPECT_TRUE(javaCalls(31).empty());
    // Waiting 3.1 s passes the 3000 ms limit, so the next request goes out, while the one straight
    // after it falls within the new interval and is dropped.
    runFor(3.1);
    Common::showChartBoostOnPlayButton(true);
    Common::showChartBoostOnPlayButton(true);
    EXPECT_EQ(javaCalls(31).size(), 1u);

    // (The welcome scene has come meanwhile and shown its sign-in button.)
    java().clearCalls();
    // The welcome scene's own call of action 115 was cleared just above. Otherwise the count of
    // one would not hold.
    Common::showHuaweiSignInButton();
    Common::hideHuaweiSignInButton();
    EXPECT_EQ(javaCalls(115).size(), 1u);
    EXPECT_EQ(javaCalls(116).size(), 1u);
}

}  // namespace
