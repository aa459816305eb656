// The game-end dialog on a game scene: what it saves when it is made, the result it plays for its
// stars, its analytics events, its buttons and the back key, and the rewards granted as it leaves.
#include "game/shell/GameEndDialog.h"

#include <gtest/gtest.h>

#include "engine/nodes/ParticleSystemQuad.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/shell/DataAccess.h"
#include "game/shell/Loading.h"
#include "kit/ZDModalDialog.h"
#include "tests/game/shell/OverlayTestScenes.h"

namespace {

// Thumbnails for the rewards of level 1-1: the earrings are its two-star item and the bag its
// three-star item, so a list of both has the earrings first.
constexpr const char* kEarrings003 = "game/05_dressUp/04_earrings/thum/thum003.png";
constexpr const char* kBag004 = "game/05_dressUp/07_bag/thum/thum004.png";

// Three stars bring both pictures less the owned ones. Two stars bring the first only, so owning
// the second item changes nothing there: 2 stars with owns3 still give "two". Counts outside 0 to
// 3, such as 4 and -1, give an empty list.
TEST(GameEndRulesTest, TheRewardPicturesFollowTheStarsAndWhatIsOwned) {
    using List = std::vector<std::string>;
    const struct {
        int stars;
        bool owns2, owns3;
        List pictures;
    } cases[] = {
        {0, false, false, {}},       {1, false, false, {}},     {2, false, false, {"two"}},
        {2, true, false, {}},        {2, false, true, {"two"}}, {3, false, false, {"two", "three"}},
        {3, true, false, {"three"}}, {3, false, true, {"two"}}, {3, true, true, {}},
        {4, false, false, {}},       {-1, false, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gameEndRewardPictures(c.stars, c.owns2, c.owns3, "two", "three"), c.pictures)
            << c.stars << " stars, owns " << c.owns2 << c.owns3;
    // The same item for both rewards is listed once; an item without a picture not at all.
    EXPECT_EQ(gameEndRewardPictures(3, false, false, "same", "same"), List{"same"});
    // An empty picture name drops out without taking the other reward with it, so three stars can
    // still yield a single entry.
    EXPECT_EQ(gameEndRewardPictures(3, false, false, "", "three"), List{"three"});
}

// The function takes the count before a game and returns the count after it, with an event when
// the new count is 3 or 6. Stopping at 7, one past the last event, keeps that event from
// repeating: 5 becomes 6 with an event, 6 becomes 7 and 7 stays 7 without one. A stored 40 is
// pulled back to 7.
TEST(GameEndRulesTest, TheGamesBelowThreeStarsAreCountedUpToSevenWithEventsAtThreeAndSix) {
    const struct {
        int count, next;
        const char* event;
    } cases[] = {{0, 1, nullptr},         {1, 2, nullptr}, {2, 3, "3TimesNo3star"}, {3, 4, nullptr},
                 {5, 6, "6TimesNo3star"}, {6, 7, nullptr}, {7, 7, nullptr},         {40, 7, nullptr}};
    for (const auto& c : cases) {
        const No3StarCount next = nextNo3StarCount(c.count);
        EXPECT_EQ(next.count, c.next) << c.count;
        // No event is a null pointer; both sides turn it into an empty text, so null and an empty
        // name compare as equal.
        EXPECT_STREQ(next.event ? next.event : "", c.event ? c.event : "") << c.count;
    }
}

class GameEndDialogTest : public overlaytest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // A fatal assertion in the base only leaves the base's SetUp, so its outcome has to be
        // asked for here before going on.
        if (HasFatalFailure() || IsSkipped()) return;
        // The dialog takes its level from this global, so it has to be set before a dialog is
        // made.
        g_playerLevelString = "1-1";
    }

    /// A dialog for stars, on the scene and shown; runs until its show animation has finished.
    GameEndDialog* showDialog(int stars) {
        GameEndDialog* dialog = GameEndDialog::create(stars);
        if (!dialog) return nullptr;
        scene()->addChild(dialog, 1000);
        dialog->show();
        runFor(0.45);
        return dialog;
    }

    /// Plays a level to its end with stars, the dialog left by its "again" button (a new game).
    void playAndLeave(int stars) {
        GameEndDialog* dialog = showDialog(stars);
        // A failed assertion here ends this helper only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(dialog);
        // The callback changes the scene without calling close(), so the dialog goes away together
        // with its old scene.
        dialog->setAgainButtonOnClick(
            [](engine::Node*, KQTouchEvent*) { Loading::gotoScene(kGameWelcome, nullptr, false); });
        // With the 0.45 s in showDialog this makes 2.95 s after the show, when the buttons have
        // grown to full size and can be tapped.
        runFor(2.5);
        ASSERT_TRUE(tap("again"));
        // From the second game on the running scene is already kGameWelcome, so its number alone
        // would pass at once; the missing "again" button shows that the old scene is really gone.
        ASSERT_TRUE(
            runUntil([] { return runningGameNumber() == kGameWelcome && !findNode("again"); }, "a new game"));
    }

    // The cast is unchecked: the node named starSk has to be a skeleton animation.
    KQSkeletonAnimation* starSk() { return static_cast<KQSkeletonAnimation*>(node("starSk")); }
};

// create() alone does the saving, as none of these dialogs is put on the scene or shown. Zero
// stars save nothing and raise no flag; the step from 0 to 2 counts as the first win.
TEST_F(GameEndDialogTest, MakingTheDialogSavesTheStarsOnlyEverRaisingThemAndFlagsAFirstWin) {
    GameEndDialog::create(0);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 0);
    EXPECT_FALSE(DataAccess::isShowUnlockLevelAni(1));
    GameEndDialog::create(2);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 2);
    EXPECT_TRUE(DataAccess::isShowUnlockLevelAni(1));

    // The flag is cleared by hand so that a later dialog raising it again would be noticed.
    DataAccess::savedIsShowUnlockLevelAni(1, false);
    GameEndDialog::create(1);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 2);
    EXPECT_FALSE(DataAccess::isShowUnlockLevelAni(1));  // not a first win
    GameEndDialog::create(3);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 3);
    // The total holds the best result of the level once, 3, and not the sum of the games played.
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(1), 3);
}

// The global list is built anew by each dialog: the one-star dialog empties what the three-star
// one left. Once the two-star item is owned, three stars list the bag alone and two stars list
// nothing.
TEST_F(GameEndDialogTest, TheRewardPicturesAreListedWhenTheDialogIsMade) {
    GameEndDialog::create(3);
    EXPECT_EQ(g_showRewardThingVector, (std::vector<std::string>{kEarrings003, kBag004}));
    GameEndDialog::create(1);
    EXPECT_TRUE(g_showRewardThingVector.empty());
    DataAccess::savedGetReward(1, "1-1", 2);  // the two-star item owned
    GameEndDialog::create(3);
    EXPECT_EQ(g_showRewardThingVector, (std::vector<std::string>{kBag004}));
    GameEndDialog::create(2);
    EXPECT_TRUE(g_showRewardThingVector.empty());
}

TEST_F(GameEndDialogTest, EachStarCountPlaysItsResultWithItsSoundGlowParticlesAndEvent) {
    const struct {
        int stars;
        const char* animation;
        const char* sound;
        const char* event;
    } cases[] = {{0, "aniTryagain", "Common:019", "gameFail,1-1"},
                 {1, "aniGood", "Common:014", "game1star,1-1"},
                 {2, "aniGreat", "Common:014", "game2star,1-1"},
                 {3, "aniUnbelivable", "Common:014", "game3star,1-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animation);
        java().clearCalls();
        GameEndDialog* dialog = GameEndDialog::create(c.stars);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(javaCalls(13).size(), 1u);  // the banner advert goes
        scene()->addChild(dialog, 1000);
        KQLayerJson* layout = dialog->getEndJson();
        EXPECT_EQ(layout->getSubParticle("winParticle001")->isActive(), c.stars > 0);
        EXPECT_FALSE(layout->getSubNode("starSk")->isVisible());
        // Three of the cases share one sound, so having an id is no proof of a new play; the id
        // has to grow past the one noted before show().
        const int before = soundId(c.sound);
        dialog->show();
        runFor(0.45);
        EXPECT_GT(soundId(c.sound), before);
        auto* result = layout->getSubSkeleton("starSk");
        EXPECT_TRUE(result->isVisible());
        EXPECT_EQ(result->getPlayingAnimationName(0), c.animation);
        // Only the first event is compared; others may follow it.
        EXPECT_EQ(events().front(), c.event);
        // The glow comes with the animation's "faguang" event, behind the result; none for no star.
        auto* glow = layout->getSubSkeleton("lightSk");
        EXPECT_FALSE(glow->isVisible());
        runFor(0.2);
        EXPECT_EQ(glow->isVisible(), c.stars > 0);
        EXPECT_EQ(glow->getLocalZOrder(), -1);
        if (c.stars > 0) {
            EXPECT_EQ(glow->getPlayingAnimationName(0), "aniGuang01");
            EXPECT_NE(soundId("Common:017"), -1);
            // One second is enough for the glow's opening animation to end and hand over to the
            // looped one.
            runFor(1.0);
            EXPECT_EQ(glow->getPlayingAnimationName(0), "aniGuang02");
            EXPECT_TRUE(glow->isAnimationLoop(0));
            EXPECT_NE(soundId("Common:016"), -1);  // the stars' "xingxing" events
        }
        // The dialog is taken off so that the next case does not run with two of them on the
        // scene.
        dialog->removeFromParent();
    }
}

TEST_F(GameEndDialogTest, ThreeStarsSettleIntoTheirLoopedIdle) {
    ASSERT_TRUE(showDialog(3));
    // Together with showDialog this is 2.45 s after the show, past the end of the result
    // animation.
    runFor(2.0);
    EXPECT_EQ(starSk()->getPlayingAnimationName(0), "aniUnbelivableidle");
    EXPECT_TRUE(starSk()->isAnimationLoop(0));
}

// Measured from show(): at 0.65 s "again" is visible but has scale 0, at 2.45 s it is growing
// while "start" is still at 0, and at 2.95 s both are at full size. Visibility and scale are
// therefore checked separately.
TEST_F(GameEndDialogTest, TheButtonsPopInAfterTheResultAndTheCallersCallbacksRunOnTap) {
    GameEndDialog* dialog = GameEndDialog::create(2);
    scene()->addChild(dialog, 1000);
    EXPECT_FALSE(isShown("again"));
    EXPECT_FALSE(isShown("home"));
    int again = 0, start = 0, home = 0;
    dialog->setAgainButtonOnClick([&again](engine::Node*, KQTouchEvent*) { ++again; });
    dialog->setStartButtonOnClick([&start](engine::Node*, KQTouchEvent*) { ++start; });
    dialog->setHomeButtonOnClick([&home](engine::Node*, KQTouchEvent*) { ++home; });
    const int popup = soundId("Drinks:007");
    dialog->show();
    runFor(0.45);  // shown 0.4 s after the show
    runFor(0.2);   // the sound starts half a second after the show
    EXPECT_GT(soundId("Drinks:007"), popup);
    EXPECT_TRUE(isShown("again"));
    EXPECT_FLOAT_EQ(node("again")->getScale(), 0);
    runFor(1.8);
    EXPECT_GT(node("again")->getScale(), 0);
    EXPECT_FLOAT_EQ(node("start")->getScale(), 0);  // 0.15 s later
    runFor(0.5);
    EXPECT_FLOAT_EQ(node("again")->getScale(), 1);
    EXPECT_FLOAT_EQ(node("start")->getScale(), 1);
    // Setting a callback does not bring a button up: "home" has one and stays hidden.
    EXPECT_FALSE(isShown("home"));

    ASSERT_TRUE(tap("again"));
    ASSERT_TRUE(tap("start"));
    EXPECT_EQ(again, 1);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(home, 0);
    // The modal dialog keeps the game beneath from every other touch.
    putButtonBeneath(point(100, 100));
    tap(point(100, 100));
    EXPECT_EQ(tapsBeneath, 0);
}

// Rewards are saved, so each case plays a level of its own and starts with its items not owned. On
// 1-2 two stars grant the bag and leave the earrings; on 1-3 three stars grant both items.
TEST_F(GameEndDialogTest, StartClosesTheDialogAndItsLeavingGrantsTheRewardsOfItsStars) {
    const struct {
        const char* level;
        int stars;
        const char* star2Item;
        const char* star3Item;
        bool granted2, granted3;
    } cases[] = {{"1-1", 1, "DressUp_earrings003", "DressUp_bag004", false, false},
                 {"1-2", 2, "DressUp_bag005", "DressUp_earrings004", true, false},
                 {"1-3", 3, "DressUp_necklace003", "DressUp_tiara003", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        g_playerLevelString = c.level;
        GameEndDialog* dialog = showDialog(c.stars);
        ASSERT_TRUE(dialog);
        dialog->setStartButtonOnClick([dialog](engine::Node*, KQTouchEvent*) { dialog->close(); });
        runFor(2.5);
        const int closing = soundId("Common:006");
        ASSERT_TRUE(tap("start"));
        EXPECT_GT(soundId("Common:006"), closing);
        // The dialog stays for about two seconds after the tap: at 1.9 s it still has its parent
        // and nothing is granted, at 2.1 s it is gone and the rewards are in.
        runFor(1.9);
        EXPECT_TRUE(dialog->getParent());
        EXPECT_FALSE(DataAccess::isGetRewardWithThis(1, c.star2Item));
        runFor(0.2);
        // The dialog may no longer exist from here on, so the check looks for its button by name
        // and leaves the pointer alone.
        ASSERT_FALSE(findNode("again"));
        EXPECT_EQ(DataAccess::isGetRewardWithThis(1, c.star2Item), c.granted2);
        EXPECT_EQ(DataAccess::isGetRewardWithThis(1, c.star3Item), c.granted3);
    }
}

// No close() is called on this way out, so the grant has to hang on the dialog leaving the scene
// and not on its closing.
TEST_F(GameEndDialogTest, ReplacingTheSceneWithTheDialogOpenGrantsTheRewardsToo) {
    playAndLeave(2);
    EXPECT_TRUE(DataAccess::isGetRewardWithThis(1, "DressUp_earrings003"));
    EXPECT_FALSE(DataAccess::isGetRewardWithThis(1, "DressUp_bag004"));
}

TEST_F(GameEndDialogTest, TheBackKeyLeadsToTheTownMap) {
    ASSERT_TRUE(showDialog(1));
    pressBack();
    ASSERT_TRUE(arrivesAt(kGameMain));
    EXPECT_EQ(arrivals[kGameMain], 1);
}

// The games alternate between one star and none, and both count. Eight games take the count to 7,
// where it stops, with the events at the third and sixth.
TEST_F(GameEndDialogTest, TheThirdAndSixthGameBelowThreeStarsAreReportedOncePerLevel) {
    for (int game = 1; game <= 8; ++game) {
        SCOPED_TRACE(game);
        playAndLeave(game % 2);
    }
    EXPECT_EQ(countOf("3TimesNo3star,1-1"), 1u);
    EXPECT_EQ(countOf("6TimesNo3star,1-1"), 1u);
    const std::vector<int> counts =
        DataAccess::getSavedVectorInt(store().getStringForKey(GameEndDialog::umengCountKey(1), ""));
    // There is one slot for each of the 24 levels, eight groups of three: 1-1 is slot 0 and 2-2 is
    // slot (2 - 1) * 3 + (2 - 1) = 4.
    ASSERT_EQ(counts.size(), 24u);
    EXPECT_EQ(counts[0], 7);
    EXPECT_EQ(counts[1], 0);

    // Another level counts on its own; a level that once had three stars is not counted any more.
    g_playerLevelString = "2-2";
    // The three-star game comes first. The next three fall below it and would otherwise bring the
    // count to 3 and send the event.
    playAndLeave(3);
    playAndLeave(1);
    playAndLeave(2);
    playAndLeave(0);
    EXPECT_EQ(DataAccess::getSavedVectorInt(store().getStringForKey(GameEndDialog::umengCountKey(1), ""))[4],
              0);
    EXPECT_EQ(countOf("3TimesNo3star,2-2"), 0u);
}

TEST_F(GameEndDialogTest, ClearingTheLastLevelAndAllThreeStarsAreReportedOncePerInstallation) {
    // Levels 1 to 23 become 1-1 to 8-2, three to a group: level 4 gives 2-1 and level 23 gives
    // 8-2. Only 8-3 is left without stars.
    for (int level = 1; level <= 23; ++level)
        DataAccess::savedPlayerArchiveStar(
            1, std::to_string((level - 1) / 3 + 1) + "-" + std::to_string((level - 1) % 3 + 1), 3);
    g_playerLevelString = "8-3";
    // Two stars clear the last level but leave the total one short of all stars, so only the first
    // of the two events is sent.
    playAndLeave(2);
    EXPECT_EQ(countOf("allClearance"), 1u);
    EXPECT_EQ(countOf("all3star"), 0u);
    playAndLeave(3);
    EXPECT_EQ(countOf("game3star,8-3"), 1u);
    EXPECT_EQ(countOf("allClearance"), 1u);
    EXPECT_EQ(countOf("all3star"), 1u);

    relaunch();
    ASSERT_TRUE(runUntilScene(kGameWelcome));
    g_playerLevelString = "8-3";
    playAndLeave(3);
    // The event record starts over with the relaunch, or this would be 2. The star event still
    // arriving shows that the zeros below are not due to a silent record.
    EXPECT_EQ(countOf("game3star,8-3"), 1u);
    EXPECT_EQ(countOf("allClearance"), 0u);
    EXPECT_EQ(countOf("all3star"), 0u);
}

}  // namespace
