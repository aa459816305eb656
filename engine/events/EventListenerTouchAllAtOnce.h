/*
 * Declares a listener that takes the touches of a dispatch as one vector, with a separate callback
 * for each phase; unlike the one-by-one listener it keeps no claims on touch ids.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

/// All touches of one dispatch together, minus those a one-by-one listener swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_all_at_once";
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();

    // One callback of the four is enough: with only onTouchesMoved set this returns true.
    bool checkAvailable() const override {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce();
};

}  // namespace engine
