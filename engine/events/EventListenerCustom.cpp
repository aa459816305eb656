/*
 * Builds custom-event listeners whose listener ID is the event name itself, so the dispatcher can
 * find them by that name.
 */
#include "engine/events/EventListenerCustom.h"

#include <utility>

#include "engine/platform/Log.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    // Checked before allocating, so a refused call creates nothing and callers must handle null.
    if (eventName.empty() || !callback) {
        log("EventListenerCustom: a custom listener needs an event name and a callback");
        return nullptr;
    }
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    // The caller owns no reference; registration retains the listener.
    listener->autorelease();
    return listener;
}

EventListenerCustom::EventListenerCustom(const std::string& eventName, Callback callback)
    : EventListener(Type::CUSTOM, eventName), _callback(std::move(callback)) {}

}  // namespace engine
