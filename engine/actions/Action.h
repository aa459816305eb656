#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Something a node does over time. The action manager calls `startWithTarget`,
/// then `step(dt)` every tick until `isDone()`, then `stop()`.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    Action() = default;

    /// A fresh copy with the same parameters, not started.
    virtual Action* clone() const = 0;
    /// The action that undoes this one, where that makes sense; null otherwise.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    /// t runs from 0 to 1 over the action's duration.
    virtual void update(float t);
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    /// Whether the action is an ActionInterval, whose step and end test cannot be overridden:
    /// the action manager steps such actions without a virtual call.
    bool isInterval() const { return _interval; }

protected:
    explicit Action(bool interval) : _interval(interval) {}

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    const bool _interval = false;
};

/// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    FiniteTimeAction() = default;
    explicit FiniteTimeAction(bool interval) : Action(interval) {}

    float _duration = 0;
};

/// Runs over a duration: each step adds dt to the elapsed time and calls
/// update(elapsed / duration); the step that reaches the duration calls update(1).
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval() : FiniteTimeAction(true) {}
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) final {
        _elapsed += dt;
        update(progress(_elapsed, _duration));
    }
    bool isDone() const final { return _elapsed + kTimeEpsilon >= _duration; }
    double getElapsed() const { return _elapsed; }
    ActionInterval* clone() const override = 0;

    /// Fraction of `duration` reached after `elapsed` seconds, exactly 1 once it is reached.
    static float progress(double elapsed, double duration) {
#if defined(__SSE2__)
        // While running, the duration is above both 0 and the elapsed time with its epsilon: one
        // comparison with the larger of the two (0 for a NaN); anything else takes the full test below.
        if (duration > aboveZero(elapsed + kTimeEpsilon))
            return static_cast<float>(aboveZero(elapsed / duration));
#endif
        if (duration <= 0 || elapsed + kTimeEpsilon >= duration) return 1.0f;
        const double fraction = elapsed / duration;
        return static_cast<float>(fraction > 0 ? fraction : 0.0);
    }

protected:
#if defined(__SSE2__)
    /// The value where it is above 0, else 0 (a NaN included): what the maximum instruction gives.
    static double aboveZero(double value) {
        return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(value), _mm_setzero_pd()));
    }
#endif
    // Summed float frame times fall a hair short of round durations (60 x 1/60 < 1.0).
    static constexpr double kTimeEpsilon = 1e-6;
    double _elapsed = 0;
};

/// Acts once, in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) final;
    bool isDone() const final { return _done; }
    ActionInstant* clone() const override = 0;

protected:
    bool _done = false;
};

}  // namespace engine
