#include "engine/timeline/Frame.h"

#include "engine/timeline/NodeTimeline.h"

namespace engine {

float Frame::tweenPercent(float percent) const {
    if (_tweenType != tween::TweenType::CUSTOM_EASING) return tween::tweenTo(percent, _tweenType, nullptr);
    const std::vector<float>& p = _easingParams;
    const size_t points = p.size() / 2;
    if (points >= 4) {
        const float values[4] = {p[1], p[3], p[5], p[7]};
        return tween::tweenTo(percent, _tweenType, values);
    }
    if (points >= 2) {
        const float values[4] = {0, p[1], p[3], 1};
        return tween::tweenTo(percent, _tweenType, values);
    }
    return tween::tweenTo(percent, _tweenType, nullptr);
}

Node* Frame::getNode() const {
    NodeTimeline* timeline = _nodeTimeline.get();
    return timeline ? timeline->getNode() : nullptr;
}

ActionTimeline* Frame::getActionTimeline() const {
    NodeTimeline* timeline = _nodeTimeline.get();
    return timeline ? timeline->getActionTimeline() : nullptr;
}

void Frame::copyFrameProperties(const Frame& other) {
    _frameIndex = other._frameIndex;
    _tween = other._tween;
    _tweenType = other._tweenType;
    _easingParams = other._easingParams;
}

}  // namespace engine
