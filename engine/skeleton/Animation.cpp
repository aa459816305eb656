#include "engine/skeleton/Animation.h"

#include <cmath>

#include "engine/skeleton/EventTimeline.h"

namespace engine::skeleton {

void Animation::apply(Skeleton& skeleton, float time, bool loop, float alpha) const {
    if (loop && _duration > 0) time = std::fmod(time, _duration);
    for (const auto& timeline : _timelines) timeline->apply(skeleton, time, alpha);
}

void Animation::collectEvents(float after, float upTo, std::vector<const Event*>& out) const {
    for (const auto& timeline : _timelines)
        if (timeline->getType() == Timeline::Type::Event)
            static_cast<const EventTimeline&>(*timeline).collect(after, upTo, out);
}

}  // namespace engine::skeleton
