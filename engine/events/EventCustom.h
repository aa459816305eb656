#pragma once

#include <string>
#include <utility>

#include "engine/events/Event.h"

namespace engine {

/// A named event with a pointer the dispatching code owns (commonly a std::string* or a Value*).
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName, void* userData = nullptr)
        : Event(Type::CUSTOM), _eventName(std::move(eventName)), _userData(userData) {}

    const std::string& getEventName() const { return _eventName; }
    void* getUserData() const { return _userData; }
    void setUserData(void* userData) { _userData = userData; }

private:
    std::string _eventName;
    void* _userData;
};

}  // namespace engine
