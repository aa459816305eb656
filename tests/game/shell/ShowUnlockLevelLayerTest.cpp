// The locked-level tips on a game scene: the star-gate table, the banner of style 0, and the gate
// dialog of style 1 with its numbers, ticks, closes and the banner advert.
#include "game/shell/ShowUnlockLevelLayer.h"

#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "framework/core/KQSprite.h"
#include "game/shell/DataAccess.h"
#include "kit/ZDModalDialog.h"
#include "tests/game/shell/OverlayTestScenes.h"

namespace {

// Checks the star-gate table by itself, then opens the locked-level layer on a game scene and
// reads its nodes by name. The style passed to create picks between the gate dialog and a passing
// banner. Stars are stored through DataAccess before the layer is created, since the dialog's
// numbers and ticks are compared with them. Closing is followed through the close callback, which
// a counter in the fixture records, and through the layer's removal about two seconds later.
TEST(StarGateTest, LevelsSevenThirteenAndNineteenNeedTheirStarsAndNoOtherLevelDoes) {
    const struct {
        int level, need;
    } gates[] = {{7, 12}, {13, 33}, {19, 54}, {1, 0},  {6, 0}, {8, 0},  {12, 0},
                 {14, 0}, {18, 0},  {20, 0},  {24, 0}, {0, 0}, {-3, 0}, {100, 0}};
    for (const auto& g : gates) EXPECT_EQ(getUnlockStarGateNeed(g.level), g.need) << g.level;
}

class ShowUnlockLevelLayerTest : public overlaytest::OverlayTest {
protected:
    // Gives null if the layer cannot be created. Otherwise half a second passes before it returns,
    // so tests that measure time from the start create the layer themselves.
    ShowUnlockLevelLayer* open(int style, const char* preLevel, int level) {
        ShowUnlockLevelLayer* layer = ShowUnlockLevelLayer::create(style, preLevel, level);
        if (!layer) return nullptr;
        scene()->addChild(layer, 1000);
        layer->setOnCloseCallBack([this] { ++closes; });
        runFor(0.5);
        return layer;
    }

    /// Stars in all over the first levels, level by level at most three each.
    static void earnStars(int total, int skipLevel = 0) {
        // A total of 10 becomes 3, 3, 3 and 1 on the first four levels. The 24 levels hold at most
        // 72 stars, or 69 with one skipped; a larger total is not fully stored.
        for (int level = 1; level <= 24 && total > 0; ++level) {
            if (level == skipLevel) continue;
            const int stars = std::min(total, 3);
            // Turns the running number into group and place, three levels to a group: level 6 is
            // "2-3" and level 7 is "3-1".
            DataAccess::savedPlayerArchiveStar(
                1, std::to_string((level - 1) / 3 + 1) + "-" + std::to_string((level - 1) % 3 + 1), stars);
            total -= stars;
        }
    }

    // The cast is unchecked, so the name must belong to a label.
    std::string textOf(const char* name) { return static_cast<engine::Label*>(node(name))->getString(); }

    int closes = 0;
};

TEST_F(ShowUnlockLevelLayerTest, TheGateDialogShowsThePreviousLevelTheNeedTheTotalAndTheTicks) {
    earnStars(10);  // levels 1-1 to 2-1; 2-3 not yet
    // An entry with 0 stars does not count as cleared: the first tick stays hidden below.
    DataAccess::savedPlayerArchiveStar(1, "2-3", 0);
    ASSERT_TRUE(open(kUnlockLevelStyleStarGate, "2-3", 7));
    EXPECT_TRUE(isShown("starAndUnlockLevelLayer"));
    EXPECT_FALSE(isShown("unlockLevelLayer"));
    EXPECT_EQ(textOf("numberOne"), "2");
    EXPECT_EQ(textOf("numberTwo"), "3");
    EXPECT_EQ(textOf("willGetStarLabel"), "12");
    EXPECT_EQ(textOf("nowGetStarLabel"), "10");
    EXPECT_FALSE(isShown("get001"));
    EXPECT_FALSE(isShown("get002"));
    EXPECT_EQ(textOf("unlockTitle"), "尚未解锁");
    EXPECT_EQ(textOf("unlockMessage001"), "请先完成关卡 ");
    EXPECT_EQ(textOf("unlockMessage002"), "并收集更多星星来解锁。");
}

TEST_F(ShowUnlockLevelLayerTest, EachTickFollowsItsOwnCondition) {
    // The rows change one condition at a time: 53 and 54 stars lie on either side of level 19's
    // gate, and level 6 has no gate, so even 0 stars earn the star tick.
    const struct {
        const char* preLevel;
        int level;
        int total;
        bool preCleared;
        bool previousTick, starTick;
    } cases[] = {{"2-3", 7, 10, true, true, false},
                 {"4-3", 13, 40, false, false, true},
                 {"6-3", 19, 53, true, true, false},
                 {"6-3", 19, 54, true, true, true},
                 {"2-2", 6, 0, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.total));
        // Stars stored for one row would otherwise add to the next row's total.
        store().setStringForKey("playerGetStar001", "");
        const int preLevelNumber = DataAccess::getLevelSequenceNoByLevelString(c.preLevel);
        if (c.preCleared) DataAccess::savedPlayerArchiveStar(1, c.preLevel, 1);
        // The previous level gets its single star above and is skipped here, so the sum is exact.
        // For 53 stars before level 19, "6-3" holds 1, levels 1 to 17 hold 51 and level 19 the
        // last one.
        earnStars(c.total - (c.preCleared ? 1 : 0), preLevelNumber);
        ASSERT_EQ(DataAccess::getPlayerTotalStarCount(1), c.total);
        ShowUnlockLevelLayer* layer = open(kUnlockLevelStyleStarGate, c.preLevel, c.level);
        ASSERT_TRUE(layer);
        EXPECT_EQ(isShown("get001"), c.previousTick);
        EXPECT_EQ(isShown("get002"), c.starTick);
        EXPECT_EQ(textOf("willGetStarLabel"), std::to_string(getUnlockStarGateNeed(c.level)));
        // The next row looks nodes up by the same names, so this layer must be gone by then.
        layer->removeFromParent();
    }
}

TEST_F(ShowUnlockLevelLayerTest, TheBannerAsksForThePreviousLevelThenClosesAndGoesTwoSecondsLater) {
    ShowUnlockLevelLayer* layer = ShowUnlockLevelLayer::create(kUnlockLevelStylePreLevel, "2-3", 7);
    ASSERT_TRUE(layer);
    scene()->addChild(layer, 1000);
    layer->setOnCloseCallBack([this] { ++closes; });
    EXPECT_EQ(layer->getUnlockModalDialog(), nullptr);
    EXPECT_TRUE(isShown("clearTips"));
    EXPECT_FALSE(isShown("starAndUnlockLevelLayer"));
    EXPECT_EQ(textOf("clearLabel"), "请先完成关卡 2-3");
    runFor(0.3);
    EXPECT_EQ(node("clearTips")->getOpacity(), 255);
    // Not modal: the map beneath still takes taps.
    putButtonBeneath(point(384, 200));
    tap(point(384, 200));
    EXPECT_EQ(tapsBeneath, 1);
    // About 2.5 seconds have now passed, just short of the banner's end; the next 0.15 carry it
    // over.
    runFor(2.2);
    EXPECT_EQ(closes, 0);
    runFor(0.15);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(node("clearTips")->getOpacity(), 0);
    // The layer outlives its close by two seconds: it is still there after 1.9 and gone after 2.1.
    runFor(1.9);
    EXPECT_TRUE(layer->getParent());
    runFor(0.2);
    EXPECT_FALSE(findNode("clearTips"));
    EXPECT_EQ(closes, 1);
}

TEST_F(ShowUnlockLevelLayerTest, EveryWayOfClosingTheGateDialogClosesTheLayerOnce) {
    for (const CloseWay& way : closeWays()) {
        SCOPED_TRACE(way.how);
        closes = 0;
        // The weak pointer does not keep the layer alive and turns empty once it is destroyed,
        // which the check after the two seconds relies on.
        engine::WeakPtr<ShowUnlockLevelLayer> layer(open(kUnlockLevelStyleStarGate, "4-3", 13));
        ASSERT_TRUE(layer);
        const int closing = soundId("Common:006");
        way.close();
        EXPECT_EQ(closes, 1);
        EXPECT_GT(soundId("Common:006"), closing);
        // A sound's id grows when it plays again, so an unchanged id at the end shows that the
        // removal plays no second closing sound.
        const int afterClose = soundId("Common:006");
        runFor(1.9);
        EXPECT_TRUE(layer && layer->getParent());
        runFor(0.2);
        EXPECT_FALSE(layer);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(soundId("Common:006"), afterClose);
        runFor(1.0);  // the back key's repeat guard
    }
}

TEST_F(ShowUnlockLevelLayerTest, TheGateDialogHidesTheBannerAdvertOnlyWhenItShows) {
    // Drops the calls made while the game started, so the counts below belong to the dialogs
    // opened here.
    java().clearCalls();
    ASSERT_TRUE(open(kUnlockLevelStyleStarGate, "2-3", 7));
    EXPECT_TRUE(javaCalls(13).empty());
    java().setAnswer(36, "Y");
    ShowUnlockLevelLayer* second = open(kUnlockLevelStyleStarGate, "2-3", 7);
    ASSERT_TRUE(second);
    EXPECT_EQ(javaCalls(13).size(), 1u);
    java().setAnswer(36, "N");
    // The first dialog is still open, so the single close counted is the second one's.
    second->closeLayer();
    EXPECT_EQ(closes, 1);
}

}  // namespace
