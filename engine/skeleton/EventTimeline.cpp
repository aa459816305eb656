/*
 * Keeps each event's time both in _times and in the event, and collect hands out pointers into
 * _events that a later addFrame may invalidate.
 */
#include "engine/skeleton/EventTimeline.h"

namespace engine::skeleton {

void EventTimeline::addFrame(const Event& event) {
    _times.push_back(event.time);
    _events.push_back(event);
}

void EventTimeline::collect(float after, float upTo, std::vector<const Event*>& out) const {
    for (const Event& event : _events)
        if (event.time > after && event.time <= upTo) out.push_back(&event);
}

}  // namespace engine::skeleton
