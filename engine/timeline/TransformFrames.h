#pragma once

#include "engine/base/Geometry.h"
#include "engine/timeline/Frame.h"

namespace engine {

/// Sets the node's position; eases it towards the next position keyframe.
class PositionFrame : public Frame {
public:
    static PositionFrame* create();
    bool init() { return true; }

    const Vec2& getPosition() const { return _position; }
    void setPosition(const Vec2& position) { _position = position; }

    void onEnter(int currentFrameIndex) override;
    void apply(float easedPercent, const Frame& next) const override;
    PositionFrame* clone() const override;

private:
    Vec2 _position;
};

/// Sets the node's x and y scales; eases them towards the next scale keyframe.
class ScaleFrame : public Frame {
public:
    static ScaleFrame* create();
    bool init() { return true; }

    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void setScaleX(float scaleX) { _scaleX = scaleX; }
    void setScaleY(float scaleY) { _scaleY = scaleY; }

    void onEnter(int currentFrameIndex) override;
    void apply(float easedPercent, const Frame& next) const override;
    ScaleFrame* clone() const override;

private:
    float _scaleX = 1, _scaleY = 1;
};

/// Sets the node's rotation skews x and y (degrees); eases them towards the next keyframe's.
class RotationSkewFrame : public Frame {
public:
    static RotationSkewFrame* create();
    bool init() { return true; }

    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }
    void setSkewX(float degrees) { _skewX = degrees; }
    void setSkewY(float degrees) { _skewY = degrees; }

    void onEnter(int currentFrameIndex) override;
    void apply(float easedPercent, const Frame& next) const override;
    RotationSkewFrame* clone() const override;

private:
    float _skewX = 0, _skewY = 0;
};

/// Sets the node's anchor point; eases it towards the next anchor-point keyframe.
class AnchorPointFrame : public Frame {
public:
    static AnchorPointFrame* create();
    bool init() { return true; }

    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    void setAnchorPoint(const Vec2& anchorPoint) { _anchorPoint = anchorPoint; }

    void onEnter(int currentFrameIndex) override;
    void apply(float easedPercent, const Frame& next) const override;
    AnchorPointFrame* clone() const override;

private:
    Vec2 _anchorPoint;
};

}  // namespace engine
