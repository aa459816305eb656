/*
 * Combines actions into sequences, side-by-side groups and repeats. Sequence, Spawn and Repeat
 * turn the fraction t into seconds of their own duration and drive their children through update,
 * whereas RepeatForever has no duration and passes ticks to its child's step. Children can change
 * length when they start or run, so the three timed composites recompute their duration as they
 * go, and the next step divides the elapsed time by the new one. Any call into a child may restart
 * the composite, so the code compares _run with a saved copy afterwards and returns at once if it
 * differs, leaving the new run's state alone.
 */
#include "engine/actions/ActionComposites.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Whether `time` has reached `end`, with the tolerance an interval allows at its own end.
bool reached(double time, double end) {
    // progress gives 1 for an end of 0 as well, so a child of no length at the very start counts
    // as reached at time 0.
    return ActionInterval::progress(time, end) >= 1;
}

bool validActions(const char* composite, const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        log("%s: no actions", composite);
        return false;
    }
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        log("%s: a null action in the list", composite);
        return false;
    }
    return true;
}

std::vector<FiniteTimeAction*> cloned(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions) copies.push_back(action->clone());
    return copies;
}

// Reversed copies in the same order; empty when one of the actions has no reverse.
std::vector<FiniteTimeAction*> reversed(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions) {
        // The cast also turns a reverse that has no duration, such as a RepeatForever, into null,
        // since a timed composite cannot hold it.
        auto* reverse = dynamic_cast<FiniteTimeAction*>(action->reverse());
        if (!reverse) return {};
        copies.push_back(reverse);
    }
    return copies;
}

}  // namespace

// ---- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!validActions("Sequence", actions)) return false;
    _actions.assign(actions.begin(), actions.end());
    // A first estimate only: startWithTarget sums again, and refreshDuration corrects it during
    // the run.
    return initWithDuration(static_cast<float>(durationFrom(0)));
}

double Sequence::durationFrom(size_t index) const {
    double sum = 0;
    for (size_t i = index; i < _actions.size(); ++i) sum += _actions[i]->getDuration();
    return sum;
}

// Starts no child yet. Each one starts in advanceTo when its turn comes, so it reads the node as
// the children before it left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++_run;
    _current = 0;
    _currentStarted = false;
    _currentStart = 0;
    _duration = static_cast<float>(durationFrom(0));
}

void Sequence::update(float t) {
    // Only an exact 1 ends the sequence. A t of 1.1 from an overshooting easing does not, and the
    // float duration may differ slightly from the summed ends, so the end is passed on as a flag
    // instead of being judged by time.
    const bool toEnd = t == 1;
    advanceTo(t * static_cast<double>(_duration), toEnd);
}

// Finishes children until it meets one that is still running at this time. With children of 1 s
// and 2 s, t 0.5 gives time 1.5: the first child gets update(1) and stop, the second starts at 1
// and gets update(0.25).
void Sequence::advanceTo(double time, bool toEnd) {
    const unsigned run = _run;
    // No child has this index, so none counts as judged again yet.
    size_t rejudged = _actions.size();
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current].get();
        if (!_currentStarted) {
            _currentStarted = true;
            action->startWithTarget(_target);
            if (run != _run) return;
            // The call stands before the || because it has to refresh the duration even when toEnd
            // is already set.
            toEnd = refreshDuration(time) || toEnd;
        }
        const double length = action->getDuration();
        const double end = _currentStart + length;
        // The last child runs on past its end until the sequence ends, so that an overshooting
        // easing carries it on.
        const bool runsOn = _current + 1 == _actions.size() && length > 0;
        if (!toEnd && (runsOn || !reached(time, end))) {
            if (length > 0) {
                double local = (time - _currentStart) / length;
                // Only the first child may see a negative fraction, from an easing that dips below
                // 0. A later child that started at 1 s is held at 0 when time falls back to 0.9.
                if (_current > 0) local = std::max(0.0, local);
                action->update(static_cast<float>(local));
                if (run != _run) return;
            }
            // A composite child learns its length as its own children start: judge it once more.
            if (action->getDuration() == length || rejudged == _current) return;
            // Allowed once per child and call, so a child whose length changes in every update
            // cannot keep the loop going. If a child of 2 s turns out to last 1 s at time 1.5, the
            // second look finishes it and the next child gets the remaining 0.5 s.
            rejudged = _current;
            toEnd = refreshDuration(time) || toEnd;
            continue;
        }
        // Reached even by a child that started and ended within this tick, so its final state is
        // applied however long the tick was.
        action->update(1);
        if (run != _run) return;
        action->stop();
        if (run != _run) return;
        // The next child starts at this child's end, not at the current time, which is what
        // carries the leftover time over.
        _currentStart = end;
        ++_current;
        _currentStarted = false;
    }
}

bool Sequence::refreshDuration(double time) {
    const float before = _duration;
    // Finished children count with the time they took, held in _currentStart: a current start of 1
    // with 2 s and 3 s still to come gives 6.
    _duration = static_cast<float>(_currentStart + durationFrom(_current));
    // The end counts as reached only if it moved. Otherwise an overshooting easing, whose time
    // lies past the end, would finish the sequence early.
    return _duration != before && reached(time, _duration);
}

// Stops only the running child: earlier ones were stopped as they finished, later ones have not
// started.
void Sequence::stop() {
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    return create(cloned(_actions));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> copies = reversed(_actions);
    // Empty can only mean a child without a reverse, since init refuses an empty list.
    if (copies.empty()) return nullptr;
    std::reverse(copies.begin(), copies.end());
    return create(copies);
}

// ---- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!validActions("Spawn", actions)) return false;
    _actions.assign(actions.begin(), actions.end());
    return initWithDuration(longestDuration());
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = ++_run;
    // Reset before the children start, because stop reads these flags if a callback calls it.
    _finished.assign(_actions.size(), false);
    for (const auto& action : _actions) {
        action->startWithTarget(target);
        if (run != _run) return;
    }
    _duration = longestDuration();
}

// With children of 1 s and 3 s, t 0.5 gives time 1.5: the first gets update(1) and stop, the
// second update(0.5).
void Spawn::update(float t) {
    const bool toEnd = t == 1;
    const double time = t * static_cast<double>(_duration);
    const unsigned run = _run;
    for (size_t i = 0; i < _finished.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i].get();
        const float length = action->getDuration();
        // The longest children run on with the spawn, so that an overshooting easing carries them on.
        const bool runsOn = length >= _duration && length > 0;
        if (!toEnd && (runsOn || !reached(time, length))) {
            if (length > 0) action->update(static_cast<float>(time / length));
            if (run != _run) return;
            continue;
        }
        // Marked before the calls, so that if a callback in update(1) stops the spawn, this child
        // is left to the stop call below and not stopped twice.
        _finished[i] = true;
        action->update(1);
        if (run != _run) return;
        action->stop();
        if (run != _run) return;
    }
    // A composite child learns its length as its own children start.
    _duration = longestDuration();
}

float Spawn::longestDuration() const {
    float longest = 0;
    for (const auto& action : _actions) longest = std::max(longest, action->getDuration());
    return longest;
}

void Spawn::stop() {
    for (size_t i = 0; i < _finished.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    // Marks every child finished, so a second stop does not reach them again.
    _finished.assign(_finished.size(), true);
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    return create(cloned(_actions));
}

// Order does not matter here, as the children start together. A 1 s child beside a 3 s one runs in
// the first second both ways.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> copies = reversed(_actions);
    return copies.empty() ? nullptr : create(copies);
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) {
        log("Repeat: needs an action and at least one run");
        return false;
    }
    _inner = action;
    _times = times;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = ++_run;
    _completed = 0;
    _iterationStart = 0;
    // The inner action is started here and again after each run but the last, so update always
    // finds it started while runs remain.
    _inner->startWithTarget(target);
    if (run != _run) return;
    _duration = static_cast<float>(static_cast<double>(_inner->getDuration()) * _times);
}

// With an inner action of 2 s run 3 times, t 0.75 gives time 4.5: the runs ending at 2 and 4 are
// finished and the third gets update(0.25). At t 1 every remaining run is still started, updated
// to 1 and stopped in turn.
void Repeat::update(float t) {
    bool toEnd = t == 1;
    const double time = t * static_cast<double>(_duration);
    const unsigned run = _run;
    unsigned rejudged = _times;
    while (_completed < _times) {
        const double length = _inner->getDuration();
        const double end = _iterationStart + length;
        // The last run goes on past its end until the repeat ends, so that an overshooting
        // easing carries it on.
        const bool runsOn = _completed + 1 == _times && length > 0;
        if (!toEnd && (runsOn || !reached(time, end))) {
            if (length > 0) {
                double local = (time - _iterationStart) / length;
                if (_completed > 0) local = std::max(0.0, local);
                _inner->update(static_cast<float>(local));
                if (run != _run) return;
            }
            // A composite learns its length as its own children start: judge it once more.
            if (_inner->getDuration() == length || rejudged == _completed) return;
            rejudged = _completed;
            toEnd = refreshDuration(time) || toEnd;
            continue;
        }
        _inner->update(1);
        if (run != _run) return;
        _inner->stop();
        if (run != _run) return;
        ++_completed;
        _iterationStart = end;
        // Returns before another start, so the inner action stays stopped after the last run.
        if (_completed == _times) return;
        _inner->startWithTarget(_target);
        if (run != _run) return;
        toEnd = refreshDuration(time) || toEnd;
    }
}

bool Repeat::refreshDuration(double time) {
    const float before = _duration;
    // Finished runs count with the time they took, the rest with the present length: a run
    // starting at 2.5 with 2 runs of 1 s left gives 4.5.
    _duration = static_cast<float>(_iterationStart +
                                   static_cast<double>(_inner->getDuration()) * (_times - _completed));
    return _duration != before && reached(time, _duration);
}

void Repeat::stop() {
    // After the last run the inner action is already stopped. Setting _completed below makes a
    // repeated stop skip it too.
    if (_completed < _times) _inner->stop();
    _completed = _times;
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    auto* reverse = dynamic_cast<FiniteTimeAction*>(_inner->reverse());
    return reverse ? create(reverse, _times) : nullptr;
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    ++_run;
    _inner->startWithTarget(target);
}

// With an inner action of 1 s at 0.9, a tick of 0.25 brings it to 1.15: it is stopped, started
// again and stepped by the leftover 0.15.
void RepeatForever::step(float dt) {
    const unsigned run = _run;
    _inner->step(dt);
    if (run != _run || !_inner->isDone()) return;
    // Taken before the restart, which sets the elapsed time to 0 and may change the duration. It
    // can be a hair below 0, as isDone allows a small tolerance; passing that on keeps the runs
    // from drifting.
    const double leftover = _inner->getElapsed() - _inner->getDuration();
    _inner->stop();
    if (run != _run) return;
    _inner->startWithTarget(_target);
    if (run != _run) return;
    // At most one run ends per tick, however short the run: a leftover that would end the new run
    // too (a run of no length, or one shorter than the tick) is dropped, and the run begins in the
    // next tick.
    if (ActionInterval::progress(leftover, _inner->getDuration()) >= 1) return;
    _inner->step(static_cast<float>(leftover));
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    // Null too when the reverse is not an ActionInterval, since step needs its elapsed time.
    auto* reverse = dynamic_cast<ActionInterval*>(_inner->reverse());
    return reverse ? create(reverse) : nullptr;
}

}  // namespace engine
