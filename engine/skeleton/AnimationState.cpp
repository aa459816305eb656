/*
 * Keeps one current entry per track, each with a chain of queued successors and at most one
 * predecessor it is fading from. update() moves the times, ends fades and promotes queued entries,
 * while apply() only reads that state to pose a skeleton. Every change records its events in a
 * pending list, and the public methods call drain() last, so listeners run only when the tracks
 * are consistent again. Pending events hold references, which keeps an entry alive until its last
 * event has been delivered.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/skeleton/AdoptRef.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

AnimationState::AnimationState(RefPtr<AnimationStateData> data) : _data(std::move(data)) {}

bool AnimationState::acceptsTrack(int trackIndex) {
    if (trackIndex >= 0 && trackIndex < kMaxTracks) return true;
    logPrint(LogPriority::Debug, "engine", "AnimationState: no track %d (0 to %d)", trackIndex,
             kMaxTracks - 1);
    return false;
}

RefPtr<TrackEntry> AnimationState::newEntry(int trackIndex, const Animation& animation, bool loop) const {
    return adoptRef(new TrackEntry(trackIndex, animation, loop));
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(trackIndex)].get();
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const char* name, bool loop) {
    return setAnimation(trackIndex, name ? _data->getSkeletonData().findAnimation(name) : nullptr, loop);
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const Animation* animation, bool loop) {
    if (!animation || !acceptsTrack(trackIndex)) return nullptr;
    RefPtr<TrackEntry> entry = newEntry(trackIndex, *animation, loop);
    // Looked up while the old entry is still current; setCurrent() decides from this duration
    // whether to fade or to cut.
    if (TrackEntry* current = getCurrent(trackIndex))
        entry->_mixDuration = _data->getMix(current->_animation, animation);
    setCurrent(trackIndex, entry);
    drain();
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const char* name, bool loop, float delay) {
    return addAnimation(trackIndex, name ? _data->getSkeletonData().findAnimation(name) : nullptr, loop,
                        delay);
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const Animation* animation, bool loop, float delay) {
    if (!animation || !acceptsTrack(trackIndex)) return nullptr;
    RefPtr<TrackEntry> entry = newEntry(trackIndex, *animation, loop);
    TrackEntry* last = getCurrent(trackIndex);
    if (!last) {
        entry->_delay = std::max(delay, 0.0f);
        setCurrent(trackIndex, entry);
        drain();
        return entry.get();
    }
    while (last->_next) last = last->_next.get();
    entry->_mixDuration = _data->getMix(last->_animation, animation);
    // With an end time of 2 and a mix of 0.5, delay 0 gives 1.5, so the fade ends as the last
    // entry does; delay -0.25 gives 1.25. The result is never below 0, the start of the last
    // entry.
    if (delay <= 0) delay = std::max(0.0f, last->getEndTime() - entry->_mixDuration + delay);
    entry->_delay = delay;
    last->_next = entry;
    return entry.get();
}

void AnimationState::clearTrack(int trackIndex) {
    if (!getCurrent(trackIndex)) return;
    // Taken out of its slot first, so listeners called from drain() find the track empty. The
    // track vector does not shrink.
    RefPtr<TrackEntry> ended = std::move(_tracks[static_cast<size_t>(trackIndex)]);
    endAndDispose(*ended);
    drain();
}

void AnimationState::clearTracks() {
    for (RefPtr<TrackEntry>& track : _tracks) {
        if (!track) continue;
        RefPtr<TrackEntry> ended = std::move(track);
        endAndDispose(*ended);
    }
    drain();
}

// Puts the entry in its slot and queues End for the old entry, any Dispose events, then Start for
// the new one. It does not drain: the caller must, once its own changes are complete.
void AnimationState::setCurrent(int trackIndex, RefPtr<TrackEntry> entry) {
    const size_t index = static_cast<size_t>(trackIndex);
    if (index >= _tracks.size()) _tracks.resize(index + 1);
    RefPtr<TrackEntry> current = std::move(_tracks[index]);
    _tracks[index] = entry;
    if (current) {
        queueEvent(EventType::End, *current);
        // Queued entries never started, so they get Dispose without End.
        for (RefPtr<TrackEntry> queued = std::move(current->_next); queued; queued = std::move(queued->_next))
            dispose(*queued);
        // Only one level of fading is kept. If A is still fading out under B when C arrives, A is
        // dropped at once and C fades from B.
        if (current->_previous) {
            dispose(*current->_previous);
            current->_previous.reset();
        }
        if (entry->_mixDuration > 0) {
            // The old entry has had its End but keeps playing under the new one; its Dispose
            // follows when the fade is over or cut short.
            entry->_previous = current;
            entry->_mixTime = 0;
        } else {
            dispose(*current);
        }
    }
    queueEvent(EventType::Start, *entry);
}

void AnimationState::endAndDispose(TrackEntry& entry) {
    queueEvent(EventType::End, entry);
    for (RefPtr<TrackEntry> queued = std::move(entry._next); queued; queued = std::move(queued->_next))
        dispose(*queued);
    if (entry._previous) {
        dispose(*entry._previous);
        entry._previous.reset();
    }
    dispose(entry);
}

// Only marks the entry and queues the event; the owning references are dropped by the callers.
void AnimationState::dispose(TrackEntry& entry) {
    entry._disposed = true;
    queueEvent(EventType::Dispose, entry);
}

void AnimationState::update(float delta) {
    delta *= _timeScale;
    for (size_t index = 0; index < _tracks.size(); ++index) {
        // Holds a reference of its own, because setCurrent() below can take this entry out of its
        // slot.
        RefPtr<TrackEntry> current = _tracks[index];
        if (!current) continue;

        float step = delta;
        if (current->_delay > 0) {  // waiting to start on a track that was empty
            const float wait = std::fabs(delta);
            if (wait <= current->_delay) {
                current->_delay -= wait;
                continue;
            }
            // Only the time beyond the delay is played: with delay 0.3 and delta 0.5 the step is
            // 0.2, with the sign of delta kept.
            step = std::copysign(wait - current->_delay, delta);
            current->_delay = 0;
        }
        advance(*current, step, true);

        if (TrackEntry* previous = current->_previous.get()) {
            // The outgoing entry moves on so its pose does not freeze, but it fires no more key
            // events.
            advance(*previous, delta, false);
            // Fades use the absolute time step, so they finish even when playback runs backwards.
            current->_mixTime += std::fabs(delta);
            if (current->_mixTime >= current->_mixDuration) {
                dispose(*previous);
                current->_previous.reset();
            }
        }

        // Compares against the unwrapped time, which keeps growing on a looping entry, so a delay
        // may span several loops. Entries moving backwards do not hand over, and one long step can
        // pass through several queued entries.
        while (current->_next && current->_timeScale * delta >= 0 &&
               current->_time >= current->_next->_delay) {
            // Unlinked before setCurrent(), which would otherwise dispose of it with the rest of
            // the old entry's queue. Whatever was queued after it hangs on the new entry and
            // survives.
            RefPtr<TrackEntry> next = std::move(current->_next);
            // The overshoot becomes the new entry's time: at time 1.7 with a delay of 1.5 it
            // starts at 0.2.
            const float excess = current->_time - next->_delay;
            next->_delay = 0;
            setCurrent(static_cast<int>(index), next);
            next->_time = excess;
            // Marks the entry as already advanced; the call below has fired its keys at 0, and the
            // next update must not fire them again.
            next->_lastTime = 0;
            emitPass(*next, -1);
            current = next;
        }
    }
    drain();
}

void AnimationState::advance(TrackEntry& entry, float delta, bool emit) {
    const float change = delta * entry._timeScale;
    const float before = entry._time;
    const bool fresh = entry._lastTime < 0;  // never advanced: keys at 0 are still ahead
    entry._lastTime = before;
    if (change < 0) {  // backwards from the end at the latest, down to 0 at most
        // A non-looping entry may have run far past its end. With end time 2, time 5 and a change
        // of -0.5 it lands on 1.5, not 4.5. Moving backwards fires no events.
        const float from = entry._loop ? before : std::min(before, entry.getEndTime());
        entry._time = std::max(from + change, 0.0f);
        return;
    }
    entry._time += change;
    if (emit) emitPass(entry, fresh ? -1.0f : before);
}

void AnimationState::emitPass(TrackEntry& entry, float last) {
    const float time = entry._time;
    if (time <= last) return;
    const Animation& animation = *entry._animation;
    const float duration = animation.getDuration();
    _collected.clear();
    // A looping animation of zero duration comes here too, which avoids dividing by zero below.
    // Complete is queued only in the step that crosses the end, so it fires once during forward
    // play.
    if (!entry._loop || duration <= 0) {
        animation.collectEvents(last, time, _collected);
        for (const Event* event : _collected) queueEvent(EventType::Event, entry, event);
        if (last < duration && time >= duration) queueEvent(EventType::Complete, entry, nullptr, 1);
        return;
    }
    // Keys from the rest of the pass the time was in, then the pass end, then keys of the pass it
    // reached that were not already passed in this step (each key fires at most once per step).
    const float firstPass = last < 0 ? 0.0f : std::floor(last / duration);
    const float lastPass = std::floor(time / duration);
    const float after = last - firstPass * duration;
    animation.collectEvents(after, lastPass > firstPass ? duration : time - firstPass * duration, _collected);
    for (const Event* event : _collected) queueEvent(EventType::Event, entry, event);
    if (lastPass <= firstPass) return;
    queueEvent(EventType::Complete, entry, nullptr, static_cast<int>(lastPass));
    _collected.clear();
    const float upTo = lastPass - firstPass >= 2 ? after : std::min(after, time - lastPass * duration);
    animation.collectEvents(-1, upTo, _collected);
    for (const Event* event : _collected) queueEvent(EventType::Event, entry, event);
}

void AnimationState::apply(Skeleton& skeleton) const {
    for (const RefPtr<TrackEntry>& current : _tracks) {
        if (!current) continue;
        float alpha = 1;
        if (const TrackEntry* previous = current->_previous.get()) {
            // The outgoing pose is applied in full and the incoming one blended over it: 0.1 into
            // a 0.4 fade the weight is 0.25. Tracks go in ascending order, so later ones pose over
            // earlier ones.
            previous->_animation->apply(skeleton, previous->_time, previous->_loop, 1);
            if (current->_mixDuration > 0) alpha = std::min(1.0f, current->_mixTime / current->_mixDuration);
        }
        current->_animation->apply(skeleton, current->_time, current->_loop, alpha);
    }
}

void AnimationState::queueEvent(EventType type, TrackEntry& entry, const Event* event, int loopCount) {
    _pending.push_back({type, RefPtr<TrackEntry>(&entry), event, loopCount});
}

void AnimationState::drain() {
    if (_draining) return;  // a listener's change: the running drain delivers its events too
    _draining = true;
    // The size is read again on each round, so events queued by listeners are delivered in this
    // same loop.
    for (size_t i = 0; i < _pending.size(); ++i) {
        const PendingEvent pending = _pending[i];  // listeners may queue more and move the vector
        TrackEntry& entry = *pending.entry;
        // Called through a copy, since the listener may replace itself during the call.
        const AnimationStateListener entryListener = entry._listener;
        if (entryListener) entryListener(*this, pending.type, entry, pending.event, pending.loopCount);
        const AnimationStateListener stateListener = _listener;
        if (stateListener) stateListener(*this, pending.type, entry, pending.event, pending.loopCount);
        // Lets go of the listener and its captures even if someone still holds the entry.
        if (pending.type == EventType::Dispose) entry._listener = nullptr;
    }
    _pending.clear();
    _draining = false;
}

}  // namespace engine::skeleton
