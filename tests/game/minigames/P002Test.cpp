// The town map played as a child plays it: its layout names, the levels' looks and locks from the
// saved progress, the first entry's pan, the opening of a newly reached level, dragging and flinging
// the map, the buildings, and taps on open, locked and star-gate levels.
#include "game/minigames/P002.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/HVScrollLayer.h"
#include "game/shell/DataAccess.h"
#include "game/shell/Loading.h"
#include "game/shell/RewardShowDialog.h"
#include "game/shell/ShowUnlockLevelLayer.h"
#include "tests/support/game/GameTest.h"

namespace {

// Compared with a sprite's file name to recognise a level that cannot be entered yet.
constexpr const char* kLockedPicture = "game/12_main/levelLock.png";
// With a screen 768 points wide, the map's x runs from 0 at the left end to 768 - 3072 = -2304 at
// the right end.
constexpr float kMapWidth = 3072;

// Turns a running number from 1 into the group and place used in node names and saved progress,
// three levels to a group: 7 gives 6 / 3 + 1 = 3 and 6 % 3 + 1 = 1, so "3-1", and 24 gives "8-3".
std::string levelString(int n) {
    return kq::format("%i-%i", (n - 1) / 3 + 1, (n - 1) % 3 + 1);
}

/// The stars of levels 1, 2, ... in order (the rest none), in place of what was saved.
void saveStars(const std::vector<int>& stars) {
    // The old record goes first; otherwise stars of levels beyond the end of the new list would
    // survive. An empty list leaves no stars at all.
    engine::KeyValueStore::instance().deleteValueForKey("playerGetStar001");
    for (size_t i = 0; i < stars.size(); ++i)
        DataAccess::savedPlayerArchiveStar(1, levelString(static_cast<int>(i) + 1), stars[i]);
}

/// The game launched to its welcome scene; the test saves progress and then enters the map.
class P002Test : public gametest::GameTest {
protected:
    // Stops at the welcome scene because the map takes its looks and locks from what is saved when
    // it is entered.
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    /// Enters the map from here, for the first time or not.
    void enterMap(bool first = false) {
        // The flag is written before the scene change, since the map reads it on entry to decide
        // on the pan. Tests that are not about the pan leave it false and start at the resting
        // place. Callers wrap this in ASSERT_NO_FATAL_FAILURE, because a failed assertion here
        // would not end the test itself.
        store().setBoolForKey(P002::kFirstShowKey, first);
        Loading::gotoScene(kGameMain, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameMain));
        ASSERT_TRUE(map());
    }

    static P002* map() { return runningLayer<P002>(); }

    // Falls as the map moves left under the finger and rises towards 0 at the left end. It needs
    // the map to be running, as map() is not checked for null.
    static float mapX() { return map()->getMapScroller()->container->getPositionX(); }

    // Null both for a missing node and for a node of another type.
    KQSprite* sprite(const std::string& name) { return dynamic_cast<KQSprite*>(node(name)); }
    // "(none)" keeps a missing lock apart from a lock whose state is the empty string, which is a
    // real state while an opening is still pending.
    std::string lockState(int n) {
        KQSprite* lock = sprite(kq::format("lock%03i", n));
        return lock ? lock->getUserString() : "(none)";
    }
    std::string picture(int n) {
        KQSprite* level = sprite("levelImg" + levelString(n));
        return level ? level->getSpriteFileName() : "(none)";
    }
    bool glowShown(int n) { return isShown("levelShadow" + levelString(n)); }
    // Counts the stars on view among nodes such as "mainStar3-1-001" to "mainStar3-1-003"; it does
    // not tell which of them are shown.
    int starsShown(int n) {
        int shown = 0;
        for (int i = 1; i <= 3; ++i)
            shown += isShown(kq::format("mainStar%s-%03i", levelString(n).c_str(), i));
        return shown;
    }

    /// The level's look, lock and stars, named by the screen for failures.
    void expectLevel(int n, const char* look, const char* lock, int stars) {
        SCOPED_TRACE("P002Main: level " + levelString(n));
        EXPECT_EQ(picture(n), look);
        // The glow must show exactly when the level has the open picture. Making a string of look
        // compares the text and not the addresses of two literals.
        EXPECT_EQ(glowShown(n), std::string(look) == P002::kOpenPicture);
        EXPECT_EQ(lockState(n), lock);
        EXPECT_EQ(starsShown(n), stars);
        // The lock's own sprite is expected to be hidden in every state, locked ones included; the
        // state is kept in its user string.
        EXPECT_FALSE(isShown(kq::format("lock%03i", n)));
    }

    /// A slow horizontal drag from a point by dx; the largest map x on the way.
    float slowDrag(engine::Vec2 from, float dx) {
        // The peak is sampled during the drag because the map springs back after release, so its
        // final position would not show how far it was pulled.
        float furthest = mapX();
        dragSlowly(from, from + point(dx, 0), 10, [&furthest] { furthest = std::max(furthest, mapX()); });
        return furthest;
    }

    /// Taps the level's picture (it must be on screen).
    bool tapLevel(int n) { return tap("levelImg" + levelString(n)); }

    // Looks only at the map's direct children, and collects every overlay of the type, including
    // one the map no longer points to.
    template <class Overlay>
    static std::vector<Overlay*> overlays() {
        std::vector<Overlay*> found;
        for (engine::Node* child : map()->getChildren())
            if (auto* overlay = dynamic_cast<Overlay*>(child)) found.push_back(overlay);
        return found;
    }
};

TEST_F(P002Test, TheLayoutHoldsEveryNodeTheMapLooksUp) {
    // Loads the layout on its own, without the map, so that a missing node is reported by the name
    // looked up and not as odd behaviour of the map.
    engine::RefPtr<KQLayerJson> layout(KQLayerJson::create(P002::kLayoutFile));
    ASSERT_TRUE(layout);
    KQLayer* strip = layout->getSubLayer("bg_main");
    ASSERT_TRUE(strip);
    // The other tests work out the map's ends from this width, so a layout of another width should
    // fail here first.
    EXPECT_FLOAT_EQ(strip->getContentSize().width, kMapWidth);
    for (int n = 1; n <= 24; ++n) {
        const std::string s = levelString(n);
        SCOPED_TRACE("level " + s);
        KQLayer* holder = layout->getSubLayer(("level" + s).c_str());
        KQSprite* level = layout->getSubSprite(("levelImg" + s).c_str());
        ASSERT_TRUE(holder && level);
        EXPECT_EQ(level->getParent(), holder) << "the picture is the holder's direct child";
        EXPECT_TRUE(layout->getSubSprite(("levelShadow" + s).c_str()));
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(layout->getSubSprite(kq::format("mainStar%s-%03i", s.c_str(), i).c_str()));
        // Locks are numbered straight through while the other nodes carry the level's name: level
        // 7 has "levelImg3-1" but "lock007".
        EXPECT_TRUE(layout->getSubSprite(kq::format("lock%03i", n).c_str()));
    }
    // Two names written out in full, both for level 7, check the names themselves, as the loop
    // above would not notice a mistake shared by levelString and the layout.
    EXPECT_TRUE(layout->getSubSprite("mainStar3-1-002"));
    EXPECT_TRUE(layout->getSubSprite("lock007"));
    for (int b = 1; b <= 8; ++b) {
        SCOPED_TRACE("building " + std::to_string(b));
        EXPECT_TRUE(layout->getSubLayer(kq::format("main%03iLayer", b).c_str()));
        // Each building has a picture and a word that animate together, so both need the click
        // animation and the idle one that follows it.
        for (const char* name : {"main%03i", "mainWord%03i"}) {
            KQSkeletonAnimation* skeleton = layout->getSubSkeleton(kq::format(name, b).c_str());
            ASSERT_TRUE(skeleton);
            EXPECT_TRUE(skeleton->getAnimation("aniClick"));
            EXPECT_TRUE(skeleton->getAnimation("aniIdle"));
        }
    }
}

TEST_F(P002Test, ANewPlayerSeesLevelOneOpenTheGatesBehindStarsAndEverythingElseLocked) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    expectLevel(1, P002::kOpenPicture, "unlocked", 0);
    for (int n = 2; n <= 24; ++n) {
        // The gates open groups 3, 5 and 7: numbers 7, 13 and 19 are "3-1", "5-1" and "7-1".
        const bool gate = n == 7 || n == 13 || n == 19;
        expectLevel(n, kLockedPicture, gate ? "lockedWithStar" : "locked", 0);
    }
    EXPECT_TRUE(node("levelShadow1-1")->getActionByTag(P002::kGlowPulseActionTag));
    // Entering the map makes the map itself the scene to follow dressing up; starting a level
    // changes this later.
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameMain);
}

TEST_F(P002Test, SavedProgressGivesPlayedOpenAndGateLevels) {
    struct Case {
        const char* what;
        std::vector<int> stars;
        int level;
        const char* look;
        const char* lock;
    };
    // The first gate is tested on both sides of its limit: 2 * 5 + 1 = 11 stars keep it shut and 2
    // * 6 = 12 open it. Stars alone are not enough: seven levels with 3 stars make level 8 the
    // next one, so gate 13 stays shut and 9 is plainly locked.
    const Case cases[] = {
        {"a played level", {3, 2}, 1, P002::kPlayedPicture, "unlocked"},
        {"the level after the played ones", {3, 2}, 3, P002::kOpenPicture, "unlocked"},
        {"eleven stars before the first gate", {2, 2, 2, 2, 2, 1}, 7, kLockedPicture, "lockedWithStar"},
        {"twelve stars open the first gate", {2, 2, 2, 2, 2, 2}, 7, P002::kOpenPicture, "unlocked"},
        {"a gate beyond the next level, stars or not",
         {3, 3, 3, 3, 3, 3, 3},
         13,
         kLockedPicture,
         "lockedWithStar"},
        {"a level beyond the next one", {3, 3, 3, 3, 3, 3, 3}, 9, kLockedPicture, "locked"},
        {"32 stars before the second gate",
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 0},
         13,
         kLockedPicture,
         "lockedWithStar"},
        {"54 stars open the third gate", std::vector<int>(18, 3), 19, P002::kOpenPicture, "unlocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh launch, so that the map is built anew from that row's stars.
        relaunch();
        ASSERT_TRUE(runUntilScene(kGameWelcome));
        saveStars(c.stars);
        ASSERT_NO_FATAL_FAILURE(enterMap());
        // Levels beyond the saved list have no stars: with {3, 2}, level 1 is expected to show 3
        // and level 3 to show 0.
        const int stars = c.level <= static_cast<int>(c.stars.size()) ? c.stars[c.level - 1] : 0;
        expectLevel(c.level, c.look, c.lock, stars);
    }
}

TEST_F(P002Test, TheFirstEntryPansFromTheRightEndToTheLeftEndAndSettlesOnTheNextLevel) {
    saveStars(std::vector<int>(9, 1));  // level 10 ("4-1") is next
    ASSERT_NO_FATAL_FAILURE(enterMap(true));
    // At the right end; the pan has just begun.
    EXPECT_NEAR(mapX(), 768 - kMapWidth, 25);
    // The default passed is true, so a key that was never written would fail as well; the map must
    // really have stored false.
    EXPECT_FALSE(store().getBoolForKey(P002::kFirstShowKey, true));
    // Level 10 is chosen because its start lies strictly between the ends. At an end, the check of
    // where the pan settles could not be told from the map merely stopping at its limit.
    const float start = map()->getMapStartOffset().x;
    EXPECT_LT(start, 0);
    EXPECT_GT(start, 768 - kMapWidth);
    EXPECT_FLOAT_EQ(map()->getMapStartOffset().y, 0);

    runFor(1.0);
    EXPECT_FALSE(map()->isEnabled()) << "P002Main: touches are off during the pan";
    // The pan turns round at the left end and comes back to the start, so the largest x has to be
    // caught on the way; the last position alone would not show that the end was reached.
    float furthestRight = mapX();
    for (int frame = 0; frame < 90; ++frame) {
        runFrames(1);
        furthestRight = std::max(furthestRight, mapX());
    }
    EXPECT_NEAR(furthestRight, 0, 0.5) << "P002Main: the pan reaches the left end";
    EXPECT_FLOAT_EQ(mapX(), start);
    EXPECT_TRUE(map()->isEnabled());
    // The next level sits 50 points right of the middle of the screen.
    EXPECT_NEAR(node("level4-1")->getParent()->convertToWorldSpace(node("level4-1")->getPosition()).x,
                384 + 50, 0.5);

    // A later entry starts there at once.
    relaunch();
    ASSERT_TRUE(runUntilScene(kGameWelcome));
    // Goes to the scene directly and not through enterMap, which would overwrite the flag. What
    // the first entry stored must be what skips the pan here.
    Loading::gotoScene(kGameMain, nullptr, false);
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_FLOAT_EQ(mapX(), start);
}

TEST_F(P002Test, TheStartIsHeldWithinTheMapsEnds) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    // Bringing level 1 to the usual place would need an x above 0 and bare the space left of the
    // map, so the start is held at 0.
    EXPECT_FLOAT_EQ(map()->getMapStartOffset().x, 0) << "level 1 lies near the left end";
    relaunch();
    ASSERT_TRUE(runUntilScene(kGameWelcome));
    // With all levels played the map starts at "8-3", near the right end, so the offset is held at
    // -2304 instead.
    saveStars(std::vector<int>(24, 3));
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_FLOAT_EQ(map()->getMapStartOffset().x, 768 - kMapWidth) << "the map on 8-3";
    for (int n = 1; n <= 24; ++n) expectLevel(n, P002::kPlayedPicture, "unlocked", 3);
}

TEST_F(P002Test, AFirstWinOpensTheNextLevelOneSecondAfterEntering) {
    saveStars({2});
    // Marks an opening as pending, which is what a first win leaves behind for the map.
    DataAccess::savedIsShowUnlockLevelAni(1, true);
    ASSERT_NO_FATAL_FAILURE(enterMap());
    // Until the animation plays, level 2 keeps the look and the lock it was loaded with.
    EXPECT_EQ(picture(2), kLockedPicture);
    EXPECT_FALSE(glowShown(2));
    // The empty state differs from both "locked" and "unlocked": the lock is left alone until the
    // opening has run.
    EXPECT_EQ(lockState(2), "");
    const int sound = lastSoundId("Common:012");
    // The two checks, at 0.9 s and 1.1 s after entering, bracket the one second.
    runFor(0.9);
    EXPECT_EQ(picture(2), kLockedPicture);
    runFor(0.2);
    EXPECT_EQ(picture(2), P002::kOpenPicture);
    EXPECT_TRUE(glowShown(2));
    EXPECT_EQ(lockState(2), "unlocked");
    EXPECT_NE(lastSoundId("Common:012"), sound);
    // The mark is cleared once the opening has played, so that it does not play again on the next
    // entry.
    EXPECT_FALSE(DataAccess::isShowUnlockLevelAni(1));
}

TEST_F(P002Test, APendingOpeningWaitsForTheStarGateAndAfterTheLastLevelTurnsItsPicture) {
    struct Case {
        const char* what;
        std::vector<int> stars;
        bool first;
        double waitSeconds;
        int level;
        bool opens;
    };
    // Each row is checked 0.2 s before its wait ends and again at its end: at 0.9 and 1.1 s for an
    // ordinary entry, and at 2.9 and 3.1 s for a first entry, whose pan comes first.
    const Case cases[] = {
        {"eleven stars before the gate", {2, 2, 2, 2, 2, 1}, false, 1.5, 7, false},
        {"twelve stars before the gate", {2, 2, 2, 2, 2, 2}, false, 1.1, 7, true},
        {"the first entry waits three seconds", {2, 2, 2, 2, 2, 2}, true, 3.1, 7, true},
        {"the last level cleared", std::vector<int>(24, 1), false, 1.1, 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch();
        ASSERT_TRUE(runUntilScene(kGameWelcome));
        saveStars(c.stars);
        DataAccess::savedIsShowUnlockLevelAni(1, true);
        ASSERT_NO_FATAL_FAILURE(enterMap(c.first));
        runFor(c.waitSeconds - 0.2);
        // After the last level, "8-3" is played until its picture turns.
        EXPECT_EQ(picture(c.level), c.level == 24 ? P002::kPlayedPicture : kLockedPicture)
            << "before the wait";
        runFor(0.2);
        EXPECT_EQ(picture(c.level) == P002::kOpenPicture, c.opens);
        EXPECT_EQ(glowShown(c.level), c.opens);
        // A shut gate leaves the mark set, so the opening is still due once there are enough
        // stars.
        EXPECT_EQ(DataAccess::isShowUnlockLevelAni(1), !c.opens);
        EXPECT_EQ(lockState(c.level), c.opens ? "unlocked" : "lockedWithStar");
    }
}

TEST_F(P002Test, TheMapDragsFlingsAndPullsPastItsEndsLikeARubberBand) {
    saveStars(std::vector<int>(9, 1));
    ASSERT_NO_FATAL_FAILURE(enterMap());
    const float start = mapX();
    slowDrag(point(600, 200), -300);
    runFor(0.5);
    const float dragged = mapX();
    // The tolerance of 16 points allows the map to trail the finger slightly over the 300 points.
    EXPECT_NEAR(dragged, start - 300, 16) << "P002Main: the map follows the finger";

    // A quick stroke flings the map on.
    driver().swipe(point(600, 200), GameDriver::Direction::Left, 150);
    runFor(0.6);
    // The stroke is only 150 points long, so more than 400 points of travel can only come from the
    // map running on after release.
    EXPECT_LT(mapX(), dragged - 400) << "P002Main: a fling carries the map further than the stroke";

    // Past the left end the map follows less and less, never more than 50 points, and springs back.
    slowDrag(point(200, 200), -mapX());
    runFor(0.5);
    ASSERT_NEAR(mapX(), 0, 16);
    // From the left end a drag of 400 points has to move the map visibly, by more than 10 points,
    // yet by no more than 50.
    const float furthest = slowDrag(point(200, 200), 400);
    EXPECT_GT(furthest, 10);
    EXPECT_LE(furthest, 50);
    runFor(0.45);
    EXPECT_FLOAT_EQ(mapX(), 0) << "P002Main: the map springs back to its left end";
}

TEST_F(P002Test, ATappedBuildingAnimatesWithItsSoundAndOneOnScreenBuildingAnimatesEveryFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    runFor(0.5);
    // Read before the tap so that a new id shows the sound belongs to it.
    const int sound = lastSoundId("Common:034");
    ASSERT_TRUE(tap("main002Layer"));
    EXPECT_EQ(playingAnimation("main002"), "aniClick");
    EXPECT_EQ(playingAnimation("mainWord002"), "aniClick");
    EXPECT_NE(lastSoundId("Common:034"), sound);
    runFor(1.0);
    EXPECT_EQ(playingAnimation("main002"), "aniIdle");

    // The map shows buildings 1 and 2; 5 s after the tap one of them animates, without sound.
    runFor(3.9);
    // At this point 4.9 s have passed since the tap; the 0.2 s that follow step over the five
    // second mark, so the animation is caught just after it starts.
    const int tappedSound = lastSoundId("Common:034");
    runFor(0.2);
    // Either of the two visible buildings may be the one that animates, so the test counts them
    // instead of naming one. It adds 1 for each building in its click animation and expects a
    // total of 1.
    int animating = 0;
    for (int b = 1; b <= 8; ++b) {
        const bool clicks = playingAnimation(kq::format("main%03i", b)) == "aniClick";
        if (b > 2) {
            EXPECT_FALSE(clicks) << "P002Main: building " << b << " is off screen";
        }
        animating += clicks;
    }
    EXPECT_EQ(animating, 1);
    EXPECT_EQ(lastSoundId("Common:034"), tappedSound);
}

TEST_F(P002Test, AnOpenLevelOpensItsRewardDialogWhoseStartLeadsToTheLevelsGame) {
    int dressUpBuilt = 0;
    // An empty layer stands in for the dressing scene, registered before the level is tapped so
    // that the dialog's start button leads to it. The lambda holds a reference to the local
    // counter, so the scene must be built while this test is still running.
    registerScene(kGameDressUp, [&dressUpBuilt](void*) -> engine::Node* {
        ++dressUpBuilt;
        return KQLayer::create();
    });
    ASSERT_NO_FATAL_FAILURE(enterMap());
    runFor(0.5);
    ASSERT_TRUE(tapLevel(1));
    ASSERT_EQ(overlays<RewardShowDialog>().size(), 1u);
    EXPECT_EQ(overlays<RewardShowDialog>()[0]->getLevelString(), "1-1");
    EXPECT_EQ(overlays<RewardShowDialog>()[0]->getLocalZOrder(), P002::kOverlayZOrder);
    ASSERT_TRUE(runUntilShown("archiveRewardFrame001"));
    runFor(0.5);
    ASSERT_TRUE(tap("archiveRewardFrame001"));
    ASSERT_TRUE(runUntilScene(kGameDressUp));
    EXPECT_EQ(dressUpBuilt, 1);
    // The dressing scene receives no level as an argument that this test sees; the chosen level
    // and the scene to follow are passed on in these globals.
    EXPECT_EQ(g_playerLevelString, "1-1");
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameShowSchool);
}

TEST_F(P002Test, LockedLevelsOpenTheirTipsAndAStarGateItsDialog) {
    saveStars({2, 2, 2, 2, 2});  // 6 is next; 7, the gate, is on screen beside it
    ASSERT_NO_FATAL_FAILURE(enterMap());
    runFor(0.5);
    const int sound = lastSoundId("Common:003");
    ASSERT_TRUE(tapLevel(8));
    EXPECT_NE(lastSoundId("Common:003"), sound);
    ShowUnlockLevelLayer* first = map()->getOpenUnlockLayer();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getDialogStyle(), kUnlockLevelStylePreLevel);
    // The tip names the level to be cleared first: level 7 for the tapped level 8, hence "3-1".
    EXPECT_EQ(first->getPreLevelString(), "3-1");
    EXPECT_EQ(first->getClickedLevel(), 8);

    // A second locked level while the first tip shows: the first goes.
    engine::WeakPtr<ShowUnlockLevelLayer> weakFirst(first);
    ASSERT_TRUE(tapLevel(9));
    EXPECT_FALSE(weakFirst);
    ShowUnlockLevelLayer* second = map()->getOpenUnlockLayer();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getPreLevelString(), "3-2");

    // The gate opens its star-gate dialog; the tip stays.
    engine::WeakPtr<ShowUnlockLevelLayer> weakSecond(second);
    ASSERT_TRUE(tapLevel(7));
    // The map keeps one pointer for both kinds of overlay. It now points to the gate dialog,
    // although the tip is still among the map's children, which is why two overlays are counted
    // below.
    ShowUnlockLevelLayer* gate = map()->getOpenUnlockLayer();
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->getDialogStyle(), kUnlockLevelStyleStarGate);
    EXPECT_EQ(gate->getPreLevelString(), "2-3");
    EXPECT_TRUE(weakSecond);
    EXPECT_EQ(overlays<ShowUnlockLevelLayer>().size(), 2u);

    // The tip closing on its own does not forget the gate dialog the map points at now.
    runFor(5.0);
    EXPECT_FALSE(weakSecond);
    // The closing tip may clear the map's pointer only if it still points to that tip; otherwise
    // the map would lose track of the open gate dialog.
    EXPECT_EQ(map()->getOpenUnlockLayer(), gate);
    // Back closes the dialog and stays on the map, and this time the pointer is cleared, as it is
    // the dialog pointed to that goes.
    pressBack();
    runFor(0.5);
    EXPECT_EQ(map()->getOpenUnlockLayer(), nullptr);
}

TEST_F(P002Test, EnteringTellsThePlatformAndPromptsForARatingOnceLevelTwoHasAStar) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_EQ(javaCalls(P002::kMapEnteredAction).size(), 1u);
    EXPECT_EQ(store().getIntegerForKey("first_rate_show", 0), 0);
    EXPECT_NE(lastSoundId("Common:020"), -1);

    // One star on level 2 is enough to bring up the prompt; the new progress takes effect on the
    // next entry.
    saveStars({3, 1});
    Loading::gotoScene(kGameMain, nullptr, false);
    // The map is left for the map, so waiting only for the scene number would succeed at once on
    // the old one. The test first waits until another scene runs, then for the new map.
    ASSERT_TRUE(runUntil([] { return runningGameNumber() != kGameMain; }, "the map to go"));
    ASSERT_TRUE(runUntilScene(kGameMain));
    // Calls are not cleared between the entries, so two in total means one for each.
    EXPECT_EQ(javaCalls(P002::kMapEnteredAction).size(), 2u);
    EXPECT_EQ(store().getIntegerForKey("first_rate_show", 0), 1);
}

}  // namespace
