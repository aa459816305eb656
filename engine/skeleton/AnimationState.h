#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine::skeleton {

class Skeleton;

/// Plays animations on numbered tracks (higher tracks pose over lower ones), with queues, delays,
/// cross-fades and listeners. Events are queued while the state changes and delivered in order once
/// the change is done, so listeners may set, add or clear animations (those events follow the rest).
/// Destroying the state calls no listener.
class AnimationState {
public:
    /// Track indices run from 0 to kMaxTracks - 1; others are refused.
    static constexpr int kMaxTracks = 256;

    explicit AnimationState(RefPtr<AnimationStateData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    AnimationStateData& getData() const { return *_data; }

    /// Advances every track by delta seconds (times this state's time scale): start delays, play
    /// times, cross-fades and queued entries whose start has come; then delivers the events.
    void update(float delta);
    /// Poses the skeleton from every track, an entry being mixed in weighted by mix time / duration
    /// over the entry it replaces.
    void apply(Skeleton& skeleton) const;

    /// Replaces what the track plays (dropping its queue), cross-fading from the entry it replaces
    /// by the data's mix time; START comes at once. Null for an unknown name or track.
    TrackEntry* setAnimation(int trackIndex, const char* name, bool loop);
    TrackEntry* setAnimation(int trackIndex, const Animation* animation, bool loop);
    /// Queues after the track's last entry. A positive delay counts from that entry's start; a delay
    /// of 0 or less is added to its duration minus the mix time. On an empty track the entry becomes
    /// current at once and its time starts after the delay. Null for an unknown name or track.
    TrackEntry* addAnimation(int trackIndex, const char* name, bool loop, float delay);
    TrackEntry* addAnimation(int trackIndex, const Animation* animation, bool loop, float delay);

    /// The track's current entry, or null.
    TrackEntry* getCurrent(int trackIndex) const;
    /// One past the highest track index ever used.
    int getTrackCount() const { return static_cast<int>(_tracks.size()); }
    /// Ends the track's entry and lets go of it, its queue and what it mixes out. The pose stays.
    void clearTrack(int trackIndex);
    void clearTracks();

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }

    /// Called for every event of every entry, after the entry's own listener.
    void setListener(AnimationStateListener listener) { _listener = std::move(listener); }

private:
    struct PendingEvent {
        EventType type;
        RefPtr<TrackEntry> entry;
        const Event* event;
        int loopCount;
    };

    static bool acceptsTrack(int trackIndex);
    RefPtr<TrackEntry> newEntry(int trackIndex, const Animation& animation, bool loop) const;
    void setCurrent(int trackIndex, RefPtr<TrackEntry> entry);
    void endAndDispose(TrackEntry& entry);
    void dispose(TrackEntry& entry);
    void advance(TrackEntry& entry, float delta, bool emit);
    /// Queues the events and completions passed as the entry's time moved forward from last (-1: its start).
    void emitPass(TrackEntry& entry, float last);
    void queueEvent(EventType type, TrackEntry& entry, const Event* event = nullptr, int loopCount = 0);
    void drain();

    RefPtr<AnimationStateData> _data;
    std::vector<RefPtr<TrackEntry>> _tracks;
    float _timeScale = 1;
    AnimationStateListener _listener;
    std::vector<PendingEvent> _pending;
    std::vector<const Event*> _collected;
    bool _draining = false;
};

}  // namespace engine::skeleton
