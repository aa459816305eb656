// The ice-cream game's frame played as a child plays it: the choice of juice after the front talk,
// the targets and steps a juice sets, the how-to-play dialog, the step counter, the stars won by
// targets met, the ends of the game (all stars, steps run out, no star) and the way home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Random.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/minigames/DrinkRules.h"
#include "game/shell/DataAccess.h"
#include "tests/game/minigames/DrinksGameTest.h"

namespace {

using namespace drinkstest;

// Follows one game from the choice of juice to its end or to the way home, reading labels,
// pictures and star marks off the nodes by name. To reach an ending quickly, the tests write the
// step count and the needed fruit counts straight into the scene and then make a known move on a
// fixed board. What follows is timed from the moment the step is spent: fruits reach their icons,
// the board settles 0.7 s after each wave, and the show or the end dialog comes after a further
// delay.
class P004FlowTest : public DrinksGameTest {
protected:
    static std::string label(const std::string& name) {
        auto* text = dynamic_cast<engine::Label*>(findNode(name));
        return text ? text->getString() : "(no label " + name + ")";
    }

    static std::string pictureOf(const std::string& name) {
        auto* sprite = dynamic_cast<KQSprite*>(findNode(name));
        return sprite ? sprite->getSpriteFileName() : "(no sprite " + name + ")";
    }

    // Reads the won mark kept in the star's user string, which is separate from whether the star
    // is shown. The tests check both.
    static std::string starState(int i) {
        auto* star = dynamic_cast<KQSprite*>(findNode("star00" + std::to_string(i)));
        return star ? star->getUserString() : "(no star)";
    }

    /// The one-line move of kOneLineBoard (three of kind 3, lime, in the bottom row), then frames
    /// until its step is spent: the first wave has begun.
    bool playOneLineMove() {
        layOut(kOneLineBoard);
        // The count is read here rather than assumed, so a test may set any positive number of
        // steps before calling this.
        const int steps = game()->stepCount;
        engine::Random::instance().seed(kRefillSeed);
        dragFruit({6, 3}, MoveWay::Down);
        return runUntil([steps] { return game()->stepCount < steps; }, "the step of the move", 120);
    }
};

TEST_F(P004FlowTest, TheGameOpensOnTheChoiceAndTheJuicesComeAfterTheFrontTalk) {
    ASSERT_TRUE(enterLevel("5-1"));
    for (const char* hidden : {"juice001", "juice005", "liagt001", "home", "start", "stepname"})
        EXPECT_FALSE(isShown(hidden)) << hidden << " before the talk";
    auto* talk = PeopleTalkLayer::findOn(game());
    ASSERT_NE(talk, nullptr) << "the front talk waits over the choice";
    runFor(0.9);
    EXPECT_EQ(talk->getCurrentLine(), 0) << "the front talk starts 1 s after the scene came in";
    runFor(0.2);
    EXPECT_EQ(talk->getCurrentLine(), 1);

    ASSERT_TRUE(skipTalk());
    for (int juice = 1; juice <= kJuiceCount; ++juice) {
        EXPECT_TRUE(isShown(juiceName(juice)));
        EXPECT_EQ(isShown("liagt00" + std::to_string(juice)), juice == 1) << "juice 1 is chosen and lit";
    }
    EXPECT_TRUE(isShown("start"));
    EXPECT_TRUE(isShown("home"));
    ASSERT_NE(game()->chooseParticle.get(), nullptr);
    EXPECT_TRUE(game()->chooseParticle->isVisible());
    EXPECT_EQ(game()->chooseParticle->getPosition(), node("juice001")->getPosition());
    EXPECT_EQ(game()->selectedJuice, 1);
}

TEST_F(P004FlowTest, AJuiceTappedAgainOrStartedSetsItsThreeTargetsAndItsSteps) {
    struct Case {
        const char* how;
        const char* confirm;
    };
    for (const Case& c : {Case{"the juice tapped again", "juice003"}, Case{"the start button", "start"}}) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(enterLevel("5-1"));
        ASSERT_TRUE(skipTalk());
        // The id is noted first and must have grown after the tap, so an earlier playing of the
        // same sound cannot satisfy the check.
        const int choose = soundId("Common:033");
        ASSERT_TRUE(tap("juice003"));
        EXPECT_GT(soundId("Common:033"), choose);
        EXPECT_EQ(game()->chooseParticle->getPosition(), node("juice003")->getPosition());
        for (int juice = 1; juice <= kJuiceCount; ++juice)
            EXPECT_EQ(isShown("liagt00" + std::to_string(juice)), juice == 3);
        EXPECT_FALSE(isShown("stepname")) << "one tap only chooses";

        ASSERT_TRUE(tap(c.confirm));
        EXPECT_TRUE(logged("TQ : select fruit kinds No : 3"));
        EXPECT_TRUE(isShown("stepname")) << "the board comes in";
        EXPECT_FALSE(isShown("juice003"));
        // The expected targets come from the rules table rather than from copied numbers, so only
        // the step count of 24 below is fixed in this test.
        const JuiceSettings lime = juiceSettings(3);
        for (int i = 1; i <= kFruitTargetCount; ++i) {
            // Node names count from 1 and the table from 0: the label ending in 003 is compared
            // with targets[2].
            const FruitTarget& target = lime.targets[static_cast<size_t>(i - 1)];
            const std::string n = "00" + std::to_string(i);
            EXPECT_EQ(label("willGetFruitNo" + n), std::to_string(target.count));
            EXPECT_EQ(label("nowGetFritNo" + n), "0");
            EXPECT_EQ(pictureOf("Batching" + n), fruitImageFile(target.style));
            EXPECT_EQ(starState(i), "noGetStar");
            EXPECT_FALSE(isShown("star" + n));
        }
        EXPECT_EQ(game()->stepCount, 24);
        EXPECT_EQ(label("stepNumberOne"), "2");
        EXPECT_EQ(label("stepNumberTwo"), "4");
        ASSERT_TRUE(runUntilShown("off")) << "the how-to-play dialog opens";
        EXPECT_EQ(pictureOf("juice"), juicePicture(3));
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
}

TEST_F(P004FlowTest, TheHowToPlayDialogClosesByItselfAfterFiveSecondsOrAtOnceByOff) {
    struct Case {
        const char* how;
        bool tapOff;
    };
    for (const Case& c : {Case{"by itself", false}, Case{"by off", true}}) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(enterLevel("5-1"));
        ASSERT_TRUE(skipTalk());
        // Starts watching before the juice is tapped, so that the opening sound of the dialog is
        // caught too.
        SoundWatch sounds(driver(), {"Common:007", "Common:006"});
        ASSERT_TRUE(tap("juice001"));
        ASSERT_TRUE(runUntilShown("off"));
        EXPECT_FALSE(isShown("fingerMove"));
        const engine::Vec2 fingerStart = node("finger")->getPosition();
        runFor(1.0);
        EXPECT_NE(node("finger")->getPosition(), fingerStart) << "the finger shows the move";
        EXPECT_NE(node("fruit002")->getScale(), 1.0f) << "the line's fruits pulse";
        // The bottom-left fruit is the first to spin in, which makes it the earliest sign that the
        // dialog has closed. Until then its scale stays at zero.
        TQFruitSprite* fruit = game()->getFruiteSprite(7, 1);
        if (c.tapOff) {
            ASSERT_TRUE(tap("off"));
        } else {
            // With the second already spent on the finger, this reaches 4.8 s, and the next wait
            // reaches 5.1 s, just past the dialog's own closing time.
            runFor(3.8);
            EXPECT_EQ(fruit->getScale(), 0.0f) << "4.8 s: the dialog is still open";
            runFor(0.3);
        }
        runFor(0.5);
        EXPECT_GT(fruit->getScale(), 0.0f) << "the fruits spin in as the dialog closes";
        // Waits longer than the dialog's five seconds. If its timer still ran after off was
        // tapped, it would close the dialog again and the closing sound would be heard twice.
        runFor(6.0);
        EXPECT_EQ(sounds.played(), (std::vector<std::string>{"Common:007", "Common:006"}))
            << "the dialog opens and closes once";
        EXPECT_FALSE(isShown("off"));
        EXPECT_TRUE(fruitsTakeTouches());
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
}

TEST_F(P004FlowTest, ASpentStepFallsFromTheCounterWhichShowsOneLess) {
    ASSERT_TRUE(playToBoard());
    // Written straight into the scene, so the labels do not follow until a step is spent: 13
    // becomes 12 and the two digits read 1 and 2.
    game()->stepCount = 13;
    engine::Label* drop = dynamic_cast<engine::Label*>(node("stepDrop"));
    const engine::Vec2 home = drop->getPosition();
    ASSERT_TRUE(playOneLineMove());
    EXPECT_EQ(label("stepNumberOne"), "1");
    EXPECT_EQ(label("stepNumberTwo"), "2");
    EXPECT_TRUE(drop->isVisible());
    // Half of the 0.3 s fall, so the mark is caught on its way down and partly faded. At 0.35 s it
    // is hidden and back at its start, ready for the next step.
    runFor(0.15);
    EXPECT_LT(drop->getPosition().y, home.y) << "the mark falls";
    EXPECT_GT(drop->getPosition().x, home.x);
    EXPECT_LT(drop->getOpacity(), 255);
    runFor(0.2);
    EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(drop->getPosition(), home);

    // The second move of the board once it has settled: from 8 steps to 7.
    runFor(1.5);
    game()->stepCount = 8;
    // The first line took fruits from columns 1 to 3 only, so columns 5 and 6 still hold what the
    // layout put there and this move is known to make a line.
    dragFruit({5, 5}, MoveWay::Right);
    ASSERT_TRUE(runUntil([] { return game()->stepCount == 7; }, "the second step", 60));
    // Below ten the tens digit shows 0 instead of going blank.
    EXPECT_EQ(label("stepNumberOne"), "0");
    EXPECT_EQ(label("stepNumberTwo"), "7");
}

TEST_F(P004FlowTest, AMetTargetWinsItsStarAndItsCountGoesOnRising) {
    ASSERT_TRUE(playToBoard());
    // Juice 1's third target is lime, the kind of the board's line: two are needed, three come.
    game()->targetFruitCounts[2] = 2;
    const int starSound = soundId("Common:015");
    ASSERT_TRUE(playOneLineMove());
    // Covers the fruits' flight of 0.4 s and the update of the count after it. The star is won on
    // arrival, not when the wave begins.
    runFor(0.65);
    EXPECT_EQ(label("nowGetFritNo003"), "3");
    EXPECT_EQ(starState(3), "getStar");
    EXPECT_TRUE(isShown("star003"));
    EXPECT_GT(soundId("Common:015"), starSound);
    EXPECT_EQ(starState(1), "noGetStar");
    EXPECT_FALSE(isShown("star001"));
    EXPECT_EQ(game()->getWinStarCount(), 1);
    runFor(0.5);
    EXPECT_FLOAT_EQ(node("star003")->getScale(), 1.0f) << "the star has grown in";
    EXPECT_FALSE(game()->isFinishedThisGame());
}

TEST_F(P004FlowTest, MeetingTheLastTargetEndsTheGameWhenTheBoardSettlesWhateverStepsAreLeft) {
    ASSERT_TRUE(playToBoard());
    // A target that needs zero fruits counts as met from the start, so the three limes of the line
    // complete the last open one.
    game()->targetFruitCounts = {0, 0, 3};
    ASSERT_TRUE(playOneLineMove());
    runFor(0.65);
    EXPECT_TRUE(game()->isGetAllStar());
    EXPECT_EQ(game()->stepCount, 19);
    // The board settles 0.7 s after the wave began; the show begins 1 s later.
    runFor(0.05 + 0.9);
    EXPECT_EQ(findNode("mainModel"), nullptr) << "0.9 s after settling";
    EXPECT_FALSE(fruitsTakeTouches()) << "a finished board is not enabled again";
    runFor(0.15);
    EXPECT_NE(findNode("mainModel"), nullptr) << "the drink show";
    EXPECT_EQ(game()->winStarCount, 3);
}

TEST_F(P004FlowTest, WhenTheStepsRunOutTheShowWaitsForOneWaveOrAChainAndNoStarEndsTheGame) {
    struct Case {
        const char* name;
        const Rows* board;
        FruitCell cell;
        MoveWay way;
        int waves;
        std::vector<int> needed;
        float delay;
        int stars;
    };
    // The needed counts decide the stars: 0 is met without any fruit, and 99 is out of reach with
    // a single step. The delay runs from settling to the show and is longer after a chain, 0.8 s
    // against 0.3 s.
    const Case cases[] = {
        {"one wave, one star", &kOneLineBoard, {6, 3}, MoveWay::Down, 1, {0, 99, 99}, 0.3f, 1},
        {"a chain, one star", &kThreeWaveBoard, {5, 2}, MoveWay::Left, 3, {0, 99, 99}, 0.8f, 1},
        {"one wave, no star", &kOneLineBoard, {6, 3}, MoveWay::Down, 1, {99, 99, 99}, 0.3f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(playToBoard());
        layOut(*c.board);
        game()->targetFruitCounts = c.needed;
        game()->stepCount = 1;
        engine::Random::instance().seed(kRefillSeed);
        dragFruit(c.cell, c.way);
        ASSERT_TRUE(runUntil([] { return game()->stepCount == 0; }, "the last step", 120));
        // For the chain this is 0.7 * 3 + 0.8 - 0.1 = 2.8 s, just before the show at 2.9 s, and
        // the next wait goes to 2.95 s. For one wave the two checks fall at 0.9 s and 1.05 s.
        runFor(0.7 * c.waves + c.delay - 0.1);
        EXPECT_EQ(findNode("mainModel"), nullptr) << "just before the show would begin";
        EXPECT_EQ(findNode("again"), nullptr);
        runFor(0.15);
        EXPECT_EQ(game()->winStarCount, c.stars);
        if (c.stars > 0) {
            EXPECT_NE(findNode("mainModel"), nullptr) << "the drink show";
        } else {
            EXPECT_EQ(findNode("mainModel"), nullptr) << "no show without a star";
            EXPECT_NE(findNode("again"), nullptr) << "the game-end dialog at once";
            // A game without a star leaves the saved result of the level at zero.
            EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(g_selectArchiveNo, "5-1"), 0);
        }
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
}

TEST_F(P004FlowTest, TheBackKeyAndTheHomeButtonsLeadToTheTownMap) {
    struct Case {
        const char* how;
        // Kept as a function because the way out can only be taken once the case has reached its
        // screen.
        std::function<void()> leave;
        bool onBoard;
    };
    const Case cases[] = {
        {"the back key on the choice", [this] { pressBack(); }, false},
        {"home on the choice", [this] { tap("home"); }, false},
        {"home on the board", [this] { tap("home"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The counter is set back for each case, so that the check for exactly one arrival also
        // catches a way home that enters the map twice.
        mapArrivals = 0;
        if (c.onBoard) {
            ASSERT_TRUE(playToBoard());
        } else {
            ASSERT_TRUE(enterLevel("5-1"));
            ASSERT_TRUE(skipTalk());
        }
        c.leave();
        ASSERT_TRUE(runUntilScene(kGameMain));
        EXPECT_EQ(mapArrivals, 1);
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
}

}  // namespace
