// Lock badges on the thumbnails of items not won yet (by the saved lock lists the first start
// seeds from the item table), their queries, the crown of the current level's special reward item,
// and the cloth game's win display with the removal of a made cloth's badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "game/dressup/SelectUILayer.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameGlobals.h"
#include "tests/game/dressup/SelectUILayerTestScene.h"

namespace choosertest {
namespace {

// Opens the chooser's lists and compares the badges, the crown and the cloth game's win display
// with the lock states kept by DataAccess and the level in g_playerLevelString. Both take effect
// when a list is built, so a test sets them first and then makes the chooser build the list; a
// list already standing keeps its badges. openList finds the way through the pages, while owner()
// records the callbacks that reach the chooser's owner. The timed steps are checked a little
// before and a little after they are due.
class SelectUILayerLocksTest : public ChooserTest {
protected:
    /// Opens the list of a category by its icon, as the player does, and lets it settle.
    void openList(const std::string& category) {
        const bool secondPage = category == "tiara" || category == "earrings" || category == "necklace" ||
                                category == "bracelet" || category == "bag";
        if (chooser().getPanelState() != SelectUILayer::kShowScroll) openAsTheDressUpGame();
        // The page is turned before the icon is tapped. Coming from bag to shoe, secondPage is
        // false and isShowPage002() true, which taps "last".
        if (secondPage != chooser().isShowPage002()) tap(secondPage ? "next" : "last");
        // Turning the page may already select the wanted category, as "next" does with tiara. A
        // category that is already selected is not tapped, so its list is not built again.
        if (chooser().getSelectFirstNameKey() != category) tap(category);
        runFor(SelectUILayer::kIntroGlideSeconds + 0.1);
        ASSERT_EQ(chooser().getSelectFirstNameKey(), category);
    }

    void expectListOf(const std::string& category, int items) {
        EXPECT_EQ(chooser().getSelectFirstNameKey(), category);
        ASSERT_TRUE(list());
        EXPECT_EQ(list()->getItemCount(), items);
    }

    /// The list's children made from the crown picture.
    std::vector<KQSprite*> crowns() {
        // The crowns hang on the list itself beside the thumbnails, so only its direct children
        // are looked at.
        std::vector<KQSprite*> found;
        for (engine::Node* child : list()->getChildren())
            if (auto* sprite = dynamic_cast<KQSprite*>(child);
                sprite && sprite->getSpriteFileName() == SelectUILayer::kRewardCrownFile)
                found.push_back(sprite);
        return found;
    }
};

TEST_F(SelectUILayerLocksTest, LevelRewardsAndClothItemsShowTheirBadgesWithWhatTheyAskFor) {
    // An item without a level reward has -1 stars and an empty level. That holds for cloth items
    // too, although they are locked.
    struct Case {
        const char* category;
        int position;
        const char* style;  // "" for no badge
        int stars;
        const char* level;
    };
    const Case cases[] = {
        {"hair", 0, "", -1, ""},
        {"tiara", 0, "", -1, ""},
        {"tiara", 2, "reward", 3, "1-3"},
        {"tiara", 3, "reward", 3, "2-1"},
        {"earrings", 2, "reward", 2, "1-1"},
        {"bag", 3, "reward", 3, "1-1"},
        {"cloth", 0, "cloth", -1, ""},
        {"cloth", 4, "cloth", -1, ""},
    };
    for (const Case& c : cases) {
        openList(c.category);
        SCOPED_TRACE(std::string(c.category) + " thumbnail " + std::to_string(c.position));
        KQSprite* t = thumb(c.position);
        ASSERT_TRUE(t);
        const bool locked = *c.style != 0;
        EXPECT_EQ(SelectUILayer::isLockedWithThum(t), locked);
        EXPECT_EQ(SelectUILayer::getLockedStyle(t), c.style);
        EXPECT_EQ(SelectUILayer::getLevelRewardUnlockStarCount(t), c.stars);
        EXPECT_EQ(SelectUILayer::getLevelRewardUnlockLevelString(t), c.level);
        engine::Node* badge = chooser().getLockSpriteBySelectTag(c.position);
        EXPECT_EQ(badge != nullptr, locked);
        if (!badge) continue;
        EXPECT_EQ(badge->getParent(), t);
        EXPECT_EQ(badge->getPosition(),
                  engine::Vec2(t->getContentSize().width / 2, SelectUILayer::kLockBadgeY));
        EXPECT_EQ(static_cast<KQSprite*>(badge)->getSpriteFileName(), std::string(c.style) == "reward"
                                                                          ? SelectUILayer::kLevelBadgeFile
                                                                          : SelectUILayer::kClothBadgeFile);
        auto* label = dynamic_cast<engine::Label*>(badge->getChildByTag(SelectUILayer::kLevelLabelTag));
        EXPECT_EQ(label != nullptr, std::string(c.style) == "reward");
        if (!label) continue;
        EXPECT_EQ(label->getString(), c.level);
        EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/levelNumber.ttf")
            << "the font of \"levelLabel\"";
        EXPECT_TRUE(label->isOutlineEnabled());
        EXPECT_EQ(label->getOutlineSize(), 3);
        EXPECT_EQ(label->getOutlineColor(), engine::Color4B(0, 129, 45, 125));
        EXPECT_EQ(label->getPosition(),
                  engine::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
    }
    // The last row left the cloth list open with positions 0 to 4, so -1 and 5 are the nearest
    // ones outside it; both must give null and not a neighbour's badge.
    EXPECT_EQ(chooser().getLockSpriteBySelectTag(-1), nullptr);
    EXPECT_EQ(chooser().getLockSpriteBySelectTag(5), nullptr) << "the cloth list has 5 items";
    EXPECT_EQ(chooser().getUnlockThumWithArchive(thumb(1)), "6-1 or 6-2");
}

TEST_F(SelectUILayerLocksTest, OnlyStatesFourAndFiveLockAndAShortListLeavesTheRestFree) {
    // Written before the list is opened, as the badges are made from it then. Index 5 holds 4 and
    // index 6 holds 5, which lock as reward and cloth; positions 7 to 15 have no entry and stay
    // free.
    DataAccess::savedRewardVectorToString(1, "DressUp_shoe", {1, 0, 2, 3, 6, 4, 5});
    openList("shoe");
    ASSERT_EQ(list()->getItemCount(), 16);
    for (int p = 0; p < 16; ++p) {
        const std::string expected = p == 5 ? "reward" : p == 6 ? "cloth" : "";
        EXPECT_EQ(SelectUILayer::getLockedStyle(thumb(p)), expected) << "shoe thumbnail " << p;
    }
}

TEST_F(SelectUILayerLocksTest, AWonRewardShowsNoBadgeTheNextTimeItsListIsBuilt) {
    openList("tiara");
    ASSERT_TRUE(SelectUILayer::isLockedWithThum(thumb(3)));
    // Three stars in level 2-1 win its tiara (tiara 4, position 3).
    DataAccess::savedGetReward(1, "2-1", 3);
    EXPECT_TRUE(SelectUILayer::isLockedWithThum(thumb(3))) << "a built list keeps its badges";
    // The detour is needed: with tiara still selected, openList would tap nothing and the old list
    // with its old badges would remain.
    openList("earrings");
    openList("tiara");
    EXPECT_FALSE(SelectUILayer::isLockedWithThum(thumb(3)));
    EXPECT_TRUE(SelectUILayer::isLockedWithThum(thumb(2))) << "tiara 3 is still a reward of 1-3";
}

TEST_F(SelectUILayerLocksTest, TheCrownMarksTheCurrentLevelsSpecialItemAndTellsTheOwnerWhenTapped) {
    // Level 1-1's special item is dress 46, the third of the dress list.
    for (const char* category : {"hair", "coat", "cloth", "tiara"}) {
        openList(category);
        EXPECT_TRUE(crowns().empty()) << "a crown in the " << category << " list";
    }
    openList("dress");
    std::vector<KQSprite*> found = crowns();
    ASSERT_EQ(found.size(), 1u);
    KQSprite* t = thumb(2);
    // The offset comes to (40, -11) from the thumbnail's position; the -11 returns in the check on
    // dress 52 below.
    EXPECT_EQ(found[0]->getPosition(), t->getPosition() + engine::Vec2(60 - 20, -32 + 60 - 39))
        << "at the top right corner of the item background";

    const size_t changes = owner().changes.size();
    tap(GameDriver::touchPoint(found[0]));
    EXPECT_EQ(owner().crownTaps, 1);
    EXPECT_EQ(owner().changes.size(), changes) << "the tap on the crown reached the dress below it";

    // Scrolled out of the window the crown is clipped away, and a tap where it is reaches nothing.
    fingerDown(onThumb(3));
    fingerTo(onThumb(3) + engine::Vec2(0, 300));
    fingerUp();
    runFor(1.5);
    const engine::Vec2 hidden = GameDriver::touchPoint(found[0]);
    // Makes sure the scroll went far enough; with the crown still in the window the tap would
    // count and the failure would wrongly point at the clipping.
    ASSERT_GT(hidden.y, worldOf(node("showScrollLayer")).y + 520) << "the crown is still in the window";
    tap(hidden);
    EXPECT_EQ(owner().crownTaps, 1) << "a tap on the clipped crown";

    g_playerLevelString = "1-2";  // its special item: dress 52
    openList("coat");
    openList("dress");
    found = crowns();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getPositionY(), thumb(8)->getPositionY() - 11);

    g_playerLevelString = "2-1";  // a level without a special item
    openList("coat");
    openList("dress");
    EXPECT_TRUE(crowns().empty());
}

TEST_F(SelectUILayerLocksTest, AWonClothGameShowsTheClothListUntouchableWithTheNewClothInView) {
    int shown = 0;
    chooser().showClothGameWinAni(2, [&shown] { ++shown; });
    expectListOf("cloth", 5);
    // The two waits end 0.05 s before and 0.05 s after the slide-in is over, so the callback is
    // caught between them.
    runFor(SelectUILayer::kSlideSeconds - 0.05);
    EXPECT_EQ(shown, 0);
    runFor(0.1);
    EXPECT_EQ(shown, 1) << "the callback runs when the slide-in ends";
    EXPECT_EQ(chooser().getPanelState(), SelectUILayer::kShowScroll);
    EXPECT_EQ(owner().shown, 0) << "the owner's shown callback was replaced";
    EXPECT_EQ(list()->getPosition(), list()->getFirstPagePosition()) << "no glide";

    tap("coat");
    ASSERT_TRUE(tapThumb(0));
    runFor(SelectUILayer::kSlideSeconds);
    EXPECT_EQ(chooser().getSelectFirstNameKey(), "cloth") << "the panel took a tap";
    EXPECT_TRUE(owner().changes.empty());

    // Open already, the display runs its callback at once; cloth 4 and 5 stand below the window.
    for (int n = 1; n <= 5; ++n) {
        chooser().showClothGameWinAni(n, [&shown] { ++shown; });
        EXPECT_EQ(list()->getPosition(),
                  n >= 4 ? list()->getLastPagePosition() : list()->getFirstPagePosition())
            << "cloth " << n;
        runFrames(1);
        // One callback came from the slide-in and one from each pass, so n = 3 must give 4. A
        // callback run twice or left out breaks the sum at once.
        EXPECT_EQ(shown, 1 + n);
    }
    EXPECT_NE(list()->getLastPagePosition(), list()->getFirstPagePosition())
        << "cloth 5 lies below the window";

    // The cloth list's first show in this run is still to come.
    chooser().createSecondScrollLayer("cloth", true);
    // Starting at the last page marks a first show, ahead of its glide; the win displays above
    // must not have used it up.
    EXPECT_EQ(list()->getPosition(), list()->getLastPagePosition());
}

TEST_F(SelectUILayerLocksTest, AMadeClothLosesItsBadgeAfterTheSavedStateChanges) {
    chooser().showClothGameWinAni(5, {});
    runFor(SelectUILayer::kSlideSeconds);
    const int sparkle = lastSound("Common:012");
    int done = 0;
    chooser().unlockClothNoAni(5, [&done] { ++done; });
    // The saved state changes at once, long before the badge goes: cloth 5 is index 4 and turns
    // from 5 to 1 while its neighbours keep their 5.
    EXPECT_EQ(DataAccess::getSecondScrollLockedStateVector(1, "DressUp_cloth"),
              (std::vector<int>{5, 5, 5, 5, 1}));
    EXPECT_NE(lastSound("Common:012"), sparkle);
    KQSprite* t = thumb(4);
    ASSERT_TRUE(t);
    int particles = 0;
    for (engine::Node* child : t->getChildren())
        if (dynamic_cast<engine::ParticleSystemQuad*>(child)) ++particles;
    EXPECT_EQ(particles, 1) << "no star particles on the thumbnail";
    engine::Node* badge = chooser().getLockSpriteBySelectTag(4);
    ASSERT_TRUE(badge);

    runFor(0.25);
    EXPECT_FALSE(badge->isVisible()) << "hidden after 0.2 s";
    // isLockedWithThum goes by the badge child and not by its visibility, so for the rest of the
    // animation the item still reads as locked although its saved state is 1.
    EXPECT_TRUE(SelectUILayer::isLockedWithThum(t)) << "still a child";
    runFor(1.9);  // 2.15 s
    // 0.25 + 1.9 = 2.15 s in. The callback comes between here and 2.25 s, before the badge is
    // removed, so code run by it still finds the item locked.
    EXPECT_EQ(done, 0);
    runFor(0.1);  // 2.25 s
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(SelectUILayer::isLockedWithThum(t));
    runFor(0.5);  // 2.75 s
    // The badge pointer from above is not used from here on, since the removal may have freed the
    // node.
    EXPECT_FALSE(SelectUILayer::isLockedWithThum(t)) << "removed after 2.7 s";

    // Without a cloth badge nothing happens, and the callback never runs.
    for (int n : {5, 0, 6}) chooser().unlockClothNoAni(n, [&done] { ++done; });
    runFor(3.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(DataAccess::getSecondScrollLockedStateVector(1, "DressUp_cloth"),
              (std::vector<int>{5, 5, 5, 5, 1}));
}

}  // namespace
}  // namespace choosertest
