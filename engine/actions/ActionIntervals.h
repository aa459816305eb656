#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// "By" actions apply their change on top of whatever else moved the node since their last
// update, so several can run on one node at once; "To" actions interpolate from the value
// the target had when they started.

/// Waits for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    Vec2 _end;
    Vec2 _start;
};

/// Moves by delta while hopping: y gains height * 4f(1 - f) with f = fmod(t * jumps, 1).
class JumpBy : public ActionInterval {
public:
    /// Null when jumps is negative.
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 _delta;
    float _height = 0;
    int _jumps = 0;
    Vec2 _start;
    Vec2 _previous;
};

/// Hops like JumpBy, to a position.
class JumpTo : public ActionInterval {
public:
    /// Null when jumps is negative.
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;

protected:
    Vec2 _end;
    float _height = 0;
    int _jumps = 0;
    Vec2 _start;
};

/// The points after the start of a cubic Bezier path.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

/// Follows a cubic Bezier path whose points are offsets from the start.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    /// The same path walked back to the start.
    BezierBy* reverse() const override;

protected:
    BezierConfig _config;
    Vec2 _start;
    Vec2 _previous;
};

/// Follows a cubic Bezier path from the current position through absolute points.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;

protected:
    BezierConfig _config;
    Vec2 _start;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

/// Multiplies the scale by the factors; scale changes made meanwhile by others are kept.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    /// Null when a factor is 0.
    ScaleBy* reverse() const override;

protected:
    float _factorX = 1, _factorY = 1;
    float _baseX = 1, _baseY = 1;  // the scale without this action's share
    float _lastX = 1, _lastY = 1;  // the scale this action set last
};

/// Turns each rotation skew to an angle the shorter way round (the turn lies in [-180, 180]
/// degrees) and ends at exactly the angle given. While both skews are equal it sets them
/// through setRotation.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    static RotateTo* create(float duration, float degreesX, float degreesY);
    bool init(float duration, float degreesX, float degreesY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    float _endX = 0, _endY = 0;
    float _startX = 0, _startY = 0;
    float _turnX = 0, _turnY = 0;
};

/// Turns each rotation skew by an angle. While both skews are equal it sets them through
/// setRotation.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, float degreesX, float degreesY);
    bool init(float duration, float degreesX, float degreesY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    float _deltaX = 0, _deltaY = 0;
    float _startX = 0, _startY = 0;
    float _previousX = 0, _previousY = 0;
};

}  // namespace engine
