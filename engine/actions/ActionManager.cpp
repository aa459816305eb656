#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Releasing the last references of nodes runs their destructors, which call back in here.
    _elements.clear();
    _withRemovals.clear();
    auto order = std::move(_order);
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _elements.find(target);
    return it == _elements.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    RefPtr<Action> keep(action);
    removeAction(action);  // re-running the same object restarts it
    Element* element = find(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        created->sequence = _nextSequence++;
        element = created.get();
        _elements.emplace(target, element);
        _order.push_back(std::move(created));
    }
    element->actions.push_back({keep, _updateDepth > 0 ? _tick + 1 : _tick});
    ++_version;
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Element& element, Running& running) {
    if (running.removed) return;
    running.removed = true;
    _dirty = true;
    ++_version;
    if (!element.hasRemovals) {
        element.hasRemovals = true;
        _withRemovals.push_back(&element);
    }
}

void ActionManager::removeAction(Action* action) {
    // An action only ever runs on its original target.
    Element* element = action ? find(action->getOriginalTarget()) : nullptr;
    if (!element) return;
    for (Running& running : element->actions)
        if (!running.removed && running.action.get() == action) {
            markRemoved(*element, running);
            if (_updateDepth == 0) collectGarbage();
            return;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* element = find(target))
        for (Running& running : element->actions)
            if (!running.removed && running.action->getTag() == tag) {
                markRemoved(*element, running);
                break;
            }
    if (_updateDepth == 0) collectGarbage();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (Element* element = find(target))
        for (Running& running : element->actions)
            if (running.action->getTag() == tag) markRemoved(*element, running);
    if (_updateDepth == 0) collectGarbage();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target))
        for (Running& running : element->actions) markRemoved(*element, running);
    if (_updateDepth == 0) collectGarbage();
}

void ActionManager::removeAllActions() {
    for (auto& element : _order)
        for (Running& running : element->actions) markRemoved(*element, running);
    if (_updateDepth == 0) collectGarbage();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target))
        for (const Running& running : element->actions)
            if (!running.removed && running.action->getTag() == tag) return running.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return std::count_if(element->actions.begin(), element->actions.end(),
                         [](const Running& r) { return !r.removed; });
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (auto& element : _order)
        count += std::count_if(element->actions.begin(), element->actions.end(),
                               [](const Running& r) { return !r.removed; });
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target); element && !element->paused) {
        element->paused = true;
        ++_version;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target); element && element->paused) {
        element->paused = false;
        ++_version;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

namespace {

// Neither the step nor the end test of an interval can be overridden: those run without a
// virtual call. Whether an action is an interval is fixed when it is made.
void stepAction(Action* action, float dt) {
    if (action->isInterval())
        static_cast<ActionInterval*>(action)->step(dt);
    else
        action->step(dt);
}

bool actionDone(const Action* action) {
    return action->isInterval() ? static_cast<const ActionInterval*>(action)->isDone() : action->isDone();
}

}  // namespace

void ActionManager::update(float dt) {
    // Nothing is erased from the tables while an update runs (removals only mark entries), so the
    // lists keep every action and element alive; they may grow while actions call out: walk the
    // counts present at the start.
    const size_t elementCount = _order.size();
    Cursor cursor;
    if (_updateDepth == 0) {
        if (_cachedVersion != _version) cacheSteps();
        ++_updateDepth;
        cursor = stepCached(dt, elementCount);
    } else {
        ++_version;  // the steps of the update in progress no longer match the tables
        ++_updateDepth;
    }
    walk(cursor, elementCount, dt);
    --_updateDepth;
    ++_tick;
    if (_updateDepth == 0 && _dirty) collectGarbage();
}

void ActionManager::cacheSteps() {
    _cachedSteps.clear();
    bool complete = true;
    for (size_t e = 0; e < _order.size(); ++e) {
        const Element& element = *_order[e];
        if (element.paused) continue;
        const size_t actionCount = element.actions.size();
        for (size_t a = 0; a < actionCount; ++a) {
            const Running& running = element.actions[a];
            if (running.removed) continue;
            if (running.startTick > _tick) {
                complete = false;  // it steps in a later tick: this list is for this tick only
                continue;
            }
            _cachedSteps.push_back({running.action.get(), running.action->getTarget(), static_cast<uint32_t>(e),
                                    static_cast<uint32_t>(a),
                                    static_cast<uint32_t>(actionCount)});
        }
    }
    if (!_cachedSteps.empty()) {
        const CachedStep last = _cachedSteps.back();
        _cachedSteps.resize(_cachedSteps.size() + kLoadAhead, last);
    }
    _cachedVersion = complete ? _version : ~uint64_t{0};
}

inline void ActionManager::loadAhead(const CachedStep& step) {
    // An interval's step reads its action up to the elapsed time at its end, which is often on the
    // next cache line.
    const char* const action = reinterpret_cast<const char*>(step.action);
    __builtin_prefetch(action);
    __builtin_prefetch(action + sizeof(ActionInterval) - 1);
    __builtin_prefetch(step.target);
}

ActionManager::Cursor ActionManager::stepCached(float dt, size_t elementCount) {
    // The list is what the walk would step as long as nothing changes; after a step that changed
    // something, the walk takes over from the next action.
    const CachedStep* next = _cachedSteps.data();
    const CachedStep* const end = next + (_cachedSteps.empty() ? 0 : _cachedSteps.size() - kLoadAhead);
    // The tables as each step finds them: a step that changed them is the last one here.
    uint64_t seen = _version;
    for (; next != end; ++next) {
        const CachedStep& step = *next;
        loadAhead(next[kLoadAhead]);
        bool done;
        if (step.action->isInterval()) {
            auto* interval = static_cast<ActionInterval*>(step.action);
            interval->step(dt);
            if (_version != seen) return finishStep(step, *_order[step.element]);
            done = interval->isDone();
        } else {
            step.action->step(dt);
            if (_version != seen) return finishStep(step, *_order[step.element]);
            done = step.action->isDone();
        }
        if (!done) continue;
        Element& element = *_order[step.element];
        markRemoved(element, element.actions[step.index]);
        seen = _version;
        step.action->stop();
        if (_version != seen) return cursorAfter(step, element);
    }
    return {elementCount, 0, 0, false};
}

ActionManager::Cursor ActionManager::finishStep(const CachedStep& step, Element& element) {
    Running& after = element.actions[step.index];
    if (!after.removed && actionDone(step.action)) {
        markRemoved(element, after);
        step.action->stop();
    }
    return cursorAfter(step, element);
}

ActionManager::Cursor ActionManager::cursorAfter(const CachedStep& step, const Element& element) {
    // A target paused by its own step steps no further this tick, as in the walk.
    if (element.paused) return {step.element + 1, 0, 0, false};
    return {step.element, step.index + 1u, step.elementActions, true};
}

void ActionManager::walk(Cursor cursor, size_t elementCount, float dt) {
    for (size_t e = cursor.element; e < elementCount; ++e) {
        Element* element = _order[e].get();
        size_t a = 0;
        size_t actionCount;
        if (cursor.begun && e == cursor.element) {
            a = cursor.action;
            actionCount = cursor.elementActions;
        } else {
            if (element->paused) continue;
            actionCount = element->actions.size();
        }
        for (; a < actionCount; ++a) {
            Running& running = element->actions[a];
            if (running.removed || running.startTick > _tick) continue;
            Action* action = running.action.get();
            stepAction(action, dt);
            // `running` may have moved if the list grew: look the entry up again by index.
            Running& after = element->actions[a];
            if (!after.removed && actionDone(action)) {
                markRemoved(*element, after);
                action->stop();
            }
            if (element->paused) break;
        }
    }
}

void ActionManager::collectGarbage() {
    if (!_dirty) return;
    _dirty = false;
    ++_version;
    // Only the elements with removed entries are swept, in stepping order.
    std::vector<Element*> swept;
    swept.swap(_withRemovals);
    std::sort(swept.begin(), swept.end(),
              [](const Element* a, const Element* b) { return a->sequence < b->sequence; });
    std::vector<RefPtr<Node>> released;  // drop node references only after our tables are consistent
    for (Element* element : swept) {
        element->hasRemovals = false;
        auto& list = element->actions;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Running& r) { return r.removed; }), list.end());
        if (!list.empty()) continue;
        _elements.erase(element->target.get());
        released.push_back(std::move(element->target));
        ++_emptiedElements;
    }
    // Emptied elements leave the stepping order together once they are half of it.
    if (_emptiedElements * 2 > _order.size()) {
        _order.erase(std::remove_if(_order.begin(), _order.end(), [](const auto& e) { return !e->target; }),
                     _order.end());
        _emptiedElements = 0;
    }
}

}  // namespace engine
