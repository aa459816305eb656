/*
 * Moves a target's percentage along a straight line by storing two ends and handing lerp's result
 * to the target at each update. ProgressTo learns its first end in startWithTarget, so that has to
 * run before update, while ProgressFromTo has both from init and can therefore be reversed.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/actions/Lerp.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/scene/Node.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createAutoreleased<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
    _to = percentage;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* progress = dynamic_cast<ProgressTarget*>(target);
    // Read again at each start, so a rerun sets out from the percentage shown then: from 40 to
    // 100, t = 0.5 sets 70.
    _from = progress ? progress->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (auto* progress = dynamic_cast<ProgressTarget*>(_target)) progress->setPercentage(lerp(_from, _to, t));
}

ProgressTo* ProgressTo::clone() const {
    // Only the goal is copied; the clone reads its own _from when it starts.
    return create(_duration, _to);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return createAutoreleased<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    _from = from;
    _to = to;
    return initWithDuration(duration);
}

void ProgressFromTo::update(float t) {
    if (auto* progress = dynamic_cast<ProgressTarget*>(_target)) progress->setPercentage(lerp(_from, _to, t));
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(_duration, _from, _to);
}
ProgressFromTo* ProgressFromTo::reverse() const {
    return create(_duration, _to, _from);
}

}  // namespace engine
