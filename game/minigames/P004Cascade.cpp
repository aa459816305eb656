// The ice-cream game's cascade: a wave removes every fruit in a line (counted toward the targets),
// lets the others fall and drops new ones in, and the board is checked again 0.7 s later until it
// settles; then the combo word, the hint, the shuffle of a dead board or the end of the game. Also the
// fruits' start animation.
#include <cstring>
#include <map>

#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/minigames/FruitCascade.h"
#include "game/minigames/P004.h"
#include "game/minigames/TQFruitSprite.h"
#include "game/shell/Common.h"
#include "game/shell/TQUtils.h"

namespace {

/// A removed fruit flies to its target's icon in 0.4 s, else grows and fades where it is.
constexpr float kCountedRemoveSeconds = 0.6f;
// A fruit that counts for no target stays in place for 0.3 - 0.2 = 0.1 s and then spends the other
// 0.2 s growing and fading.
constexpr float kUncountedRemoveSeconds = 0.3f;
constexpr float kRemoveFadeSeconds = 0.2f;
constexpr float kRemoveGrowScale = 1.5f;
// Time between the end of the fade and the removal of the node. A counted fruit lives 0.4 + 0.2 +
// 0.3 = 0.9 s after its wave starts, an uncounted one 0.1 + 0.2 + 0.3 = 0.6 s.
constexpr float kRemoveLingerSeconds = 0.3f;
constexpr int kRemovedFruitZOrder = 1000;
constexpr int kBoardParticleZOrder = 1000;
/// A fruit falling one cell or more after a wave.
constexpr float kFallSeconds = 0.3f;
/// The landing squash: 0.8 high, 1.2 high, back, each in 0.1 s.
constexpr float kSquashStepSeconds = 0.1f;
/// The combo word: in with a back-out, a moment, then out growing.
constexpr float kWordInSeconds = 0.2f;
constexpr float kWordHoldSeconds = 0.3f;
constexpr float kWordOutSeconds = 0.2f;
constexpr float kWordOutScale = 1.4f;
/// The start: every fruit turns once while it grows in.
constexpr float kSpinInSeconds = 0.5f;

}  // namespace

// Plays one wave and books its own next run, so a chain goes on by timer until no line is found
// and settleFruitMap takes over. Touch goes off on entry, so no swap can change the board between
// two waves. The order of the three steps matters: removal frees cells, falling fruits take the
// lower ones, and the refill fills what is still empty.
void P004::refreshFruitMap() {
    setAllFruitEnabled(false);
    removeFruits.clear();
    // This copy is used only to find the lines. The fall and the refill each take their own,
    // because the cells have changed by then.
    const FruitBoard board = currentFruitBoard();
    for (const FruitCell& cell : board.cellsInLines())
        addFruitToRemoveVector(getFruiteSprite(cell.row, cell.column));
    // No line is left. The wave count is passed by value because settling resets the member.
    if (removeFruits.empty()) {
        settleFruitMap(removeWaveCount);
        return;
    }
    playRemoveFruitAni();
    playNoRemoveFruitMoveAni();
    createNewRandomFruit();
    // The callback holds a weak pointer, so a scene that is gone when the delay ends is skipped.
    engine::WeakPtr<P004> weak(this);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kWaveSeconds), engine::CallFunc::create([weak] {
                                     if (P004* self = weak.get()) self->refreshFruitMap();
                                 })));
    engine::log("remove return");
}

// Decides what follows a finished chain: the feeding show because the steps ran out, a shuffle of
// a dead board, play as before, or the feeding show because the game is finished. The count may be
// 0, for example when a shuffle made no line; the word is still asked for, as that call also
// resets the counter.
void P004::settleFruitMap(int waves) {
    showRemoveEffectsWord(waves);
    engine::WeakPtr<P004> weak(this);
    if (!isFinishedThisGame()) {
        playPromptAniWithCanRemoveFruit(kPromptDelay);
        // All timers that enable the fruits share this tag. Stopping the pending one first keeps
        // an older timer from switching touch on before this delay is over.
        stopActionByTag(kEnableFruitsActionTag);
        setAllFruitEnabled(false);
        engine::Action* enable = engine::Sequence::create(engine::DelayTime::create(kSettleEnableDelay),
                                                          engine::CallFunc::create([weak] {
                                                              if (P004* self = weak.get())
                                                                  self->setAllFruitEnabled(true);
                                                          }));
        enable->setTag(kEnableFruitsActionTag);
        runAction(enable);
        engine::log("finish return");
    }
    // Capturing this is fine here since the lambda is called only inside this method. The delayed
    // callback uses the weak pointer instead.
    const auto startShowAfter = [this, weak](float delay) {
        runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([weak] {
                                               if (P004* self = weak.get()) self->initDrinkShowJson();
                                           })));
    };
    // Out of steps without all stars. The flag lets this branch run once, and the return keeps the
    // finished case below from booking the show a second time in the same call.
    if (isNoStep() && !stepsOutHandled && !isGetAllStar()) {
        stepsOutHandled = true;
        startShowAfter(drinkShowDelay(false, waves));
        engine::log("step return");
        return;
    }
    if (!isFinishedThisGame()) {
        if (isDieMap()) {
            // The board stays busy through the shuffle and the waves it makes.
            engine::log("This is die map!!!");
            dieMapExchange(kDeadBoardShuffleDelay);
            engine::log("die map return");
        } else {
            // Only a board that has settled and still has a move is released here; a dead one is
            // passed to the shuffle, which leads back to refreshFruitMap.
            _boardBusy = false;
        }
        engine::log("no return");
        return;
    }
    stopPromptAniWithCanRemoveFruit();
    startShowAfter(drinkShowDelay(true, waves));
    engine::log("finish return");
}

// Lists a fruit at most once, so one standing in both a row and a column line is animated and
// counted a single time. A cell without a sprite gives null and is ignored.
void P004::addFruitToRemoveVector(TQFruitSprite* fruit) {
    if (!fruit) return;
    for (const auto& listed : removeFruits) {
        if (listed.get() == fruit) return;
    }
    removeFruits.emplace_back(fruit);
}

// Raises the wave count before choosing the sound, so the first wave of a chain asks for sound 1,
// the second for sound 2, and so on.
void P004::playRemoveFruitAni() {
    addEffectsWordCount();
    Common::sound.play(removeWaveSound(removeWaveCount));
    // The list holds the fruits while their cells are freed.
    const std::vector<engine::RefPtr<TQFruitSprite>> wave = removeFruits;
    for (const auto& fruit : wave) {
        runRemoveAction(fruit.get());
        removeFruitFromAllFruitsVector(fruit.get());
    }
}

// Counts the fruit toward its target and sends it off. The count rises at once, while the display
// is refreshed only when the fruit has arrived and faded. With no matching target the number stays
// -1 and the fruit's own position is the goal, so the move is just a short wait.
void P004::runRemoveAction(TQFruitSprite* fruit) {
    engine::Node* parent = fruit->getParent();
    const FruitStyle kind = fruit->getSpriteFruitStyle();
    engine::Vec2 target = fruit->getPosition();
    int number = -1;
    float seconds = kUncountedRemoveSeconds;
    if (kind != FruitStyle::None && !targetFruitStyles.empty()) {
        // The shorter of the two lists sets the limit. The loop doesn't stop at a match: if a kind
        // were listed twice, both counts would rise and the later entry would give the number and
        // the icon.
        for (size_t n = 0; n < targetFruitStyles.size() && n < gotFruitCounts.size(); ++n) {
            if (targetFruitStyles[n] != kind) continue;
            ++gotFruitCounts[n];
            number = static_cast<int>(n) + 1;
            // The icon may hang under another parent, so its position goes through world space
            // into the fruit's own parent. Without an icon the fruit still counts and takes the
            // longer time, but stays where it is.
            if (KQSprite* icon = n < _board.targetIcons.size() ? _board.targetIcons[n].get() : nullptr;
                icon && icon->getParent() && parent)
                target =
                    parent->convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()));
            seconds = kCountedRemoveSeconds;
        }
    }
    // Must come before the new z order, since the particles are placed 10 above the fruit's
    // present one.
    playRemoveFruitParticle(fruit);
    // Ends a fall or start animation still running, which would otherwise pull against the flight.
    fruit->stopAllActions();
    fruit->setLocalZOrder(kRemovedFruitZOrder);

    // The exact float comparison holds because seconds is only ever assigned one of the two
    // constants.
    const bool counted = seconds == kCountedRemoveSeconds;
    engine::WeakPtr<P004> weak(this);
    engine::WeakPtr<engine::Node> weakParent(parent);
    fruit->runAction(engine::Sequence::create(
        engine::MoveTo::create(seconds - kRemoveFadeSeconds, target),
        engine::Spawn::create(engine::ScaleTo::create(kRemoveFadeSeconds, kRemoveGrowScale),
                              engine::FadeOut::create(kRemoveFadeSeconds)),
        engine::CallFunc::create([weak, weakParent, counted, target, number] {
            P004* self = weak.get();
            if (!self) return;
            if (counted)
                TQUtils::playPartilce("particles/trueFruite.plist", weakParent.get(), target,
                                      kBoardParticleZOrder, nullptr);
            self->refreshGetFruitCountData(true, number);
        }),
        engine::DelayTime::create(kRemoveLingerSeconds), engine::RemoveSelf::create()));
}

void P004::playRemoveFruitParticle(TQFruitSprite* fruit) {
    engine::Node* parent = fruit->getParent();
    const int z = fruit->getLocalZOrder() + 10;
    TQUtils::playPartilce("particles/star.plist", parent, fruit->getPosition(), z, nullptr);
    TQUtils::playPartilce("particles/dianji.plist", parent, fruit->getPosition(), z, nullptr);
}

// Lets the remaining fruits drop into the freed cells. The logical cell changes at once and the
// sprite follows in 0.3 s, so the refill right after this already sees the new layout.
void P004::playNoRemoveFruitMoveAni() {
    engine::log("all fruit vector size : %i", static_cast<int>(allFruits.size()));
    FruitBoard board = currentFruitBoard();
    // Maps each cell to its fruit before anything moves, so a fall can be looked up by its old
    // cell even after other fruits have been given new ones.
    std::map<std::pair<int, int>, TQFruitSprite*> fruitAt;
    // Walking backwards makes the earliest fruit in the list win if two claim the same cell.
    for (auto it = allFruits.rbegin(); it != allFruits.rend(); ++it)
        fruitAt[{(*it)->getSpriteHorizontalInt(), (*it)->getSpriteVertacalInt()}] = it->get();
    for (const FruitFall& fall : applyFruitGravity(board)) {
        // An unknown cell gets a null entry from the map and is skipped.
        TQFruitSprite* fruit = fruitAt[{fall.from.row, fall.from.column}];
        if (!fruit) continue;
        fruit->setSpriteHorizontalAndVertacalInt(fall.to.row, fall.to.column);
        playFruitDropAni(fruit, kFallSeconds, getFruitCellPosition(fall.to), 0);
    }
}

// Fills the cells still empty after the fall. Each new fruit starts kRefillRise above the entry
// cell of its column and has its touch handlers set for its final cell, but stays disabled until
// the board settles.
void P004::createNewRandomFruit() {
    KQLayerJson* layout = sceneJson.get();
    if (!layout) return;
    // The snapshot isn't updated in the loop, so each kind is chosen against the board as it was
    // before any fruit of this refill.
    const FruitBoard board = currentFruitBoard();
    for (const FruitCell& cell : emptyFruitCells(board)) {
        const engine::Vec2 target = getFruitCellPosition(cell);
        const engine::Vec2 start =
            getFruitCellPosition(refillEntryCell(board, cell.column)) + engine::Vec2(0, kRefillRise);
        const FruitStyle kind = randomFruitStyle(board, cell, false, engine::Random::instance());
        TQFruitSprite* fruit = TQFruitSprite::create(fruitImageFile(kind).c_str(), true);
        // A missing picture still gives a fruit, so the cell is not left empty.
        if (!fruit) fruit = TQFruitSprite::create();
        fruit->setPosition(start);
        fruit->setScale(1);
        KQSprite* placeholder = placeholderOf(cell);
        layout->addChild(fruit, placeholder ? placeholder->getLocalZOrder() : 0);
        setFruitTouchEvent(fruit, cell.row, cell.column, kind);
        fruit->setEnabled(false, true);
        // The wait is taken off the fall time, so all new fruits land together kRefillSeconds
        // after the wave, whatever their row. A longer wait means a faster drop.
        const float wait = refillDropDelay(rowCount, cell.row);
        playFruitDropAni(fruit, kRefillSeconds - wait, target, wait);
    }
}

// Waits, moves, then squashes for 3 x 0.1 s. A falling fruit needs 0.3 + 0.3 = 0.6 s, which fits
// in the 0.7 s before the next check.
void P004::playFruitDropAni(TQFruitSprite* fruit, float duration, engine::Vec2 target, float delay) {
    // A newer drop replaces the older one, so two moves never fight over the position; other
    // actions of the fruit go on.
    fruit->stopActionByTag(kFruitDropActionTag);
    engine::Action* drop =
        engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(duration, target),
                                 engine::ScaleTo::create(kSquashStepSeconds, 1.0f, 0.8f),
                                 engine::ScaleTo::create(kSquashStepSeconds, 1.0f, 1.2f),
                                 engine::ScaleTo::create(kSquashStepSeconds, 1.0f, 1.0f));
    drop->setTag(kFruitDropActionTag);
    fruit->runAction(drop);
}

void P004::addEffectsWordCount() {
    ++removeWaveCount;
}

void P004::showRemoveEffectsWord(int waves) {
    // Reset before the early returns, so the next chain starts at zero even when no word is shown.
    removeWaveCount = 0;
    const ComboWord word = comboWordForWaves(waves);
    if (!word.sprite) return;
    KQSprite* sprite = nullptr;
    // The sprites are stored in the order of kComboWordSprites, so the index of the name is the
    // index of the sprite. The text is compared because equal names need not share an address.
    for (size_t i = 0; i < _board.comboWords.size(); ++i) {
        if (std::strcmp(kComboWordSprites[i], word.sprite) == 0) sprite = _board.comboWords[i].get();
    }
    Common::sound.play(word.sound);
    if (!sprite) return;
    // The last showing left the word hidden, transparent and at 1.4 scale, or may still be
    // running, so everything it animates is set back first.
    sprite->stopAllActions();
    sprite->setScale(0);
    sprite->setOpacity(255);
    sprite->setPosition(sprite->getSavedPosition());
    sprite->setVisible(true);
    sprite->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(kWordInSeconds, 1.0f)),
        engine::DelayTime::create(kWordHoldSeconds),
        engine::Spawn::create(engine::FadeOut::create(kWordOutSeconds),
                              engine::ScaleTo::create(kWordOutSeconds, kWordOutScale)),
        engine::Hide::create()));
}

void P004::setVisibleWithAllRemoveEffectsWord(bool visible) {
    for (const auto& word : _board.comboWords) {
        KQSprite* sprite = word.get();
        if (!sprite) continue;
        sprite->setVisible(visible);
        // Saves the layout position too, which showRemoveEffectsWord puts the word back to.
        sprite->saveCurrentProperties();
    }
}

// Swaps random pairs of fruits after the delay, then has refreshFruitMap check the result. If the
// board is still dead, settling calls this again, so shuffling repeats until a move or a line
// turns up.
void P004::dieMapExchange(float delay) {
    engine::WeakPtr<P004> weak(this);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([weak] {
            P004* self = weak.get();
            if (!self) return;
            const int count = shufflePickCount(static_cast<int>(self->allFruits.size()));
            // Fewer than two fruits make no pair. The board is released here because no later
            // check will do it.
            if (count < 2) {
                engine::log("TQ : a board of %i fruits cannot be shuffled",
                            static_cast<int>(self->allFruits.size()));
                self->_boardBusy = false;
                return;
            }
            const std::vector<engine::RefPtr<TQFruitSprite>> picked = self->getRandomFruitWithMap(count);
            // Takes the picks two by two: four fruits give the swaps 0-1 and 2-3, and an odd last
            // one would stay put.
            for (size_t i = 0; i + 1 < picked.size(); i += 2)
                self->playChangeFruitPosAni(picked[i].get(), picked[i + 1].get(), {});
            self->runAction(engine::Sequence::create(engine::DelayTime::create(kWaveSeconds),
                                                     engine::CallFunc::create([weak] {
                                                         if (P004* scene = weak.get())
                                                             scene->refreshFruitMap();
                                                     })));
        })));
}

// Plays the start with touch off until kStartEnableDelay has passed. The fruits grow to scale 1
// from whatever scale they have, so they must be scaled down beforehand for the growth to show.
void P004::playInitFruitMapAni() {
    stopActionByTag(kEnableFruitsActionTag);
    setAllFruitEnabled(false);
    if (KQLayerJson* board = sceneJson.get())
        TQUtils::playPartilce("particles/showAllFruit.plist", board,
                              engine::Vec2(winSize.width * 0.5f, winSize.height * 0.5f - 60),
                              kBoardParticleZOrder, nullptr);
    engine::WeakPtr<P004> weak(this);
    engine::Action* enable = engine::Sequence::create(engine::DelayTime::create(kStartEnableDelay),
                                                      engine::CallFunc::create([weak] {
                                                          if (P004* self = weak.get())
                                                              self->setAllFruitEnabled(true);
                                                      }));
    enable->setTag(kEnableFruitsActionTag);
    runAction(enable);
    for (const auto& fruit : allFruits) {
        // The delay depends on the fruit's cell, so the board appears in a staggered order, with
        // one sound for each fruit as it starts to turn.
        fruit->runAction(engine::Sequence::create(
            engine::DelayTime::create(fruitSpinInDelay(rowCount, fruit->getSpriteCell())),
            engine::CallFunc::create([] { Common::sound.play("Drinks:001"); }),
            engine::Spawn::create(
                engine::RotateBy::create(kSpinInSeconds, 360),
                engine::EaseBackOut::create(engine::ScaleTo::create(kSpinInSeconds, 1.0f)))));
    }
}
