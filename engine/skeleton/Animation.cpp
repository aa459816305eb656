/*
 * Poses a skeleton by applying each timeline in turn, and gathers events separately through a list
 * of the event timelines picked out at construction.
 */
#include "engine/skeleton/Animation.h"

#include <cmath>

#include "engine/skeleton/EventTimeline.h"

namespace engine::skeleton {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : _name(std::move(name)), _timelines(std::move(timelines)), _duration(duration) {
    for (const auto& timeline : _timelines)
        if (timeline->getType() == Timeline::Type::Event)
            _eventTimelines.push_back(static_cast<const EventTimeline*>(timeline.get()));
}

void Animation::apply(Skeleton& skeleton, float time, bool loop, float alpha) const {
    // With duration 2, time 4.5 poses at 0.5, and exactly 4 poses at 0. A zero duration is left
    // out because fmod would give NaN.
    if (loop && _duration > 0) time = std::fmod(time, _duration);
    for (const auto& timeline : _timelines) timeline->apply(skeleton, time, alpha);
}

void Animation::collectEvents(float after, float upTo, std::vector<const Event*>& out) const {
    for (const EventTimeline* timeline : _eventTimelines) timeline->collect(after, upTo, out);
}

}  // namespace engine::skeleton
