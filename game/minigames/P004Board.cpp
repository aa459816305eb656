// The ice-cream game's fruit board: its grid from the layout's placeholders, the fill, the frames,
// the fruits and the rules read over them, the random pick of the dead-board shuffle, and the hint.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/minigames/FruitCascade.h"
#include "game/minigames/P004.h"
#include "game/minigames/TQFruitSprite.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"

namespace {

constexpr const char* kOwner = "P004";
/// The hint's pulse: twice up to 1.2 and back, each way in 0.2 s.
constexpr float kPromptPulseSeconds = 0.2f;
constexpr float kPromptPulseScale = 1.2f;

}  // namespace

// Has to run before initFruitMap, because the sizes, cell positions and frames there are all read
// from the grid and placeholder list built here.
void P004::lookUpBoardNodes() {
    KQLayerJson* board = sceneJson.get();
    const LayoutNodes nodes(board, kOwner);
    _board.home = nodes.sprite("home");
    // The layout numbers its nodes from 001 while the arrays start at 0, so i = 1 looks up
    // "Batching001" and "star001" and stores them in slot 0.
    for (int i = 1; i <= kFruitTargetCount; ++i) {
        const size_t n = static_cast<size_t>(i - 1);
        _board.targetIcons[n] = nodes.sprite(kq::format("Batching%03i", i).c_str());
        _board.neededLabels[n] = nodes.label(kq::format("willGetFruitNo%03i", i).c_str());
        _board.collectedLabels[n] = nodes.label(kq::format("nowGetFritNo%03i", i).c_str());
        _board.stars[n] = nodes.sprite(kq::format("star%03i", i).c_str());
    }
    _board.stepTens = nodes.label("stepNumberOne");
    _board.stepUnits = nodes.label("stepNumberTwo");
    _board.stepDrop = nodes.label("stepDrop");
    _board.stepCaption = nodes.label("stepname");
    for (size_t i = 0; i < _board.comboWords.size(); ++i)
        _board.comboWords[i] = nodes.sprite(kComboWordSprites[i]);

    // The grid: a placeholder per cell, missing ones leaving holes. A placeholder is looked for by its
    // index, so that the probes past the ends of the rows and columns are no missing nodes.
    const auto placeholderAt = [board](int row, int column) -> KQSprite* {
        if (!board) return nullptr;
        const int index = board->getSubNodeIndexByKey(fruitPlaceholderName(row, column).c_str());
        return dynamic_cast<KQSprite*>(board->getSubNodeByIndex(index));
    };
    _grid = FruitBoard::fromPlaceholders(
        [&placeholderAt](int row, int column) { return placeholderAt(row, column) != nullptr; });
    // Stored row by row, with a null entry for each hole. Skipping the holes would shift every
    // later entry and break the index that placeholderOf computes.
    _board.placeholders.clear();
    for (int row = 1; row <= _grid.rowCount(); ++row) {
        for (int column = 1; column <= _grid.columnCount(); ++column)
            _board.placeholders.emplace_back(placeholderAt(row, column));
    }
    if (_grid.cellCount() == 0) engine::log("TQ : P004: %s has no fruit placeholders", kBoardFile);
}

// Turns a one-based cell into an index of the row-by-row list. With 7 columns, row 2, column 3
// gives (2 - 1) * 7 + (3 - 1) = 9. Holes and cells off the grid give null, so callers must check
// the result.
KQSprite* P004::placeholderOf(FruitCell cell) const {
    if (!_grid.hasCell(cell)) return nullptr;
    const size_t index = static_cast<size_t>((cell.row - 1) * _grid.columnCount() + (cell.column - 1));
    return index < _board.placeholders.size() ? _board.placeholders[index].get() : nullptr;
}

// Gives the cell's place in the board's own coordinates, which the fruits need as direct children
// of the board. A cell without a placeholder gives the zero vector, which can't be told apart from
// a real position at the origin.
engine::Vec2 P004::getFruitCellPosition(FruitCell cell) const {
    KQSprite* placeholder = placeholderOf(cell);
    KQLayerJson* board = sceneJson.get();
    if (!placeholder || !board) return engine::Vec2::ZERO;
    engine::Node* parent = placeholder->getParent();
    if (!parent || parent == board) return placeholder->getPosition();
    // A placeholder nested in another node has a position relative to that node, so it goes
    // through world space first. Using it directly would offset the fruit by the parent's own
    // transform.
    return board->convertToNodeSpace(parent->convertToWorldSpace(placeholder->getPosition()));
}

// In this class "horizontal" stands for the row and "vertical" for the column, here as well as in
// the fruits' getSpriteHorizontalInt and getSpriteVertacalInt.
int P004::getHorizontalCountWithMap() const {
    return _grid.rowCount();
}

int P004::getVerticalCountWithMap() const {
    return _grid.columnCount();
}

void P004::setVisibleWithAllMarkFruit(bool visible) {
    for (const FruitCell& cell : _grid.cells()) setNodeVisible(placeholderOf(cell), visible);
}

// Searches the list because each fruit carries its own cell; no second table has to follow the
// swaps. A cell outside the grid gives null, which lets getSecondFruit ask for a neighbour past
// the edge.
TQFruitSprite* P004::getFruiteSprite(int row, int column) const {
    if (row < 1 || row > rowCount || column < 1 || column > columnCount) return nullptr;
    for (const auto& fruit : allFruits) {
        if (fruit->getSpriteHorizontalInt() == row && fruit->getSpriteVertacalInt() == column)
            return fruit.get();
    }
    return nullptr;
}

FruitStyle P004::getFruitSpriteStyle(int row, int column) const {
    const TQFruitSprite* fruit = getFruiteSprite(row, column);
    return fruit ? fruit->getSpriteFruitStyle() : FruitStyle::None;
}

// Builds a fresh value from the sprites' cells and kinds on each call, so the rules see swaps and
// removals at once, and changes to the returned board never reach the sprites. It starts from
// _grid to keep the holes; a cell without a fruit stays None.
FruitBoard P004::currentFruitBoard() const {
    FruitBoard board = _grid;
    board.clearKinds();
    for (const auto& fruit : allFruits) {
        const FruitCell cell = fruit->getSpriteCell();
        // The first fruit of a cell answers for it, as a lookup by cell does.
        if (board.kindAt(cell) == FruitStyle::None) board.setKind(cell, fruit->getSpriteFruitStyle());
    }
    return board;
}

std::vector<FruitCell> P004::fruitCellsInOrder() const {
    std::vector<FruitCell> cells;
    cells.reserve(allFruits.size());
    for (const auto& fruit : allFruits) cells.push_back(fruit->getSpriteCell());
    return cells;
}

// Cells without a fruit are skipped, so the result can be shorter than the input and its indices
// need not match. The references keep the fruits alive even after they leave allFruits.
std::vector<engine::RefPtr<TQFruitSprite>> P004::fruitsInCells(const std::vector<FruitCell>& cells) const {
    std::vector<engine::RefPtr<TQFruitSprite>> fruits;
    for (const FruitCell& cell : cells) {
        if (TQFruitSprite* fruit = getFruiteSprite(cell.row, cell.column)) fruits.emplace_back(fruit);
    }
    return fruits;
}

// The kind tested comes from the caller and is not read from the fruit in that cell.
bool P004::isRemoveThisFruitSprite(int row, int column, FruitStyle style) const {
    return currentFruitBoard().isInLine({row, column}, style);
}

FruitStyle P004::getRandomFruitInt(int row, int column, bool avoidLines) const {
    return randomFruitStyle(currentFruitBoard(), {row, column}, avoidLines, engine::Random::instance());
}

// Prepares a new game on the grid already read. The sizes come first, since getFruiteSprite checks
// its arguments against them. The collected counts become one zero per target, while the target
// kinds and amounts are left empty for later setup.
void P004::initFruitMap(bool visible) {
    rowCount = getHorizontalCountWithMap();
    columnCount = getVerticalCountWithMap();
    gotFruitCounts.assign(kFruitTargetCount, 0);
    targetFruitCounts.clear();
    targetFruitStyles.clear();
    setVisibleWithAllMarkFruit(false);
    setVisibleWithAllRemoveEffectsWord(false);
    initRandomFruitMap();
    initFruitMapSquareFrame();
    if (KQLayerJson* board = sceneJson.get()) board->setVisible(visible);
    setLabelText(_board.stepCaption.get(), Common::getMessageText("buyAddStep:lastStep"));
}

void P004::initRandomFruitMap() {
    KQLayerJson* board = sceneJson.get();
    if (!board) return;
    // The board holds the fruits as children, so clearing the list alone would leave the old
    // sprites on screen.
    for (const auto& fruit : allFruits) fruit->removeFromParent();
    allFruits.clear();
    // The kinds are drawn on the grid's value until it has a possible move; the fruits are made once.
    FruitBoard filled = _grid;
    fillFruitBoard(filled, engine::Random::instance());
    for (const FruitCell& cell : filled.cells()) {
        const FruitStyle kind = filled.kindAt(cell);
        TQFruitSprite* fruit = TQFruitSprite::create(fruitImageFile(kind).c_str(), true);
        // If the picture can't be loaded, a plain sprite takes its place, so the cell still has a
        // fruit with its kind and the rules don't see a gap.
        if (!fruit) fruit = TQFruitSprite::create();
        KQSprite* placeholder = placeholderOf(cell);
        fruit->setPosition(getFruitCellPosition(cell));
        // At scale zero the fruit is in place but can't be seen until something scales it up.
        fruit->setScale(0);
        board->addChild(fruit, placeholder ? placeholder->getLocalZOrder() : 0);
        setFruitTouchEvent(fruit, cell.row, cell.column, kind);
    }
    // The fruits take touches once they have come in (playInitFruitMapAni).
    setAllFruitEnabled(false);
}

// Puts a frame behind each cell. The frame shares its placeholder's parent, so the placeholder's
// position can be used without conversion.
void P004::initFruitMapSquareFrame() {
    squareFrames.clear();
    KQSprite* first = placeholderOf({1, 1});
    for (const FruitCell& cell : _grid.cells()) {
        KQSprite* placeholder = placeholderOf(cell);
        engine::Node* parent = placeholder ? placeholder->getParent() : nullptr;
        if (!parent) continue;
        KQSprite* frame = KQSprite::create(kFramePicture, true);
        if (!frame) continue;
        frame->setPosition(placeholder->getPosition());
        // All frames share one depth, just below the first cell's placeholder: if that one is at
        // 5, every frame is at 4. When cell (1, 1) is a hole, each frame goes below its own
        // placeholder instead.
        parent->addChild(frame, (first ? first->getLocalZOrder() : placeholder->getLocalZOrder()) - 1);
        squareFrames.emplace_back(frame);
    }
}

// Gives the fruit its cell and kind, enters it in allFruits and connects its touches. Call it once
// per fruit, as a second call would list the same fruit twice.
void P004::setFruitTouchEvent(TQFruitSprite* fruit, int row, int column, FruitStyle style) {
    if (!fruit) return;
    fruit->setSpriteHorizontalAndVertacalInt(row, column);
    fruit->setSpriteFruitStyle(style);
    allFruits.emplace_back(fruit);
    fruit->noClickMoveEffect();
    // The game holds the fruits and the fruits hold these callbacks, so a strong reference would
    // form a cycle that is never released. With a weak one, a touch arriving after the game is
    // gone does nothing.
    engine::WeakPtr<P004> weak(this);
    fruit->setOnTouchAble([weak](engine::Node* node, KQTouchEvent* event) {
        P004* self = weak.get();
        return self && self->fruitOnTouchAble(node, event);
    });
    fruit->setOnWillMoveTo([weak](engine::Node* node, KQTouchEvent* event) {
        P004* self = weak.get();
        return self && self->fruitOnWillMoveTo(node, event);
    });
    fruit->setOnTouchEnded([weak](engine::Node* node, KQTouchEvent* event) {
        if (P004* self = weak.get()) self->fruitOnTouchEnded(node, event);
    });
}

// Swaps only the logical cells; the sprites stay where they are until playChangeFruitPosAni moves
// them. Both cells are copied first, because writing a's new cell would otherwise lose the old one
// that b needs.
void P004::exchangeFruitPosState(TQFruitSprite* a, TQFruitSprite* b) {
    if (!a || !b) return;
    const FruitCell cellA = a->getSpriteCell();
    const FruitCell cellB = b->getSpriteCell();
    a->setSpriteHorizontalAndVertacalInt(cellB.row, cellB.column);
    b->setSpriteHorizontalAndVertacalInt(cellA.row, cellA.column);
}

// The swap is tried on a board value, so no sprite moves and no cell changes. A null fruit counts
// as no line.
bool P004::isWillRemoveThisFruitWithMove(TQFruitSprite* fruit, MoveWay way) const {
    return fruit && currentFruitBoard().swapMakesLine(fruit->getSpriteCell(), way);
}

std::vector<engine::RefPtr<TQFruitSprite>> P004::_getCanRemoveFruitVector(TQFruitSprite* fruit,
                                                                          MoveWay way) const {
    if (!fruit) return {};
    return fruitsInCells(currentFruitBoard().moveLineCells({fruit->getSpriteCell(), way}));
}

// The cells are passed in the order of allFruits, so the hint search depends on the list's order
// as well as on the board.
std::vector<engine::RefPtr<TQFruitSprite>> P004::getCanRemoveFruitVector() const {
    return fruitsInCells(currentFruitBoard().hintCells(fruitCellsInOrder()));
}

bool P004::isDieMap() const {
    return currentFruitBoard().isDead();
}

std::vector<engine::RefPtr<TQFruitSprite>> P004::getRandomFruitWithMap(int count) const {
    std::vector<engine::RefPtr<TQFruitSprite>> fruits;
    for (int index : pickRandomIndices(static_cast<int>(allFruits.size()), count, engine::Random::instance()))
        fruits.push_back(allFruits[static_cast<size_t>(index)]);
    return fruits;
}

// Off the grid or on an empty cell the result is null, which playChangeFruitPosAni accepts by
// logging and starting no swap.
TQFruitSprite* P004::getSecondFruit(TQFruitSprite* fruit, MoveWay way) const {
    if (!fruit) return nullptr;
    engine::log("select first fruit Pos H : %i, V : %i", fruit->getSpriteHorizontalInt(),
                fruit->getSpriteVertacalInt());
    const FruitCell next = neighbourCell(fruit->getSpriteCell(), way);
    engine::log("will second fruite Pos H : %i, V : %i", next.row, next.column);
    return getFruiteSprite(next.row, next.column);
}

// Drops only the list's reference; the sprite remains a child of the board until it is removed
// there. The loop must stop after the erase, which invalidates the iterator.
void P004::removeFruitFromAllFruitsVector(TQFruitSprite* fruit) {
    for (auto it = allFruits.begin(); it != allFruits.end(); ++it) {
        if (it->get() == fruit) {
            allFruits.erase(it);
            return;
        }
    }
}

void P004::setAllFruitEnabled(bool enabled) {
    for (const auto& fruit : allFruits) fruit->setEnabled(enabled, true);
}

// Waits on the game node, then pulses the hinted fruits. Stopping the previous hint first keeps a
// single timer running, however often this is called.
void P004::playPromptAniWithCanRemoveFruit(float delay) {
    stopPromptAniWithCanRemoveFruit();
    engine::WeakPtr<P004> weak(this);
    engine::Action* prompt = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([weak, delay] {
            P004* self = weak.get();
            if (!self) return;
            // The move is searched for when the delay ends, not when the hint is scheduled, so it
            // fits the board as it is then. The fruits are kept so that the stop method can find
            // them again.
            self->promptFruits = self->getCanRemoveFruitVector();
            for (const auto& fruit : self->promptFruits) {
                fruit->stopActionByTag(kPromptActionTag);
                fruit->setScale(1);
                // One round is four legs of 0.2 s, so 0.8 s of pulsing, followed by a rest as long
                // as the first delay.
                engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
                    engine::ScaleTo::create(kPromptPulseSeconds, kPromptPulseScale),
                    engine::ScaleTo::create(kPromptPulseSeconds, 1.0f),
                    engine::ScaleTo::create(kPromptPulseSeconds, kPromptPulseScale),
                    engine::ScaleTo::create(kPromptPulseSeconds, 1.0f), engine::DelayTime::create(delay)));
                pulse->setTag(kPromptActionTag);
                fruit->runAction(pulse);
            }
        }));
    prompt->setTag(kPromptActionTag);
    runAction(prompt);
}

// Ends the hint in either phase: the waiting timer on the game node or the pulses on the fruits.
// The scale is reset because a pulse stopped midway would leave a fruit somewhere between 1 and
// 1.2.
void P004::stopPromptAniWithCanRemoveFruit() {
    stopActionByTag(kPromptActionTag);
    for (const auto& fruit : promptFruits) {
        fruit->stopActionByTag(kPromptActionTag);
        fruit->setScale(1);
    }
    promptFruits.clear();
}
