#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Touch;

/// One finger of a batch: its id and world location.
struct TouchPoint {
    int id;
    Vec2 location;
};

/// One input as it was injected, for an observer of the injector (a recorder).
struct InjectedInput {
    enum class Kind { TouchesBegan, TouchesMoved, TouchesEnded, TouchesCancelled, KeyPressed, KeyReleased };
    Kind kind = Kind::TouchesBegan;
    /// The fingers of a touch event, as given (ids not down included).
    std::vector<TouchPoint> points;
    /// The key of a key event.
    int keyCode = 0;
};

/// Turns raw input into events for the director's event dispatcher, for tests and hosts.
/// It keeps one live Touch per id (previous and start locations maintained) from began to
/// ended or cancelled. Locations are world points (origin bottom-left, y up).
class InputInjector {
public:
    /// A began for an id that is still down starts a new touch under that id.
    void touchBegan(int id, Vec2 location) { touchesBegan({{id, location}}); }
    /// Moves, ends and cancels of ids that are not down are ignored.
    void touchMoved(int id, Vec2 location) { touchesMoved({{id, location}}); }
    void touchEnded(int id, Vec2 location) { touchesEnded({{id, location}}); }
    void touchCancelled(int id, Vec2 location) { touchesCancelled({{id, location}}); }
    /// Several fingers in one event.
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);

    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

    /// Called with every injection as it was asked for, before it is dispatched; empty for none.
    void setObserver(std::function<void(const InjectedInput&)> observer) { _observer = std::move(observer); }

    /// The live touch with this id, or null when it is not down.
    const Touch* getTouch(int id) const;
    size_t getTouchCount() const { return _touches.size(); }

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    void dispatch(Phase phase, const std::vector<TouchPoint>& points);

    // Shared so that a touch ended by a nested injection stays valid for the event in flight.
    std::map<int, std::shared_ptr<Touch>> _touches;
    std::function<void(const InjectedInput&)> _observer;
};

}  // namespace engine
