#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

/// Touches one at a time. A touch whose began callback returns true is claimed: the listener then
/// receives its moves, end or cancel. A swallowing claimer keeps the touch from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
    // Declared first, next to the base's fields, because every dispatch reads them.
    bool _swallowTouches = false;
    uint64_t _claimedSmallIds = 0;      // bit n: touch id n (0 to 63) is claimed
    std::vector<int> _claimedOtherIds;  // other claimed ids

public:
    static constexpr const char* LISTENER_ID = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();

    /// Takes effect at once, also for touches already claimed.
    void setSwallowTouches(bool swallow) {
        if (_swallowTouches == swallow) return;
        _swallowTouches = swallow;
        ++s_stateChanges;
    }
    bool isSwallowTouches() const { return _swallowTouches; }
    /// Whether the touch with this id is claimed by this listener.
    bool hasClaimed(int touchId) const {
        if (isSmallId(touchId)) return (_claimedSmallIds >> touchId) & 1;
        return std::find(_claimedOtherIds.begin(), _claimedOtherIds.end(), touchId) != _claimedOtherIds.end();
    }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne();
    static bool isSmallId(int touchId) { return touchId >= 0 && touchId < 64; }
    void claim(int touchId) {
        if (isSmallId(touchId))
            _claimedSmallIds |= uint64_t{1} << touchId;
        else if (!hasClaimed(touchId))
            _claimedOtherIds.push_back(touchId);
    }
    void unclaim(int touchId) {
        if (isSmallId(touchId))
            _claimedSmallIds &= ~(uint64_t{1} << touchId);
        else
            _claimedOtherIds.erase(std::remove(_claimedOtherIds.begin(), _claimedOtherIds.end(), touchId),
                                   _claimedOtherIds.end());
    }
};

}  // namespace engine
