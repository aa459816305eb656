#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

/// Owns the running actions of every node and steps them once per tick.
/// A node with running actions is retained until its last action ends.
/// An action added during a tick takes its first step in the next one;
/// a finished action is stopped and dropped in the tick it finishes.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    /// The first running action of target with this tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Running {
        RefPtr<Action> action;
        uint64_t startTick;
        bool removed = false;
    };
    struct Element {
        RefPtr<Node> target;
        std::vector<Running> actions;
        bool paused = false;
    };
    Element* find(const Node* target) const;
    void markRemoved(Running& running);
    void collectGarbage();

    std::unordered_map<const Node*, std::unique_ptr<Element>> _elements;
    std::vector<Element*> _order;  // elements in order of first action, for a stable stepping order
    uint64_t _tick = 0;
    bool _updating = false;
    bool _dirty = false;
};

}  // namespace engine
