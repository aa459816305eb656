#pragma once

#include "engine/events/Event.h"

namespace engine {

/// Key codes the platform delivers.
struct KeyCode {
    static constexpr int BACK = 6;
    static constexpr int MENU = 18;
};

/// A key going down or up.
class EventKeyboard : public Event {
public:
    EventKeyboard(int keyCode, bool pressed) : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed) {}

    int getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

private:
    int _keyCode;
    bool _pressed;
};

}  // namespace engine
