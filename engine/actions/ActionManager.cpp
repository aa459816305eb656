#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Releasing the last references of nodes runs their destructors, which call back in here.
    _order.clear();
    auto elements = std::move(_elements);
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _elements.find(target);
    return it == _elements.end() ? nullptr : it->second.get();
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
        element = created.get();
        _elements.emplace(target, std::move(created));
        _order.push_back(element);
    }
    element->actions.push_back({keep, _updating ? _tick + 1 : _tick});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Running& running) {
    if (running.removed) return;
    running.removed = true;
    _dirty = true;
}

void ActionManager::removeAction(Action* action) {
    // An action only ever runs on its original target.
    Element* element = action ? find(action->getOriginalTarget()) : nullptr;
    if (!element) return;
    for (Running& running : element->actions)
        if (!running.removed && running.action.get() == action) {
            markRemoved(running);
            if (!_updating) collectGarbage();
            return;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* element = find(target))
        for (Running& running : element->actions)
            if (!running.removed && running.action->getTag() == tag) {
                markRemoved(running);
                break;
            }
    if (!_updating) collectGarbage();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (Element* element = find(target))
        for (Running& running : element->actions)
            if (running.action->getTag() == tag) markRemoved(running);
    if (!_updating) collectGarbage();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target))
        for (Running& running : element->actions) markRemoved(running);
    if (!_updating) collectGarbage();
}

void ActionManager::removeAllActions() {
    for (Element* element : _order)
        for (Running& running : element->actions) markRemoved(running);
    if (!_updating) collectGarbage();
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
    for (Element* element : _order) count += getNumberOfRunningActionsInTarget(element->target.get());
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    _updating = true;
    // Elements and action lists may grow while actions call out; walk the counts present at the start.
    size_t elementCount = _order.size();
    for (size_t e = 0; e < elementCount; ++e) {
        Element* element = _order[e];
        if (element->paused) continue;
        size_t actionCount = element->actions.size();
        for (size_t a = 0; a < actionCount; ++a) {
            Running& running = element->actions[a];
            if (running.removed || running.startTick > _tick) continue;
            RefPtr<Action> action = running.action;
            action->step(dt);
            // `running` may have moved if the list grew: look the entry up again by index.
            Running& after = element->actions[a];
            if (!after.removed && action->isDone()) {
                markRemoved(after);
                action->stop();
            }
            if (element->paused) break;
        }
    }
    _updating = false;
    ++_tick;
    if (_dirty) collectGarbage();
}

void ActionManager::collectGarbage() {
    if (!_dirty) return;
    _dirty = false;
    std::vector<RefPtr<Node>> released;  // drop node references only after our tables are consistent
    for (auto it = _order.begin(); it != _order.end();) {
        Element* element = *it;
        auto& list = element->actions;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Running& r) { return r.removed; }), list.end());
        if (list.empty()) {
            released.push_back(element->target);
            _elements.erase(element->target.get());
            it = _order.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
