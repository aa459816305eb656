// The ice-cream game's fruit board played with a finger: the board built from its layout and its
// fruits spinning in, swaps by drag and by two taps, swaps that go back, the waves of removal with
// gravity and refill and their timings, combo words, what removed fruits count for, the shuffle of a
// dead board, small board layouts, and a board that refuses touches while it is busy or finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/minigames/FruitCascade.h"
#include "tests/game/minigames/DrinksGameTest.h"

namespace {

using namespace drinkstest;
using fruitboardtest::hasRunOfThree;

// Plays the fruit board through simulated drags and taps on a clock the tests advance themselves,
// then reads the outcome from the scene's fields, its nodes and the sounds played. A typical test
// enters a level, lays out a known board, seeds the random generator, makes one move and waits
// until its step is spent, which marks time zero of the first wave. Later checks sit just before
// and just after each expected moment, so the runFor calls within a test add up and inserting one
// shifts every check after it. Tests that loop over cases return to the welcome scene between
// them.
class P004BoardTest : public DrinksGameTest {
protected:
    /// The fruits standing in cells, in order (null for a cell without one).
    static std::vector<TQFruitSprite*> fruitsAt(const std::vector<FruitCell>& cells) {
        std::vector<TQFruitSprite*> fruits;
        for (const FruitCell& cell : cells) fruits.push_back(game()->getFruiteSprite(cell.row, cell.column));
        return fruits;
    }

    // Compares addresses only and never reads through the argument, so it may be given a fruit
    // that has already left the board and been released.
    static bool onBoard(const TQFruitSprite* fruit) {
        const auto& all = game()->allFruits;
        return std::any_of(all.begin(), all.end(),
                           [fruit](const auto& listed) { return listed.get() == fruit; });
    }

    // The hint is recognised by its tagged action on a fruit. One pulsing fruit is enough for
    // true.
    static bool anyFruitPulses() {
        const auto& all = game()->allFruits;
        return std::any_of(all.begin(), all.end(), [](const auto& fruit) {
            return fruit->getActionByTag(P004::kPromptActionTag) != nullptr;
        });
    }

    // Looks at the fruits' own enabled flags, which is not the same as the board being idle:
    // during a chain the fruits can be enabled while a drag is still refused.
    static bool anyFruitEnabled() {
        const auto& all = game()->allFruits;
        return std::any_of(all.begin(), all.end(), [](const auto& fruit) { return fruit->isEnabled(); });
    }

    // A missing node, or one that is not a Label, gives a readable text instead of a crash, so the
    // failing comparison prints the name that was looked for.
    static std::string label(const std::string& name) {
        auto* text = dynamic_cast<engine::Label*>(findNode(name));
        return text ? text->getString() : "(no label " + name + ")";
    }

    /// Runs until the step counter has gone down from steps: the moment the swap was judged valid
    /// and the first wave began.
    bool runUntilStepSpent(int steps) {
        // Pass the count from before the swap: with 20 it returns once the counter reads 19. A
        // swap that goes back spends nothing, so waiting here after one fails.
        return runUntil([steps] { return game()->stepCount < steps; }, "a step spent", 120);
    }
};

// ---- building and the start

TEST_F(P004BoardTest, TheBoardIsBuiltHiddenFromItsPlaceholdersAndItsFruitsSpinInWhenTheDialogCloses) {
    ASSERT_TRUE(enterLevel("5-1"));
    P004* scene = game();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(isShown("fruit001_001")) << "the board waits for the drink to be chosen";
    EXPECT_EQ(scene->rowCount, 7);
    EXPECT_EQ(scene->columnCount, 6);
    // Seven rows of six columns with no holes give 42 fruits, one for each cell.
    ASSERT_EQ(scene->allFruits.size(), 42u);
    EXPECT_EQ(scene->squareFrames.size(), 42u) << "a frame behind every cell";
    const FruitBoard filled = board();
    EXPECT_TRUE(filled.isFull());
    // The opening fill has to meet two conditions at once: no line that is already complete, and
    // at least one swap that would make one.
    EXPECT_FALSE(hasRunOfThree(filled)) << testing::PrintToString(drawnBoard());
    EXPECT_FALSE(filled.isDead()) << testing::PrintToString(drawnBoard());
    for (const auto& fruit : scene->allFruits) {
        EXPECT_EQ(fruit->getPosition(), node(cellName(fruit->getSpriteCell()))->getPosition());
        EXPECT_EQ(fruit->getScale(), 0.0f) << "fruits come in with the start animation";
    }
    EXPECT_EQ(label("stepname"), Common::getMessageText("buyAddStep:lastStep"));

    ASSERT_TRUE(skipTalk());
    ASSERT_TRUE(tap("juice001"));
    EXPECT_TRUE(scene->sceneJson->isVisible()) << "the board comes in";
    EXPECT_FALSE(isShown("juice001")) << "the choice goes";
    EXPECT_FALSE(isShown("fruit004_003")) << "the placeholders stay hidden";
    ASSERT_TRUE(runUntilShown("off"));
    EXPECT_FALSE(anyFruitEnabled()) << "no fruit takes touches behind the dialog";
    ASSERT_TRUE(tap("off"));

    // The bottom-left fruit spins in first (0.4 s), the top-right one last (1.5 s).
    TQFruitSprite* bottomLeft = scene->getFruiteSprite(7, 1);
    TQFruitSprite* topRight = scene->getFruiteSprite(1, 6);
    // Counted from the closing of the dialog, the checks fall at 0.5 s (between the first and the
    // last fruit's start), 1.5 s (just before enabling), 1.65 s (just after it) and 2.15 s (the
    // last fruit has finished).
    runFor(0.5);
    EXPECT_GT(bottomLeft->getScale(), 0.0f);
    EXPECT_EQ(topRight->getScale(), 0.0f);
    runFor(1.0);
    EXPECT_FALSE(anyFruitEnabled()) << "the board is enabled 1.6 s after the dialog closed";
    runFor(0.15);
    EXPECT_TRUE(fruitsTakeTouches());
    runFor(0.5);
    EXPECT_FLOAT_EQ(topRight->getScale(), 1.0f);
    // The remainder accepts 0 as well as 360 degrees, since both leave the fruit upright after a
    // full turn.
    EXPECT_FLOAT_EQ(std::fmod(topRight->getRotation(), 360.0f), 0.0f) << "one whole turn";
}

// ---- swaps

TEST_F(P004BoardTest, ASwapThatMakesALineSpendsAStepAndPlaysOneWaveWhetherDraggedEitherWayOrTapped) {
    struct Case {
        const char* how;
        std::function<void()> swap;
    };
    // All three gestures exchange cells (6, 3) and (7, 3), so one set of expectations serves them
    // all. Row 7 is the bottom row, and Down goes to the higher row number.
    const Case cases[] = {
        {"dragging the fruit that lines up",
         [this] {
             dragFruit({6, 3}, MoveWay::Down);
         }},
        {"dragging the fruit that does not",
         [this] {
             dragFruit({7, 3}, MoveWay::Up);
         }},
        {"tapping one and then its neighbour",
         [this] {
             tapFruit({6, 3});
             tapFruit({7, 3});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(playToBoard());
        layOut(kOneLineBoard);
        // Taken before the swap, because afterwards these cells hold other fruits. The third one
        // is still in row 6 here and joins the line only through the swap. From here on the
        // pointers are only compared, never followed.
        const std::vector<TQFruitSprite*> line = fruitsAt({{7, 1}, {7, 2}, {6, 3}});
        // The list also names sounds that must stay silent. The exact comparison further down
        // therefore fails if the swap goes back, a second wave runs or a combo sound plays.
        SoundWatch sounds(driver(), {"Drinks:002", "Drinks:003", "Common:027", "Drinks:Lunette_003"});
        // Seeded after the board is laid out and right before the move, so that the refill draws
        // the same fruits on every run. Other fruits could complete a further line and start a
        // second wave, which would shift all the timings below.
        engine::Random::instance().seed(kRefillSeed);
        c.swap();
        ASSERT_TRUE(runUntilStepSpent(20));
        EXPECT_EQ(game()->stepCount, 19);
        EXPECT_EQ(label("stepNumberOne"), "1");
        EXPECT_EQ(label("stepNumberTwo"), "9");
        EXPECT_TRUE(isShown("stepDrop")) << "the spent step falls";
        for (TQFruitSprite* fruit : line) EXPECT_FALSE(onBoard(fruit)) << "the line's fruits leave the board";
        // The count is already back at 42 when the wave begins: the removed fruits have left the
        // list and their replacements have joined it.
        EXPECT_EQ(game()->allFruits.size(), 42u) << "three new fruits are on their way";
        runFor(0.35);
        EXPECT_FALSE(isShown("stepDrop")) << "the mark is gone after 0.3 s";

        // The next check, 0.7 s after the wave began, finds nothing: the board settles.
        runFor(0.35 + 0.4);
        EXPECT_FALSE(anyFruitEnabled()) << "0.4 s after settling";
        runFor(0.15);
        // Since the step was spent 0.35 + 0.75 + 0.15 = 1.25 s have passed, which is 0.55 s after
        // the board settled at 0.7 s.
        EXPECT_TRUE(fruitsTakeTouches()) << "0.55 s after settling";
        EXPECT_EQ(sounds.played(), std::vector<std::string>{"Drinks:002"});
        EXPECT_FALSE(hasRunOfThree(board())) << testing::PrintToString(drawnBoard());
        for (const char* word : kComboWordSprites) EXPECT_FALSE(isShown(word)) << word << " after one wave";
        runFor(4.3);
        EXPECT_FALSE(anyFruitPulses()) << "4.85 s after settling";
        runFor(0.3);
        EXPECT_TRUE(anyFruitPulses()) << "the hint pulses 5 s after settling";
        // Back to the welcome scene's stand-in for the next case.
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
}

TEST_F(P004BoardTest, ASwapThatMakesNoLineGoesBackAndADragOffTheBoardChangesNothing) {
    ASSERT_TRUE(playToBoard());
    layOut(kOneLineBoard);
    TQFruitSprite* first = game()->getFruiteSprite(1, 1);
    TQFruitSprite* second = game()->getFruiteSprite(1, 2);
    // Both homes are copied now, because the fruits' positions change while they move and each
    // home is the other fruit's destination.
    const engine::Vec2 firstHome = first->getPosition(), secondHome = second->getPosition();
    SoundWatch sounds(driver(), {"Common:027", "Drinks:002"});

    dragFruit({1, 1}, MoveWay::Right);
    // The swap back begins as the first fruit arrives, the second one a frame short of its place.
    ASSERT_TRUE(runUntil([&] { return first->getPosition() == secondHome; }, "the swap", 60));
    EXPECT_LT(second->getPosition().distance(firstHome), 10.0f);
    runFrames(1);
    EXPECT_EQ(sounds.played(), std::vector<std::string>{"Common:027"});
    ASSERT_TRUE(runUntil([&] { return first->getPosition() == firstHome; }, "the swap back", 20));
    EXPECT_EQ(second->getPosition(), secondHome);
    // The cell lookup is checked as well as the position: a fruit drawn at home but still
    // registered in its neighbour's cell would break the next move.
    EXPECT_EQ(game()->getFruiteSprite(1, 1), first);
    EXPECT_EQ(game()->stepCount, 20) << "no step is spent";
    EXPECT_EQ(drawnBoard(), kOneLineBoard);
    // The board takes touches 0.4 s after the swap back began, the hint pulses 5 s after it ended.
    EXPECT_FALSE(anyFruitEnabled());
    // Enabling is timed from the start of the swap back and the hint from its end. After the end,
    // 0.25 s is enough for touches; 0.25 + 4.7 = 4.95 s is just too early for the hint, and 5.15 s
    // is past it.
    runFor(0.25);
    EXPECT_TRUE(fruitsTakeTouches());
    runFor(4.7);
    EXPECT_FALSE(anyFruitPulses());
    runFor(0.2);
    EXPECT_TRUE(anyFruitPulses());

    // Off the edge there is no second fruit: nothing moves and the board stays as it is.
    dragFruit({1, 1}, MoveWay::Up);
    runFor(0.5);
    // The text is matched as the game logs it, spelling included.
    EXPECT_TRUE(logged("first or second fruite no found"));
    EXPECT_EQ(first->getPosition(), firstHome);
    EXPECT_EQ(game()->stepCount, 20);
    EXPECT_TRUE(fruitsTakeTouches());
    EXPECT_FALSE(game()->isBoardBusy());
}

TEST_F(P004BoardTest, TwoTapsOnFruitsThatAreNotNeighboursOnlyMoveTheLight) {
    ASSERT_TRUE(playToBoard());
    layOut(kOneLineBoard);
    P004* scene = game();
    tapFruit({3, 3});
    ASSERT_TRUE(scene->isShowSelectLight());
    EXPECT_EQ(scene->selectLight->getPosition(), scene->getFruiteSprite(3, 3)->getPosition());
    // Each tap is judged against the fruit marked last. From (5, 5) to (4, 4) both row and column
    // change by one, so the light moves on; from (4, 4) to (4, 5) only the column changes, which
    // makes a swap.
    tapFruit({5, 5});
    EXPECT_EQ(scene->selectLight->getPosition(), scene->getFruiteSprite(5, 5)->getPosition())
        << "the light moves";
    tapFruit({4, 4});
    EXPECT_EQ(scene->selectLight->getSpriteCell(), (FruitCell{4, 4})) << "a diagonal fruit is no neighbour";
    tapFruit({4, 4});
    EXPECT_TRUE(scene->isShowSelectLight()) << "the marked fruit again keeps the light";
    runFor(0.5);
    EXPECT_EQ(drawnBoard(), kOneLineBoard) << "no swap";
    EXPECT_EQ(scene->stepCount, 20);

    tapFruit({4, 5});
    EXPECT_FALSE(scene->isShowSelectLight()) << "a neighbour swaps, and the light goes";
    // Looks while the swap is still under way. Whether it makes a line does not matter here: the
    // fruit registered in (4, 4) being away from its placeholder shows that the swap began.
    runFor(0.1);
    EXPECT_NE(scene->getFruiteSprite(4, 4)->getPosition(), node("fruit004_004")->getPosition());
}

// ---- waves

TEST_F(P004BoardTest, AChainOfThreeWavesPlaysRisingSoundsAndShowsGoodWhenTheBoardSettles) {
    ASSERT_TRUE(playToBoard());
    layOut(kThreeWaveBoard);
    SoundWatch sounds(driver(), {"Drinks:002", "Drinks:003", "Drinks:004", "Drinks:005", "Drinks:Lunette_003",
                                 "Drinks:Lunette_004", "Drinks:Lunette_005"});
    engine::Random::instance().seed(kRefillSeed);
    dragFruit({5, 2}, MoveWay::Left);
    ASSERT_TRUE(runUntilStepSpent(20));
    EXPECT_EQ(sounds.played(), std::vector<std::string>{"Drinks:002"});
    // The extra 0.02 s carries over to the later checks, which fall at 0.72, 1.42 and 2.12 s, each
    // just after a multiple of 0.7 s. The third check finds no further line, so the combo sound
    // and word come there instead of a fourth wave.
    runFor(0.72);
    EXPECT_EQ(sounds.played(), (std::vector<std::string>{"Drinks:002", "Drinks:003"})) << "0.7 s later";
    EXPECT_FALSE(isShown("removeTipsGood")) << "the word waits for the board to settle";
    runFor(0.7);
    EXPECT_EQ(sounds.played(), (std::vector<std::string>{"Drinks:002", "Drinks:003", "Drinks:004"}));
    runFor(0.7);
    EXPECT_EQ(sounds.played(),
              (std::vector<std::string>{"Drinks:002", "Drinks:003", "Drinks:004", "Drinks:Lunette_004"}));
    EXPECT_TRUE(isShown("removeTipsGood"));
    EXPECT_FALSE(isShown("removeTipsCool"));
    EXPECT_EQ(game()->stepCount, 19) << "the waves after a swap spend no step";
    // The wave counter is back at zero once the board has settled, so the next swap starts its own
    // count.
    EXPECT_EQ(game()->removeWaveCount, 0);
    // In with a back-out, a moment, out growing: hidden again 0.7 s later.
    runFor(0.75);
    EXPECT_FALSE(isShown("removeTipsGood"));
    EXPECT_FALSE(hasRunOfThree(board())) << testing::PrintToString(drawnBoard());
}

TEST_F(P004BoardTest, RemovedFruitsCountForEveryTargetOfTheirKindAndFlyToTheLastOne) {
    struct Case {
        const char* name;
        std::vector<FruitStyle> targets;
        std::vector<int> counts;
        int icon;  // the target icon the fruits fly to, 0 for none
    };
    // The line holds three limes. With lime as targets one and three, both counts rise by 3 while
    // the fruits fly to icon 3 only; with lime in no target, nothing is counted and there is no
    // icon to fly to.
    const Case cases[] = {
        {"a kind of two targets", {FruitStyle::Lime, FruitStyle::Blueberry, FruitStyle::Lime}, {3, 0, 3}, 3},
        {"a kind of no target", {FruitStyle::Orange, FruitStyle::Blueberry, FruitStyle::Lemon}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(playToBoard());
        layOut(kOneLineBoard);
        // Replaces only the kinds the chosen juice asked for. The board is already laid out, so
        // the same three limes are removed in both cases.
        game()->targetFruitStyles = c.targets;
        TQFruitSprite* fruit = game()->getFruiteSprite(7, 1);
        // The board drops the fruit when the wave begins, and the fruit later leaves its parent by
        // itself. This reference keeps it alive so that its position, scale and parent can still
        // be read.
        engine::RefPtr<TQFruitSprite> held(fruit);
        const engine::Vec2 home = fruit->getPosition();
        engine::Random::instance().seed(kRefillSeed);
        dragFruit({6, 3}, MoveWay::Down);
        ASSERT_TRUE(runUntilStepSpent(20));
        // The counts rise as soon as the wave begins, while the label on screen follows only when
        // the fruits reach the icon.
        EXPECT_EQ(game()->gotFruitCounts, c.counts);
        EXPECT_GE(fruit->getLocalZOrder(), 1000) << "a removed fruit flies above the board";
        if (c.icon) {
            runFor(0.41);
            engine::Node* icon = node("Batching00" + std::to_string(c.icon));
            // The icon and the fruit may have different parents, so the icon's position goes
            // through world space into the fruit's own space before the two are compared.
            const engine::Vec2 at = fruit->getParent()->convertToNodeSpace(
                icon->getParent()->convertToWorldSpace(icon->getPosition()));
            EXPECT_LT(fruit->getPosition().distance(at), 1.0f) << "at the icon after 0.4 s";
            runFor(0.2);
            EXPECT_EQ(label("nowGetFritNo00" + std::to_string(c.icon)), std::to_string(c.counts[c.icon - 1]))
                << "the count shows when the fruit arrives";
        } else {
            runFor(0.25);
            EXPECT_EQ(fruit->getPosition(), home) << "an uncounted fruit grows and fades where it is";
            EXPECT_GT(fruit->getScale(), 1.2f);
        }
        runFor(0.5);
        EXPECT_EQ(fruit->getParent(), nullptr) << "the fruit removes itself";
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
}

// ---- dead boards and small boards

TEST_F(P004BoardTest, ASettledBoardWithoutAMoveIsShuffledInPairsHalfASecondLater) {
    // The layout has to be set before the level is entered, because the board is built from it on
    // the way in.
    useBoardLayout({"oooo", "oooo"});
    ASSERT_TRUE(playToBoard());
    // Dragging (2, 3) up lines up the top row's left three; the rest cannot make a line.
    layOut({"1121", "3412"});
    // This test depends on the seed more than the others: the refill must leave a board without a
    // move. If the random draws change, the log check below stops the test and prints the board it
    // got.
    engine::Random::instance().seed(kRefillSeed);
    dragFruit({2, 3}, MoveWay::Up);
    ASSERT_TRUE(runUntilStepSpent(20));
    runFor(0.7);
    ASSERT_TRUE(logged("This is die map!!!"))
        << "with this seed the refill leaves no move: " << testing::PrintToString(drawnBoard());
    std::vector<engine::Vec2> before;
    for (const auto& fruit : game()->allFruits) before.push_back(fruit->getPosition());
    const Rows dead = drawnBoard();
    runFor(0.45);
    EXPECT_EQ(drawnBoard(), dead) << "the shuffle waits 0.5 s";
    runFor(0.1);
    int moving = 0;
    // Counts the fruits that carry the swap action. Eight moving fruits are four pairs, so none
    // was left out.
    for (const auto& fruit : game()->allFruits)
        moving += fruit->getActionByTag(P004::kFruitSwapActionTag) != nullptr ? 1 : 0;
    EXPECT_EQ(moving, 8) << "all eight fruits of the board swap, in pairs";
    EXPECT_EQ(game()->stepCount, 19) << "the shuffle spends no step";
    EXPECT_TRUE(game()->isBoardBusy()) << "no touch until the shuffled board settles";
}

TEST_F(P004BoardTest, SmallAndBrokenBoardLayoutsBuildAndPlayWithoutHanging) {
    struct Case {
        const char* name;
        Rows mask;
        int rows;
        int columns;
        int fruits;
        bool canMove;
    };
    // The fourth case has a full row below the gap, yet it counts for nothing: two rows and four
    // fruits remain. In the last case the two holes sit outside the first column, so all three
    // rows count and 9 - 2 = 7 fruits are built.
    const Case cases[] = {
        {"one cell", {"o"}, 1, 1, 1, false},
        {"one row of three", {"ooo"}, 1, 3, 3, false},
        {"two by two", {"oo", "oo"}, 2, 2, 4, false},
        {"a gap in the first column ends the rows", {"oo", "oo", "#o", "oo"}, 2, 2, 4, false},
        {"holes inside", {"ooo", "o#o", "oo#"}, 3, 3, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the message about a board with no move left by an earlier case would still
        // be found in the last case, which expects it to be absent.
        engine::Log::clearCaptured();
        useBoardLayout(c.mask);
        ASSERT_TRUE(playToBoard());
        EXPECT_EQ(game()->rowCount, c.rows);
        EXPECT_EQ(game()->columnCount, c.columns);
        EXPECT_EQ(static_cast<int>(game()->allFruits.size()), c.fruits);
        EXPECT_EQ(logged("has no possible move after 1000 fills"), !c.canMove);
        // Drags every way on every fruit: swaps, swaps back and drags off the edge; the board keeps one
        // fruit in every cell.
        for (const FruitCell& cell : board().cells()) {
            for (MoveWay way : {MoveWay::Left, MoveWay::Right, MoveWay::Up, MoveWay::Down}) {
                dragFruit(cell, way);
                // Long enough for a swap and its return, so that on a board without a line to make
                // each drag meets a resting board. On the board with holes a drag may start a
                // chain, and later drags may then be refused.
                runFor(0.5);
            }
        }
        // Gives a chain started by the last drags time to settle, so that no cell is looked at in
        // the middle of a refill.
        runFor(3.0);
        EXPECT_TRUE(board().isFull()) << testing::PrintToString(drawnBoard());
        EXPECT_EQ(static_cast<int>(game()->allFruits.size()), c.fruits);
        // Where no swap can make a line, no drag may cost a step. The board with holes is left out
        // because some of its drags may be valid.
        if (!c.canMove) {
            EXPECT_EQ(game()->stepCount, 20);
        }
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
}

// ---- a busy or finished board

TEST_F(P004BoardTest, TheBoardRefusesTouchesWhileAChainRunsAndOnceTheGameHasFinished) {
    ASSERT_TRUE(playToBoard());
    layOut(kThreeWaveBoard);
    engine::Random::instance().seed(kRefillSeed);
    dragFruit({5, 2}, MoveWay::Left);
    ASSERT_TRUE(runUntilStepSpent(20));
    // The swap's re-enabling (0.4 s after it began) falls inside the chain: the fruits are enabled
    // again, and still a drag that would make a line swaps nothing.
    runFor(0.3);
    // The fruits must be enabled here, or the drag below would be ignored for that reason and
    // would prove nothing about the running chain.
    ASSERT_TRUE(anyFruitEnabled());
    // Asks the board as it stands now for a swap that makes a line, so a refusal cannot be
    // explained by a poor choice of move.
    const std::optional<FruitMove> move = board().findPossibleMove();
    ASSERT_TRUE(move.has_value());
    dragFruit(move->cell, move->way);
    EXPECT_EQ(game()->stepCount, 19) << "no second swap during the chain";
    runFor(3.0);
    EXPECT_FALSE(game()->isBoardBusy()) << "settled";

    // The last step: once it is spent the game has finished and the board takes no touch.
    game()->stepCount = 1;
    // Searched again, because the waves have changed the board since the previous search.
    const std::optional<FruitMove> last = board().findPossibleMove();
    ASSERT_TRUE(last.has_value());
    dragFruit(last->cell, last->way);
    ASSERT_TRUE(runUntilStepSpent(1));
    EXPECT_TRUE(game()->isFinishedThisGame());
    runFor(0.5);
    const std::optional<FruitMove> after = board().findPossibleMove();
    // The last refill may have left no move at all. In that case there is nothing to drag, and the
    // checks below still hold.
    if (after) dragFruit(after->cell, after->way);
    runFor(0.3);
    EXPECT_EQ(game()->stepCount, 0);
    // By now more than 0.4 s have passed since the last swap, the time after which a swap enables
    // the fruits again, so this also shows that the enabling is left out once the game has
    // finished.
    EXPECT_FALSE(anyFruitEnabled()) << "a finished board stays still";
}

}  // namespace
