#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

/// The kinds of fruit on the drinks board, numbered as the drinks table numbers its targets; None
/// marks a cell without fruit.
enum class FruitStyle : int { None = 0, Orange = 1, Blueberry = 2, Lime = 3, Strawberry = 4, Lemon = 5 };

constexpr int kFruitStyleCount = 5;

/// The kind numbered n, or None when n numbers no kind.
FruitStyle fruitStyleFromInt(int n);
/// The tile picture of a kind, "game/03_icecream/Batching%03i.png" (the target icons use it too).
std::string fruitImageFile(FruitStyle style);

/// The neighbour a fruit is moved to. Other values cast to the type name no neighbour.
enum class MoveWay : int { Left = 1, Right = 2, Up = 3, Down = 4 };

/// A cell of the board: row 1 is the top row, column 1 the left column.
struct FruitCell {
    int row = -1;
    int column = -1;

    bool operator==(const FruitCell& other) const { return row == other.row && column == other.column; }
    bool operator!=(const FruitCell& other) const { return !(*this == other); }
};

/// The cell next to cell in the way's direction; (-1, -1) for a value that names no way.
FruitCell neighbourCell(FruitCell cell, MoveWay way);
/// The board layout's placeholder of a cell, "fruit%03i_%03i" (row first).
std::string fruitPlaceholderName(int row, int column);

/// A swap that makes a line: the fruit in cell moved one cell in way.
struct FruitMove {
    FruitCell cell;
    MoveWay way = MoveWay::Up;

    bool operator==(const FruitMove& other) const { return cell == other.cell && way == other.way; }
};

/// The grid of the drinks board as a value: which cells exist (a layout may leave holes) and the kind
/// of fruit in each, with the match-three rules read over it. Cells outside the grid, holes and empty
/// cells all read as None, which never makes a line.
class FruitBoard {
public:
    /// The layout counts at most this many rows and columns.
    static constexpr int kMaxSide = 10;

    FruitBoard() = default;
    /// rows x columns cells, all present and empty; each side is held within 0 to kMaxSide.
    FruitBoard(int rows, int columns);
    /// The board a layout describes: the rows are the placeholders (i, 1) found in a run from i = 1,
    /// the columns those of (1, i), each run ending at its first gap or at kMaxSide; a cell within
    /// exists when hasPlaceholder(row, column) holds.
    static FruitBoard fromPlaceholders(const std::function<bool(int row, int column)>& hasPlaceholder);

    int rowCount() const { return _rows; }
    int columnCount() const { return _columns; }
    /// Whether the cell lies within the rows and columns, present or not.
    bool isInside(FruitCell cell) const;
    /// Whether the cell lies within the grid and is not a hole.
    bool hasCell(FruitCell cell) const;
    /// Makes the cell a hole (its fruit goes with it); outside the grid nothing happens.
    void removeCell(FruitCell cell);
    /// The number of cells that are not holes.
    int cellCount() const;
    /// The cells that are not holes, row by row from the top, left to right within a row.
    std::vector<FruitCell> cells() const;
    /// Whether every cell holds a fruit.
    bool isFull() const;

    FruitStyle kindAt(FruitCell cell) const;
    /// Puts a fruit of style (None empties) in the cell; where there is no cell nothing happens.
    void setKind(FruitCell cell, FruitStyle style);
    void clearKinds();
    /// The two cells exchange their fruits.
    void exchange(FruitCell a, FruitCell b);

    /// The line rule: whether a fruit of style in cell would stand in a horizontal or vertical line of
    /// three or more of its kind, whatever the cell holds now; false where there is no cell.
    bool isInLine(FruitCell cell, FruitStyle style) const;
    /// Every cell whose own fruit stands in a line, row by row: all runs of the board at once.
    std::vector<FruitCell> cellsInLines() const;
    /// The swap test: whether the fruit in cell, exchanged with its neighbour in way, stands in a line
    /// at its new cell. False without a fruit in cell or in the neighbour cell, and for a value that
    /// names no way. Only the moved fruit is judged.
    bool swapMakesLine(FruitCell cell, MoveWay way) const;
    /// The first swap that makes a line, trying the fruits in the cells of order in turn, and for each
    /// the ways up, down, left, right; none when no swap makes a line.
    std::optional<FruitMove> findPossibleMove(const std::vector<FruitCell>& order) const;
    /// As above with the cells row by row.
    std::optional<FruitMove> findPossibleMove() const;
    /// The cells of the line a move makes, read on the board before the swap: the moved fruit's cell,
    /// then the two cells of the first pattern around the target cell that hold its kind (two above,
    /// two below, two left, two right, one on each side across, one on each side up and down, leaving
    /// out patterns through the moved fruit's own cell); only the moved fruit's cell when none does.
    std::vector<FruitCell> moveLineCells(FruitMove move) const;
    /// The hint: moveLineCells of findPossibleMove(order), or empty when the board is dead.
    std::vector<FruitCell> hintCells(const std::vector<FruitCell>& order) const;
    /// Whether no swap on the board makes a line.
    bool isDead() const;

private:
    int indexOf(FruitCell cell) const { return (cell.row - 1) * _columns + (cell.column - 1); }

    int _rows = 0;
    int _columns = 0;
    std::vector<bool> _present;
    std::vector<FruitStyle> _kinds;
};

/// How many times fillFruitBoard fills a board before it gives up looking for a possible move.
constexpr int kMaxFruitBoardFills = 1000;
/// The most fruits the dead-board shuffle exchanges, in pairs.
constexpr int kMaxShuffledFruits = 8;

/// A random kind for cell: 1 + a non-negative draw modulo 5. With avoidLines the draw is repeated
/// while that kind would stand in a line there.
FruitStyle randomFruitStyle(const FruitBoard& board, FruitCell cell, bool avoidLines, engine::Random& random);
/// Fills every cell, row by row and left to right, with kinds that make no line, and fills again from
/// scratch while no swap makes a line. After kMaxFruitBoardFills fills without one it stops with a log
/// line and returns false, leaving the last fill (a board that cannot give a move, such as one of a
/// few cells, never hangs).
bool fillFruitBoard(FruitBoard& board, engine::Random& random);
/// How many fruits the dead-board shuffle takes from a board of fruitCount fruits: kMaxShuffledFruits,
/// or fewer on a small board, always an even number so that every fruit has a partner.
int shufflePickCount(int fruitCount);
/// count distinct indices below size in random order (count is held within 0 to size), from a
/// Mersenne twister seeded afresh with one draw of random.
std::vector<int> pickRandomIndices(int size, int count, engine::Random& random);
