#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// The composites map their own time onto their children's durations. Each update finishes
// (update(1), then stop) every child whose end has been reached and updates the running ones
// with their own fraction, so time left over in a tick flows on into the next child and
// instant children act when they are reached. A child's duration is read when it starts
// (a delay may draw its length then). A finished child is never run again in the same run:
// an easing that turns time back holds the current child at its start. Running a composite
// again restarts the whole tree; a callback that does so from inside ends the current update.

/// Runs actions one after another; lasts the sum of their durations.
class Sequence : public ActionInterval {
public:
    /// Null when the list is empty or holds a null action.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    /// The reversed children in reverse order; null when a child has no reverse.
    Sequence* reverse() const override;

protected:
    void advanceTo(double time, bool toEnd);
    double durationFrom(size_t index) const;
    /// Takes in the children's durations as they are now; true when that moved the end to or
    /// before `time`.
    bool refreshDuration(double time);

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    size_t _current = 0;  // the first child not yet finished
    bool _currentStarted = false;
    double _currentStart = 0;  // sequence time at which the current child started
    unsigned _run = 0;         // raised by every start, so a restart from a callback is noticed
};

/// Runs actions side by side from the same start; lasts as long as the longest one, and each
/// shorter one finishes at its own duration.
class Spawn : public ActionInterval {
public:
    /// Null when the list is empty or holds a null action.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    /// The reversed children side by side; null when a child has no reverse.
    Spawn* reverse() const override;

protected:
    float longestDuration() const;

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
    unsigned _run = 0;  // raised by every start, so a restart from a callback is noticed
};

/// Runs an action `times` times in a row (restarting it each time); lasts times x its duration.
class Repeat : public ActionInterval {
public:
    /// Null when the action is null or times is 0.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    /// Null when the action has no reverse.
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    unsigned getTimes() const { return _times; }

protected:
    /// Takes in the inner action's duration as it is now; true when that moved the end to or
    /// before `time`.
    bool refreshDuration(double time);

    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _completed = 0;     // finished runs of the inner action
    double _iterationStart = 0;  // repeat time at which the current run started
    unsigned _run = 0;           // raised by every start, so a restart from a callback is noticed
};

/// Restarts an action every time it ends, carrying the time left over in the tick into the
/// next run; never done. At most one run ends in a tick: an action of no duration, or one shorter
/// than the tick, runs once per tick.
class RepeatForever : public Action {
public:
    /// Null when the action is null.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    /// Null when the action has no reverse.
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    RefPtr<ActionInterval> _inner;
    unsigned _run = 0;  // raised by every start, so a restart from a callback is noticed
};

}  // namespace engine
