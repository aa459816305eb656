/*
 * Pairs a phase with raw Touch pointers for listeners; the event does not own the touches, so its
 * creator must keep them alive until dispatch has returned.
 */
#pragma once

#include <utility>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

class Touch;

/// One phase of one or more touches.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _code(code), _touches(std::move(touches)) {}

    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

}  // namespace engine
