#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Receives events of one kind from the event dispatcher, which retains it while registered.
/// It is ordered either by the draw order of the node it is attached to (scene-graph priority)
/// or by a fixed non-zero priority.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    /// Names the events it takes: the event name for custom listeners, the kind for the others.
    const std::string& getListenerID() const { return _listenerID; }

    /// A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) {
        if (_enabled == enabled) return;
        _enabled = enabled;
        ++s_stateChanges;
    }
    bool isEnabled() const { return _enabled; }
    /// Paused while its node is not part of the running scene.
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }
    /// The node it is attached to; null for fixed-priority listeners and once the node is destroyed.
    Node* getAssociatedNode() const { return _node.get(); }
    /// The fixed priority; 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }

    /// Whether the callbacks the dispatcher needs are set (only such listeners can be registered).
    virtual bool checkAvailable() const = 0;

protected:
    EventListener(Type type, std::string listenerID);

    // Raised by every change of what decides whether any listener takes events (enabled, paused,
    // registered, its node or priority), of whether a touch listener swallows, and of any dispatch
    // order: copies of those made for a dispatch are current while it stands still.
    inline static uint64_t s_stateChanges = 0;

private:
    friend class EventDispatcher;

    std::string _listenerID;
    // What a dispatch reads of every listener comes last, next to the fields a subclass declares
    // first, so that a dispatch touches few cache lines of each listener.
    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    int _fixedPriority = 0;
    WeakPtr<Node> _node;
};

}  // namespace engine
