#include "framework/core/KQActionDelayTimeRandom.h"

#include "framework/core/KQUtils.h"

KQActionDelayTimeRandom* KQActionDelayTimeRandom::create(float min, float max) {
    return engine::createAutoreleased<KQActionDelayTimeRandom>(min, max);
}

bool KQActionDelayTimeRandom::init(float min, float max) {
    _min = min;
    _max = max;
    return DelayTime::init(drawDuration());
}

void KQActionDelayTimeRandom::startWithTarget(engine::Node* target) {
    setDuration(drawDuration());
    DelayTime::startWithTarget(target);
}

float KQActionDelayTimeRandom::drawDuration() const {
    const int steps = static_cast<int>((_max - _min) * 10000);
    return _min + static_cast<float>(KQUtils::randomInt(steps)) / 10000;
}
