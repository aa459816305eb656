#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

/// Touches one at a time. A touch whose began callback returns true is claimed: the listener then
/// receives its moves, end or cancel. A swallowing claimer keeps the touch from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();

    /// Takes effect at once, also for touches already claimed.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    /// Whether the touch with this id is claimed by this listener.
    bool hasClaimed(int touchId) const;

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne();
    void claim(int touchId);
    void unclaim(int touchId);

    bool _swallowTouches = false;
    std::vector<int> _claimedTouchIds;
};

}  // namespace engine
