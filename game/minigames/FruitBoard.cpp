/*
 * Holds the match-three grid and answers questions about it: which fruits stand in lines, which
 * swaps would make one, and how to fill it so that play can start. Cells are addressed by row and
 * column from 1 and stored in two flat vectors, presence and kind, that share one index. Whatever
 * has no fruit reads as None, so the rules can look past the edges without checks of their own.
 * Both the line check and the swap search rest on one shared line rule, and the random fill uses
 * them to refuse lines and reject dead boards.
 */
#include "game/minigames/FruitBoard.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "framework/core/KQFormat.h"

namespace {

struct CellOffset {
    int rows;
    int columns;
};

FruitCell offsetCell(FruitCell cell, CellOffset offset) {
    return {cell.row + offset.rows, cell.column + offset.columns};
}

/// The pairs of cells around a cell that a fruit lines up with, in the order the line rule tries
/// them: two above, two below, two left, two right, one on each side across, one above and one below.
constexpr CellOffset kLinePairs[6][2] = {
    {{-1, 0}, {-2, 0}}, {{1, 0}, {2, 0}},  {{0, -1}, {0, -2}},
    {{0, 1}, {0, 2}},   {{0, -1}, {0, 1}}, {{-1, 0}, {1, 0}},
};

/// The line rule over any reading of the cells' kinds, so that the swap test can read a board with
/// two fruits exchanged without copying it.
template <typename KindOf>
bool lineAt(FruitCell cell, FruitStyle style, const KindOf& kindOf) {
    // Empty cells, holes and places off the grid all read as None, so without this test three of
    // them in a row would count as a line.
    if (style == FruitStyle::None) return false;
    // The pairs place the cell at either end or in the middle of three, both ways. A longer run
    // needs no pattern of its own, since each of its cells lies in some such three.
    for (const auto& pair : kLinePairs) {
        if (kindOf(offsetCell(cell, pair[0])) == style && kindOf(offsetCell(cell, pair[1])) == style)
            return true;
    }
    return false;
}

bool isWay(MoveWay way) {
    return way == MoveWay::Left || way == MoveWay::Right || way == MoveWay::Up || way == MoveWay::Down;
}

// This order decides which move is reported when a fruit has several, and so which hint is shown.
constexpr MoveWay kSearchWays[] = {MoveWay::Up, MoveWay::Down, MoveWay::Left, MoveWay::Right};

}  // namespace

FruitStyle fruitStyleFromInt(int n) {
    return n >= 1 && n <= kFruitStyleCount ? static_cast<FruitStyle>(n) : FruitStyle::None;
}

std::string fruitImageFile(FruitStyle style) {
    return kq::format("game/03_icecream/Batching%03i.png", static_cast<int>(style));
}

FruitCell neighbourCell(FruitCell cell, MoveWay way) {
    switch (way) {
        case MoveWay::Left:
            return {cell.row, cell.column - 1};
        case MoveWay::Right:
            return {cell.row, cell.column + 1};
        case MoveWay::Up:
            return {cell.row - 1, cell.column};
        case MoveWay::Down:
            return {cell.row + 1, cell.column};
    }
    // No board has a cell at (-1, -1), so it reads as None and the swap test turns the move down.
    return {-1, -1};
}

std::string fruitPlaceholderName(int row, int column) {
    return kq::format("fruit%03i_%03i", row, column);
}

// ---- the grid

FruitBoard::FruitBoard(int rows, int columns)
    : _rows(std::clamp(rows, 0, kMaxSide)), _columns(std::clamp(columns, 0, kMaxSide)) {
    // Both vectors must keep the same size, because one index from indexOf serves them both.
    _present.assign(static_cast<size_t>(_rows * _columns), true);
    _kinds.assign(_present.size(), FruitStyle::None);
}

FruitBoard FruitBoard::fromPlaceholders(const std::function<bool(int row, int column)>& hasPlaceholder) {
    int rows = 0;
    while (rows < kMaxSide && hasPlaceholder(rows + 1, 1)) ++rows;
    int columns = 0;
    while (columns < kMaxSide && hasPlaceholder(1, columns + 1)) ++columns;
    FruitBoard board(rows, columns);
    // The runs above already found the first row and first column complete, so holes turn up only
    // further in. cells() returns its own vector, so removing cells does not disturb the loop.
    for (const FruitCell& cell : board.cells()) {
        if (!hasPlaceholder(cell.row, cell.column)) board.removeCell(cell);
    }
    return board;
}

bool FruitBoard::isInside(FruitCell cell) const {
    return cell.row >= 1 && cell.row <= _rows && cell.column >= 1 && cell.column <= _columns;
}

bool FruitBoard::hasCell(FruitCell cell) const {
    // The bounds test must come first, because indexOf does not check its cell: with 5 columns,
    // (1, 6) gives index 5, which belongs to (2, 1).
    return isInside(cell) && _present[static_cast<size_t>(indexOf(cell))];
}

void FruitBoard::removeCell(FruitCell cell) {
    if (!isInside(cell)) return;
    const auto index = static_cast<size_t>(indexOf(cell));
    _present[index] = false;
    // kindAt checks only the bounds, so a hole reads as None because its kind is cleared here and
    // setKind and exchange refuse holes.
    _kinds[index] = FruitStyle::None;
}

int FruitBoard::cellCount() const {
    return static_cast<int>(std::count(_present.begin(), _present.end(), true));
}

std::vector<FruitCell> FruitBoard::cells() const {
    std::vector<FruitCell> found;
    for (int row = 1; row <= _rows; ++row) {
        for (int column = 1; column <= _columns; ++column) {
            if (hasCell({row, column})) found.push_back({row, column});
        }
    }
    return found;
}

bool FruitBoard::isFull() const {
    // A board without cells counts as full, as the loop finds nothing empty.
    for (const FruitCell& cell : cells()) {
        if (kindAt(cell) == FruitStyle::None) return false;
    }
    return true;
}

FruitStyle FruitBoard::kindAt(FruitCell cell) const {
    return isInside(cell) ? _kinds[static_cast<size_t>(indexOf(cell))] : FruitStyle::None;
}

void FruitBoard::setKind(FruitCell cell, FruitStyle style) {
    if (hasCell(cell)) _kinds[static_cast<size_t>(indexOf(cell))] = style;
}

void FruitBoard::clearKinds() {
    std::fill(_kinds.begin(), _kinds.end(), FruitStyle::None);
}

void FruitBoard::exchange(FruitCell a, FruitCell b) {
    if (!hasCell(a) || !hasCell(b)) return;
    std::swap(_kinds[static_cast<size_t>(indexOf(a))], _kinds[static_cast<size_t>(indexOf(b))]);
}

// ---- the rules

bool FruitBoard::isInLine(FruitCell cell, FruitStyle style) const {
    if (!hasCell(cell)) return false;
    // No pattern contains the cell itself, so its stored kind plays no part. That lets the random
    // fill test a kind before placing it.
    return lineAt(cell, style, [this](FruitCell c) { return kindAt(c); });
}

std::vector<FruitCell> FruitBoard::cellsInLines() const {
    std::vector<FruitCell> found;
    for (const FruitCell& cell : cells()) {
        if (isInLine(cell, kindAt(cell))) found.push_back(cell);
    }
    return found;
}

bool FruitBoard::swapMakesLine(FruitCell cell, MoveWay way) const {
    const FruitCell other = neighbourCell(cell, way);
    const FruitStyle moved = kindAt(cell);
    const FruitStyle displaced = kindAt(other);
    if (moved == FruitStyle::None || displaced == FruitStyle::None) return false;
    // Reads the board as if the swap were done. For a fruit moved right from (2, 2) to (2, 3), the
    // pattern to the left covers (2, 2) and (2, 1), and (2, 2) must read as the displaced fruit,
    // or the moved one would be counted twice.
    return lineAt(other, moved, [&](FruitCell c) {
        if (c == cell) return displaced;
        if (c == other) return moved;
        return kindAt(c);
    });
}

std::optional<FruitMove> FruitBoard::findPossibleMove(const std::vector<FruitCell>& order) const {
    for (const FruitCell& cell : order) {
        for (MoveWay way : kSearchWays) {
            // A swap that lines up only the displaced fruit is found from that fruit's cell with
            // the opposite way, so an order that leaves the cell out misses it.
            if (swapMakesLine(cell, way)) return FruitMove{cell, way};
        }
    }
    return std::nullopt;
}

std::optional<FruitMove> FruitBoard::findPossibleMove() const {
    return findPossibleMove(cells());
}

std::vector<FruitCell> FruitBoard::moveLineCells(FruitMove move) const {
    std::vector<FruitCell> line{move.cell};
    const FruitStyle style = kindAt(move.cell);
    if (style == FruitStyle::None) return line;
    const MoveWay way = move.way;
    // A value that names no way leaves the target on the fruit's own cell, and then all six
    // patterns are tried.
    const FruitCell target = isWay(way) ? neighbourCell(move.cell, way) : move.cell;
    // A pattern is left out when one of its cells is the one the fruit leaves.
    const bool tried[6] = {
        way != MoveWay::Down,
        way != MoveWay::Up,
        way != MoveWay::Right,
        way != MoveWay::Left,
        way != MoveWay::Left && way != MoveWay::Right,
        way != MoveWay::Up && way != MoveWay::Down,
    };
    // The board is unswapped here, so the left cell still shows the moved fruit. Moving down from
    // (2, 3) to (3, 3), pattern 0 would read (2, 3) and count that fruit as its own partner.
    for (int pattern = 0; pattern < 6; ++pattern) {
        if (!tried[pattern]) continue;
        const FruitCell first = offsetCell(target, kLinePairs[pattern][0]);
        const FruitCell second = offsetCell(target, kLinePairs[pattern][1]);
        if (kindAt(first) == style && kindAt(second) == style) {
            line.push_back(first);
            line.push_back(second);
            break;
        }
    }
    return line;
}

std::vector<FruitCell> FruitBoard::hintCells(const std::vector<FruitCell>& order) const {
    const std::optional<FruitMove> move = findPossibleMove(order);
    return move ? moveLineCells(*move) : std::vector<FruitCell>{};
}

bool FruitBoard::isDead() const {
    // A board without fruits is dead too, since a swap needs a fruit in both cells.
    return !findPossibleMove().has_value();
}

// ---- random fills and picks

FruitStyle randomFruitStyle(const FruitBoard& board, FruitCell cell, bool avoidLines,
                            engine::Random& random) {
    // Drawn as KQUtils::randomInt draws (a non-negative value modulo the count), so a caller that
    // passes the engine's shared generator sees the kinds the platform's draw would give.
    const auto draw = [&random] {
        // The shift comes before the cast so that the remainder cannot be negative and the kind
        // stays within 1 to 5. A draw of 12 becomes 6, 6 % 5 is 1, and the kind is 2, Blueberry.
        return static_cast<FruitStyle>(1 + static_cast<int>(random.next() >> 1) % kFruitStyleCount);
    };
    FruitStyle style = draw();
    // The rule refuses at most the kinds of the four direct neighbours, so one kind of five is always
    // left and the loop ends.
    while (avoidLines && board.isInLine(cell, style)) style = draw();
    return style;
}

bool fillFruitBoard(FruitBoard& board, engine::Random& random) {
    const std::vector<FruitCell> cells = board.cells();
    for (int fill = 0; fill < kMaxFruitBoardFills; ++fill) {
        // Fruits left from the last fill would still count in isInLine and refuse kinds for no
        // reason. On a cleared board only the fruits already placed above and to the left can
        // refuse one.
        board.clearKinds();
        for (const FruitCell& cell : cells) board.setKind(cell, randomFruitStyle(board, cell, true, random));
        if (!board.isDead()) return true;
    }
    // The board left behind is filled and free of lines but has no move, so the caller has to heed
    // the result.
    engine::log("TQ : fruit board of %i x %i (%i cells) has no possible move after %i fills",
                board.rowCount(), board.columnCount(), board.cellCount(), kMaxFruitBoardFills);
    return false;
}

int shufflePickCount(int fruitCount) {
    // Integer division drops an odd fruit: 7 gives 3 * 2 = 6, 1 gives 0, and 20 is capped at 8.
    return std::min(kMaxShuffledFruits, std::max(fruitCount, 0) / 2 * 2);
}

std::vector<int> pickRandomIndices(int size, int count, engine::Random& random) {
    std::vector<int> indices(static_cast<size_t>(std::max(size, 0)));
    std::iota(indices.begin(), indices.end(), 0);
    // The caller's generator advances by exactly one draw, whatever size and count are.
    std::mt19937 twister(random.next());
    std::shuffle(indices.begin(), indices.end(), twister);
    // Cutting after the shuffle keeps the picks distinct, and a count above size returns every
    // index.
    indices.resize(static_cast<size_t>(std::clamp(count, 0, static_cast<int>(indices.size()))));
    return indices;
}
