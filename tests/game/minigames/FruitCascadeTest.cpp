// The cascade's rules as tables over drawn boards: gravity after a wave (with holes), the cells a
// refill fills and where its fruits enter, the timings of the refill and the start animation, and
// the sounds and combo words by the number of waves.
#include "game/minigames/FruitCascade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/minigames/DrawnFruitBoard.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the same
// namespace as FruitFall, outside the unnamed one below. Without it, a failed comparison would
// show a fall as raw bytes.
void PrintTo(const FruitFall& fall, std::ostream* os) {
    *os << "(" << fall.from.row << ", " << fall.from.column << ") -> (" << fall.to.row << ", "
        << fall.to.column << ")";
}

namespace {

using namespace fruitboardtest;

// Columns are worked from left to right and each from the bottom up. With the bottom row emptied,
// the 3 leaves (2, 1) for (3, 1) before the 1 lands on (2, 1), so replaying the falls in order
// never puts a fruit on an occupied cell. A hole splits its column: fruits above rest on it, and
// those below fall on their own.
TEST(FruitCascadeGravity, FruitsLandOnWhatIsBelowThemColumnByColumnFromTheBottom) {
    struct Case {
        const char* name;
        Rows before;
        Rows after;
        std::vector<FruitFall> falls;
    };
    const Case cases[] = {
        {"nothing to fall", {"12", "34"}, {"12", "34"}, {}},
        {"a column closes up over a gap of two",
         {"1", "2", ".", ".", "3"},
         {".", ".", "1", "2", "3"},
         {{{2, 1}, {4, 1}}, {{1, 1}, {3, 1}}}},
        {"a removed row: everything above drops one",
         {"123", "...", "451"},
         {"...", "123", "451"},
         {{{1, 1}, {2, 1}}, {{1, 2}, {2, 2}}, {{1, 3}, {2, 3}}}},
        {"the bottom row emptied",
         {"12", "34", ".."},
         {"..", "12", "34"},
         {{{2, 1}, {3, 1}}, {{1, 1}, {2, 1}}, {{2, 2}, {3, 2}}, {{1, 2}, {2, 2}}}},
        {"a hole stops the fall; the cells below it stay for the refill",
         {"1", "#", ".", "2", "."},
         {"1", "#", ".", ".", "2"},
         {{{4, 1}, {5, 1}}}},
        {"a fruit over a hole stays", {"3", "#", "4"}, {"3", "#", "4"}, {}},
    };
    for (const Case& c : cases) {
        FruitBoard board = drawn(c.before);
        // The call moves the fruits on the board itself and returns the falls, so the drawing
        // compared next is the settled board. Fruits that stay put are not listed.
        EXPECT_EQ(applyFruitGravity(board), c.falls) << c.name;
        EXPECT_EQ(drawing(board), c.after) << c.name;
    }
}

// Holes are never listed as empty. A column's entry is its topmost real cell, whether or not that
// cell is empty; a column made only of holes gives a default cell.
TEST(FruitCascadeRefill, EmptyCellsRowByRowEnteringAtTheColumnsFirstCell) {
    const FruitBoard board = drawn({"#.1", "..2", "3#."});
    EXPECT_EQ(emptyFruitCells(board), (std::vector<FruitCell>{{1, 2}, {2, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(refillEntryCell(board, 1), (FruitCell{2, 1})) << "the top cell is a hole";
    EXPECT_EQ(refillEntryCell(board, 2), (FruitCell{1, 2}));
    EXPECT_EQ(refillEntryCell(drawn({"#", "#"}), 1), (FruitCell{})) << "a column without cells";
    EXPECT_TRUE(emptyFruitCells(drawn({"12", "#3"})).empty());
}

// Each row above the bottom waits 0.1 s longer: of 7 rows, row 4 is three up and waits 0.3 s, row
// 1 waits 0.6 s. With 0 rows the same sum would be negative, so it is held at 0.
TEST(FruitCascadeTimings, NewFruitsLandTogetherAndTheStartSpinsFromTheBottomLeft) {
    struct Case {
        int rows;
        int row;
        float delay;
    };
    for (const Case& c :
         {Case{7, 7, 0.0f}, Case{7, 1, 0.6f}, Case{7, 4, 0.3f}, Case{1, 1, 0.0f}, Case{0, 1, 0.0f}}) {
        EXPECT_NEAR(refillDropDelay(c.rows, c.row), c.delay, 1e-5) << c.rows << " rows, row " << c.row;
        // Every new fruit lands when the wave's time is up.
        EXPECT_LE(refillDropDelay(c.rows, c.row), kRefillSeconds);
    }
    EXPECT_NEAR(fruitSpinInDelay(7, {7, 1}), 0.4f, 1e-5) << "the bottom-left fruit first";
    // Six rows up and five columns right are 11 steps of 0.1 s on top of the first 0.4 s, which
    // makes 1.5 s.
    EXPECT_NEAR(fruitSpinInDelay(7, {1, 6}), 1.5f, 1e-5) << "the top-right fruit last";
    // One step up and one step right cost the same, so fruits on a diagonal start together.
    EXPECT_NEAR(fruitSpinInDelay(7, {6, 1}), fruitSpinInDelay(7, {7, 2}), 1e-5);
}

// Words start at the second wave. The sounds stop changing at four waves and the words at five, so
// any longer cascade repeats the last entry, as 9 shows.
TEST(FruitCascadeWaves, SoundsAndComboWordsByTheNumberOfWaves) {
    struct Case {
        int waves;
        const char* sound;
        const char* word;
        const char* wordSound;
    };
    const Case cases[] = {
        {0, "Drinks:002", nullptr, nullptr},
        {1, "Drinks:002", nullptr, nullptr},
        {2, "Drinks:003", "removeTipsCool", "Drinks:Lunette_003"},
        {3, "Drinks:004", "removeTipsGood", "Drinks:Lunette_004"},
        {4, "Drinks:005", "removeTipsGreat", "Drinks:Lunette_005"},
        {5, "Drinks:005", "removeTipsAmazing", "Drinks:Lunette_006"},
        {9, "Drinks:005", "removeTipsAmazing", "Drinks:Lunette_006"},
    };
    for (const Case& c : cases) {
        // EXPECT_STREQ accepts two null pointers as equal but tells null from an empty string, so
        // the rows without a word really require null.
        EXPECT_STREQ(removeWaveSound(c.waves), c.sound) << c.waves << " waves";
        const ComboWord word = comboWordForWaves(c.waves);
        EXPECT_STREQ(word.sprite, c.word) << c.waves << " waves";
        EXPECT_STREQ(word.sound, c.wordSound) << c.waves << " waves";
    }
}

}  // namespace
