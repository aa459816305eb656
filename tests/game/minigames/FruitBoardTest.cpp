// The drinks board's rules as tables over drawn boards: the layout's grid, the line rule, the swap
// test, the move search and the hint, dead boards, the fill for fixed seeds, the shuffle's pick, and
// boards too small or too broken to play.
#include "game/minigames/FruitBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "tests/game/minigames/DrawnFruitBoard.h"

namespace {

using namespace fruitboardtest;

// ---- names and neighbours

TEST(FruitBoardNames, PlaceholdersAndPicturesAreNumberedInThreeDigits) {
    // Numbers are padded to three digits and not merely prefixed with two zeros: 10 becomes "010",
    // so a two-digit row still gives a name of the same length.
    EXPECT_EQ(fruitPlaceholderName(1, 1), "fruit001_001");
    EXPECT_EQ(fruitPlaceholderName(10, 7), "fruit010_007");
    EXPECT_EQ(fruitImageFile(FruitStyle::Orange), "game/03_icecream/Batching001.png");
    EXPECT_EQ(fruitImageFile(FruitStyle::Lemon), "game/03_icecream/Batching005.png");
}

// Only 1 to 5 name a kind. The numbers just outside that range, 0 and 6, and a negative one all
// read as None, so a bad table entry gives no fruit instead of an enum value without a name.
TEST(FruitBoardNames, KindsAreReadFromTableNumbersOneToFive) {
    const std::pair<int, FruitStyle> cases[] = {{0, FruitStyle::None},       {1, FruitStyle::Orange},
                                                {2, FruitStyle::Blueberry},  {3, FruitStyle::Lime},
                                                {4, FruitStyle::Strawberry}, {5, FruitStyle::Lemon},
                                                {6, FruitStyle::None},       {-1, FruitStyle::None}};
    for (const auto& [number, style] : cases) EXPECT_EQ(fruitStyleFromInt(number), style) << number;
}

// Cells are written row first, column second, and rows grow downwards: from (4, 5), Up is (3, 5)
// and Right is (4, 6).
TEST(FruitBoardNames, EachWayNamesOneNeighbourAndOtherValuesNone) {
    const FruitCell from{4, 5};
    EXPECT_EQ(neighbourCell(from, MoveWay::Left), (FruitCell{4, 4}));
    EXPECT_EQ(neighbourCell(from, MoveWay::Right), (FruitCell{4, 6}));
    EXPECT_EQ(neighbourCell(from, MoveWay::Up), (FruitCell{3, 5}));
    EXPECT_EQ(neighbourCell(from, MoveWay::Down), (FruitCell{5, 5}));
    // The four ways have the values 1 to 4, so 0 and 5 are the nearest values that name no way.
    // Their answer, (-1, -1), lies outside every grid, and the board reads such a cell as having
    // no fruit.
    EXPECT_EQ(neighbourCell(from, static_cast<MoveWay>(0)), (FruitCell{-1, -1}));
    EXPECT_EQ(neighbourCell(from, static_cast<MoveWay>(5)), (FruitCell{-1, -1}));
}

// ---- the grid a layout describes

struct LayoutCase {
    const char* name;
    std::set<std::pair<int, int>> missing;  // placeholders absent from a 12 x 12 layout
    // The layout's size is input for the placeholder test; rows, columns and cells are the
    // expected results. The last counts playable cells, so holes are left out of it.
    int rows, columns, layoutRows, layoutColumns, cells;
};

// Column 1 alone decides the number of rows and row 1 alone the number of columns; each count
// stops at the first gap. With (4, 1) missing from a 7 by 6 layout, three rows remain, giving 3 x
// 6 = 18 cells. A gap anywhere else becomes a hole and shortens nothing: 42 - 2 = 40.
TEST(FruitBoardLayout, RowsAndColumnsAreRunsOfPlaceholdersFromTheFirstCell) {
    const LayoutCase cases[] = {
        {"SevenBySix", {}, 7, 6, 7, 6, 42},
        {"GapInFirstColumnEndsTheRows", {{4, 1}}, 3, 6, 7, 6, 18},
        {"GapInFirstRowEndsTheColumns", {{1, 3}}, 7, 2, 7, 6, 14},
        {"NoFirstCellNoBoard", {{1, 1}}, 0, 0, 7, 6, 0},
        {"InnerPlaceholderMissingIsAHole", {{3, 3}, {7, 6}}, 7, 6, 7, 6, 40},
        {"AtMostTenEachWay", {}, 10, 10, 12, 12, 100},
        {"OneRow", {}, 1, 8, 1, 8, 8},
    };
    for (const LayoutCase& c : cases) {
        // The board is built by asking about one placeholder at a time, with both numbers starting
        // at 1. A layout of 12 x 12 answers yes beyond row 10, which shows that the limit of ten
        // comes from the board and not from the layout.
        const FruitBoard board = FruitBoard::fromPlaceholders([&](int row, int column) {
            return row <= c.layoutRows && column <= c.layoutColumns && !c.missing.count({row, column});
        });
        EXPECT_EQ(board.rowCount(), c.rows) << c.name;
        EXPECT_EQ(board.columnCount(), c.columns) << c.name;
        EXPECT_EQ(board.cellCount(), c.cells) << c.name;
        EXPECT_EQ(static_cast<int>(board.cells().size()), c.cells) << c.name;
        // A missing placeholder may be a hole inside the grid or may lie beyond its shortened
        // edge; hasCell must answer false for both.
        for (const auto& [row, column] : c.missing) EXPECT_FALSE(board.hasCell({row, column})) << c.name;
    }
}

// In these drawings a digit is a kind, "#" a hole and "." an empty cell. A hole never takes a
// fruit, while an empty cell is waiting for one.
TEST(FruitBoardLayout, CellsOutsideTheGridAndHolesReadAsNoFruitAndIgnoreWrites) {
    FruitBoard board = drawn({"12", "#3"});
    // The first five cells lie outside the 2 x 2 grid, one past each edge and one past two edges
    // at once; the last, (2, 1), is the hole.
    for (const FruitCell& cell : {FruitCell{0, 1}, FruitCell{1, 0}, FruitCell{3, 1}, FruitCell{1, 3},
                                  FruitCell{-1, -1}, FruitCell{2, 1}}) {
        board.setKind(cell, FruitStyle::Lime);
        EXPECT_EQ(board.kindAt(cell), FruitStyle::None);
    }
    // An exchange with a hole or with a cell outside the grid must leave the real cell alone too.
    // If only the bad half were ignored, the 1 or the 2 would be lost.
    board.exchange({1, 1}, {2, 1});
    board.exchange({1, 2}, {1, 3});
    EXPECT_EQ(drawing(board), (Rows{"12", "#3"}));
    // Holes don't count against a full board; only a real cell without fruit does, as the 2
    // cleared below shows.
    EXPECT_TRUE(board.isFull());
    board.setKind({1, 2}, FruitStyle::None);
    EXPECT_FALSE(board.isFull());
}

// ---- the line rule

struct LinesCase {
    const char* name;
    Rows board;
    // Expected mask of the same shape as the board: "x" for a fruit that belongs to a run, "-" for
    // every other cell, holes and empty cells included.
    Rows inLines;
};

// Runs are found across and down separately and their cells merged, so a fruit shared by two runs
// is marked once: the L has 3 + 3 - 1 = 5 cells. A run takes in its whole length, so four across
// gives four cells and not just the first three.
TEST(FruitBoardLines, EveryFruitOfEveryRunOfThreeOrMoreIsFound) {
    const LinesCase cases[] = {
        {"NoRun", {"1213", "2131", "3122"}, {"----", "----", "----"}},
        {"ThreeAcross", {"1112", "2321", "3432"}, {"xxx-", "----", "----"}},
        {"FourAcrossAllFour", {"21111", "12323"}, {"-xxxx", "-----"}},
        {"ThreeDownAtTheRightEdge", {"123", "213", "323"}, {"--x", "--x", "--x"}},
        {"LSharingTheCornerAllFive", {"1112", "1343", "1525"}, {"xxx-", "x---", "x---"}},
        {"FourAcrossAndThreeDownSharingTheEnd", {"2341", "4351", "1111"}, {"---x", "---x", "xxxx"}},
        {"CrossAllFive", {"212", "111", "313"}, {"-x-", "xxx", "-x-"}},
        {"TwoRunsOfOtherKinds", {"11122", "34543", "22245"}, {"xxx--", "-----", "xxx--"}},
        {"HoleBreaksTheRun", {"11#1", "2323"}, {"----", "----"}},
        {"EmptyCellsMakeNoRun", {"...", "..."}, {"---", "---"}},
        {"OneRowRun", {"21112"}, {"-xxx-"}},
    };
    for (const LinesCase& c : cases) {
        const FruitBoard board = drawn(c.board);
        EXPECT_EQ(mask(board, board.cellsInLines()), c.inLines) << c.name;
        // The helper hasRunOfThree answers the same yes or no question, so a mistake in a
        // hand-drawn mask and one in the rule are less likely to hide each other.
        EXPECT_EQ(!board.cellsInLines().empty(), hasRunOfThree(board)) << c.name;
    }
}

// isInLine judges the kind passed in, not the one standing in the cell, so a fruit can be tried
// before it is placed. The hole at (4, 1) has two 3s directly above it; only the test that the
// cell exists keeps that answer false.
TEST(FruitBoardLines, TheRuleAsksWhatAFruitOfTheKindWouldMakeThere) {
    const FruitBoard board = drawn({"1211", "3..2", "3452", "#.42"});
    // Cell (1, 2) holds a 2, but the question is about a 1 there: with the 1s at (1, 1) and (1, 3)
    // that makes three.
    EXPECT_TRUE(board.isInLine({1, 2}, FruitStyle::Orange));  // one on each side across
    EXPECT_FALSE(board.isInLine({1, 2}, FruitStyle::Blueberry));
    EXPECT_TRUE(board.isInLine({1, 1}, FruitStyle::Lime));         // two below
    EXPECT_TRUE(board.isInLine({1, 4}, FruitStyle::Blueberry));    // two below, at the corner
    EXPECT_FALSE(board.isInLine({4, 2}, FruitStyle::Strawberry));  // across a hole
    EXPECT_FALSE(board.isInLine({2, 2}, FruitStyle::None));
    // No fruit can stand in a hole or outside the grid, whatever the cells beside them hold.
    EXPECT_FALSE(board.isInLine({4, 1}, FruitStyle::Lime));
    EXPECT_FALSE(board.isInLine({0, 1}, FruitStyle::Orange));
}

// ---- the swap test

struct SwapCase {
    const char* name;
    Rows board;
    FruitCell cell;
    // Kept as a plain number so that the table can also hold 0 and 5, which name no way: 1 is
    // left, 2 right, 3 up and 4 down.
    int way;
    bool makesLine;
};

// A swap that lines up only the displaced fruit is answered with false. In "4414", moving the 1 at
// (1, 3) right leaves "4441", a run of 4s, yet the answer is no; asked from the 4 at (1, 4) moving
// left, the same exchange counts. Both cells must hold fruit, so in "11.1" the last 1 can't slide
// into the gap although three would then touch.
TEST(FruitBoardSwaps, OnlyTheMovedFruitIsJudgedAtItsNewCell) {
    const SwapCase cases[] = {
        {"DownBetweenTwoAcross", {"434", "353"}, {1, 2}, 4, true},
        {"UpBetweenTwoAcross", {"353", "434"}, {2, 2}, 3, true},
        {"UpBesideTwoInTheRow", {"2115", "5341"}, {2, 4}, 3, true},
        {"RightAboveTwoBelow", {"1352", "4124", "3143"}, {1, 1}, 2, true},
        {"LeftBesideTwoInTheRow", {"1121"}, {1, 4}, 1, true},
        {"RightBetweenAboveAndBelow", {"21", "12", "21"}, {2, 1}, 2, true},
        {"DownWithNothingToMeet", {"1352", "4124", "3143"}, {1, 1}, 4, false},
        {"OnlyTheOtherFruitLinesUp", {"4414", "2323"}, {1, 3}, 2, false},
        {"OnlyTheOtherFruitLinesUpSeenFromIt", {"4414", "2323"}, {1, 4}, 1, true},
        {"OffTheLeftEdge", {"2112"}, {1, 1}, 1, false},
        {"OffTheTopEdge", {"2", "1", "1"}, {1, 1}, 3, false},
        {"IntoAHole", {"11#1"}, {1, 4}, 1, false},
        {"IntoAnEmptyCell", {"11.1"}, {1, 4}, 1, false},
        {"FromAnEmptyCell", {".1", "11"}, {1, 1}, 2, false},
        {"NoWay", {"434", "353"}, {1, 2}, 0, false},
        {"NoWayBeyond", {"434", "353"}, {1, 2}, 5, false},
    };
    for (const SwapCase& c : cases) {
        const FruitBoard board = drawn(c.board);
        EXPECT_EQ(board.swapMakesLine(c.cell, static_cast<MoveWay>(c.way)), c.makesLine) << c.name;
        EXPECT_EQ(drawing(board), c.board) << c.name << ": the test leaves the board as it was";
    }
}

// ---- the move search and the hint

TEST(FruitBoardMoves, TheOnlyMoveDownBetweenTwoAcrossGivesThatFruitAndItsTwoPartners) {
    const FruitBoard board = drawn({"1312", "3235", "2141"});
    const std::optional<FruitMove> move = board.findPossibleMove();
    ASSERT_TRUE(move.has_value());
    // The 3 at (1, 2) drops between the 3s at (2, 1) and (2, 3), turning the second row from
    // "3235" into "3335".
    EXPECT_EQ(*move, (FruitMove{{1, 2}, MoveWay::Down}));
    EXPECT_EQ(board.hintCells(board.cells()), (std::vector<FruitCell>{{1, 2}, {2, 1}, {2, 3}}));
    EXPECT_FALSE(board.isDead());
}

TEST(FruitBoardMoves, AMoveThatLinesUpOnlyTheOtherFruitIsFoundThroughTheOtherFruit) {
    // Moving the 1 at (1, 3) right lines up only the 4 it displaces.
    const FruitBoard board = drawn({"4414", "2323"});
    EXPECT_EQ(board.findPossibleMove(), (FruitMove{{1, 4}, MoveWay::Left}));
    // The moving fruit comes first, at the cell where it stands now, followed by its partners from
    // the nearest to the farthest. The vectors are compared in order, so this sequence is part of
    // the rule.
    EXPECT_EQ(board.hintCells(board.cells()), (std::vector<FruitCell>{{1, 4}, {1, 2}, {1, 1}}));
}

// The caller's list sets the priority: the first fruit in it that has a move wins, even if another
// on the board would do as well. For the 1 at (1, 1), up and left leave the grid and down meets no
// partners, so right is the first way that works and gives "2111".
TEST(FruitBoardMoves, TheSearchTakesTheFruitsInTheCallersOrderAndTriesUpDownLeftRight) {
    // Among others: the 1 at (1, 1) right, and the 5 at (3, 4) down.
    const FruitBoard board = drawn({"1211", "3432", "4325", "2553"});
    EXPECT_EQ(board.findPossibleMove(), (FruitMove{{1, 1}, MoveWay::Right}));
    const std::vector<FruitCell> order{{3, 4}, {1, 1}};
    EXPECT_EQ(board.findPossibleMove(order), (FruitMove{{3, 4}, MoveWay::Down}));
    EXPECT_EQ(board.hintCells(order), (std::vector<FruitCell>{{3, 4}, {4, 3}, {4, 2}}));
    // The list also limits the search. The 4 at (2, 2) has no move and the other two cells are
    // outside the grid, so nothing is found although the board has moves elsewhere.
    EXPECT_FALSE(board.findPossibleMove({{2, 2}, {9, 9}, {0, 0}}).has_value());
}

struct LineCellsCase {
    const char* name;
    Rows board;
    FruitMove move;
    // The fruit's own cell and then its two partners, or the own cell alone when the move makes no
    // line.
    std::vector<FruitCell> cells;
};

// Two partners on one side are preferred to one on each side: the 2 at (3, 2) moving left could
// join either pair in column 1, and the two above win. The cell being left can't be a partner,
// since the fruit is no longer there after the move. In "1..", "1..", "211" the 1 moving down from
// (2, 1) therefore takes the two 1s to its right, not the column above.
TEST(FruitBoardMoves, TheHintsLineIsTheFirstPatternAroundTheTargetNotThroughTheFruitsOwnCell) {
    const LineCellsCase cases[] = {
        {"TwoAboveMovingRight", {"41", "41", "14"}, {{3, 1}, MoveWay::Right}, {{3, 1}, {2, 2}, {1, 2}}},
        {"TwoBelowMovingRight",
         {"215", "314", "232", "232"},
         {{2, 1}, MoveWay::Right},
         {{2, 1}, {3, 2}, {4, 2}}},
        {"TwoLeftMovingDown", {"3353", "5545"}, {{1, 3}, MoveWay::Down}, {{1, 3}, {2, 2}, {2, 1}}},
        {"TwoRightMovingUp", {"1255", "3523"}, {{2, 2}, MoveWay::Up}, {{2, 2}, {1, 3}, {1, 4}}},
        {"AboveAndBelowMovingRight", {"21", "12", "21"}, {{2, 1}, MoveWay::Right}, {{2, 1}, {1, 2}, {3, 2}}},
        {"TwoAboveBeforeOneEachSide",
         {"2.", "2.", "42", "24"},
         {{3, 2}, MoveWay::Left},
         {{3, 2}, {2, 1}, {1, 1}}},
        {"NotThroughItsOwnCellMovingDown",
         {"1..", "1..", "211"},
         {{2, 1}, MoveWay::Down},
         {{2, 1}, {3, 2}, {3, 3}}},
        {"NotThroughItsOwnCellMovingUp", {"1", "1", "1"}, {{2, 1}, MoveWay::Up}, {{2, 1}}},
        {"NoWayLooksAroundItsOwnCell", {"111"}, {{1, 2}, static_cast<MoveWay>(9)}, {{1, 2}, {1, 1}, {1, 3}}},
        {"NoFruitNoLine", {".1", "11"}, {{1, 1}, MoveWay::Right}, {{1, 1}}},
    };
    for (const LineCellsCase& c : cases) {
        const FruitBoard board = drawn(c.board);
        // The move is passed in directly, without a search before it, so moves that line up
        // nothing are allowed here and still give back the fruit's own cell. hintCells differs: it
        // is empty when no move exists.
        EXPECT_EQ(board.moveLineCells(c.move), c.cells) << c.name;
    }
}

// ---- dead boards

TEST(FruitBoardDead, BoardsWithoutAnySwapThatMakesALine) {
    // Three cells in a row are too few, since an exchange of neighbours in "121" only gives "211"
    // or "112". The two cases with holes would have a move if the hole were an ordinary cell: in
    // "434", "3#3" the middle 3 can't drop between its partners.
    const std::pair<const char*, Rows> dead[] = {
        {"Empty", {}},
        {"OneRowOfThree", {"121"}},
        {"TwoByTwo", {"12", "21"}},
        {"Diagonals", {"123", "231", "312"}},
        {"OneMoveBlockedByAHole", {"434", "3#3"}},
        {"PartnersAcrossAHole", {"11#21"}},
    };
    for (const auto& [name, rows] : dead) {
        const FruitBoard board = drawn(rows);
        EXPECT_TRUE(board.isDead()) << name;
        EXPECT_FALSE(board.findPossibleMove().has_value()) << name;
        EXPECT_TRUE(board.hintCells(board.cells()).empty()) << name;
    }
    // The live counterparts: four cells in one row are enough, because "1211" becomes "2111", and
    // "434", "353" is the blocked board above with its hole filled.
    EXPECT_FALSE(drawn({"1211"}).isDead());
    EXPECT_FALSE(drawn({"434", "353"}).isDead());
}

// Judging only the moved fruit must still find every useful exchange, because each exchange is
// tried from both of its fruits. This is checked against the helper that tries the exchanges
// themselves.
TEST(FruitBoardDead, TheSearchAgreesWithTryingEveryExchangeOnRandomLineFreeBoards) {
    engine::Random random(20240611);
    int dead = 0;
    for (int trial = 0; trial < 400; ++trial) {
        // Rows run from 2 to 5 and columns from 2 to 6, with the columns changing every fourth
        // trial: trial 7 gives 5 rows and 3 columns. All 20 sizes come round every 20 trials. No
        // size is below 2 x 2, so the cell (2, 2) made a hole in every third trial exists.
        FruitBoard board(2 + trial % 4, 2 + trial / 4 % 5);
        if (trial % 3 == 0) board.removeCell({2, 2});
        for (const FruitCell& cell : board.cells())
            board.setKind(cell, randomFruitStyle(board, cell, true, random));
        // The comparison is meant for boards without a standing run, so a board that breaks this
        // ends the test at once.
        ASSERT_FALSE(hasRunOfThree(board)) << testing::PrintToString(drawing(board));
        EXPECT_EQ(board.isDead(), !someExchangeMakesRun(board)) << testing::PrintToString(drawing(board));
        dead += board.isDead();
    }
    // Both kinds of board must have turned up; otherwise a search that gave the same answer every
    // time could pass unnoticed.
    EXPECT_GT(dead, 0);
    EXPECT_LT(dead, 400);
}

// ---- random kinds and the fill

TEST(FruitBoardFill, ADrawThatAvoidsLinesRefusesOnlyTheKindsThatWouldMakeOne) {
    // At (3, 3) kinds 1 to 4 each complete a line; only kind 5 is left.
    const FruitBoard cornered = drawn({"..1..", "..1..", "33.44", "..2..", "..2.."});
    // At (1, 3) only kind 1 completes a line.
    const FruitBoard open = drawn({"11.", "..."});
    // A fixed seed makes the 200 draws the same on every run, so the sets collected below don't
    // vary.
    engine::Random random(7);
    std::set<FruitStyle> free, avoiding;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(randomFruitStyle(cornered, {3, 3}, true, random), FruitStyle::Lemon);
        // With avoidance off, the draw may complete the line, so kind 1 has to appear among the
        // results here.
        free.insert(randomFruitStyle(open, {1, 3}, false, random));
        avoiding.insert(randomFruitStyle(open, {1, 3}, true, random));
    }
    EXPECT_EQ(free, (std::set<FruitStyle>{FruitStyle::Orange, FruitStyle::Blueberry, FruitStyle::Lime,
                                          FruitStyle::Strawberry, FruitStyle::Lemon}));
    EXPECT_EQ(avoiding.count(FruitStyle::Orange), 0u);
    // Four kinds left means that only the line-making one was refused; a draw that avoided too
    // much would also pass the check before this one.
    EXPECT_EQ(avoiding.size(), 4u);
}

TEST(FruitBoardFill, AFixedSeedFillsEveryShapeWithoutLinesAndWithAMove) {
    const std::pair<const char*, FruitBoard> shapes[] = {
        {"SevenBySix", FruitBoard(7, 6)},
        {"TenByTen", FruitBoard(10, 10)},
        {"OneRowOfEight", FruitBoard(1, 8)},
        {"WithHoles", drawn({".....", ".#.#.", ".....", "#...#"})},
    };
    for (const auto& [name, shape] : shapes) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            // Each seed starts from a fresh copy, because filling changes the board in place and
            // the shape is needed again for the next seed and for the cell count.
            FruitBoard board = shape;
            engine::Random random(seed);
            ASSERT_TRUE(fillFruitBoard(board, random)) << name << " seed " << seed;
            EXPECT_TRUE(board.isFull()) << name << " seed " << seed;
            EXPECT_EQ(board.cellCount(), shape.cellCount()) << name << " seed " << seed;
            EXPECT_FALSE(hasRunOfThree(board)) << name << " seed " << seed;
            EXPECT_TRUE(board.cellsInLines().empty()) << name << " seed " << seed;
            // A board without runs may still be unplayable, so a move is asked for separately,
            // through the helper and not through the board's own isDead.
            EXPECT_TRUE(someExchangeMakesRun(board)) << name << " seed " << seed;
        }
    }
}

// The fill must draw its randomness from the generator passed in alone, or equal seeds would not
// give equal boards. Ten entries in the set mean that no two of the ten seeds gave the same board.
TEST(FruitBoardFill, TheSameSeedGivesTheSameBoardAndOtherSeedsOthers) {
    const auto fill = [](uint32_t seed) {
        FruitBoard board(7, 6);
        engine::Random random(seed);
        fillFruitBoard(board, random);
        return drawing(board);
    };
    EXPECT_EQ(fill(5), fill(5));
    std::set<Rows> boards;
    for (uint32_t seed = 1; seed <= 10; ++seed) boards.insert(fill(seed));
    EXPECT_EQ(boards.size(), 10u);
}

// These shapes can't have a move for any choice of fruits; in the checkered one no two cells are
// even neighbours. The limit on attempts is what ends the fill, which then returns false but
// leaves its last line-free fill on the board. With no cells at all, the board counts as full.
TEST(FruitBoardFill, ABoardThatCanHaveNoMoveStopsAfterATousandFillsWithALogLine) {
    const std::pair<const char*, FruitBoard> hopeless[] = {
        {"NoCells", FruitBoard()},
        {"OneCell", FruitBoard(1, 1)},
        {"OneRowOfThree", FruitBoard(1, 3)},
        {"TwoByTwo", FruitBoard(2, 2)},
        {"CheckeredHoles", drawn({".#.#", "#.#.", ".#.#", "#.#."})},
    };
    for (const auto& [name, shape] : hopeless) {
        // Captured lines last from one shape to the next, so without clearing, the first shape's
        // message would satisfy the check for all the others.
        engine::Log::clearCaptured();
        FruitBoard board = shape;
        engine::Random random(3);
        EXPECT_FALSE(fillFruitBoard(board, random)) << name;
        EXPECT_TRUE(engine::Log::contains("has no possible move after 1000 fills")) << name;
        EXPECT_TRUE(board.isFull()) << name;
        EXPECT_FALSE(hasRunOfThree(board)) << name;
    }
    engine::Log::clearCaptured();
    // One row of four is the shortest row that can have a move, so the fill must succeed here and
    // stay silent.
    FruitBoard playable(1, 4);
    engine::Random random(3);
    EXPECT_TRUE(fillFruitBoard(playable, random));
    EXPECT_FALSE(engine::Log::contains("has no possible move"));
}

// ---- the shuffle's pick

TEST(FruitBoardShuffle, EightFruitsOrFewerOnASmallBoardAlwaysInPairs) {
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 2},  {3, 2},
                                         {7, 6},  {8, 8}, {9, 8}, {42, 8}, {100, 8}};
    for (const auto& [fruits, picked] : cases) EXPECT_EQ(shufflePickCount(fruits), picked) << fruits;
}

// The result's length is the smaller of list size and count, and never below zero: 8 asked from a
// list of 5 gives all 5, and a negative size or count gives an empty pick.
TEST(FruitBoardShuffle, ThePickIsDistinctIndicesInRandomOrderHeldWithinTheList) {
    struct PickCase {
        int size, count, picked;
    };
    const PickCase cases[] = {{42, 8, 8}, {8, 8, 8}, {5, 8, 5}, {0, 8, 0}, {42, -1, 0}, {-4, 2, 0}};
    engine::Random random(11);
    for (const PickCase& c : cases) {
        const std::vector<int> pick = pickRandomIndices(c.size, c.count, random);
        EXPECT_EQ(static_cast<int>(pick.size()), c.picked) << c.size << " " << c.count;
        EXPECT_EQ(std::set<int>(pick.begin(), pick.end()).size(), pick.size()) << c.size << " " << c.count;
        for (int index : pick) EXPECT_TRUE(index >= 0 && index < c.size) << index;
    }
    // Two generators with the same seed must give the same pick in the same order, since vectors
    // compare element by element.
    engine::Random first(99), second(99);
    EXPECT_EQ(pickRandomIndices(42, 8, first), pickRandomIndices(42, 8, second));
    std::set<int> leaders, everPicked;
    for (int i = 0; i < 200; ++i) {
        const std::vector<int> pick = pickRandomIndices(42, 8, random);
        leaders.insert(pick.front());
        everPicked.insert(pick.begin(), pick.end());
    }
    // The first entry must vary widely, which tests the order and not just the choice: a pick
    // sorted upwards would mostly begin with low indices.
    EXPECT_GT(leaders.size(), 20u);
    // Every index from 0 to 41 is reached, so neither end of the list is left out.
    EXPECT_EQ(everPicked.size(), 42u);
}

}  // namespace
