#include "engine/events/EventListener.h"

#include <utility>

namespace engine {

EventListener::EventListener(Type type, std::string listenerID)
    : _type(type), _listenerID(std::move(listenerID)) {}

}  // namespace engine
