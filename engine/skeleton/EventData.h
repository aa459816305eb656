#pragma once

#include <string>

namespace engine::skeleton {

/// A named event with the values its keys take unless they give their own.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// One key of an event timeline: the event, its time in the animation and its values.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

}  // namespace engine::skeleton
