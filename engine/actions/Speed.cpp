/*
 * Wraps one inner action and forwards start, step and stop to it, scaling only the time on the
 * way. It keeps no clock of its own, so the end comes when the inner action reports it.
 */
#include "engine/actions/Speed.h"

#include "engine/platform/Log.h"

namespace engine {

Speed* Speed::create(Action* action, float speed) {
    return createAutoreleased<Speed>(action, speed);
}

bool Speed::init(Action* action, float speed) {
    if (!action) {
        log("Speed: no action to run");
        return false;
    }
    // Negated so that NaN, which fails any comparison, is refused too; 0 passes and steps the
    // inner action with no time.
    if (!(speed >= 0)) {
        log("Speed: the rate must be 0 or more (got %g)", speed);
        return false;
    }
    _inner = action;
    _speed = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::step(float dt) {
    _inner->step(dt * _speed);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

void Speed::setSpeed(float speed) {
    if (speed >= 0)
        _speed = speed;
    else
        log("Speed: negative rate %g ignored", speed);
}

Speed* Speed::clone() const {
    // Carries over the current rate, including a change made by setSpeed.
    return create(_inner->clone(), _speed);
}

Speed* Speed::reverse() const {
    Action* reverse = _inner->reverse();
    return reverse ? create(reverse, _speed) : nullptr;
}

}  // namespace engine
