#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// One finger on the screen. Locations are world points (origin bottom-left, y up).
/// A plain value: copies are independent snapshots.
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location) : _id(id), _location(location), _previous(location), _start(location) {}

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }

    /// Moves the touch: the current location becomes the previous one.
    void moveTo(Vec2 location) {
        _previous = _location;
        _location = location;
    }

private:
    int _id = 0;
    Vec2 _location, _previous, _start;
};

}  // namespace engine
