#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Runs an action at a multiple of the frame time; the rate can change while it runs.
class Speed : public Action {
public:
    /// Null when the action is null or the rate is negative.
    static Speed* create(Action* action, float speed);
    bool init(Action* action, float speed);

    void startWithTarget(Node* target) override;
    /// Steps the inner action by dt x speed.
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return _inner->isDone(); }
    Speed* clone() const override;
    /// Null when the action has no reverse.
    Speed* reverse() const override;

    float getSpeed() const { return _speed; }
    /// Ignored when negative.
    void setSpeed(float speed);
    Action* getInnerAction() const { return _inner.get(); }

protected:
    RefPtr<Action> _inner;
    float _speed = 1;
};

}  // namespace engine
