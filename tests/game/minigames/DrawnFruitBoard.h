#pragma once

// Boards drawn as text for the tests of the drinks board: '1' to '5' a fruit of that kind, '.' an
// empty cell, '#' a hole; and an oracle of runs written apart from the rules.
#include <ostream>
#include <string>
#include <vector>

#include "game/minigames/FruitBoard.h"

inline void PrintTo(const FruitCell& cell, std::ostream* os) {
    *os << "(" << cell.row << ", " << cell.column << ")";
}

namespace fruitboardtest {

using Rows = std::vector<std::string>;

/// A board drawn row by row: '1' to '5' a fruit of that kind, '.' an empty cell, '#' a hole.
inline FruitBoard drawn(const Rows& rows) {
    FruitBoard board(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int row = 1; row <= board.rowCount(); ++row) {
        for (int column = 1; column <= board.columnCount(); ++column) {
            const char mark = rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
            if (mark == '#') board.removeCell({row, column});
            if (mark >= '1' && mark <= '5') board.setKind({row, column}, fruitStyleFromInt(mark - '0'));
        }
    }
    return board;
}

/// The board drawn back the same way, for readable failures.
inline Rows drawing(const FruitBoard& board) {
    Rows rows;
    for (int row = 1; row <= board.rowCount(); ++row) {
        std::string line;
        for (int column = 1; column <= board.columnCount(); ++column) {
            const FruitCell cell{row, column};
            const int kind = static_cast<int>(board.kindAt(cell));
            line += !board.hasCell(cell) ? '#' : kind == 0 ? '.' : static_cast<char>('0' + kind);
        }
        rows.push_back(line);
    }
    return rows;
}

/// The cells marked 'x' on a board-sized mask.
inline Rows mask(const FruitBoard& board, const std::vector<FruitCell>& cells) {
    Rows rows(static_cast<size_t>(board.rowCount()),
              std::string(static_cast<size_t>(board.columnCount()), '-'));
    for (const FruitCell& cell : cells)
        rows[static_cast<size_t>(cell.row - 1)][static_cast<size_t>(cell.column - 1)] = 'x';
    return rows;
}

/// An oracle written apart from the rules: whether some row or column holds a run of three or more
/// fruits of one kind.
inline bool hasRunOfThree(const FruitBoard& board) {
    const auto runIn = [&](int lines, int length, auto cellAt) {
        for (int line = 1; line <= lines; ++line) {
            int run = 0;
            FruitStyle last = FruitStyle::None;
            for (int i = 1; i <= length; ++i) {
                const FruitStyle kind = board.kindAt(cellAt(line, i));
                run = kind != FruitStyle::None && kind == last ? run + 1 : 1;
                last = kind;
                if (kind != FruitStyle::None && run >= 3) return true;
            }
        }
        return false;
    };
    return runIn(board.rowCount(), board.columnCount(),
                 [](int r, int c) {
                     return FruitCell{r, c};
                 }) ||
           runIn(board.columnCount(), board.rowCount(), [](int c, int r) {
               return FruitCell{r, c};
           });
}

/// The oracle's answer to "is there a move": some exchange of two neighbouring fruits makes a run.
inline bool someExchangeMakesRun(const FruitBoard& board) {
    for (const FruitCell& cell : board.cells()) {
        for (const FruitCell& other :
             {FruitCell{cell.row, cell.column + 1}, FruitCell{cell.row + 1, cell.column}}) {
            if (board.kindAt(cell) == FruitStyle::None || board.kindAt(other) == FruitStyle::None) continue;
            FruitBoard exchanged = board;
            exchanged.exchange(cell, other);
            if (hasRunOfThree(exchanged)) return true;
        }
    }
    return false;
}

}  // namespace fruitboardtest
