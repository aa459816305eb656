#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

class EventTimeline;
class Skeleton;

/// A named set of timelines with a duration.
class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);

    const std::string& getName() const { return _name; }
    float getDuration() const { return _duration; }
    const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return _timelines; }

    /// Poses the skeleton at `time` seconds (taken modulo the duration when looping); alpha weights
    /// the keyed values against the current pose.
    void apply(Skeleton& skeleton, float time, bool loop, float alpha) const;

    /// Appends the events of keys with after < key time <= upTo (times within one pass), in key order.
    void collectEvents(float after, float upTo, std::vector<const Event*>& out) const;

private:
    std::string _name;
    std::vector<std::unique_ptr<Timeline>> _timelines;
    std::vector<const EventTimeline*> _eventTimelines;  ///< those of _timelines that fire events
    float _duration;
};

}  // namespace engine::skeleton
