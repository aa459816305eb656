// The ice-cream game's targets, steps and stars: what the chosen juice asks, the step counter with
// its falling mark, the collected counts and the stars they win, and the end conditions.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/minigames/P004.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/TQUtils.h"

namespace {

// Fills the board's target labels, icons and step digits from the selected juice's settings, then
// keeps them in step with play. Target n shares one index across the labels, icons, stars and
// count lists. Whether a star is won is held nowhere but in its sprite's user string:
// refreshGetFruitCountData writes it, and the end conditions read it back through getWinStarCount.
// The targets must be set up before the first refresh, because a missing needed count is taken as
// 0 and so as already reached.
constexpr const char* kStarWon = "getStar";
constexpr const char* kStarNotWon = "noGetStar";
/// The falling mark of a spent step moves this far while it fades.
const engine::Vec2 kStepDropMove(20, -30);
constexpr float kStepDropSeconds = 0.3f;
/// The pulse of a collected count: up to its full size, then back to its resting half size.
constexpr float kCountPulseSeconds = 0.2f;
constexpr float kCountRestingScale = 0.5f;
constexpr int kStarBurstZOrder = 1000;

}  // namespace

// Both target lists are appended to, never cleared here, so they must be empty on entry for index
// n to match label and icon n.
void P004::initWillGetFruitCount() {
    const JuiceSettings settings = juiceSettings(selectedJuice);
    for (int i = 1; i <= kFruitTargetCount; ++i) {
        const size_t n = static_cast<size_t>(i - 1);
        const FruitTarget& target = settings.targets[n];
        setLabelText(_board.neededLabels[n].get(), kq::format("%i", target.count));
        targetFruitCounts.push_back(target.count);
        if (KQSprite* icon = _board.targetIcons[n].get())
            icon->loadSpriteTexture(fruitImageFile(target.style).c_str(), false, true);
        targetFruitStyles.push_back(target.style);
    }
}

int P004::getGameTotalStepCountInt() const {
    return juiceSettings(selectedJuice).steps;
}

// The mark is hidden first because refreshGameStepCountData starts a fall only from a hidden mark.
void P004::initGameStepCount() {
    setNodeVisible(_board.stepDrop.get(), false);
    stepCount = getGameTotalStepCountInt();
    exchangeStepCountToPic(stepCount);
}

// Splits the number over two labels: 25 gives "2" and "5", 7 gives "0" and "7". From 100 on, the
// tens label gets two digits.
void P004::exchangeStepCountToPic(int steps) {
    setLabelText(_board.stepTens.get(), kq::format("%i", steps / 10));
    setLabelText(_board.stepUnits.get(), kq::format("%i", steps % 10));
}

void P004::refreshGameStepCountData(bool animate) {
    exchangeStepCountToPic(stepCount);
    engine::Label* drop = _board.stepDrop.get();
    if (!drop) return;
    if (!animate || drop->isVisible()) {
        drop->setVisible(false);
        return;
    }
    // MoveBy is relative, so without the closing Place each fall would start 20 points right and
    // 30 down of the last one.
    const engine::Vec2 home = drop->getPosition();
    // The previous FadeOut left the opacity at 0.
    drop->setOpacity(255);
    drop->setVisible(true);
    drop->stopAllActions();
    drop->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kStepDropSeconds, kStepDropMove),
                              engine::FadeOut::create(kStepDropSeconds)),
        engine::Hide::create(), engine::Place::create(home)));
}

// The target is 1-based and picks only the label that pulses; counts and stars are refreshed for
// every target, and 0 pulses none.
void P004::refreshGetFruitCountData(bool animate, int target) {
    if (gotFruitCounts.empty()) return;
    for (int i = 1; i <= kFruitTargetCount; ++i) {
        const size_t n = static_cast<size_t>(i - 1);
        const int collected = n < gotFruitCounts.size() ? gotFruitCounts[n] : 0;
        const int needed = n < targetFruitCounts.size() ? targetFruitCounts[n] : 0;
        if (engine::Label* count = _board.collectedLabels[n].get()) {
            count->setString(kq::format("%i", collected));
            if (i == target && animate) {
                count->stopAllActions();
                count->runAction(engine::Sequence::create(
                    engine::ScaleTo::create(kCountPulseSeconds, 1.0f),
                    engine::ScaleTo::create(kCountPulseSeconds, kCountRestingScale)));
            }
        }
        KQSprite* star = _board.stars[n].get();
        if (!star) continue;
        if (collected >= needed) {
            // A star lights only in an animated refresh and only while marked not won. A refresh
            // without animation leaves a reached star as it was.
            if (!animate || star->getUserString() != kStarNotWon) continue;
            star->stopAllActions();
            // Marked before the animation, so the next refresh does not replay it and
            // getWinStarCount counts the star at once.
            star->setUserString(kStarWon);
            star->setScale(0);
            star->setVisible(true);
            Common::sound.play("Common:015");
            if (KQLayerJson* board = sceneJson.get()) {
                TQUtils::playPartilce("particles/drinkGetStar.plist", board,
                                      engine::Vec2(winSize.width / 3, visibleOrigin.y), kStarBurstZOrder,
                                      nullptr);
                TQUtils::playPartilce("particles/drinkGetStar.plist", board,
                                      engine::Vec2(2 * winSize.width / 3, visibleOrigin.y), kStarBurstZOrder,
                                      nullptr);
            }
            TQUtils::playGetStarAniWithProgress(star);
        } else {
            // A count below its need takes the star back: 9 collected of 10 needed hides it and
            // lets it be won again later.
            star->setUserString(kStarNotWon);
            star->setVisible(false);
        }
    }
}

int P004::getWinStarCount() const {
    int won = 0;
    for (const auto& star : _board.stars) {
        if (star && star->getUserString() == kStarWon) ++won;
    }
    return won;
}

bool P004::isGetAllStar() const {
    return getWinStarCount() == kFruitTargetCount;
}

bool P004::isNoStep() const {
    return stepCount <= 0;
}

// True for a win and for running out of steps alike; a caller that must tell them apart asks
// isGetAllStar.
bool P004::isFinishedThisGame() const {
    return isGetAllStar() || isNoStep();
}
