/*
 * Funnels the touch calls through one routine that tells the observer, updates the map of live
 * touches, sends a single event for the batch and then forgets touches that are over. Key calls
 * also tell the observer first and dispatch second, but leave the map alone. The map is kept up to
 * date even without a director, so touch queries do not depend on one.
 */
#include "engine/events/InputInjector.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Looked up for every event rather than cached, because the director may not exist yet or may be
// gone; null then means the event is not sent.
EventDispatcher* dispatcher() {
    Director* director = Director::getInstanceIfAlive();
    return director ? director->getEventDispatcher() : nullptr;
}
}  // namespace

void InputInjector::touchesBegan(const std::vector<TouchPoint>& points) {
    dispatch(Phase::BEGAN, points);
}
void InputInjector::touchesMoved(const std::vector<TouchPoint>& points) {
    dispatch(Phase::MOVED, points);
}
void InputInjector::touchesEnded(const std::vector<TouchPoint>& points) {
    dispatch(Phase::ENDED, points);
}
void InputInjector::touchesCancelled(const std::vector<TouchPoint>& points) {
    dispatch(Phase::CANCELLED, points);
}

void InputInjector::dispatch(Phase phase, const std::vector<TouchPoint>& points) {
    if (_observer) {
        // Indexed by the phase's number, so the order must match Phase: ENDED is 2 and picks
        // TouchesEnded. kCodes below relies on the same order.
        static constexpr InjectedInput::Kind kKinds[] = {
            InjectedInput::Kind::TouchesBegan, InjectedInput::Kind::TouchesMoved,
            InjectedInput::Kind::TouchesEnded, InjectedInput::Kind::TouchesCancelled};
        _observer({kKinds[static_cast<int>(phase)], points, 0});
    }
    std::vector<std::shared_ptr<Touch>> held;
    for (const TouchPoint& point : points) {
        std::shared_ptr<Touch>& touch = _touches[point.id];
        if (phase == Phase::BEGAN) {
            touch = std::make_shared<Touch>(point.id, point.location);
        } else if (!touch) {
            // The lookup by operator[] has just inserted an empty entry for this unknown id; left
            // in place, it would be counted by getTouchCount.
            _touches.erase(point.id);
            continue;
        } else {
            touch->moveTo(point.location);
        }
        // An id given twice in a moved batch is moved twice and listed twice, so its previous
        // location is then the batch's first point.
        held.push_back(touch);
    }
    // A batch with no live touch sends no event, although the observer has already seen it.
    if (held.empty()) return;

    if (EventDispatcher* target = dispatcher()) {
        static constexpr EventTouch::EventCode kCodes[] = {
            EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED, EventTouch::EventCode::ENDED,
            EventTouch::EventCode::CANCELLED};
        std::vector<Touch*> touches;
        for (auto& touch : held) touches.push_back(touch.get());
        EventTouch event(kCodes[static_cast<int>(phase)], std::move(touches));
        target->dispatchEvent(&event);
    }

    if (phase != Phase::ENDED && phase != Phase::CANCELLED) return;
    // A listener may have started a new touch under the same id meanwhile: keep that one.
    for (auto& touch : held) {
        auto it = _touches.find(touch->getId());
        if (it != _touches.end() && it->second == touch) _touches.erase(it);
    }
}

void InputInjector::keyPressed(int keyCode) {
    if (_observer) _observer({InjectedInput::Kind::KeyPressed, {}, keyCode});
    if (EventDispatcher* target = dispatcher()) {
        EventKeyboard event(keyCode, true);
        target->dispatchEvent(&event);
    }
}

void InputInjector::keyReleased(int keyCode) {
    if (_observer) _observer({InjectedInput::Kind::KeyReleased, {}, keyCode});
    if (EventDispatcher* target = dispatcher()) {
        EventKeyboard event(keyCode, false);
        target->dispatchEvent(&event);
    }
}

const Touch* InputInjector::getTouch(int id) const {
    auto it = _touches.find(id);
    return it == _touches.end() ? nullptr : it->second.get();
}

}  // namespace engine
