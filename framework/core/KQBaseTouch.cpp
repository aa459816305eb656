// KQBase: the touch state machine of one node, the two-finger gestures and stopping a touch.
#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQUtils.h"

namespace {

/// A finger that strays this far (points, either axis) from where it came down is no click.
constexpr float kClickSlop = 15;
/// A move must exceed this (points, per axis) to set the drag direction.
constexpr float kDirectionDeadZone = 20;

void logCancel(const char* what, const char* text) {
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", what, text);
}

/// The magnitude clamped into [minimum, maximum], the sign kept.
float clampScale(double scale, float minimum, float maximum) {
    // The limits apply to the size of the scale, so a mirrored node stays mirrored. With limits
    // 0.5 and 3, -5 becomes -3 and -0.2 becomes -0.5. Zero counts as positive and gives 0.5.
    const double magnitude = std::fabs(scale);
    const double sign = scale < 0 ? -1 : 1;
    if (magnitude < minimum) return static_cast<float>(sign * minimum);
    if (magnitude > maximum) return static_cast<float>(sign * maximum);
    return static_cast<float>(scale);
}

}  // namespace

// Shared by all nodes, so that each delayed end of a touch gets a key of its own.
int KQBase::s_endTouchIdCounter = 0;

bool KQBase::pressEffectWanted() const {
    // A configured texture swap counts as an effect even when the click and move effects are off,
    // but the node must still be clickable or movable.
    const bool swaps = _selectedSpriteSuffix.has_value();
    return (_clickAble && (_clickEffect || swaps)) || (_moveAble && (_moveEffect || swaps));
}

KQTouchEvent KQBase::newTouchEvent(engine::Touch* touch) {
    const engine::Node* self = nodeInstance();
    const engine::Node* parent = self->getParent();
    const engine::Vec2 world = touch->getLocation();
    // Without a parent there is no parent space to convert to, so the last known location is used.
    const engine::Vec2 location = parent ? parent->convertTouchToNodeSpace(touch) : _lastLocation;
    const engine::Vec2 offsetWorld = world - _startWorldLocation;
    // Building an event also updates these maxima, so it is not a pure read. Each axis keeps its
    // largest distance: a finger dragged 40 points and brought back to 5 still reports 40.
    _maxOffsetWorld.x = std::fmax(_maxOffsetWorld.x, std::fabs(offsetWorld.x));
    _maxOffsetWorld.y = std::fmax(_maxOffsetWorld.y, std::fabs(offsetWorld.y));

    KQTouchEvent event;
    event.x = location.x;
    event.y = location.y;
    event.offsetX = location.x - _startLocation.x;
    event.offsetY = location.y - _startLocation.y;
    event.offsetWorldX = offsetWorld.x;
    event.offsetWorldY = offsetWorld.y;
    event.maxOffsetWorldX = _maxOffsetWorld.x;
    event.maxOffsetWorldY = _maxOffsetWorld.y;
    // Measured from the previous move, so the event must be built before rememberTouchLocation()
    // runs; afterwards the delta would be zero.
    event.deltaX = world.x - _lastWorldLocation.x;
    event.deltaY = world.y - _lastWorldLocation.y;
    event.turnDeltaX = world.x - _turnWorldLocation.x;
    event.turnDeltaY = world.y - _turnWorldLocation.y;
    event.elapsedMs = KQUtils::millisecond() - _touchStartTime;
    event.touch = touch;
    event.owner = this;
    return event;
}

bool KQBase::containsTouchLocation(engine::Touch* touch) {
    const engine::Node* self = nodeInstance();
    // A custom rectangle replaces the content rectangle entirely. It is tested in the node's space
    // or in world space, and the hollow part, where touches fall through, uses the same space.
    if (_customizeTouchRectEnabled) {
        const engine::Vec2 point =
            _customizeTouchRectInNode ? self->convertTouchToNodeSpace(touch) : touch->getLocation();
        return _customizeTouchRect.containsPoint(point) &&
               !(_customizeHollowTouchRectEnabled && _customizeHollowTouchRect.containsPoint(point));
    }
    return getContentRectInNode().containsPoint(self->convertTouchToNodeSpace(touch));
}

bool KQBase::touchBegan(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<engine::Node> self(nodeInstance());  // callbacks may remove the node
    if ((!_moveAble && !_clickAble) || !_enabled) return false;
    if (!_invisibleTouchAble && !KQUtils::isVisibleInParent(self.get())) return false;
    // While one finger is held, a node with _touchOneNodeOnce set refuses other fingers. The same
    // finger passes, so this test does not stop several nodes from taking one touch.
    if (globalMovingTouchId != -1 && globalMovingTouchId != touch->getId() && _touchOneNodeOnce) return false;
    if (_touching || _pinchStarted) return false;
    if (!containsTouchLocation(touch)) return false;

    // _touchId is cleared when the touch ends, while _firstTouchId stays and lets touchesBegan()
    // tell the second finger from the first.
    _touchId = _firstTouchId = touch->getId();
    _secondTouchId = -1;
    _touching = true;
    _touchStopped = false;
    globalMovingTouchId = touch->getId();

    const engine::Node* parent = self->getParent();
    // Absolute dragging adds the finger's total travel to this position, so it is fixed once per
    // touch.
    _startPosition = self->getPosition();
    _startLocation = _lastLocation = parent ? parent->convertTouchToNodeSpace(touch) : touch->getLocation();
    _startWorldLocation = _lastWorldLocation = _turnWorldLocation = touch->getLocation();
    _maxOffsetWorld = engine::Vec2::ZERO;
    _touchStartTime = KQUtils::millisecond();
    _firstMove = true;
    _isClick = true;
    _lastPinchDistance = _lastPinchAngle = 0;

    // Built after all starting points are set, so the first event reports zero offsets and deltas
    // instead of leftovers from the last touch.
    KQTouchEvent event = newTouchEvent(touch);
    const bool accepted = doEventTouchAble(self.get(), &event);
    if (!accepted || _touchStopped) {
        // A touch stopped inside the callback stays claimed when the callback accepted it; all of
        // its later moves and its end are then ignored.
        _touching = false;
        _touchId = -1;
        globalMovingTouchId = -1;
        _pinchStarted = false;
        return accepted;
    }
    // The effect waits for the callback's answer, so a refused touch does not flash the pressed
    // look.
    if (pressEffectWanted()) setEffect(true);
    return true;
}

void KQBase::touchMoved(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<engine::Node> self(nodeInstance());
    const engine::Vec2 world = touch->getLocation();
    if (!_pinchActive && !_touchStopped) {
        // Once lost, the click does not come back, even if the finger returns to its start. At 14
        // points off it is still a click, at 15 no longer.
        if (_isClick)
            _isClick = !_pinchStarted && std::fabs(world.x - _startWorldLocation.x) < kClickSlop &&
                       std::fabs(world.y - _startWorldLocation.y) < kClickSlop;
        if (_moveAble) {
            KQTouchEvent event = newTouchEvent(touch);
            const float dx = world.x - _lastWorldLocation.x, dy = world.y - _lastWorldLocation.y;
            // The comparison is with the previous move, not the start. A step of 12 points keeps
            // the known direction, while -25 switches to down. Slow drags and jitter therefore do
            // not count as turns.
            const bool up = dy > kDirectionDeadZone ? true : dy < -kDirectionDeadZone ? false : _movingUp;
            const bool right = dx > kDirectionDeadZone    ? true
                               : dx < -kDirectionDeadZone ? false
                                                          : _movingRight;
            // The first move has no earlier direction to compare with and only sets one. The event
            // was built above, so a new turning point shows in turnDelta from the next event on.
            if (!_firstMove && (right != _movingRight || up != _movingUp))
                _turnWorldLocation = _lastWorldLocation;
            _movingRight = right;
            _movingUp = up;
            _firstMove = false;

            if (!_horizontalMove && !_verticalMove) {
                doEventMoving(self.get(), &event);
            } else {
                const engine::Vec2 location(event.x, event.y);
                // Relative mode adds each step to the current position; absolute mode adds the
                // total travel to the start. They differ at a limit: from x 100 with a maximum of
                // 120, a finger going to +50 and back to +10 ends at 110 in absolute mode, but at
                // 80 in relative mode if it went there in steps of 30, 20 and -40.
                engine::Vec2 target = _relativeMove ? self->getPosition() : _startPosition;
                const engine::Vec2 change =
                    _relativeMove ? location - _lastLocation : location - _startLocation;
                if (_horizontalMove) target.x += change.x;
                if (_verticalMove) target.y += change.y;
                // Only a rectangle with both sides zero means no limit. With width 200 and height
                // 0, y is held at the rectangle's y.
                if (_moveAbleRect.size.width != 0 || _moveAbleRect.size.height != 0) {
                    target.x =
                        std::fmin(std::fmax(target.x, _moveAbleRect.getMinX()), _moveAbleRect.getMaxX());
                    target.y =
                        std::fmin(std::fmax(target.y, _moveAbleRect.getMinY()), _moveAbleRect.getMaxY());
                }
                event.x = target.x;
                event.y = target.y;
                const bool allowed = doEventWillMoveTo(self.get(), &event);
                // The flags are tested again because the callback may have changed them. The
                // finger's location is still remembered, so the next relative step starts from
                // here and does not include the refused one.
                if (!allowed || !_moveAble || _touchStopped) {
                    rememberTouchLocation(touch);
                    return;
                }
                // The position is taken from the event, not from target, so changes the callback
                // makes to x and y take effect. They are not clamped again.
                self->setPosition(event.x, event.y);
                doEventMoving(self.get(), &event);
            }
        }
        // A finger that strays from a plain button ends its press effect while it moves.
        if (_clickAble && !_isClick && !_moveAble && (_clickEffect || _selectedSpriteSuffix))
            setEffect(_selected);
    }
    // This also runs during a pinch, when the block above is skipped: pinch() uses the remembered
    // world location as the first finger's position.
    rememberTouchLocation(touch);
}

void KQBase::rememberTouchLocation(engine::Touch* touch) {
    if (const engine::Node* parent = nodeInstance()->getParent())
        _lastLocation = parent->convertTouchToNodeSpace(touch);
    _lastWorldLocation = touch->getLocation();
}

void KQBase::touchEnded(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<engine::Node> self(nodeInstance());
    if (_touchStopped || !_touching) return;
    // The look is restored before any callback, so a selection changed by the click handler is not
    // overwritten.
    if (pressEffectWanted()) setEffect(_selected);
    KQTouchEvent event = newTouchEvent(touch);
    if (_clickAble && _isClick) {
        if (!_pinchStarted && _enabled) {
            const int64_t now = KQUtils::millisecond();
            // Without a double-click handler, a quick second tap is an ordinary click. With one,
            // the first tap has already been reported as a click. At a limit of 300 ms, taps 250
            // ms apart give a click and then a double click.
            if (now - _lastClickTime <= _doubleClickSpeed && _onDoubleClick)
                doEventDblClick(self.get(), &event);
            else
                doEventClick(self.get(), &event);
            _lastClickTime = now;
        }
    } else if (_moveAble) {
        doEventMoveEnded(self.get(), &event);
    }
    // The global id is released only if it is this node's finger. All state is cleared before the
    // final callback, which therefore finds the node ready for a new touch.
    if (globalMovingTouchId == _touchId) globalMovingTouchId = -1;
    _touching = false;
    _pinchStarted = false;
    _touchId = -1;
    doEventTouchEnded(self.get(), &event);
}

void KQBase::touchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<engine::Node> self(nodeInstance());
    logCancel("touchCancelled", "touch cancelled");
    KQTouchEvent cancelled = newTouchEvent(touch);
    doEventTouchCancelled(self.get(), &cancelled);
    // The cancel callback runs first; touchEnded() then restores the look and releases the touch,
    // so its callbacks can follow.
    touchEnded(touch, event);
}

void KQBase::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!_touching || !(_zoomAble || _rotateAble) || _secondTouchId != -1) return;
    const engine::Touch* second = nullptr;
    for (const engine::Touch* touch : touches) {
        if (touch && touch->getId() != _firstTouchId) {
            second = touch;
            break;
        }
    }
    if (!second) return;
    _secondTouchId = second->getId();
    _pinchActive = true;
    _pinchStarted = true;
    // Lifting the fingers after a pinch must not count as a click.
    _isClick = false;

    engine::Node* self = nodeInstance();
    // The size divides the midpoint below, so an empty side leaves the anchor as it is.
    const engine::Size size = self->getContentSize();
    if (!_aboutFingersMidpoint || self->isIgnoreAnchorPointForPosition() || size.width == 0 ||
        size.height == 0)
        return;
    // Re-anchor at the fingers' midpoint without moving the node on screen, so that scaling and
    // rotation turn about the fingers.
    const engine::Vec2 midpoint =
        (self->convertToNodeSpace(_lastWorldLocation) + self->convertToNodeSpace(second->getLocation())) / 2;
    // The world point is taken before the anchor changes, because the node's own space shifts with
    // it.
    const engine::Vec2 world = self->convertToWorldSpace(midpoint);
    const engine::Node* parent = self->getParent();
    self->setPosition(parent ? parent->convertToNodeSpace(world) : world);
    // In a node of 200 by 100, a midpoint of (50, 50) gives the anchor (0.25, 0.5).
    self->setAnchorPoint({midpoint.x / size.width, midpoint.y / size.height});
}

void KQBase::touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!_touching || !_pinchActive || _touchStopped) return;
    for (const engine::Touch* touch : touches) {
        // Only the second finger drives the gesture. Moves of the first reach it through the
        // location touchMoved() remembers.
        if (touch && touch->getId() == _secondTouchId) {
            pinch(touch);
            return;
        }
    }
}

void KQBase::pinch(const engine::Touch* second) {
    engine::Node* self = nodeInstance();
    const engine::Vec2 location = second->getLocation();
    const double dx = static_cast<double>(location.x) - _lastWorldLocation.x;
    const double dy = static_cast<double>(location.y) - _lastWorldLocation.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Zero means no distance has been measured yet. The first move only records one, so the node
    // does not jump when the pinch begins.
    if (_lastPinchDistance == 0) {
        _lastPinchDistance = distance;
        return;
    }
    if (_zoomAble) {
        // The change is measured against the window width: fingers 50 points further apart in a
        // window 1000 wide give a factor of 1.1.
        const double factor =
            1 + 2 * (distance - _lastPinchDistance) / engine::Director::getInstance()->getWinSize().width;
        const float scaleX = clampScale(self->getScaleX() * factor, _zoomMinScale, _zoomMaxScale);
        if (self->getScaleX() == self->getScaleY())
            self->setScale(scaleX);
        else
            self->setScale(scaleX, clampScale(self->getScaleY() * factor, _zoomMinScale, _zoomMaxScale));
    }
    // Two fingers on one point have no direction: the rotation waits for the next move.
    if (_rotateAble && (dx != 0 || dy != 0)) {
        // The factor turns radians into degrees. The arctangent of the absolute values lies
        // between 0 and 90, and the signs then place it: dx -10 and dy 10 give 45, which becomes
        // 135.
        const double a = std::atan(std::fabs(dy) / std::fabs(dx)) * 57.29578;
        double angle = a;
        if (dy > 0 && dx < 0)
            angle = 180 - a;
        else if (dy < 0 && dx < 0)
            angle = 180 + a;
        else if (dx > 0 && dy < 0)
            angle = 360 - a;
        if (_lastPinchAngle == 0) {
            _lastPinchAngle = angle;
            _lastPinchDistance = distance;
            return;
        }
        // The finger angle grows counter-clockwise while node rotation grows clockwise, hence the
        // subtraction. At rotation 10, fingers turning from 30 to 50 degrees give -10, which wraps
        // to 350.
        double rotation = self->getRotation() - (angle - _lastPinchAngle);
        if (rotation > 360)
            rotation -= 360;
        else if (rotation < 0)
            rotation += 360;
        self->setRotation(static_cast<float>(rotation));
        _lastPinchAngle = angle;
    }
    _lastPinchDistance = distance;
}

void KQBase::touchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {
    // _pinchStarted and _secondTouchId stay set, so the remaining finger cannot click and no new
    // pinch can begin during the same touch.
    _pinchActive = false;
    _lastPinchDistance = _lastPinchAngle = 0;
}

void KQBase::touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    logCancel("touchesCancelled", "touches cancelled");
    touchesEnded(touches, event);
}

void KQBase::resetVariable() {
    // _touchStopped is left alone, because cancelThisTouch() sets it just before calling this.
    if (globalMovingTouchId == _touchId) globalMovingTouchId = -1;
    _touching = false;
    _pinchStarted = false;
    _pinchActive = false;
    _touchId = -1;
    _lastPinchDistance = _lastPinchAngle = 0;
}

void KQBase::endThisTouch(engine::Touch* touch) {
    // Moves are ignored from now on, but the end itself runs from the scheduler, so a callback
    // that calls this can finish first.
    _touchStopped = true;
    engine::Node* self = nodeInstance();
    const std::string key = KQUtils::stringAddInt("EndTouchId", ++s_endTouchIdCounter, 1);
    _pendingEndTouchKeys.push_back(key);
    // Zero interval, repeat and delay make it run once, on a coming scheduler update. The touch is
    // copied because the engine's object may be reused or gone by then. The lambda holds a bare
    // this, so pending calls must be unscheduled before the object is destroyed.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this, copy = *touch, key](float) mutable {
            _pendingEndTouchKeys.erase(
                std::remove(_pendingEndTouchKeys.begin(), _pendingEndTouchKeys.end(), key),
                _pendingEndTouchKeys.end());
            // touchEnded() returns at once for a stopped touch, so the flag is lifted just for
            // this call. It is set again so that later moves of the same finger stay ignored.
            _touchStopped = false;
            touchEnded(&copy, nullptr);
            _touchStopped = true;
        },
        self, 0, 0, 0, false, key);
}

void KQBase::unschedulePendingEndTouches() {
    // The director may already be gone at shutdown. The keys are then simply dropped.
    engine::Director* director = engine::Director::getInstanceIfAlive();
    if (director)
        for (const std::string& key : _pendingEndTouchKeys)
            director->getScheduler()->unschedule(key, nodeInstance());
    _pendingEndTouchKeys.clear();
}

void KQBase::cancelThisTouch(engine::Touch*) {
    // Unlike endThisTouch(), this acts at once and raises no click, move-ended or touch-ended
    // event. The stopped flag lasts until the next touch that touchBegan() takes up.
    if (pressEffectWanted()) setEffect(_selected);
    _touchStopped = true;
    resetVariable();
}
