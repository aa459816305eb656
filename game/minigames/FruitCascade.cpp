/*
 * Works out what follows a removal: which fruits fall and where, which cells then need new fruits,
 * when those drop, and which sound and word go with the chain. Gravity changes the board at once
 * and returns the falls for the caller to show; emptyFruitCells gives the refill cells only when
 * called after it.
 */
#include "game/minigames/FruitCascade.h"

namespace {

bool isEmptyCell(const FruitBoard& board, FruitCell cell) {
    // Holes and places below the bottom row read as None too, so the hasCell test is what ends a
    // fall there.
    return board.hasCell(cell) && board.kindAt(cell) == FruitStyle::None;
}

}  // namespace

std::vector<FruitFall> applyFruitGravity(FruitBoard& board) {
    std::vector<FruitFall> falls;
    for (int column = 1; column <= board.columnCount(); ++column) {
        for (int row = board.rowCount(); row >= 1; --row) {
            const FruitCell from{row, column};
            const FruitStyle kind = board.kindAt(from);
            if (kind == FruitStyle::None) continue;
            // With fruits in rows 1 and 3 of four, row 3 drops to 4 first, and row 1 then falls
            // through the vacated cell to row 3.
            FruitCell to = from;
            while (isEmptyCell(board, {to.row + 1, column})) ++to.row;
            if (to == from) continue;
            board.setKind(to, kind);
            board.setKind(from, FruitStyle::None);
            falls.push_back({from, to});
        }
    }
    return falls;
}

std::vector<FruitCell> emptyFruitCells(const FruitBoard& board) {
    std::vector<FruitCell> empty;
    for (const FruitCell& cell : board.cells()) {
        if (board.kindAt(cell) == FruitStyle::None) empty.push_back(cell);
    }
    return empty;
}

FruitCell refillEntryCell(const FruitBoard& board, int column) {
    for (int row = 1; row <= board.rowCount(); ++row) {
        if (board.hasCell({row, column})) return {row, column};
    }
    return {};
}

float refillDropDelay(int rowCount, int row) {
    if (rowCount <= 0) return 0;
    // With 7 rows, row 7 waits 0 s and row 1 waits 0.6 s, which leaves it 0.1 s to fall.
    return kRefillSeconds / static_cast<float>(rowCount) * static_cast<float>(rowCount - row);
}

float fruitSpinInDelay(int rowCount, FruitCell cell) {
    // With 5 rows, (5, 1) waits 0.4 s and (4, 2) waits 0.6 s.
    return 0.3f + 0.1f * static_cast<float>(rowCount - cell.row) + 0.1f * static_cast<float>(cell.column);
}

const char* removeWaveSound(int waves) {
    if (waves <= 1) return "Drinks:002";
    if (waves == 2) return "Drinks:003";
    if (waves == 3) return "Drinks:004";
    return "Drinks:005";
}

ComboWord comboWordForWaves(int waves) {
    if (waves <= 1) return {nullptr, nullptr};
    if (waves == 2) return {kComboWordSprites[0], "Drinks:Lunette_003"};
    if (waves == 3) return {kComboWordSprites[1], "Drinks:Lunette_004"};
    if (waves == 4) return {kComboWordSprites[2], "Drinks:Lunette_005"};
    return {kComboWordSprites[3], "Drinks:Lunette_006"};
}
