// The ice-cream game's feeding show played with a finger: the girl and the level's friend at the
// table, the ice creams sliding in, scoops taken on a spoon and fed to a mouth (or sent back),
// three scoops to an ice cream, the tip fingers, "next" at any time, and the end of the level (back
// talk, game-end dialog, the town map).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dressup/ModelLayer.h"
#include "game/minigames/DrinkRules.h"
#include "game/shell/DataAccess.h"
#include "tests/game/minigames/DrinksGameTest.h"

namespace {

using namespace drinkstest;

class P004ShowTest : public DrinksGameTest {
protected:
    /// Plays the level's board to its end with stars (1 or 3) won by one move, then frames until the
    /// ice creams have slid in and take touches.
    bool playToShow(const std::string& level = "5-1", int stars = 1) {
        if (!playToBoard(level)) return false;
        layOut(kOneLineBoard);
        // The move's lime line counts for juice 1's third target; targets needing nothing are met.
        game()->targetFruitCounts = stars == 3 ? std::vector<int>{0, 0, 0} : std::vector<int>{0, 99, 99};
        game()->stepCount = 1;
        engine::Random::instance().seed(kRefillSeed);
        dragFruit({6, 3}, MoveWay::Down);
        if (!runUntil([] { return findNode("mainModel") != nullptr; }, "the drink show", 240)) return false;
        return runUntil([] { return icecreamsTakeTouches(); }, "the ice creams taking touches", 120);
    }

    static bool icecreamsTakeTouches() { return gametest::DrinksPlay::icecreamsTakeTouches(); }

    static KQSprite* icecream(int index) { return game()->showIcecreams[static_cast<size_t>(index)].get(); }
    static KQSprite* spoon(int index) {
        return dynamic_cast<KQSprite*>(findNode(index == 0 ? "mainSpoon" : "noMainSpoon"));
    }
    /// The place of ice cream index, where a finger touches it.
    static const char* place(int index) { return index == 0 ? "mainIcecream" : "noMainIcecream"; }

    /// A finger from ice cream index to a mouth area (or a point), lifted there; then the spoon's way
    /// back and the ice creams' re-enabling.
    void feed(int index, const std::string& mouth) {
        dragTo(place(index), mouth);
        runFor(0.55);
    }
    void sendBack(int index, engine::Vec2 to) {
        dragTo(place(index), to);
        runFor(0.35);
    }

    static std::string animationOn(const char* skeleton) {
        auto* character = dynamic_cast<KQSkeletonAnimation*>(findNode(skeleton));
        engine::skeleton::TrackEntry* entry = character ? character->getCurrent(0) : nullptr;
        return entry ? entry->getAnimation().getName() : "(nothing on " + std::string(skeleton) + ")";
    }

    static PeopleTalkLayer* talk() {
        return PeopleTalkLayer::findOn(game());
    }
};

TEST_F(P004ShowTest, TheShowSeatsTheGirlWithTheLevelsFriendAndSlidesTheIceCreamsIn) {
    struct Case {
        const char* level;
        const char* friendName;
    };
    for (const Case& c :
         {Case{"5-1", "noMainModel002"}, Case{"5-2", "noMainModel001"}, Case{"5-3", "noMainModel003"}}) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(playToBoard(c.level));
        layOut(kOneLineBoard);
        game()->targetFruitCounts = {0, 99, 99};
        game()->stepCount = 1;
        engine::Random::instance().seed(kRefillSeed);
        dragFruit({6, 3}, MoveWay::Down);
        ASSERT_TRUE(runUntil([] { return findNode("mainModel") != nullptr; }, "the drink show", 240));

        EXPECT_TRUE(isShown("mainModel"));
        for (const char* name : {"noMainModel001", "noMainModel002", "noMainModel003"})
            EXPECT_EQ(isShown(name), std::string(name) == c.friendName) << name;
        EXPECT_NE(game()->showModel.get(), nullptr) << "the girl wears her outfit";
        for (const char* hidden : {"mainIcecream", "noMainIcecream", "mainSpoon", "noMainSpoon", "finger001",
                                   "finger002", "finger001_s", "finger002_s", "stepname"})
            EXPECT_FALSE(isShown(hidden)) << hidden;
        KQSprite* next = dynamic_cast<KQSprite*>(node("next"));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getParent(), game()->topUiLayer.get()) << "the button rides on the UI layer";
        EXPECT_EQ(next->getPositionWorld(),
                  engine::Vec2(game()->visibleRect.getMaxX() - 70, game()->visibleRect.getMaxY() - 60));

        // The ice creams slide in 1 s after the show began and take touches once in place.
        ASSERT_EQ(game()->showIcecreams.size(), 2u);
        const engine::Vec2 mainPlace = node("mainIcecream")->getPosition();
        const engine::Vec2 friendPlace = node("noMainIcecream")->getPosition();
        EXPECT_EQ(icecream(0)->getPosition(), mainPlace + engine::Vec2(500, 0));
        EXPECT_EQ(icecream(1)->getPosition(), friendPlace - engine::Vec2(500, 0));
        EXPECT_EQ(icecream(0)->getSpriteFileName(), icecreamShowPicture(1, 3));
        runFor(0.9);
        EXPECT_EQ(icecream(0)->getPosition(), mainPlace + engine::Vec2(500, 0));
        EXPECT_FALSE(icecream(0)->isEnabled());
        runFor(0.7);
        EXPECT_EQ(icecream(0)->getPosition(), mainPlace);
        EXPECT_EQ(icecream(1)->getPosition(), friendPlace);
        EXPECT_TRUE(icecreamsTakeTouches());
        runFor(0.5);
        EXPECT_EQ(findNode("stepname"), nullptr) << "the board is gone 2 s after the show began";
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
}

TEST_F(P004ShowTest, ThreeScoopsEachFedToTwoCharactersEndInTheBackTalkAndTheGameEndDialog) {
    ASSERT_TRUE(playToShow("5-1"));
    SoundWatch sounds(driver(), {"Drinks:008", "Drinks:006", "Common:004"});
    // The girl's ice cream to the girl, three times: its pictures go down a scoop each time.
    for (int scoops = 2; scoops >= 0; --scoops) {
        SCOPED_TRACE(scoops);
        dragTo(place(0), "mainModelMouth");
        EXPECT_EQ(icecream(0)->getSpriteFileName(), icecreamShowPicture(1, scoops));
        EXPECT_FALSE(icecream(1)->isEnabled()) << "both ice creams wait while the spoon goes back";
        runFor(0.25);
        EXPECT_EQ(animationOn("mainModel"), "aniMood0106") << "the girl is happy";
        runFor(0.3);
        EXPECT_FALSE(spoon(0)->isVisible());
        EXPECT_TRUE(icecreamsTakeTouches());
    }
    EXPECT_EQ(sounds.played(),
              (std::vector<std::string>{"Drinks:008", "Drinks:006", "Drinks:008", "Drinks:006", "Drinks:008",
                                        "Drinks:006", "Common:004"}))
        << "the third scoop eats the ice cream up";
    EXPECT_TRUE(game()->icecreamEaten[0]);
    // The friend's ice cream: once to the girl, twice to the friend.
    feed(1, "mainModelMouth");
    feed(1, "noMainModelMouth002");
    EXPECT_EQ(animationOn("noMainModel002"), "aniMood0404");
    dragTo(place(1), "noMainModelMouth002");
    EXPECT_TRUE(game()->icecreamEaten[1]);
    runFor(2.1);
    EXPECT_EQ(talk(), nullptr) << "the end talk waits 2.2 s after the last scoop";
    runFor(0.15);
    ASSERT_NE(talk(), nullptr);
    for (const char* hidden : {"mainModel", "noMainModel002", "next"})
        EXPECT_FALSE(isShown(hidden)) << hidden;
    EXPECT_FALSE(icecream(0)->isVisible());
    EXPECT_FALSE(game()->topUiLayer->isVisible());

    ASSERT_TRUE(runUntilShown("skipButton"));
    ASSERT_TRUE(tap("skipButton"));
    ASSERT_TRUE(runUntilShown("start")) << "the game-end dialog";
    ASSERT_TRUE(
        runUntil([this] { return node("start")->getScale() >= 1.0f; }, "the start button popping in", 240));
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(g_selectArchiveNo, "5-1"), 1);
    ASSERT_TRUE(tap("start"));
    ASSERT_TRUE(runUntilScene(kGameMain)) << "one star: no reward to reveal";
    EXPECT_EQ(mapArrivals, 1);
}

TEST_F(P004ShowTest, AMissedMouthSendsTheSpoonBackLoadedAndAnEatenUpIceCreamRefusesTouches) {
    ASSERT_TRUE(playToShow("5-1"));
    const engine::Vec2 spoonHome = spoon(0)->getPosition();
    sendBack(0, point(384, 1100));
    EXPECT_EQ(icecream(0)->getUserTag(), 2.0f);
    EXPECT_EQ(icecream(0)->getSpriteFileName(), icecreamShowPicture(1, 2));
    EXPECT_EQ(spoon(0)->getUserString(), "haveIcecream") << "the spoon keeps its scoop";
    EXPECT_FALSE(spoon(0)->isVisible());
    EXPECT_EQ(spoon(0)->getPosition(), spoonHome);

    // Touched again, the loaded spoon comes back without a new scoop; a hidden friend eats nothing.
    driver().input().touchBegan(GameDriver::kTouchId, touchPoint(place(0)));
    runFrames(1);
    EXPECT_TRUE(spoon(0)->isVisible());
    EXPECT_TRUE(findNode("mainSpoonIcecream")->isVisible());
    EXPECT_EQ(icecream(0)->getUserTag(), 2.0f);
    const engine::Vec2 friendMouth = touchPoint("noMainModelMouth001");
    driver().input().touchMoved(GameDriver::kTouchId, friendMouth);
    runFrames(1);
    EXPECT_EQ(spoon(0)->getPositionWorld(), friendMouth + engine::Vec2(-40, 20))
        << "the spoon follows the finger";
    driver().input().touchEnded(GameDriver::kTouchId, friendMouth);
    runFor(0.35);
    EXPECT_EQ(spoon(0)->getUserString(), "haveIcecream") << "noMainModel001 is not at the table on 5-1";
    EXPECT_EQ(icecream(0)->getUserTag(), 2.0f);

    // The loaded scoop and the two left go to the girl; then the ice cream takes no touch.
    for (int i = 0; i < 3; ++i) feed(0, "mainModelMouth");
    EXPECT_EQ(icecream(0)->getUserTag(), 0.0f);
    EXPECT_TRUE(game()->icecreamEaten[0]);
    EXPECT_FALSE(game()->icecreamEaten[1]);
    for (int i = 0; i < 2; ++i) {
        dragTo(place(0), "mainModelMouth");
        runFor(0.55);
        EXPECT_FALSE(spoon(0)->isVisible()) << "an empty ice cream gives no scoop";
        EXPECT_EQ(icecream(0)->getSpriteFileName(), icecreamShowPicture(1, 0));
        EXPECT_EQ(icecream(0)->getUserTag(), -1.0f);
    }
    runFor(2.5);
    EXPECT_EQ(talk(), nullptr) << "one ice cream eaten up is not the end";
}

TEST_F(P004ShowTest, TheTipFingersStopAtTheFirstTouchAndNextEndsTheShowOnce) {
    ASSERT_TRUE(playToShow("5-2", 3));
    EXPECT_EQ(game()->winStarCount, 3);
    // finger001 comes 3 s after the show began, finger002 after 5 s.
    runFor(1.6);
    EXPECT_TRUE(isShown("finger001"));
    EXPECT_FALSE(isShown("finger002"));
    runFor(2.0);
    EXPECT_TRUE(isShown("finger002"));
    tap(touchPoint(place(1)));
    runFor(0.4);
    for (const char* finger : {"finger001", "finger002"}) {
        EXPECT_FALSE(isShown(finger)) << finger;
        EXPECT_EQ(node(finger)->getNumberOfRunningActions(), 0u) << finger;
    }
    runFor(10.0);
    EXPECT_FALSE(isShown("finger001")) << "the tips stop for good";

    const int button = soundId("Common:002");
    ASSERT_TRUE(tap("next"));
    EXPECT_GT(soundId("Common:002"), button);
    ASSERT_NE(talk(), nullptr) << "the end talk at once";
    EXPECT_FALSE(isShown("mainModel"));
    // Neither the show nor its end starts a second time.
    game()->initDrinkShowJson();
    EXPECT_TRUE(logged("TQ : P004: the drink show has started already"));
    PeopleTalkLayer* first = talk();
    game()->showPeopleTalkWithGameEnded(game()->drinkShowJson.get());
    EXPECT_EQ(talk(), first);
    int talks = 0;
    for (engine::Node* child : game()->getChildren())
        talks += child->getTag() == PeopleTalkLayer::kPeopleTalkTag;
    EXPECT_EQ(talks, 1);
}

TEST_F(P004ShowTest, AChildPlaysALevelFromTheChoiceThroughTheBoardAndTheShowToTheGameEnd) {
    ASSERT_TRUE(playToBoard("5-3"));
    layOut(kOneLineBoard);
    engine::Random::instance().seed(kRefillSeed);
    const int moves = playBoardToTheEnd();
    ASSERT_GE(moves, 1);
    const int met = targetsMet();
    EXPECT_TRUE(met == kFruitTargetCount || moves == juiceSettings(1).steps)
        << "the board ends with all stars or no steps";
    EXPECT_EQ(game()->winStarCount, met) << "a star for every target met";
    ASSERT_GE(met, 1) << "with these moves the child wins a star";

    ASSERT_TRUE(runUntil([] { return icecreamsTakeTouches(); }, "the ice creams", 240));
    EXPECT_TRUE(isShown("noMainModel003")) << "the friend of level 5-3";
    for (int i = 0; i < 3; ++i) feed(0, "mainModelMouth");
    for (int i = 0; i < 3; ++i) feed(1, "noMainModelMouth003");
    EXPECT_EQ(animationOn("noMainModel003"), "aniMood0301");
    ASSERT_TRUE(runUntilShown("skipButton"));
    ASSERT_TRUE(tap("skipButton"));
    ASSERT_TRUE(runUntilShown("again")) << "the game-end dialog";
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(g_selectArchiveNo, "5-3"), met);
    ASSERT_TRUE(
        runUntil([this] { return node("again")->getScale() >= 1.0f; }, "the again button popping in", 240));
    ASSERT_TRUE(tap("again"));
    ASSERT_TRUE(runUntil([] { return runningGameNumber() == kGameIcecream && !game()->isDrinkShowStarted(); },
                         "the level again", 600));
    EXPECT_NE(findNode("juice001"), nullptr) << "again from the choice";
}

}  // namespace
