// The dress tips dialog on a game scene: the level's suggestions, its texts, and its three ways to
// close, with and without the town map after it.
#include "game/shell/DressTipsDialog.h"

#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "framework/core/KQSprite.h"
#include "game/shell/Loading.h"
#include "kit/ZDModalDialog.h"
#include "tests/game/shell/OverlayTestScenes.h"

namespace {

class DressTipsDialogTest : public overlaytest::OverlayTest {
protected:
    /// The tips of level, on the scene; runs until the dialog has popped in.
    DressTipsDialog* openTips(const char* level) {
        // The level reaches the dialog through this global and not as an argument, so it has to be
        // set before create.
        g_playerLevelString = level;
        DressTipsDialog* tips = DressTipsDialog::create();
        if (!tips) return nullptr;
        scene()->addChild(tips, 1000);
        runFor(0.5);
        return tips;
    }

    std::string pictureOf(const char* name) {
        // The cast is unchecked: name must belong to a KQSprite.
        return static_cast<KQSprite*>(node(name))->getSpriteFileName();
    }
    std::string textOf(const char* name) { return static_cast<engine::Label*>(node(name))->getString(); }
};

TEST_F(DressTipsDialogTest, ItShowsTheLevelsSuggestedAndSpecialItemsWithItsTexts) {
    // Sound ids grow with each play, so an id taken before the dialog opens and found larger
    // afterwards proves that the sound was played in between.
    const int popup = soundId("Common:007");
    DressTipsDialog* tips = openTips("1-1");
    ASSERT_TRUE(tips);
    EXPECT_GT(soundId("Common:007"), popup);
    EXPECT_TRUE(tips->getTipsDialog()->isShown());
    EXPECT_EQ(pictureOf("suggest001"), "game/05_dressUp/08_coat/thum/thum004.png");
    EXPECT_EQ(pictureOf("suggest002"), "game/05_dressUp/09_pants/thum/thum005.png");
    EXPECT_EQ(pictureOf("rewardWhithSpecial"), "game/05_dressUp/10_dress/thum/thum046.png");
    EXPECT_EQ(textOf("title"), "搭配提示");
    EXPECT_EQ(textOf("tipsLabel"), "按今天的风格为她打扮吧！");
}

TEST_F(DressTipsDialogTest, CloseRemovesItASecondLaterAndLeavesTheSceneAsItWas) {
    DressTipsDialog* tips = openTips("3-2");
    ASSERT_TRUE(tips);
    EXPECT_EQ(pictureOf("suggest001"), "game/05_dressUp/04_earrings/thum/thum004.png");
    const int closing = soundId("Common:006");
    ASSERT_TRUE(tap("close"));
    EXPECT_GT(soundId("Common:006"), closing);
    // The two waits bracket the one-second delay: at 0.9 seconds the dialog is still attached, at
    // 1.1 it is gone. From then on the test looks for a child by name, because the removal may
    // have destroyed the object tips points to.
    runFor(0.9);
    EXPECT_TRUE(tips->getParent());
    runFor(0.2);
    EXPECT_FALSE(findNode("suggest001"));
    // Extra time for a scene change to show itself; without setClosedGotoMainScene none may come.
    runFor(2.0);
    EXPECT_EQ(runningGameNumber(), kGameWelcome);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(DressTipsDialogTest, AnyCloseLeadsToTheTownMapWhenAskedTo) {
    int arrived = 0;
    // Each way of closing gets a dialog of its own, and the pass ends back on the welcome scene so
    // that the next one starts from the same place.
    for (const CloseWay& way : closeWays()) {
        SCOPED_TRACE(way.how);
        DressTipsDialog* tips = openTips("1-2");
        ASSERT_TRUE(tips);
        tips->setClosedGotoMainScene(true);
        way.close();
        EXPECT_TRUE(Loading::s_isLoading);
        ASSERT_TRUE(arrivesAt(kGameMain));
        // Arrivals add up over the passes, so the count must rise by exactly one for each close; a
        // close that changed the scene twice would break it.
        EXPECT_EQ(arrivals[kGameMain], ++arrived);
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(arrivesAt(kGameWelcome));
    }
}

}  // namespace
