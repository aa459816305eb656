#pragma once

#include <vector>

#include "game/minigames/FruitBoard.h"

/// One fruit's fall after a wave of removal: from its cell down to the cell it lands in.
struct FruitFall {
    FruitCell from;
    FruitCell to;

    bool operator==(const FruitFall& other) const { return from == other.from && to == other.to; }
};

/// Gravity after a wave: column by column from the left, each column walked from the bottom row up,
/// every fruit falls through the empty cells directly below it until a fruit, a hole or the bottom
/// row stops it. Applies the falls to board and returns them in that order (fruits that stay are not
/// listed). Walking from the bottom lets every fruit land on the fruits below it.
std::vector<FruitFall> applyFruitGravity(FruitBoard& board);

/// The cells a refill fills after gravity: every cell without a fruit, row by row from the top (holes
/// are not cells and get nothing).
std::vector<FruitCell> emptyFruitCells(const FruitBoard& board);

/// The cell a new fruit of column starts its fall above: the column's top cell, or its first cell from
/// the top when the top one is a hole; (-1, -1) for a column without cells.
FruitCell refillEntryCell(const FruitBoard& board, int column);

/// Seconds from the start of a wave until its new fruits have landed.
constexpr float kRefillSeconds = 0.7f;
/// How far above its column's top cell a new fruit starts, points.
constexpr float kRefillRise = 120;
/// The wait before a new fruit of row falls, so that it lands kRefillSeconds after the wave began:
/// the bottom row falls at once for the whole time, higher rows wait longer and fall faster.
float refillDropDelay(int rowCount, int row);

/// The wait before a fruit of cell spins in at the start of the game: the bottom-left fruit first,
/// each row up and each column right a tenth of a second later.
float fruitSpinInDelay(int rowCount, FruitCell cell);

/// The sound of the wave numbered waves (1 for the first wave of a move).
const char* removeWaveSound(int waves);

/// The word the board shows when it settles after a chain of waves, and its sound.
struct ComboWord {
    /// The board layout's sprite; null for no word.
    const char* sprite;
    const char* sound;
};
/// No word for one wave or fewer; "removeTipsCool" for 2, "removeTipsGood" 3, "removeTipsGreat" 4,
/// "removeTipsAmazing" 5 or more.
ComboWord comboWordForWaves(int waves);
/// The four combo word sprites, shortest chain first.
constexpr const char* kComboWordSprites[] = {"removeTipsCool", "removeTipsGood", "removeTipsGreat",
                                             "removeTipsAmazing"};
