#pragma once

#include <functional>

#include "engine/events/EventListener.h"

namespace engine {

class Event;

/// Key presses and releases; every keyboard listener receives every key (codes in KeyCode).
class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__keyboard";
    using Callback = std::function<void(int keyCode, Event*)>;

    static EventListenerKeyboard* create();

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    Callback onKeyPressed;
    Callback onKeyReleased;

private:
    EventListenerKeyboard();
};

}  // namespace engine
