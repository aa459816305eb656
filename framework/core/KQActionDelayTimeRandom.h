#pragma once

#include "engine/actions/ActionIntervals.h"

/// A delay whose length is drawn anew each time it starts: min + randomInt(n) / 10000 seconds
/// with n = (max - min) x 10000, so in [min, max) in steps of 0.0001 s. Clones and reverses as a
/// plain delay of its current length.
class KQActionDelayTimeRandom : public engine::DelayTime {
public:
    static KQActionDelayTimeRandom* create(float min, float max);
    bool init(float min, float max);
    void startWithTarget(engine::Node* target) override;

private:
    float drawDuration() const;

    float _min = 0, _max = 0;
};
