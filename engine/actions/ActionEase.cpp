/*
 * Runs an inner interval action along a curve: each update maps the time through ease() and hands
 * the result to the inner action, which does the work on the node. Start and stop are passed on
 * too, so a successful init must come before either of them.
 */
#include "engine/actions/ActionEase.h"

#include "engine/platform/Log.h"

namespace engine {

bool ActionEase::init(ActionInterval* action) {
    if (!action) {
        log("ActionEase: no action to ease");
        return false;
    }
    _inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
    // Read again after the start, in case the inner action settles its duration only then.
    _duration = _inner->getDuration();
}

void ActionEase::update(float t) {
    _inner->update(ease(t));
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

ActionInterval* ActionEase::reverseInner() const {
    return dynamic_cast<ActionInterval*>(_inner->reverse());
}

bool ActionEase::validParameter(float parameter) {
    // Written as a positive test so that NaN is refused along with 0 and negatives.
    if (parameter > 0) return true;
    log("ActionEase: the curve parameter must be positive (got %g)", parameter);
    return false;
}

EaseBezierAction* EaseBezierAction::create(ActionInterval* action, float p0, float p1, float p2, float p3) {
    return createAutoreleased<EaseBezierAction>(action, p0, p1, p2, p3);
}

bool EaseBezierAction::init(ActionInterval* action, float p0, float p1, float p2, float p3) {
    _p[0] = p0;
    _p[1] = p1;
    _p[2] = p2;
    _p[3] = p3;
    return ActionEase::init(action);
}

float EaseBezierAction::ease(float t) const {
    return tween::bezier(t, _p[0], _p[1], _p[2], _p[3]);
}

EaseBezierAction* EaseBezierAction::clone() const {
    return create(_inner->clone(), _p[0], _p[1], _p[2], _p[3]);
}

EaseBezierAction* EaseBezierAction::reverse() const {
    ActionInterval* inner = reverseInner();
    // Mirroring swaps the ends: 0, 0.2, 0.9, 1 becomes 0, 0.1, 0.8, 1.
    return inner ? create(inner, 1 - _p[3], 1 - _p[2], 1 - _p[1], 1 - _p[0]) : nullptr;
}

}  // namespace engine
