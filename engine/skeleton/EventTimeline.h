#pragma once

#include <vector>

#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

/// Keys that fire events; they do not pose the skeleton.
class EventTimeline : public Timeline {
public:
    EventTimeline() : Timeline(Type::Event) {}

    void addFrame(const Event& event);
    /// One event per key, in key order.
    const std::vector<Event>& getEvents() const { return _events; }
    /// Appends the events of keys with after < time <= upTo, in key order.
    void collect(float after, float upTo, std::vector<const Event*>& out) const;

    void apply(Skeleton&, float, float) const override {}

private:
    std::vector<Event> _events;
};

}  // namespace engine::skeleton
