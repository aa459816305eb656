#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(_claimedTouchIds.begin(), _claimedTouchIds.end(), touchId) != _claimedTouchIds.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    if (!hasClaimed(touchId)) _claimedTouchIds.push_back(touchId);
}

void EventListenerTouchOneByOne::unclaim(int touchId) {
    _claimedTouchIds.erase(std::remove(_claimedTouchIds.begin(), _claimedTouchIds.end(), touchId),
                           _claimedTouchIds.end());
}

}  // namespace engine
