#pragma once

namespace engine {

class Node;

/// Routes touches, keys and named custom events to listeners.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Listeners registered on these nodes (and their subtrees when recursive) wait until resumed.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    /// The draw order around this node changed: scene-graph priorities must be recomputed.
    void setDirtyForNode(Node* node);
    /// While blocked (a scene transition runs), touches and keys are dropped; custom events still flow.
    void setInputBlocked(bool blocked) { _inputBlocked = blocked; }
    bool isInputBlocked() const { return _inputBlocked; }

private:
    bool _inputBlocked = false;
};

}  // namespace engine
