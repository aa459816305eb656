// The progress bar overlay's countdown: the once-a-second tick, the digits, the ring and its light.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "game/shell/Common.h"
#include "game/shell/ProgressBarLayer.h"

// Sets the values only and starts no tick; a countdown that is already ticking goes on from the
// new time.
void ProgressBarLayer::setTotalTime(int seconds) {
    _totalTime = _remainingTime = seconds;
    showTimerNumber(seconds);
    setTimerBarPercentage(100, 0);
}

void ProgressBarLayer::startTimer() {
    if (!_timerFrame) return;
    // Without this a second call would leave two ticks running and take two seconds off every
    // second.
    _timerFrame->stopActionByTag(kCountdownTag);
    engine::WeakPtr<ProgressBarLayer> weak(this);
    // The delay comes first, so the first second goes one second after the start. The overlay
    // holds the frame through its layout and the frame holds this action, hence the weak pointer:
    // a counted one would close a cycle.
    engine::Action* tick = engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([weak] {
                                     if (ProgressBarLayer* self = weak.get()) self->refreshShowTimer();
                                 })));
    tick->setTag(kCountdownTag);
    _timerFrame->runAction(tick);
}

void ProgressBarLayer::refreshShowTimer() {
    engine::RefPtr<ProgressBarLayer> keep(this);  // the end callback may replace the scene
    --_remainingTime;
    showTimerNumber(_remainingTime);
    // 59 left of 60 gives 98.3; a total of 0 gives 0 instead of a division by zero.
    const float percent = _totalTime != 0 ? static_cast<float>(_remainingTime) / _totalTime * 100 : 0;
    // The glide lasts as long as a tick, so the ring moves without stopping and reaches each value
    // as the next second is taken off.
    setTimerBarPercentage(percent, 1.0f);
    if (_remainingTime >= 1 && _remainingTime <= 5) Common::sound.play("Common:043");
    if (_remainingTime == 0) Common::sound.play("Common:044");
    // Tested as 0 or less, because after a cut down to 0 the next tick counts to -1 and must still
    // end the countdown.
    if (_remainingTime > 0) return;
    if (_timeEndCallBack) _timeEndCallBack();
    // The frame is still there after the callback, since keep holds the overlay and the overlay
    // holds the layout.
    if (_timerFrame) _timerFrame->stopActionByTag(kCountdownTag);
}

void ProgressBarLayer::pauseTimer() {
    // The tick, the ring's glide and the light's glide run on three separate nodes, so each is
    // paused; resumeTimer has to list the same three. The casts give the braced list a single
    // element type, which the loop needs.
    for (engine::Node* node : {_timerFrame, static_cast<engine::Node*>(_countdownTimer.get()),
                               static_cast<engine::Node*>(_timeLight)})
        if (node) node->pause();
}

void ProgressBarLayer::resumeTimer() {
    for (engine::Node* node : {_timerFrame, static_cast<engine::Node*>(_countdownTimer.get()),
                               static_cast<engine::Node*>(_timeLight)})
        if (node) node->resume();
}

void ProgressBarLayer::cutTime(int seconds) {
    // With 30 left, a cut of 5 leaves 25, and the next tick shows 24.
    _remainingTime = std::max(_remainingTime - seconds, 0);
    if (!_cutTimeLabel || !_cutTimeLabel->getParent()) return;
    // The layout's own label is only a pattern for font, colour, scale and place. Each cut gets a
    // new label, so several can float away at once.
    engine::Label* label = engine::Label::create();
    if (_cutTimeLabel->getLabelType() == engine::Label::Type::TTF)
        label->setTTFConfig(_cutTimeLabel->getTTFConfig());
    label->setSystemFontName(_cutTimeLabel->getSystemFontName());
    label->setSystemFontSize(_cutTimeLabel->getSystemFontSize());
    label->setTextColor(_cutTimeLabel->getTextColor());
    label->setScaleX(_cutTimeLabel->getScaleX());
    label->setScaleY(_cutTimeLabel->getScaleY());
    label->setPosition(_cutTimeLabel->getPosition());
    label->setString(kq::format("-%i", seconds));
    _cutTimeLabel->getParent()->addChild(label, 1000);
    label->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, engine::Vec2(50, -50)),
                                              engine::RemoveSelf::create()));
}

void ProgressBarLayer::showTimerNumber(int n) {
    // A cut can take the time left below 0 for the last tick; the digits stop at 0.
    const int shown = std::max(n, 0);
    // 75 shows as 7 and 5; from 100 on the tens label takes more than one digit, so 120 shows as
    // 12 and 0.
    if (_tenNumber) _tenNumber->setString(kq::format("%i", shown / 10));
    if (_oneNumber) _oneNumber->setString(kq::format("%i", shown % 10));
}

engine::Vec2 ProgressBarLayer::getTimerLightPos(float percent) const {
    const engine::Vec2 centre = _ringSprite ? _ringSprite->getPosition() : engine::Vec2();
    // A full turn is taken as 6.28 radians, so at 100 % the light sits a hair right of the top.
    const float angle = static_cast<float>(static_cast<double>(percent) / 100 * 6.28);
    // The minus mirrors the path, as the ring itself is mirrored: with a radius of 50, 25 % lies
    // 50 left of the centre and 75 % lies 50 right of it.
    return engine::Vec2(centre.x - std::sin(angle) * _lightRadius, centre.y + std::cos(angle) * _lightRadius);
}

void ProgressBarLayer::setTimerBarPercentage(float percent, float duration) {
    // The light glides straight to this point, not along the arc. In a 60-second countdown a tick
    // is 6 degrees, so it hardly leaves the ring; a long jump would cut across it.
    const engine::Vec2 target = getTimerLightPos(percent);
    if (_countdownTimer) {
        _countdownTimer->stopAllActions();
        if (duration > 0)
            _countdownTimer->runAction(engine::ProgressTo::create(duration, percent));
        else
            _countdownTimer->setPercentage(percent);
    }
    if (_timeLight) {
        _timeLight->stopAllActions();
        if (duration > 0)
            _timeLight->runAction(engine::MoveTo::create(duration, target));
        else
            _timeLight->setPosition(target);
    }
}

engine::Vec2 ProgressBarLayer::getTimerWorldPos() const {
    if (!_timerFrame || !_timerFrame->getParent()) return engine::Vec2();
    // A node's position is in its parent's coordinates, so the parent converts it; without a frame
    // or parent the result is (0, 0).
    return _timerFrame->getParent()->convertToWorldSpace(_timerFrame->getPosition());
}
