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
        RefPtr<Node> target;  // null once the element has lost its last action
        std::vector<Running> actions;
        uint64_t sequence = 0;  // position in the stepping order
        bool paused = false;
        bool hasRemovals = false;  // some entries are marked removed
    };
    // An action to step in this tick, as the walk over the elements would find it: its element's
    // place in _order, its place in that element's list, and that list's length; and its target
    // when the list was made, for loading into the cache ahead of the step.
    struct CachedStep {
        Action* action;
        Node* target;
        uint32_t element;
        uint32_t index;
        uint32_t elementActions;
    };
    // Where the walk over the elements goes on: an element, and for one whose steps have begun,
    // the next action and the length its list had when the walk reached it.
    struct Cursor {
        size_t element = 0;
        size_t action = 0;
        size_t elementActions = 0;
        bool begun = false;
    };
    Element* find(const Node* target) const;
    void markRemoved(Element& element, Running& running);
    void collectGarbage();
    void cacheSteps();
    /// Starts loading what a step will read and write.
    static void loadAhead(const CachedStep& step);
    Cursor stepCached(float dt, size_t elementCount);
    Cursor finishStep(const CachedStep& step, Element& element);
    /// Where the walk goes on after a step that changed the tables.
    static Cursor cursorAfter(const CachedStep& step, const Element& element);
    void walk(Cursor cursor, size_t elementCount, float dt);

    std::unordered_map<const Node*, Element*> _elements;  // elements with actions, by target
    // Every element in order of first action, for a stable stepping order. An element that lost
    // its last action stays (empty) until a sweep removes such elements all at once.
    std::vector<std::unique_ptr<Element>> _order;
    std::vector<Element*> _withRemovals;
    size_t _emptiedElements = 0;
    // What a tick steps, in order, while nothing changes: every change of the tables (an action
    // added, removed or ended, a target paused or resumed, an update inside an update) raises
    // _version, and a tick whose steps change anything goes on with the walk over the elements.
    // The actions and targets of the steps kLoadAhead places on are loaded while a step runs
    // (the frame's nodes and actions do not fit the core's cache); a list that is not empty ends in
    // that many copies of its last step, which are loaded and never stepped.
    static constexpr size_t kLoadAhead = 8;
    std::vector<CachedStep> _cachedSteps;
    uint64_t _version = 0;
    uint64_t _cachedVersion = ~uint64_t{0};
    uint64_t _nextSequence = 0;
    uint64_t _tick = 0;
    int _updateDepth = 0;  // updates in progress (an action may run a nested frame)
    bool _dirty = false;
};

}  // namespace engine
