// The ice-cream game's touches on the board: a drag or two taps (with the select light) become a
// swap, the swap animation, and the judging of a finished swap (a step spent and the waves, or the
// swap back).
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "framework/core/KQTouchEvent.h"
#include "framework/scene/KQLayerJson.h"
#include "game/minigames/P004.h"
#include "game/minigames/TQFruitSprite.h"
#include "game/shell/Common.h"

namespace {

/// The drag tests in the order they are tried: (ratio numerator, largest cross travel, least travel).
struct DragTest {
    // A pointer to the event's test method lets one loop run all four directions with the same
    // arguments.
    bool (KQTouchEvent::*test)(float, float, float) const;
    float ratio;
    MoveWay way;
    const char* logLine;
};
constexpr float kDragCrossTravel = 50;
constexpr float kDragLeastTravel = 10;
// The order matters: fruitOnWillMoveTo takes the first test that passes and leaves the rest
// untried.
const DragTest kDragTests[] = {
    {&KQTouchEvent::isDragOutLeft, 20, MoveWay::Left, "fruit drag out left"},
    {&KQTouchEvent::isDragOutRight, 20, MoveWay::Right, "fruit drag out right"},
    {&KQTouchEvent::isDragOutUp, 30, MoveWay::Up, "fruit drag out up"},
    {&KQTouchEvent::isDragOutDown, 30, MoveWay::Down, "fruit drag out down"},
};

}  // namespace

bool P004::fruitOnTouchAble(engine::Node* node, KQTouchEvent*) {
    // A busy or finished board keeps every touch away, so no second swap starts beside a chain.
    if (_boardBusy || _drinkShowStarted || isFinishedThisGame()) return false;
    // A fruit that is still dropping or swapping is not yet at its cell's position, so it can't
    // start a new move.
    if (node->getActionByTag(kFruitDropActionTag) || node->getActionByTag(kFruitSwapActionTag)) return false;
    // Only an accepted touch ends the hint; a refused one leaves it running.
    stopPromptAniWithCanRemoveFruit();
    return true;
}

bool P004::fruitOnWillMoveTo(engine::Node* node, KQTouchEvent* event) {
    auto* fruit = dynamic_cast<TQFruitSprite*>(node);
    if (!fruit || !event) return false;
    for (const DragTest& drag : kDragTests) {
        if (!(event->*drag.test)(drag.ratio, kDragCrossTravel, kDragLeastTravel)) continue;
        engine::log("%s", drag.logLine);
        // fruitOnTouchEnded acts only on clicks, so clearing the flag keeps the end of this drag
        // from also counting as a tap.
        event->setIsClick(false);
        TQFruitSprite* neighbour = getSecondFruit(fruit, drag.way);
        startPlayerSwap(fruit, neighbour);
        fruit->endThisTouch(event->touch);
        break;
    }
    return false;
}

// The first tap marks a fruit, and a second tap on a direct neighbour swaps the two. A tap further
// away, or on the marked fruit itself, just places the light there.
void P004::fruitOnTouchEnded(engine::Node* node, KQTouchEvent* event) {
    auto* fruit = dynamic_cast<TQFruitSprite*>(node);
    if (!fruit || !event || !event->isClick()) return;
    if (!isShowSelectLight() || !isNearbySelectLightFruit(fruit)) {
        setSelectLightVisible(fruit, true);
        return;
    }
    // The light stores a cell and no fruit pointer, so the marked fruit is looked up afresh; an
    // empty cell gives null and no swap.
    const FruitCell marked = selectLight->getSpriteCell();
    startPlayerSwap(getFruiteSprite(marked.row, marked.column), fruit);
}

void P004::startPlayerSwap(TQFruitSprite* first, TQFruitSprite* second) {
    // The board becomes busy only when both fruits exist. With one missing, the animation returns
    // without calling its callback, and the flag would stay set.
    if (first && second) _boardBusy = true;
    // The callback holds both fruits, so they outlive the animation even if they leave the board
    // meanwhile.
    engine::RefPtr<TQFruitSprite> a(first), b(second);
    engine::WeakPtr<P004> weak(this);
    playChangeFruitPosAni(first, second, [weak, a, b] {
        if (P004* self = weak.get()) self->checkIsRemoveMove(a.get(), b.get());
    });
}

// Creates the light on first use and then reuses the one sprite. A null fruit hides it, whatever
// the flag says.
void P004::setSelectLightVisible(TQFruitSprite* fruit, bool visible) {
    if (!selectLight) {
        KQLayerJson* board = sceneJson.get();
        selectLight = TQFruitSprite::create(kFramePicture, true);
        if (!selectLight || !board) return;
        board->addChild(selectLight.get());
    }
    if (!visible || !fruit) {
        selectLight->setVisible(false);
        return;
    }
    selectLight->setPosition(fruit->getPosition());
    selectLight->setLocalZOrder(fruit->getLocalZOrder() - 1);
    // isNearbySelectLightFruit and the second tap both read the light's cell, so it must change
    // along with the position.
    selectLight->setSpriteHorizontalAndVertacalInt(fruit->getSpriteHorizontalInt(),
                                                   fruit->getSpriteVertacalInt());
    selectLight->setVisible(true);
}

bool P004::isShowSelectLight() const {
    return selectLight && selectLight->isVisible();
}

bool P004::isNearbySelectLightFruit(TQFruitSprite* fruit) const {
    if (!selectLight || !fruit) return false;
    const int rows = std::abs(fruit->getSpriteHorizontalInt() - selectLight->getSpriteHorizontalInt());
    const int columns = std::abs(fruit->getSpriteVertacalInt() - selectLight->getSpriteVertacalInt());
    // Row and column distances add up to 1 only for a direct neighbour. From (2, 3), the cell (2,
    // 4) gives 0 + 1 = 1, the diagonal (3, 4) gives 2 and the same cell gives 0.
    return rows + columns == 1;
}

// Exchanges the cells at once and lets the sprites follow. The callback hangs on a's move alone,
// so it runs once per swap, and not at all if a fruit is missing.
void P004::playChangeFruitPosAni(TQFruitSprite* a, TQFruitSprite* b, const std::function<void()>& done) {
    if (!a || !b) {
        engine::log("first or second fruite no found");
        return;
    }
    setAllFruitEnabled(false);
    setSelectLightVisible(nullptr, false);
    // Both targets must be read before the cells are exchanged; afterwards each fruit would be
    // sent to where it already stands.
    const engine::Vec2 toA = getFruitCellPosition(a->getSpriteCell());
    const engine::Vec2 toB = getFruitCellPosition(b->getSpriteCell());
    exchangeFruitPosState(a, b);

    a->stopActionByTag(kFruitSwapActionTag);
    engine::Action* moveA =
        done ? static_cast<engine::Action*>(engine::Sequence::create(
                   engine::MoveTo::create(kSwapSeconds, toB), engine::CallFunc::create(done)))
             : engine::MoveTo::create(kSwapSeconds, toB);
    // The tag is what fruitOnTouchAble looks for to refuse a fruit in mid-swap.
    moveA->setTag(kFruitSwapActionTag);
    a->runAction(moveA);
    b->stopActionByTag(kFruitSwapActionTag);
    engine::Action* moveB = engine::MoveTo::create(kSwapSeconds, toA);
    moveB->setTag(kFruitSwapActionTag);
    b->runAction(moveB);

    // Once the game is finished, no timer is started and the fruits stay disabled.
    if (isFinishedThisGame()) return;
    // A swap back begins soon after the first swap, so the earlier timer is dropped; it could
    // otherwise enable the fruits during the second animation.
    stopActionByTag(kEnableFruitsActionTag);
    setAllFruitEnabled(false);
    engine::WeakPtr<P004> weak(this);
    engine::Action* enable = engine::Sequence::create(engine::DelayTime::create(kSwapEnableDelay),
                                                      engine::CallFunc::create([weak] {
                                                          if (P004* self = weak.get())
                                                              self->setAllFruitEnabled(true);
                                                      }));
    enable->setTag(kEnableFruitsActionTag);
    runAction(enable);
}

// Runs after the swap animation, when the cells are already exchanged, so the board shows the new
// arrangement. Both fruits are tested, since either may be the one that completes a line.
void P004::checkIsRemoveMove(TQFruitSprite* a, TQFruitSprite* b) {
    if (!a || !b) return;
    const FruitBoard board = currentFruitBoard();
    if (board.isInLine(a->getSpriteCell(), a->getSpriteFruitStyle()) ||
        board.isInLine(b->getSpriteCell(), b->getSpriteFruitStyle())) {
        // Only a swap that makes a line costs a step. _boardBusy stays set on this path, so
        // touches are still refused while the waves run.
        --stepCount;
        refreshGameStepCountData(true);
        refreshFruitMap();
        return;
    }
    Common::sound.play("Common:027");
    engine::WeakPtr<P004> weak(this);
    // A second exchange restores the original cells. This callback doesn't judge the result again,
    // which would send the fruits back and forth without end.
    playChangeFruitPosAni(b, a, [weak] {
        P004* self = weak.get();
        if (!self) return;
        // The touch that began the swap stopped the hint, so its wait starts again here.
        self->playPromptAniWithCanRemoveFruit(kPromptDelay);
        self->_boardBusy = false;
    });
}
