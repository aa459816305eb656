// The picker of a show as a child meets it: the opening with the tips finger and the girl's moods,
// the girl posed by touches, the category icons with their lists, the panel sliding out and back.
#include <gtest/gtest.h>

#include "engine/events/InputInjector.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQVScrollLayer.h"
#include "game/dressup/ShowStageRules.h"
#include "tests/game/dressup/ShowSceneTest.h"

namespace showtest {
namespace {

// Drives the picker of the gym show by touches and checks what the nodes, the sounds and the
// picker's state show afterwards. Tests about the opening itself start from enterShow, which
// returns while the panel is still hidden; the others start from enterOpenShow, which waits until
// the panel is in. The helpers look the nodes up again on each call, because the picker replaces
// its list while a test runs. A sound is proved by taking lastSoundId before an action and
// comparing it after: a greater id means it played, an equal one that it did not.
class ShowSceneSelectFriendLayerTest : public ShowSceneTest {
protected:
    static KQLayer* panel() { return dynamic_cast<KQLayer*>(findNode("moveLayer")); }
    /// The icon highlight, the first child of the panel made from its picture; null before it exists.
    static KQSprite* iconHighlight() {
        // A missing panel gives null here, so isHighlightOn answers false before the panel exists
        // instead of crashing.
        KQLayer* moving = panel();
        if (!moving) return nullptr;
        for (engine::Node* child : moving->getChildren())
            if (auto* sprite = dynamic_cast<KQSprite*>(child))
                if (sprite->getSpriteFileName() == Picker::kIconHighlightFile) return sprite;
        return nullptr;
    }
    // The highlight and the icon may have different parents, so the icon's position goes through
    // world space into the highlight's parent before the two are compared. Half a unit is allowed
    // for rounding. A missing or hidden highlight, or a missing icon, counts as off.
    static bool isHighlightOn(int category) {
        KQSprite* light = iconHighlight();
        KQSprite* icon = Play::picker()->getFirstIcon(category);
        return light && icon && light->isVisible() &&
               light->getPosition().distance(light->getParent()->convertToNodeSpace(
                   icon->getParent()->convertToWorldSpace(icon->getPosition()))) < 0.5f;
    }
    // Fetch this anew after each category tap: a tap builds a new list and the old one is
    // destroyed, so a kept raw pointer would dangle.
    static KQScrollLayer* list() { return Play::picker()->getSecondScrollLayer(); }
};

TEST_F(ShowSceneSelectFriendLayerTest, OneSecondAfterEnteringThePickerOpensOnTheGirlsMoodsWithTheTipsFinger) {
    ASSERT_NO_FATAL_FAILURE(enterShow());
    ASSERT_TRUE(panel());
    // The saved position is the panel's place when open. Hidden, the panel stands kHiddenOffsetX
    // to the side of it, so both ends of the slide are checked from this one value.
    const engine::Vec2 open = panel()->getSavedPosition();
    EXPECT_EQ(panel()->getPosition(), open + engine::Vec2(Picker::kHiddenOffsetX, 0))
        << "P007ShowGym: the panel starts out";
    EXPECT_EQ(Play::picker()->getPanelState(), Picker::kPanelHidden);
    EXPECT_FALSE(list()) << "a list before the opening";
    EXPECT_FALSE(Play::picker()->getTipsSk());
    EXPECT_FALSE(isHighlightOn(1));
    const int slideSound = lastSoundId("Dressup:005");

    // The two waits close in on the delay from both sides: with a delay of 1 s the list must be
    // missing at 0.9 s and present at 1.05 s.
    runFor(PBase::kShowPickerOpenDelay - 0.1);
    EXPECT_FALSE(list()) << "the picker opened before 1 s";
    runFor(0.15);
    ASSERT_TRUE(list()) << "no list 1 s after entering";
    EXPECT_EQ(list()->getItemCount(), 7) << "the girl's seven moods";
    EXPECT_TRUE(isHighlightOn(1)) << "\"iconType001\" is not highlighted";
    EXPECT_EQ(Play::picker()->getFirstIconSelectInt(), 1);
    EXPECT_GT(lastSoundId("Dressup:005"), slideSound) << "the slide in made no sound";
    // This holds only because the panel has just begun to slide in: on the opening the list's
    // glide waits for the slide, so the list still stands at its last page here.
    EXPECT_EQ(list()->getPosition(), list()->getLastPagePosition())
        << "the first list starts at its last page";
    KQSkeletonAnimation* finger = Play::picker()->getTipsSk();
    ASSERT_TRUE(finger) << "no tips finger";
    EXPECT_EQ(finger->getPosition(), engine::Vec2(kDesignWidth / 2, kDesignHeight / 2));
    EXPECT_TRUE(finger->isVisible());
    EXPECT_EQ(playing(finger), Picker::kTipsAnimation);

    // The opening runs in sequence, first the slide, then a pause, then the list's glide, so the
    // three times add up.
    runFor(Picker::kSlideSeconds + Picker::kSlideInWaitSeconds + Picker::kFirstShowGlideSeconds);
    EXPECT_EQ(panel()->getPosition(), open);
    EXPECT_EQ(list()->getPosition(), list()->getFirstPagePosition())
        << "the list did not glide to its first page";

    // The finger shows while its animation plays twice, then hides for 3 s, and again.
    const float shown = 2 * length(finger, Picker::kTipsAnimation);
    // The finger has been showing since the opening, so the slide, the pause and the glide have
    // already used part of its two plays. The 1.0 s taken off stands for that part; a change to
    // any of those constants shifts this check and the next.
    runFor(shown - 1.0);
    EXPECT_TRUE(finger->isVisible());
    runFor(0.1);
    EXPECT_FALSE(finger->isVisible()) << "the finger did not hide after playing twice";
    // The finger hid at some point within the last 0.1 s. With 3 s hidden, this wait ends 2.8 to
    // 2.9 s after that point, still too early, and the next 0.2 s brings it to 3.0 to 3.1 s, when
    // it must be back.
    runFor(Picker::kTipsHiddenSeconds - 0.2);
    EXPECT_FALSE(finger->isVisible());
    runFor(0.2);
    EXPECT_TRUE(finger->isVisible()) << "the finger did not come back after 3 s";
}

TEST_F(ShowSceneSelectFriendLayerTest,
       TheGirlIsMirroredByATapDraggedPinchedAndTurnedAndTheFingerGoesForGood) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    KQSkeletonAnimation* body = girlBody();
    ASSERT_TRUE(body);
    ASSERT_TRUE(Play::picker()->getTipsSk());
    const int touchSound = lastSoundId("Common:033");

    play.tapCharacter(body);
    EXPECT_EQ(body->getScaleX(), -1.0f) << "a tap did not mirror the girl";
    EXPECT_GT(lastSoundId("Common:033"), touchSound);
    EXPECT_FALSE(Play::picker()->getTipsSk()) << "the finger stayed after the girl was touched";
    play.tapCharacter(body);
    EXPECT_EQ(body->getScaleX(), 1.0f) << "a second tap did not mirror her back";

    const engine::Vec2 start = body->getPosition();
    const engine::Vec2 from = GameDriver::touchPoint(body);
    // The same offset is expected of her position, exactly. The scale check after it keeps a drag
    // from also counting as a tap, which would leave her at -1.
    dragSlowly(from, from + engine::Vec2(-80, 40));
    EXPECT_EQ(body->getPosition(), start + engine::Vec2(-80, 40))
        << "the drag did not move her with the finger";
    EXPECT_EQ(body->getScaleX(), 1.0f) << "a drag mirrored her";

    // Two fingers: the second moves away from the first and round it.
    engine::InputInjector& input = driver().input();
    // Read again because the drag has moved her; the earlier point may no longer lie on her.
    const engine::Vec2 first = GameDriver::touchPoint(body);
    input.touchBegan(1, first);
    runFrames(1);
    input.touchesBegan({{2, first + engine::Vec2(100, 0)}});
    runFrames(1);
    // The second finger goes from (100, 0) to (200, 100) relative to the first, so the distance
    // grows from 100 to about 224 and the angle from 0 to about 27 degrees. One gesture thus tests
    // both growing and turning.
    for (int step = 1; step <= 10; ++step) {
        input.touchesMoved({{2, first + engine::Vec2(100 + 10 * step, 10 * step)}});
        runFrames(1);
    }
    // Both fingers lift where they last stood, so the release adds no movement of its own.
    input.touchesEnded({{2, first + engine::Vec2(200, 100)}, {1, first}});
    runFrames(2);
    EXPECT_GT(body->getScaleX(), 1.0f) << "spreading two fingers did not grow her";
    EXPECT_EQ(body->getScaleX(), body->getScaleY());
    EXPECT_NE(body->getRotation(), 0.0f) << "turning two fingers did not turn her";

    // Nothing brings the finger back, not even the interface shown again.
    Play::picker()->setVisibleWithUI(false);
    Play::picker()->setVisibleWithUI(true);
    EXPECT_FALSE(Play::picker()->getTipsSk());
}

TEST_F(ShowSceneSelectFriendLayerTest, ACategoryGlidesFromItsLastPageOnlyTheFirstTimeItsListOpens) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_TRUE(tap(Play::iconName(3)));
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->getItemCount(), 10) << "girl03's ten moods";
    // A frame of its glide has run since the tap.
    EXPECT_NEAR(list()->getPositionY(), list()->getLastPagePosition().y, 40)
        << "the list did not start at its last page";
    EXPECT_TRUE(isHighlightOn(3));
    runFor(Picker::kFirstShowGlideSeconds);
    EXPECT_EQ(list()->getPosition(), list()->getFirstPagePosition())
        << "the panel was in: the glide runs at once";

    // Another category is shown in between so that the third one's list is really opened anew.
    // That its first glide is over must be remembered for the category, beyond the life of one
    // list.
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(1));
    EXPECT_EQ(list()->getItemCount(), 7);
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(3));
    EXPECT_EQ(list()->getPosition(), list()->getFirstPagePosition()) << "girl03's list glided a second time";
}

TEST_F(ShowSceneSelectFriendLayerTest, TappingTheCategoryShownRebuildsItsListWithoutSlidingOrStoppingAMood) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(2));
    ASSERT_NO_FATAL_FAILURE(play.tapItem(3));
    EXPECT_EQ(Play::picker()->getSecondIconSelectInt(), 3);
    KQSkeletonAnimation* girl02 = Play::picker()->getNoMainSk(2);
    ASSERT_TRUE(girl02);
    // The mood must be running before the tap, or finding it running afterwards would prove
    // nothing.
    ASSERT_TRUE(girl02->getActionByTag(Picker::kMoodCycleActionTag));
    // A weak pointer turns null when the list is destroyed. Comparing raw addresses could mislead,
    // since a new list may be given the old one's memory.
    const engine::WeakPtr<KQScrollLayer> before(list());
    const int slideSound = lastSoundId("Dressup:005");

    ASSERT_TRUE(tap(Play::iconName(2)));
    EXPECT_FALSE(before.get()) << "the old list stayed";
    ASSERT_TRUE(list());
    EXPECT_EQ(Play::picker()->getSecondIconSelectInt(), -1) << "the chosen mood stayed selected";
    EXPECT_EQ(lastSoundId("Dressup:005"), slideSound) << "the open panel slid again";
    EXPECT_EQ(Play::picker()->getPanelState(), Picker::kPanelShown);
    // The same skeleton object is expected, so the rebuild clears the selection in the list but
    // leaves the friend on the stage untouched.
    EXPECT_EQ(Play::picker()->getNoMainSk(2), girl02) << "the friend was brought on again";
    EXPECT_TRUE(girl02->getActionByTag(Picker::kMoodCycleActionTag)) << "the friend's mood stopped";
}

TEST_F(ShowSceneSelectFriendLayerTest, ATapOnTheStageSlidesTheListOutAndAnIconBringsItBack) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(2));
    ASSERT_NO_FATAL_FAILURE(play.tapItem(1));
    const int outSound = lastSoundId("Dressup:006");

    tap(Play::onTheEmptyStage());
    // The id is taken again after the first tap, so that the second tap is measured against it and
    // not against the sound before both.
    const int slidOut = lastSoundId("Dressup:006");
    EXPECT_GT(slidOut, outSound) << "a tap on the stage made no sound";
    tap(Play::onTheEmptyStage());
    EXPECT_EQ(lastSoundId("Dressup:006"), slidOut) << "two taps slid the panel out twice";
    // State, selection and highlight are read before the wait for the slide: they must change with
    // the tap, not when the panel arrives.
    EXPECT_EQ(Play::picker()->getPanelState(), Picker::kPanelHidden);
    EXPECT_EQ(Play::picker()->getFirstIconSelectInt(), -1);
    EXPECT_EQ(Play::picker()->getSecondIconSelectInt(), -1);
    EXPECT_FALSE(isHighlightOn(2)) << "the icon stayed highlighted";
    runFor(Picker::kSlideSeconds + 0.05);
    EXPECT_EQ(panel()->getPosition(), panel()->getSavedPosition() + engine::Vec2(Picker::kHiddenOffsetX, 0));
    // The icons stay in view at the right edge.
    const engine::Vec2 icon = touchPoint(Play::iconName(5));
    EXPECT_LT(icon.x, kDesignWidth) << "the icons left the screen";

    // The panel already played this sound when the show opened, so only an id newer than this one
    // proves a second slide in.
    const int inSound = lastSoundId("Dressup:005");
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(5));
    EXPECT_GT(lastSoundId("Dressup:005"), inSound) << "the icon did not slide the panel in";
    EXPECT_EQ(Play::picker()->getPanelState(), Picker::kPanelShown);
    EXPECT_EQ(panel()->getPosition(), panel()->getSavedPosition());
    EXPECT_TRUE(isHighlightOn(5));
}

TEST_F(ShowSceneSelectFriendLayerTest, ItemsScrolledOutOfTheListsWindowTakeNoTouches) {
    ASSERT_NO_FATAL_FAILURE(enterOpenShow());
    ASSERT_NO_FATAL_FAILURE(play.tapCategory(4));
    // The seventh mood stands below the window, still on the screen.
    KQSprite* below = Play::item(6);
    ASSERT_TRUE(below);
    const engine::Vec2 where = GameDriver::touchPoint(below);
    // The touch rectangle is in the coordinates of the list's parent, and its origin is the lower
    // edge. A smaller y in world space is therefore below the window, while the check for y above
    // 0 keeps the point on the screen. A tap that does nothing is then due to the window, not to a
    // touch outside the screen.
    ASSERT_LT(where.y, list()->getParent()->convertToWorldSpace(list()->getTouchRect().origin).y)
        << "the seventh mood is inside the window";
    ASSERT_GT(where.y, 0);
    // The friend's animation is compared as well, so a tap that changed the mood without marking
    // an item would still be caught.
    const std::string before = playing(Play::picker()->getNoMainSk(4));
    tap(where);
    EXPECT_EQ(Play::picker()->getSecondIconSelectInt(), -1) << "an item out of sight was chosen";
    EXPECT_EQ(playing(Play::picker()->getNoMainSk(4)), before);
}

}  // namespace
}  // namespace showtest
