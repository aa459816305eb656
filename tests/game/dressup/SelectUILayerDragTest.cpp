// Thumbnails pulled out of the list with a finger: the copy above the list and the grey one at the
// item's place, the flight back, the flight onto the girl that dresses her, a tap that puts an item
// on without dragging, a vertical drag that scrolls instead, and a locked item that refuses to leave.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/SelectUILayer.h"
#include "tests/game/dressup/SelectUILayerTestScene.h"

namespace choosertest {
namespace {

/// Half a thumbnail's height: its middle lies that far below its position (its top).
constexpr float kHalfThumb = 32;

class SelectUILayerDragTest : public ChooserTest {
protected:
    /// The panel open on a category of the first page, settled.
    void openOn(const std::string& category) {
        openAsTheDressUpGame();
        if (category != "hair") tap(category);
        runFor(SelectUILayer::kIntroGlideSeconds + 0.1);
        ASSERT_EQ(chooser().getSelectFirstNameKey(), category);
    }

    /// A finger on thumbnail p pulled 30 points to the left (the chooser takes the item out), and
    /// held there.
    void pullOut(int p) {
        const engine::Vec2 start = onThumb(p);
        fingerDown(start);
        fingerTo(start - engine::Vec2(30, 0));
    }

    static engine::Vec2 middleOf(engine::Node* node) { return worldOf(node) - engine::Vec2(0, kHalfThumb); }
};

TEST_F(SelectUILayerDragTest, AnItemPulledOutFollowsTheFingerAboveTheListAndFliesBack) {
    openOn("coat");
    KQSprite* t = thumb(1);
    ASSERT_TRUE(t);
    const engine::Vec2 home = t->getSavedPosition();
    const engine::Color4B colour = pictureMiddle(t->getSpriteFileName());
    const engine::Vec2 start = onThumb(1);

    pullOut(1);
    EXPECT_TRUE(chooser().isPauseSecondScrollLayer()) << "the list still scrolls";
    KQSprite* copy = chooser().getFollowSprite();
    KQSprite* grey = chooser().getFollowPlaceholderSprite();
    ASSERT_TRUE(copy && grey) << "no drag copies";
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(copy->getParent(), &chooser()) << "the copy must not be clipped by the list";
    EXPECT_EQ(copy->getLocalZOrder(), t->getLocalZOrder() + 1);
    EXPECT_EQ(grey->getParent(), list());
    EXPECT_EQ(grey->getPosition(), home);
    EXPECT_EQ(grey->getColor(), engine::Color3B(125, 125, 125));

    // Out over the girl's side of the screen and up: the copy is drawn there, the grey one at home.
    fingerTo(start + engine::Vec2(-140, 180));
    EXPECT_EQ(worldOf(copy), worldOf(t));
    EXPECT_LT(worldOf(copy).x, node("scrollBg")->convertToWorldSpace(engine::Vec2::ZERO).x)
        << "the copy left the list";
    expectColorNear(pixelAt(middleOf(copy)), colour, "the copy under the finger");
    const engine::Color4B dimmed(colour.r * 125 / 255, colour.g * 125 / 255, colour.b * 125 / 255, 255);
    expectColorNear(pixelAt(middleOf(grey)), dimmed, "the grey copy at the item's place");
    EXPECT_EQ(worldOf(chooser().getSecondScrollThumSprite(1)), worldOf(t));

    // Let go outside the drop zone: the item flies home in 0.3 s.
    fingerTo(start + engine::Vec2(-40, 200));
    ASSERT_GT(SelectUILayer::getMoveThumWorldPos(t).x, kDropZoneRight);
    fingerUp();
    EXPECT_TRUE(owner().changes.empty());
    runFor(SelectUILayer::kThumbFlightSeconds - 0.05);
    EXPECT_NE(t->getPosition(), home) << "home before 0.3 s";
    runFor(0.1);
    EXPECT_EQ(t->getPosition(), home);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(chooser().getFollowSprite(), nullptr);
    EXPECT_EQ(chooser().getFollowPlaceholderSprite(), nullptr);

    // The panel takes no taps until 0.4 s after the release.
    tap("dress");
    EXPECT_EQ(chooser().getSelectFirstNameKey(), "coat") << "a tap 0.35 s after the release was taken";
    runFor(0.1);
    EXPECT_FALSE(chooser().isPauseSecondScrollLayer());
    tap("dress");
    EXPECT_EQ(chooser().getSelectFirstNameKey(), "dress");
    EXPECT_TRUE(owner().changes.empty()) << "a flight back dresses nobody";
}

TEST_F(SelectUILayerDragTest, AnItemDroppedOnTheGirlFliesToHerSlotThenDressesHer) {
    openOn("coat");
    KQSprite* t = thumb(3);
    ASSERT_TRUE(t);
    const engine::Vec2 home = t->getSavedPosition();
    pullOut(3);
    fingerTo(engine::Vec2(250, 800));
    const engine::Vec2 released = worldOf(t);
    ASSERT_LT(released.x, kDropZoneRight);
    fingerUp();

    const engine::Vec2 target = scene().model->getSlotWorldPosWithSelectUIFirstNameKey("coat");
    runFor(SelectUILayer::kThumbFlightSeconds / 2);
    KQSprite* copy = chooser().getFollowSprite();
    ASSERT_TRUE(copy) << "the copy went before the flight ended";
    // On the straight way from the release to the slot, about half of it behind.
    const engine::Vec2 way = target - released, done = worldOf(copy) - released;
    const float progress = done.dot(way) / way.dot(way);
    EXPECT_GT(progress, 0.4f);
    EXPECT_LT(progress, 0.6f);
    EXPECT_NEAR((released + way * progress).distance(worldOf(copy)), 0, 1);
    EXPECT_TRUE(owner().changes.empty()) << "dressed before the item arrived";
    EXPECT_EQ(scene().model->getTagWithSelectDress("coat"), 0);

    runFor(SelectUILayer::kThumbFlightSeconds / 2 + 0.05);
    ASSERT_EQ(owner().changes.size(), 1u);
    const OwnerLog::Change& change = owner().changes.front();
    EXPECT_EQ(change.category, "coat");
    EXPECT_EQ(change.position, 3);
    EXPECT_EQ(change.thumbPosition, home) << "the item was not home when the girl was dressed";
    EXPECT_TRUE(change.thumbShown);
    EXPECT_EQ(scene().model->getTagWithSelectDress("coat"), 3);
    EXPECT_EQ(chooser().getFollowSprite(), nullptr);
    EXPECT_TRUE(chooser().isPauseSecondScrollLayer()) << "the list resumes after the flight";
    runFor(0.2);
    EXPECT_FALSE(chooser().isPauseSecondScrollLayer());
    tap("pants");
    EXPECT_EQ(chooser().getSelectFirstNameKey(), "pants");
}

TEST_F(SelectUILayerDragTest, ATapPutsTheItemOnAndLeavesItWhereItIs) {
    openOn("coat");
    KQSprite* t = thumb(2);
    ASSERT_TRUE(t);
    ASSERT_TRUE(tapThumb(2));
    ASSERT_EQ(owner().changes.size(), 1u);
    EXPECT_EQ(owner().changes.front().position, 2);
    EXPECT_EQ(scene().model->getTagWithSelectDress("coat"), 2);
    EXPECT_EQ(t->getPosition(), t->getSavedPosition());
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(t->isEnabled());
    EXPECT_EQ(chooser().getFollowSprite(), nullptr);
    runFor(0.2);
    EXPECT_FALSE(chooser().isPauseSecondScrollLayer());
    ASSERT_TRUE(tapThumb(4 - 1));
    EXPECT_EQ(owner().changes.size(), 2u) << "the second tap was not taken";
}

TEST_F(SelectUILayerDragTest, AMostlyVerticalDragScrollsTheListAndMovesItsThumbnails) {
    openOn("coat");
    KQSprite* t = thumb(1);
    ASSERT_TRUE(t);
    const engine::Vec2 before = SelectUILayer::getMoveThumWorldPos(t);
    const float listBefore = list()->getPositionY();
    const engine::Vec2 start = onThumb(1);
    fingerDown(start);
    fingerTo(start + engine::Vec2(0, 60));
    fingerTo(start + engine::Vec2(-40, 60));  // left now, after 60 points of vertical travel
    EXPECT_FALSE(chooser().isPauseSecondScrollLayer()) << "the item was pulled out";
    EXPECT_EQ(chooser().getFollowSprite(), nullptr);
    fingerUp();
    runFor(1.0);
    const float scrolled = list()->getPositionY() - listBefore;
    EXPECT_GT(scrolled, 50) << "the list did not scroll";
    EXPECT_EQ(SelectUILayer::getMoveThumWorldPos(t), before + engine::Vec2(0, scrolled));
    EXPECT_EQ(chooser().getMoveThumWorldPosWithSelectTag(1), before + engine::Vec2(0, scrolled));
    EXPECT_EQ(t->getPosition(), t->getSavedPosition());
    EXPECT_TRUE(owner().changes.empty());
}

TEST_F(SelectUILayerDragTest, ALockedItemStaysInTheListAndShowsItsTips) {
    openAsTheDressUpGame();
    tap("next");
    runFor(SelectUILayer::kIntroGlideSeconds + 0.1);
    KQSprite* t = thumb(2);  // tiara 3, a reward of level 1-3
    ASSERT_TRUE(t && SelectUILayer::isLockedWithThum(t));
    pullOut(2);
    fingerTo(engine::Vec2(250, 800));
    EXPECT_EQ(owner().lockedTips, std::vector<int>{2});
    EXPECT_EQ(chooser().getFollowSprite(), nullptr);
    EXPECT_FALSE(chooser().isPauseSecondScrollLayer());
    EXPECT_EQ(t->getPosition(), t->getSavedPosition()) << "the touch went on moving the item";
    fingerUp();
    runFor(0.5);
    ASSERT_TRUE(tapThumb(2));
    EXPECT_EQ(owner().lockedTips, (std::vector<int>{2, 2}));
    EXPECT_TRUE(owner().changes.empty());
    EXPECT_EQ(scene().model->getTagWithSelectDress("tiara"), -1);
}

}  // namespace
}  // namespace choosertest
