#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/EventData.h"

namespace engine::skeleton {

class AnimationState;
class TrackEntry;

/// What an animation state reports about an entry.
enum class EventType {
    Start,     ///< the entry became the current one of its track
    End,       ///< the entry stopped being current (replaced or cleared)
    Complete,  ///< a pass through the animation ended; loopCount passes are done
    Event,     ///< an event key was passed
    Dispose,   ///< the state lets go of the entry
};

/// event is set for EventType::Event only; loopCount for EventType::Complete only.
using AnimationStateListener = std::function<void(AnimationState& state, EventType type, TrackEntry& entry,
                                                  const Event* event, int loopCount)>;

/// One animation played, queued or mixed out on a track. Callers may keep a RefPtr to an entry
/// beyond its dispose; it then plays no more.
class TrackEntry : public Ref {
public:
    const Animation& getAnimation() const { return *_animation; }
    int getTrackIndex() const { return _trackIndex; }

    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }

    /// For a queued entry: the time of the entry before it at which it starts. For an entry that was
    /// made current on an empty track: how long it waits before its time starts running.
    float getDelay() const { return _delay; }
    void setDelay(float delay) { _delay = delay; }

    /// Play time in seconds; a looping entry's time keeps growing across passes.
    float getTime() const { return _time; }
    /// Moves the play time; the keys skipped over fire no events.
    void setTime(float time) { _time = _lastTime = time; }
    /// The play time before the last update (-1 before the first).
    float getLastTime() const { return _lastTime; }
    float getEndTime() const { return _animation->getDuration(); }

    /// Negative plays backwards: time falls towards 0 and neither events nor completions fire.
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }

    /// Seconds of the cross-fade from the entry before it.
    float getMixDuration() const { return _mixDuration; }
    void setMixDuration(float duration) { _mixDuration = duration; }
    float getMixTime() const { return _mixTime; }

    /// The entry queued after this one, or null.
    TrackEntry* getNext() const { return _next.get(); }
    /// The entry being mixed out under this one, or null.
    TrackEntry* getPrevious() const { return _previous.get(); }

    /// Called before the state's listener for every event of this entry.
    void setListener(AnimationStateListener listener) { _listener = std::move(listener); }

    bool isDisposed() const { return _disposed; }

private:
    friend class AnimationState;
    TrackEntry(int trackIndex, const Animation& animation, bool loop)
        : _animation(&animation), _trackIndex(trackIndex), _loop(loop) {}

    const Animation* _animation;
    int _trackIndex;
    bool _loop;
    float _delay = 0;
    float _time = 0, _lastTime = -1;
    float _timeScale = 1;
    float _mixDuration = 0, _mixTime = 0;
    RefPtr<TrackEntry> _next;
    RefPtr<TrackEntry> _previous;
    AnimationStateListener _listener;
    bool _disposed = false;
};

}  // namespace engine::skeleton
