#pragma once

#include <vector>

#include "engine/actions/TweenFunction.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionTimeline;
class Node;
class NodeTimeline;

/// A keyframe of a node timeline: from its frame index on it sets one property of the
/// timeline's node, and, when it tweens, eases that property towards the next keyframe.
class Frame : public Ref {
public:
    int getFrameIndex() const { return _frameIndex; }
    /// Set before the keyframe is added to a node timeline, which keeps its keyframes in index order.
    void setFrameIndex(int frameIndex) { _frameIndex = frameIndex; }
    /// Whether the value eases towards the next keyframe's (true) or holds until it (false).
    bool isTween() const { return _tween; }
    void setTween(bool tween) { _tween = tween; }
    tween::TweenType getTweenType() const { return _tweenType; }
    void setTweenType(tween::TweenType type) { _tweenType = type; }
    /// For CUSTOM_EASING: the curve's points as x1, y1, x2, y2, ...
    const std::vector<float>& getEasingParams() const { return _easingParams; }
    void setEasingParams(std::vector<float> params) { _easingParams = std::move(params); }

    /// The eased fraction for a linear fraction percent of the way to the next keyframe.
    /// CUSTOM_EASING is the cubic Bezier over the y values of the points: the first four points give
    /// its four control values; with two or three, the first two give the inner ones between 0 and 1;
    /// with fewer it is linear.
    float tweenPercent(float percent) const;

    /// The node timeline holding this keyframe, or null.
    NodeTimeline* getNodeTimeline() const { return _nodeTimeline.get(); }
    /// The node that the holding timeline animates, or null.
    Node* getNode() const;
    /// The action timeline that holds the node timeline, or null.
    ActionTimeline* getActionTimeline() const;

    /// Playback enters this keyframe: set the node to this keyframe's value. currentFrameIndex is the
    /// playhead's frame: this keyframe's own index when playback reaches or passes it, a later frame
    /// when a jump lands inside its span.
    virtual void onEnter(int currentFrameIndex) { (void)currentFrameIndex; }
    /// Sets the node to the value an eased fraction of the way from this keyframe's to next's
    /// (a keyframe of the same kind); kinds without in-between values do nothing.
    virtual void apply(float easedPercent, const Frame& next) const {
        (void)easedPercent;
        (void)next;
    }
    /// A copy with the same values, held by no timeline (autoreleased).
    virtual Frame* clone() const = 0;

protected:
    /// Copies the frame index, tween flag, tween type and easing parameters of other.
    void copyFrameProperties(const Frame& other);

private:
    friend class NodeTimeline;

    int _frameIndex = 0;
    bool _tween = true;
    tween::TweenType _tweenType = tween::TweenType::Linear;
    std::vector<float> _easingParams;
    WeakPtr<NodeTimeline> _nodeTimeline;
};

}  // namespace engine
