/*
 * Animates a node's opacity, colour and visibility over time. Starting an action reads the node's
 * present value, and each update derives a new value from t and writes it to the node, so an
 * action has to be started before it is updated. The fades and TintTo set values outright from
 * their own start and end, while TintBy works relative to what the node holds. Clones are built
 * from the parameters alone and carry no running state.
 */
#include "engine/actions/ActionAppearance.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Lerp.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Clamps before the cast, because uint8_t would wrap: 280 from an overshooting easing gives 255
// here, where a bare cast would give 24.
uint8_t toChannel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

uint8_t channelLerp(uint8_t from, uint8_t to, float t) {
    return toChannel(lerp(from, to, t));
}

}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    _endOpacity = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startOpacity = target->getOpacity();
}

// Works from the stored start, not the current opacity, so a change made by others between updates
// is overwritten.
void FadeTo::update(float t) {
    if (_target) _target->setOpacity(channelLerp(_startOpacity, _endOpacity, t));
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _endOpacity);
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration);
}
FadeIn* FadeIn::clone() const {
    return create(_duration);
}
// Ends at opacity 0, whatever the node had before the fade in.
Action* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration);
}
FadeOut* FadeOut::clone() const {
    return create(_duration);
}
Action* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
    _end = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B(channelLerp(_start.r, _end.r, t), channelLerp(_start.g, _end.g, t),
                              channelLerp(_start.b, _end.b, t)));
}

TintTo* TintTo::clone() const {
    return create(_duration, _end);
}

TintBy* TintBy::create(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    _delta[0] = deltaRed;
    _delta[1] = deltaGreen;
    _delta[2] = deltaBlue;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _previous = target->getColor();
    _start[0] = _previous.r;
    _start[1] = _previous.g;
    _start[2] = _previous.b;
}

void TintBy::update(float t) {
    if (!_target) return;
    const Color3B now = _target->getColor();
    const uint8_t current[3] = {now.r, now.g, now.b};
    const uint8_t previous[3] = {_previous.r, _previous.g, _previous.b};
    uint8_t next[3];
    for (int i = 0; i < 3; ++i) {
        // Whatever others changed since the last update moves the start along, so several tints
        // can run together. With start 100, delta 60 and t 0.5 the node gets 130; if another
        // action makes that 140, the start becomes 110 and t 1 gives 170.
        _start[i] += float(current[i]) - float(previous[i]);
        next[i] = toChannel(_start[i] + _delta[i] * t);
    }
    _target->setColor(Color3B(next[0], next[1], next[2]));
    // Read back after clamping, so a channel held at 255 does not count as an outside change.
    _previous = _target->getColor();
}

TintBy* TintBy::clone() const {
    return create(_duration, _delta[0], _delta[1], _delta[2]);
}
TintBy* TintBy::reverse() const {
    return create(_duration, -_delta[0], -_delta[1], -_delta[2]);
}

Blink* Blink::create(float duration, unsigned times) {
    return createAutoreleased<Blink>(duration, times);
}

bool Blink::init(float duration, unsigned times) {
    // update divides by the count.
    if (times == 0) {
        log("Blink: needs at least one blink");
        return false;
    }
    _times = times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

// Each blink is hidden in its first half and visible in its second. With 2 blinks a slice is 0.5:
// t 0.1 hides, 0.3 shows and 0.6 hides again.
void Blink::update(float t) {
    if (!_target) return;
    const float slice = 1.0f / _times;
    _target->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    // Must come before the base stop, which clears the target.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return create(_duration, _times);
}
Blink* Blink::reverse() const {
    return clone();
}

}  // namespace engine
