/*
 * Actions that move, scale and rotate a node as the time t goes from 0 to 1. startWithTarget must
 * run before update, because it records the node's starting values, from which update computes the
 * value for t. The relative actions also remember what the node reported after their last write
 * and fold any change since then into their start, while the absolute ones keep the start fixed
 * and overwrite such changes. Clones and reverses are built from the parameters, not from the
 * progress of a run.
 */
#include "engine/actions/ActionIntervals.h"

#include <cmath>

#include "engine/actions/Lerp.h"
#include "engine/actions/TweenFunction.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The height of a hop at t: 0 at the start and end of each of the jumps.
float hopHeight(float t, float height, int jumps) {
    // The phase is the progress within the current hop. With 2 jumps, t = 0.25 gives phase 0.5 and
    // the full height, and t = 0.5 gives phase 0, back on the ground. At t = 1 the phase wraps to
    // 0 too, so the last hop ends landed; with 0 jumps there is no hop at all.
    float phase = std::fmod(t * jumps, 1.0f);
    return height * 4 * phase * (1 - phase);
}

// Treats x and y as two independent curves over the same t. The start is a separate argument
// because BezierConfig holds only the points after it.
Vec2 bezierPoint(float t, Vec2 start, const BezierConfig& config) {
    return {tween::bezier(t, start.x, config.controlPoint1.x, config.controlPoint2.x, config.endPosition.x),
            tween::bezier(t, start.y, config.controlPoint1.y, config.controlPoint2.y, config.endPosition.y)};
}

// The turn from `from` to `to` the shorter way round, in [-180, 180].
float shortestTurn(float from, float to) {
    // fmod keeps the sign and leaves less than a full turn, so one correction by 360 is enough.
    // From 350 to 10 the difference is -340, which becomes a turn of 20. A half turn keeps its
    // sign: both 180 and -180 stay as they are.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    return turn;
}

// A plain rotation when both skews agree, so that nodes overriding setRotation see it.
void setRotationSkews(Node* node, float x, float y) {
    // The exact comparison is enough for uniform rotations: equal values on both axes go through
    // the same arithmetic and come out equal.
    if (x == y) {
        node->setRotation(x);
    } else {
        node->setRotationSkewX(x);
        node->setRotationSkewY(y);
    }
}

bool validJumps(const char* action, int jumps) {
    // Zero is allowed and gives a straight movement without hops.
    if (jumps >= 0) return true;
    log("%s: negative number of jumps %d", action, jumps);
    return false;
}

}  // namespace

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}
DelayTime* DelayTime::clone() const {
    return create(_duration);
}
DelayTime* DelayTime::reverse() const {
    // Waiting has no direction, so the reverse is the same wait.
    return create(_duration);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the same value, so the first update sees no foreign movement unless something
    // moves the node in between.
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Shifts the start by whatever others moved the node since the last update. With start 100 and
    // delta 50, t = 0.5 sets 125; if another action then adds 10, the node reads 135, the start
    // becomes 110 and t = 1 ends at 160.
    _start += _target->getPosition() - _previous;
    _target->setPosition(_start + _delta * t);
    // Read back rather than kept from the sum above, so that a node which adjusts the position it
    // is given does not have that adjustment counted as foreign movement next time.
    _previous = _target->getPosition();
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}
MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    // Computed from the fixed start each time, so movement by others between two updates is
    // overwritten.
    if (_target) _target->setPosition(lerp(_start, _end, t));
}

MoveTo* MoveTo::clone() const {
    return create(_duration, _end);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    if (!validJumps("JumpBy", jumps)) return false;
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    _start += _target->getPosition() - _previous;
    // The hop is added to y only, on top of the straight movement. With delta (100, 0), height 40
    // and one jump, t = 0.5 gives the offset (50, 40).
    Vec2 offset(_delta.x * t, _delta.y * t + hopHeight(t, _height, _jumps));
    _target->setPosition(_start + offset);
    _previous = _target->getPosition();
}

JumpBy* JumpBy::clone() const {
    return create(_duration, _delta, _height, _jumps);
}
JumpBy* JumpBy::reverse() const {
    // The height keeps its sign, so the way back hops upwards as well.
    return create(_duration, -_delta, _height, _jumps);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    if (!validJumps("JumpTo", jumps)) return false;
    _end = position;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpTo::update(float t) {
    if (!_target) return;
    Vec2 position = lerp(_start, _end, t);
    // Adds nothing at t = 1, where the hop height is 0, so the jump lands on the end position.
    position.y += hopHeight(t, _height, _jumps);
    _target->setPosition(position);
}

JumpTo* JumpTo::clone() const {
    return create(_duration, _end, _height, _jumps);
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    _config = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (!_target) return;
    _start += _target->getPosition() - _previous;
    // The path is evaluated from zero because its points are offsets; _start then carries both the
    // starting position and the movement by others.
    _target->setPosition(_start + bezierPoint(t, Vec2::ZERO, _config));
    _previous = _target->getPosition();
}

BezierBy* BezierBy::clone() const {
    return create(_duration, _config);
}

BezierBy* BezierBy::reverse() const {
    const Vec2 end = _config.endPosition;
    // Walks the points in reverse order, shifted so that the old end becomes the origin. On one
    // axis, points 10, 40, 100 become -60, -90, -100.
    return create(_duration, {_config.controlPoint2 - end, _config.controlPoint1 - end, -end});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    _config = config;
    return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void BezierTo::update(float t) {
    // The configured points are absolute, so only the start comes from the node and nothing is
    // added to the result.
    if (_target) _target->setPosition(bezierPoint(t, _start, _config));
}

BezierTo* BezierTo::clone() const {
    return create(_duration, _config);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    // Each axis runs between its own recorded start and end, so an uneven scale can become even
    // and the other way round.
    if (_target) _target->setScale(lerp(_startX, _endX, t), lerp(_startY, _endY, t));
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    _factorX = factorX;
    _factorY = factorY;
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Starting with base and last value equal makes the first ratio 1. An axis that starts at
    // scale 0 stays at 0, because the base is only ever multiplied.
    _baseX = _lastX = target->getScaleX();
    _baseY = _lastY = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!_target) return;
    // Another action's share shows as the ratio between the scale now and the one set last
    // (exactly 1 when nobody else scaled); through a scale of 0 that share is lost.
    if (_lastX != 0) _baseX *= _target->getScaleX() / _lastX;
    if (_lastY != 0) _baseY *= _target->getScaleY() / _lastY;
    // The factor grows from 1 to its full value on top of the base. With start 2 and factor 3, t =
    // 0.5 sets 4; if another action doubles that to 8, the base becomes 4 and t = 1 sets 12.
    _target->setScale(_baseX * lerp(1, _factorX, t), _baseY * lerp(1, _factorY, t));
    _lastX = _target->getScaleX();
    _lastY = _target->getScaleY();
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 wipes out the scale and has no reciprocal to bring it back.
    if (_factorX == 0 || _factorY == 0) return nullptr;
    return create(_duration, 1 / _factorX, 1 / _factorY);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return create(duration, degrees, degrees);
}

RotateTo* RotateTo::create(float duration, float degreesX, float degreesY) {
    return createAutoreleased<RotateTo>(duration, degreesX, degreesY);
}

bool RotateTo::init(float duration, float degreesX, float degreesY) {
    _endX = degreesX;
    _endY = degreesY;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getRotationSkewX();
    _startY = target->getRotationSkewY();
    // The turn is fixed once at the start and separately for each skew, so the two may go round in
    // opposite directions.
    _turnX = shortestTurn(_startX, _endX);
    _turnY = shortestTurn(_startY, _endY);
}

void RotateTo::update(float t) {
    if (!_target) return;
    // The sum can end a full turn away from the angle asked for: from 350 to 10 it passes 360 and
    // would reach 370. Setting the end value at t = 1 gives 10 instead, free of rounding as well.
    setRotationSkews(_target, t == 1 ? _endX : _startX + _turnX * t, t == 1 ? _endY : _startY + _turnY * t);
}

RotateTo* RotateTo::clone() const {
    return create(_duration, _endX, _endY);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return create(duration, degrees, degrees);
}

RotateBy* RotateBy::create(float duration, float degreesX, float degreesY) {
    return createAutoreleased<RotateBy>(duration, degreesX, degreesY);
}

bool RotateBy::init(float duration, float degreesX, float degreesY) {
    _deltaX = degreesX;
    _deltaY = degreesY;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = _previousX = target->getRotationSkewX();
    _startY = _previousY = target->getRotationSkewY();
}

void RotateBy::update(float t) {
    if (!_target) return;
    // Takes over rotation by others just as MoveBy does with position, for each skew on its own.
    _startX += _target->getRotationSkewX() - _previousX;
    _startY += _target->getRotationSkewY() - _previousY;
    // The angle is not shortened as in RotateTo, so a delta of 720 makes two full turns.
    setRotationSkews(_target, _startX + _deltaX * t, _startY + _deltaY * t);
    _previousX = _target->getRotationSkewX();
    _previousY = _target->getRotationSkewY();
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _deltaX, _deltaY);
}
RotateBy* RotateBy::reverse() const {
    return create(_duration, -_deltaX, -_deltaY);
}

}  // namespace engine
