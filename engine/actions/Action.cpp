#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Summed float frame times fall a hair short of round durations (60 x 1/60 < 1.0).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) { _originalTarget = _target = target; }

void Action::stop() { _target = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    _elapsed = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
}

float ActionInterval::progress(double elapsed, double duration) {
    if (duration <= 0 || elapsed + kTimeEpsilon >= duration) return 1.0f;
    return static_cast<float>(std::max(0.0, elapsed / duration));
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    update(progress(_elapsed, _duration));
}

bool ActionInterval::isDone() const { return _elapsed + kTimeEpsilon >= _duration; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    _done = true;
    update(1);
}

}  // namespace engine
