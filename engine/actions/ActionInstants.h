#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
    /// A Hide.
    Action* reverse() const override;
};

/// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
    /// A Show.
    Action* reverse() const override;
};

/// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override;
    Action* reverse() const override;
};

/// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;

protected:
    Vec2 _position;
};

/// Calls a function.
class CallFunc : public ActionInstant {
public:
    /// Null when the function is empty.
    static CallFunc* create(const std::function<void()>& function);
    bool init(const std::function<void()>& function);
    void update(float t) override;
    CallFunc* clone() const override;
    /// The same call: a call has no direction.
    Action* reverse() const override;

protected:
    std::function<void()> _function;
};

/// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    /// Null when the function is empty.
    static CallFuncN* create(const std::function<void(Node*)>& function);
    bool init(const std::function<void(Node*)>& function);
    void update(float t) override;
    CallFuncN* clone() const override;
    /// The same call: a call has no direction.
    Action* reverse() const override;

protected:
    std::function<void(Node*)> _function;
};

/// Removes the target from its parent; with cleanup its actions, timers and listeners stop too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override;

protected:
    bool _cleanup = true;
};

}  // namespace engine
