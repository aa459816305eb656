/*
 * Stores the kind and ID by which the dispatcher groups listeners.
 */
#include "engine/events/EventListener.h"

#include <utility>

namespace engine {

EventListener::EventListener(Type type, std::string listenerID)
    : _listenerID(std::move(listenerID)), _type(type) {}

}  // namespace engine
