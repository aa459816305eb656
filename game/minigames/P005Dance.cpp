// The music and dance game's play: the waves of dance buttons and their difficulty, the touch surface
// with its trail, hits and misses, the counts and the stars.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Label.h"
#include "framework/core/KQActionDelayTimeRandom.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQTouchEvent.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/minigames/MusicDanceRules.h"
#include "game/minigames/P005.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/MotionStreakEx.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/TQUtils.h"

namespace {

// Drives play as a chain of waves, each throwing its buttons and scheduling the next, while
// touches pick buttons out of _liveDanceButtons. A button is in that list from its creation until
// it is touched or its flight is over, and leaving the list is what stops it from counting twice.
// Its tag holds its picture number, and a match with a target icon's tag makes a hit. A hit
// reaches refreshScore only after the button has flown to the icon, and the third star ends play.
// A miss disables the scene and the touch surface for a while, and the scene's enabled state
// serves as the lock flag.
constexpr const char* kDanceButtonFormat = "game/04_music/%03i.png";
constexpr const char* kHitPicture = "game/04_music/star1.png";
constexpr const char* kHitStarPicture = "game/04_music/star1_s.png";
constexpr const char* kHitLightPicture = "game/04_music/outline.png";
constexpr const char* kNoTouchPicture = "game/04_music/noTouch.png";
constexpr const char* kStarParticle = "particles/drinkGetStar.plist";
constexpr const char* kMissSound = "Music:002";
constexpr const char* kCheerSounds[] = {"Music:009", "Music:010"};
/// A button waits this long (at random) on its spot before it is thrown.
constexpr float kThrowDelayMin = 0.3f;
constexpr float kThrowDelayMax = 0.8f;
/// It rises this far, and up to kRiseVariation points further.
constexpr float kRise = 900;
constexpr int kRiseVariation = 10;
/// A button that nobody touched leaves this long after it came back down.
constexpr float kAfterFlightSeconds = 0.5f;
/// A hit button shines for a moment, then flies into its target's icon.
constexpr float kHitShineSeconds = 0.5f;
constexpr float kHitFlightSeconds = 0.3f;
/// The star behind a hit button turns at this many degrees a second.
constexpr float kHitStarTurnPerSecond = 180;
constexpr float kStarGrowSeconds = 0.5f;
/// The shake of the layout after a miss: three swings of 20 points each way.
constexpr float kShakeDistance = 20;
constexpr unsigned kShakeSwings = 3;

/// The engine's shuffled numbers, 1 to 5.
std::vector<int> shuffledOneToFive() {
    return TQUtils::getShuffleIntVector(1, 5);
}

}  // namespace

// ---- Waves

void P005::startThrowDanceButton() {
    // Two separate shuffles keep pictures and spots from repeating within a wave. With pictures 3,
    // 5, ... and spots 2, 4, ... a wave of two throws picture 3 from spot 2 and picture 5 from
    // spot 4.
    const std::vector<int> pictures = shuffledOneToFive();
    const std::vector<int> spots = shuffledOneToFive();
    // The list sizes cap a wave at five buttons, however high _buttonsPerWave climbs.
    for (int k = 1; k <= _buttonsPerWave && k <= static_cast<int>(std::min(pictures.size(), spots.size()));
         ++k) {
        KQSprite* spot = _spots[spots[k - 1] - 1];
        const int picture = pictures[k - 1];
        // A missing spot makes the wave smaller; its picture is not moved to another spot.
        if (!spot || !spot->getParent()) continue;
        KQSprite* button = KQSprite::create(kq::format(kDanceButtonFormat, picture).c_str(), true);
        if (!button) continue;
        button->setPosition(spot->getPosition());
        spot->getParent()->addChild(button, spot->getLocalZOrder());
        button->setTag(picture);
        button->setEnabled(true, false);
        // Listed before the random wait, so a button can already be hit while it rests on its
        // spot.
        _liveDanceButtons.emplace_back(button);

        // Subtracting 180 lets the button turn either way.
        const float angle = static_cast<float>(KQUtils::randomInt(360) - 180);
        button->runAction(
            engine::Sequence::create(KQActionDelayTimeRandom::create(kThrowDelayMin, kThrowDelayMax),
                                     engine::CallFuncN::create([this, angle](engine::Node* node) {
                                         playButtonInAndOutScreenAni(static_cast<KQSprite*>(node),
                                                                     _throwMoveTime, _throwRotateTime, angle);
                                     })));
    }
    // Drops a wave still pending, so an extra call replaces the chain instead of starting a second
    // one beside it.
    stopActionByTag(kNextWaveActionTag);
    // The interval is read anew for each wave, which is how a difficulty step takes effect.
    runActionDelay(_waveInterval, [this] { startThrowDanceButton(); })->setTag(kNextWaveActionTag);
}

// Runs the flight and the clean-up as two actions side by side. With both times at 1.2 s, the
// flight takes 2.4 s and the clean-up comes at 2.9 s. A touch stops both through stopAllActions,
// so whoever handles the touch must remove the button itself.
void P005::playButtonInAndOutScreenAni(KQSprite* button, float moveTime, float rotateTime, float angle) {
    const float rise = kRise + static_cast<float>(KQUtils::randomInt(kRiseVariation));
    // Rise and fall use the same distance, so the button lands where it started; the easing slows
    // it towards the top and speeds it up on the way down.
    button->runAction(engine::Spawn::create(
        engine::Sequence::create(
            engine::EaseSineOut::create(engine::MoveBy::create(moveTime, engine::Vec2(0, rise))),
            engine::EaseSineIn::create(engine::MoveBy::create(moveTime, engine::Vec2(0, -rise)))),
        engine::Repeat::create(engine::RotateBy::create(rotateTime, angle), 2)));
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(std::max(moveTime, rotateTime) * 2 + kAfterFlightSeconds),
        engine::CallFuncN::create(
            [this](engine::Node* node) { removeDanceButtonToVector(static_cast<KQSprite*>(node)); }),
        engine::RemoveSelf::create(true)));
}

void P005::removeDanceButtonToVector(KQSprite* button) {
    auto found =
        std::find_if(_liveDanceButtons.begin(), _liveDanceButtons.end(),
                     [button](const engine::RefPtr<KQSprite>& listed) { return listed.get() == button; });
    // Erasing releases the list's reference, so a caller that goes on using the button needs one
    // of its own.
    if (found != _liveDanceButtons.end()) _liveDanceButtons.erase(found);
}

void P005::refreshInitDanceVariable() {
    runActionRepeatForever(kDifficultyStepSeconds, [this] { difficultyRampStep(); });
}

// Changes only what the next call of startThrowDanceButton reads; a wave already scheduled keeps
// its old delay.
void P005::difficultyRampStep() {
    const DanceDifficulty next = nextDanceDifficulty({_buttonsPerWave, _waveInterval});
    _buttonsPerWave = next.buttonsPerWave;
    _waveInterval = next.waveInterval;
}

// ---- The touch surface and its trail

bool P005::touchLayerOnTouchAble(engine::Node*, KQTouchEvent* event) {
    if (MotionStreakEx* previous = _streak.get()) {
        // The last touch's trail has faded by the time its points have: the node goes with it.
        previous->runAction(engine::Sequence::create(
            engine::DelayTime::create(previous->getFadeTime()),
            engine::CallFuncN::create([](engine::Node* node) { static_cast<MotionStreakEx*>(node)->end(); }),
            engine::RemoveSelf::create(true)));
    }
    MotionStreakEx* streak = MotionStreakEx::createStreak(kTrailFadeSeconds, kTrailMinSegment, kTrailWidth,
                                                          engine::Color3B::WHITE, kTrailTexture);
    // From here on the handlers move only the new trail; the previous one lives on until its own
    // removal action has run.
    _streak = streak;
    if (streak) {
        addChild(streak, kOverlayZOrder);
        streak->start();
        if (auto* trail = streak->getTrail())
            trail->setPosition(convertToNodeSpace(event->touch->getLocation()));
    }
    return true;
}

bool P005::touchLayerOnWillMoveTo(engine::Node*, KQTouchEvent* event) {
    if (MotionStreakEx* streak = _streak.get())
        if (auto* trail = streak->getTrail())
            trail->setPosition(convertToNodeSpace(event->touch->getLocation()));
    // Each move event takes at most one button, so a swipe over overlapping buttons collects them
    // over several events.
    checkDanceButtonEvent(event);
    return false;
}

void P005::touchLayerOnTouchEnded(engine::Node*, KQTouchEvent* event) {
    // A tap may bring no move event, so it is tested here; a swipe was already tested along its
    // way.
    if (event->isClick()) checkDanceButtonEvent(event);
}

// ---- Hits and misses

void P005::checkDanceButtonEvent(KQTouchEvent* event) {
    // No button counts during a lock-out, not even one thrown meanwhile under a finger that stayed down.
    if (!isEnabled() || !event || !event->touch) return;
    // Buttons are appended as they are thrown, so searching from the front finds the oldest first
    // where several overlap.
    auto found = std::find_if(_liveDanceButtons.begin(), _liveDanceButtons.end(),
                              [event](const engine::RefPtr<KQSprite>& button) {
                                  return button->containsTouchLocation(event->touch) && button->isEnabled();
                              });
    if (found == _liveDanceButtons.end()) return;
    // Holds a reference of its own, because the removal below drops the list's reference and
    // invalidates found.
    engine::RefPtr<KQSprite> button = *found;
    button->setEnabled(false, false);
    // Off the list before the animation starts: the button stays on screen for a while but can no
    // longer be found by a touch.
    removeDanceButtonToVector(button.get());
    playCheckDanceButtonAni(button.get());
}

// Looks for a target icon with the button's tag. With targets 4, 1 and 5, a button tagged 5 scores
// for target 3, while one tagged 2 falls through the loop and is a miss. A target whose icon is
// missing cannot match, so its buttons count as misses too.
void P005::playCheckDanceButtonAni(KQSprite* button) {
    for (int target = 1; target <= 3; ++target) {
        KQSprite* icon = _targetIcons[target - 1];
        if (!icon || icon->getTag() != button->getTag()) continue;
        engine::Node* parent = button->getParent();
        const engine::Vec2 world = icon->getParent()
                                       ? icon->getParent()->convertToWorldSpace(icon->getPosition())
                                       : icon->getPosition();
        // Icon and button may hang under different parents, and MoveTo works in the space of the
        // button's parent, so the goal goes through world coordinates.
        const engine::Vec2 goal = parent ? parent->convertToNodeSpace(world) : world;
        playRightDanceButtonSound();
        changeRightDanceButtonPic(button);
        showRightDanceButtonLight(button, 0.5f, true, 1);
        // Ends the flight together with its timed clean-up, which is why the new sequence closes
        // with its own RemoveSelf. The spinning star is a child with its own action and keeps
        // turning.
        button->stopAllActions();
        // The hit is counted on arrival, 0.5 + 0.3 = 0.8 s after the touch, so the label changes
        // as the button reaches the icon.
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(kHitShineSeconds), engine::MoveTo::create(kHitFlightSeconds, goal),
            engine::CallFunc::create([this, target] { refreshScore(target); }),
            engine::RemoveSelf::create(true)));
        return;
    }
    Common::sound.play(kMissSound);
    button->stopAllActions();
    // The fade lasts as long as the lock-out started below, so the wrong button disappears as play
    // resumes.
    button->runAction(engine::Sequence::create(engine::FadeOut::create(kMissLockSeconds),
                                               engine::RemoveSelf::create(true)));
    playNoTouchAni(kMissLockSeconds);
}

void P005::playRightDanceButtonSound() {
    // danceHitSound gets both counters and returns their next values, which must be stored back
    // for the sequence to advance. A null note plays nothing.
    const DanceHitSound sound = danceHitSound(_noteIndex, _cheerCount);
    if (sound.note) Common::sound.play(sound.note);
    _noteIndex = sound.noteIndex;
    _cheerCount = sound.cheerCount;
    if (sound.cheer)
        for (const char* cheer : kCheerSounds) Common::sound.play(cheer);
}

void P005::changeRightDanceButtonPic(KQSprite* button) {
    // The button was caught in mid-turn; set upright, it also gives the child star a straight
    // start.
    button->setRotation(0);
    button->loadSpriteTexture(kHitPicture, false, true);
    KQSprite* star = KQSprite::create(kHitStarPicture, true);
    if (!star) return;
    // Read after the new picture is loaded, so that the star is centred on that picture and not on
    // the old one.
    const engine::Size size = button->getContentSize();
    star->setPosition(size.width / 2, size.height / 2);
    // A negative order draws the child behind its parent.
    button->addChild(star, -1);
    star->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, kHitStarTurnPerSecond)));
}

void P005::showRightDanceButtonLight(KQSprite* button, float time, bool show, float scale) {
    if (!show || !button || !button->getParent()) return;
    KQSprite* light = KQSprite::create(kHitLightPicture, true);
    if (!light) return;
    light->setPosition(button->getPosition());
    light->setScale(0);
    // Added beside the button, not under it, so the light stays at the place of the hit when the
    // button flies off.
    button->getParent()->addChild(light, button->getLocalZOrder() + 1);
    light->runAction(
        engine::Sequence::create(engine::ScaleTo::create(time, scale), engine::RemoveSelf::create(true)));
}

void P005::playNoTouchAni(float time) {
    // A lock-out already running is neither extended nor restarted.
    if (!isEnabled()) return;
    setEnabled(false, true);
    if (_touchLayer) _touchLayer->setEnabled(false, true);

    if (KQSprite* sign = KQSprite::create(kNoTouchPicture, true)) {
        sign->setPosition(winSize.width / 2, winSize.height / 2);
        addChild(sign, kOverlayZOrder);
        sign->runAction(
            engine::Sequence::create(engine::FadeOut::create(time), engine::RemoveSelf::create(true)));
    }
    runActionDelay(time, [this] {
        if (_touchLayer) _touchLayer->setEnabled(true, true);
        setEnabled(true, true);
    });

    KQLayerJson* layout = sceneJson.get();
    if (!layout) return;
    layout->stopAllActions();
    // The swings are relative moves, so a shake cut short would leave the layout off its place;
    // each new one starts from the saved position. The stop above ends every action on the layout,
    // not just the shake.
    layout->setPosition(layout->getSavedPosition());
    // One swing goes -20, +40, -20 and so ends where it began. It takes 1/16 + 1/8 + 1/16 = 1/4 of
    // time, so three swings fill 1.125 s of a 1.5 s lock-out.
    layout->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::MoveBy::create(time / 16, engine::Vec2(-kShakeDistance, 0)),
                                 engine::MoveBy::create(time / 8, engine::Vec2(2 * kShakeDistance, 0)),
                                 engine::MoveBy::create(time / 16, engine::Vec2(-kShakeDistance, 0))),
        kShakeSwings));
}

// ---- Counts and stars

void P005::refreshScore(int target) {
    if (target < 1 || target > static_cast<int>(_currentCounts.size())) return;
    const int count = ++_currentCounts[target - 1];
    setLabelText(_nowGetLabels[target - 1], kq::format("%i", count));
    // Hits go on counting past the need: with 3 needed, the third lights the star and a fourth
    // shows "4" while the visible star ignores the call.
    if (count >= _targetCounts[target - 1]) showFinishScoreStarAni(target);
}

void P005::showFinishScoreStarAni(int star) {
    KQSprite* sprite = star >= 1 && star <= 3 ? _stars[star - 1] : nullptr;
    if (!sprite || sprite->isVisible()) return;
    sprite->setScale(0);
    sprite->setVisible(true);
    if (KQLayerJson* layout = sceneJson.get()) {
        // The bursts rise at one third and two thirds of the width: at 960 points, x is 320 and
        // 640.
        for (float third : {1.0f, 2.0f})
            TQUtils::playPartilce(kStarParticle, layout,
                                  engine::Vec2(winSize.width / 3 * third, visibleOrigin.y), kOverlayZOrder,
                                  nullptr);
    }
    // The scale was just set to 0, so the size to grow to comes from the one saved when the
    // targets were set up.
    sprite->runAction(engine::Spawn::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(kStarGrowSeconds, sprite->getSavedScale())),
        engine::RotateBy::create(kStarGrowSeconds, 360)));
    if (getPlayerWinStarCount() == 3) {
        // The clock is stopped first, so it does not run on while the ending plays.
        if (ProgressBarLayer* bar = _progressBar.get()) bar->pauseTimer();
        timeFinished();
    }
}
