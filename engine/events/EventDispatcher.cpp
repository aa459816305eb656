/*
 * Registers listeners in groups keyed by type and listener ID, and hands touch, keyboard and
 * custom events to them in priority order. Registration only marks a group dirty; the next
 * dispatch sorts it, ranking scene-graph listeners by the draw order of their nodes. Two counters
 * drive the caches: _sceneGraphVersion makes the node ranks stale, and
 * EventListener::s_stateChanges makes the packed touch targets stale. Callbacks may add, remove or
 * dispatch again, so each dispatch goes over a ListenerWalk, which gets its own copy of the list
 * before that list is changed.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <limits>

#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

// Releasing listeners can destroy nodes, which call back into this dispatcher: the containers are
// emptied first so that those calls find nothing.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// ---- registration

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->_registered) {
        log("EventDispatcher: listener is already registered");
        return;
    }
    // Both fields are set before addListener, which picks the group's list by the priority: 0
    // means the scene-graph list.
    listener->_node = node;
    listener->_fixedPriority = 0;
    if (!addListener(listener)) {
        listener->_node.reset();
        return;
    }
    // A listener on a node that is not running starts paused and hears nothing until its listeners
    // are resumed.
    listener->_paused = !node->isRunning();
    Listeners& onNode = _nodeListeners[node];
    // A node that had no listener is missing from the cached draw order.
    if (onNode.empty()) ++_sceneGraphVersion;
    // A scene-graph listener is held twice, by its group and by this per-node list, and removal
    // has to clear both.
    onNode.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Priority 0 is refused because it is the mark of a scene-graph listener; code further down
    // tells the two kinds apart by it.
    if (!listener || priority == 0) {
        log("EventDispatcher: a fixed-priority listener needs a listener and a non-zero priority");
        return;
    }
    if (listener->_registered) {
        log("EventDispatcher: listener is already registered");
        return;
    }
    // A listener used on a node earlier may still carry that node and its pause flag, so both are
    // cleared for fixed use.
    listener->_node.reset();
    listener->_fixedPriority = priority;
    if (!addListener(listener)) {
        listener->_fixedPriority = 0;
        return;
    }
    listener->_paused = false;
}

bool EventDispatcher::addListener(EventListener* listener) {
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener %s lacks the callbacks it needs", listener->getListenerID().c_str());
        return false;
    }
    Group& group = _groups[GroupKey(listener->getType(), listener->getListenerID())];
    (listener->_fixedPriority != 0 ? group.fixed : group.sceneGraph).emplace_back(listener);
    // The ordered list is left as it is until the next dispatch sorts it, so a listener added from
    // a callback does not join the walk that is under way.
    group.dirty = true;
    listener->_registered = true;
    ++EventListener::s_stateChanges;
    // A listener can come back with claims from an earlier registration. The totals must not fall
    // below the claims that exist, or a new touch would skip clearing them; a total that is too
    // high only costs a needless pass.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        countClaims(*static_cast<EventListenerTouchOneByOne*>(listener));
    return true;
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> fn) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(fn));
    // Priority 1 places the listener after the scene-graph listeners of the same event name.
    if (listener) addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::setPriority(EventListener* listener, int priority) {
    // Scene-graph listeners are ignored here, since their order comes from the draw order alone. A
    // listener thus never moves between the two lists.
    if (!listener || !listener->_registered || listener->_fixedPriority == 0) return;
    if (priority == 0) {
        log("EventDispatcher: a fixed priority cannot be 0");
        return;
    }
    if (listener->_fixedPriority == priority) return;
    listener->_fixedPriority = priority;
    ++EventListener::s_stateChanges;
    if (Group* group = findGroup(listener->getType(), listener->getListenerID())) group->dirty = true;
}

// ---- removal

namespace {
// Erasing drops a reference, so the caller must hold one of its own if it still uses the listener
// afterwards.
void eraseListener(std::vector<RefPtr<EventListener>>& listeners, const EventListener* listener) {
    listeners.erase(
        std::remove_if(listeners.begin(), listeners.end(),
                       [listener](const RefPtr<EventListener>& l) { return l.get() == listener; }),
        listeners.end());
}
}  // namespace

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    RefPtr<EventListener> keep(listener);  // the containers may hold the last references
    // The flag goes first: walks that still list this listener test it and pass the listener over.
    listener->_registered = false;
    ++EventListener::s_stateChanges;
    auto group = _groups.find(GroupKeyLess::View(listener->getType(), listener->getListenerID()));
    if (group != _groups.end()) {
        // This must come before the erasing below, which would shift the elements under a walk
        // that reads the list in place.
        keepListenersForWalks(&group->second.ordered);
        eraseListener(group->second.fixed, listener);
        eraseListener(group->second.sceneGraph, listener);
        eraseListener(group->second.ordered, listener);
        // Erasing the group also frees its packed touch targets. A touch dispatch under way learns
        // of it from the s_stateChanges step above and reads them no more.
        if (group->second.fixed.empty() && group->second.sceneGraph.empty()) _groups.erase(group);
    }
    if (listener->_fixedPriority != 0) return;
    auto holds = [listener](const auto& entry) {
        return std::any_of(entry.second.begin(), entry.second.end(),
                           [listener](auto& l) { return l.get() == listener; });
    };
    // The node handle reads null only when the node died without unregistering: then search.
    auto onNode = _nodeListeners.find(listener->_node.get());
    if (onNode == _nodeListeners.end() || !holds(*onNode))
        onNode = std::find_if(_nodeListeners.begin(), _nodeListeners.end(), holds);
    if (onNode == _nodeListeners.end()) return;
    eraseListener(onNode->second, listener);
    // The node's entry goes with its last listener, as collectNodes ranks the nodes that have an
    // entry. The ranks need no rebuild here: the remaining nodes keep their relative order.
    if (onNode->second.empty()) _nodeListeners.erase(onNode);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    Group* group = findGroup(EventListener::Type::CUSTOM, eventName);
    if (!group) return;
    // Works on a copy, because each removal edits the group's lists and the last one erases the
    // group itself.
    Listeners listeners = group->fixed;
    listeners.insert(listeners.end(), group->sceneGraph.begin(), group->sceneGraph.end());
    for (auto& listener : listeners) removeEventListener(listener.get());
}

void EventDispatcher::removeAllEventListeners() {
    // Null stands for all lists, so every walk under way gets its own copy.
    keepListenersForWalks(nullptr);
    decltype(_groups) groups;
    std::unordered_map<Node*, Listeners> nodeListeners;
    // The listeners are moved into locals, which let go of them only when the function ends. By
    // then the members are empty and the flags cleared, so a node destroyed by that finds nothing
    // to remove when it calls back.
    groups.swap(_groups);
    nodeListeners.swap(_nodeListeners);
    ++EventListener::s_stateChanges;
    for (auto& [key, group] : groups) {
        for (auto& listener : group.fixed) listener->_registered = false;
        for (auto& listener : group.sceneGraph) listener->_registered = false;
    }
}

// ---- targets

template <typename Fn>
void EventDispatcher::forEachTarget(Node* target, bool recursive, const Fn& fn) {
    if (!target) return;
    fn(target);
    if (!recursive) return;
    // The children are copied with a reference each: fn may release listeners, and what that
    // destroys can change the child list or drop a child during the loop.
    std::vector<RefPtr<Node>> children(target->getChildren().begin(), target->getChildren().end());
    for (auto& child : children) forEachTarget(child.get(), true, fn);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    forEachTarget(target, recursive, [this](Node* node) {
        auto it = _nodeListeners.find(node);
        if (it == _nodeListeners.end()) return;
        // The flag belongs to the listeners present now; one added to the node later takes its
        // state from whether the node is running.
        for (auto& listener : it->second) listener->_paused = true;
        ++EventListener::s_stateChanges;
    });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    forEachTarget(target, recursive, [this](Node* node) {
        auto it = _nodeListeners.find(node);
        if (it == _nodeListeners.end()) return;
        // Pausing is not counted: one resume undoes any number of pauses.
        for (auto& listener : it->second) listener->_paused = false;
        ++EventListener::s_stateChanges;
    });
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forEachTarget(target, recursive, [this](Node* node) {
        auto it = _nodeListeners.find(node);
        if (it == _nodeListeners.end()) return;
        // The copy keeps the loop valid while removeEventListener shrinks the node's list and
        // finally erases the entry.
        Listeners listeners = it->second;
        for (auto& listener : listeners) removeEventListener(listener.get());
    });
}

void EventDispatcher::setDirtyForNode(Node*) {
    // The node does not matter, as the ranks are rebuilt for the whole tree. The rebuild waits for
    // the next dispatch that needs ranks, so many calls in between cost one rebuild.
    ++_sceneGraphVersion;
}

// ---- order

EventDispatcher::Group* EventDispatcher::findGroup(EventListener::Type type, const std::string& listenerID) {
    auto it = _groups.find(GroupKeyLess::View(type, listenerID));
    return it == _groups.end() ? nullptr : &it->second;
}

// Appends the nodes that have listeners, from the bottom of the drawing to the top. For a node P
// with children A at -1, B at 0 and C at 2, all with listeners, the result is A, P, B, C.
void EventDispatcher::collectNodes(Node* node, std::vector<Node*>& nodes) {
    // The order in which visit draws: children below 0, the node, the other children.
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectNodes(children[i], nodes);
    if (_nodeListeners.count(node)) nodes.push_back(node);
    for (; i < children.size(); ++i) collectNodes(children[i], nodes);
}

void EventDispatcher::updateNodeRanks() {
    Director* director = Director::getInstanceIfAlive();
    Scene* running = director ? director->getRunningScene() : nullptr;
    // A change of running scene is noticed here, without a call to setDirtyForNode. With no scene
    // running, the ranks end up empty.
    if (_rankedScene.get() != running) {
        _rankedScene = running;
        ++_sceneGraphVersion;
    }
    if (_rankVersion == _sceneGraphVersion) return;
    _rankVersion = _sceneGraphVersion;
    std::vector<Node*> nodes;
    if (running) collectNodes(running, nodes);
    // Global z groups draw above the tree order; within a group the tree order holds.
    std::stable_sort(nodes.begin(), nodes.end(), [](const Node* a, const Node* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    });
    _nodeRanks.clear();
    // The ranks run against the draw order, so the topmost node gets 0 and hears first: A, P, B, C
    // receive 3, 2, 1, 0.
    for (size_t i = 0; i < nodes.size(); ++i) _nodeRanks[nodes[i]] = nodes.size() - 1 - i;
}

const EventDispatcher::Listeners* EventDispatcher::orderedListeners(EventListener::Type type,
                                                                    const std::string& listenerID) {
    Group* group = orderedGroup(type, listenerID);
    return group ? &group->ordered : nullptr;
}

// Returns the group with its ordered list brought up to date, or null when nobody listens. This is
// the step that sorts, so it has to run before a walk over the list is made.
EventDispatcher::Group* EventDispatcher::orderedGroup(EventListener::Type type,
                                                      const std::string& listenerID) {
    Group* group = findGroup(type, listenerID);
    if (!group) return nullptr;
    // A group of fixed listeners alone does not depend on the scene, so it skips the ranks and is
    // not sorted again when nodes move.
    bool usesRanks = !group->sceneGraph.empty();
    if (usesRanks) updateNodeRanks();
    if (!group->dirty && (!usesRanks || group->rankVersion == _rankVersion)) return group;

    // Sorting a copy leaves the group's own list in registration order, so the stable sort lets
    // equal priorities hear in that order, also after setPriority.
    Listeners fixed = group->fixed;
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](auto& a, auto& b) { return a->_fixedPriority < b->_fixedPriority; });
    // Each rank is looked up once and sorted along with its listener, which avoids map lookups in
    // every comparison. Listeners on one node share a rank and keep their registration order.
    std::vector<std::pair<size_t, RefPtr<EventListener>>> ranked;
    ranked.reserve(group->sceneGraph.size());
    for (auto& listener : group->sceneGraph) {
        // Nodes outside the running scene's tree come last.
        auto rank = _nodeRanks.find(listener->getAssociatedNode());
        ranked.emplace_back(rank == _nodeRanks.end() ? std::numeric_limits<size_t>::max() : rank->second,
                            listener);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first < b.first; });

    Listeners& ordered = group->ordered;
    // A callback may have dispatched again and led here, while an outer walk still reads this
    // list.
    keepListenersForWalks(&ordered);
    ordered.clear();
    // The final order is negative priorities, then scene-graph listeners, then positive ones.
    // Fixed priorities 3, -5 and 1 with nodes of rank 2 and 0 give -5, rank 0, rank 2, 1, 3.
    auto firstPositive =
        std::find_if(fixed.begin(), fixed.end(), [](auto& l) { return l->_fixedPriority > 0; });
    ordered.insert(ordered.end(), fixed.begin(), firstPositive);
    for (auto& entry : ranked) ordered.push_back(entry.second);
    ordered.insert(ordered.end(), firstPositive, fixed.end());
    group->dirty = false;
    group->rankVersion = _rankVersion;
    // A new order counts as a change of state, so the packed targets are rebuilt and a touch
    // dispatch further out stops using its old ones.
    ++EventListener::s_stateChanges;
    return group;
}

// Returns the packed list of active listeners of an ordered one-by-one touch group. The entries
// are raw pointers and stay good only while s_stateChanges keeps its value. The group must be of
// that type, as its listeners are cast without a check.
const EventDispatcher::TouchTarget* EventDispatcher::touchTargets(Group& group, size_t& count) {
    if (group.targetsState != EventListener::s_stateChanges) {
        group.targets.clear();
        for (auto& entry : group.ordered) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
            Node* node = listener->getAssociatedNode();
            if (isActive(listener, node))
                group.targets.push_back({listener, node, listener->isSwallowTouches()});
        }
        // The count is taken before the padding: the copies added next exist only so that looking
        // ahead from the last real entries stays inside the array, and they must not be called.
        group.targetCount = group.targets.size();
        if (!group.targets.empty())
            group.targets.insert(group.targets.end(), kTouchTargetsAhead, group.targets.back());
        group.targetsState = EventListener::s_stateChanges;
    }
    count = group.targetCount;
    return group.targets.data();
}

void EventDispatcher::countClaims(const EventListenerTouchOneByOne& listener) {
    // Small ids are kept as bits of one 64-bit word, one per id, while other ids are only counted
    // together.
    for (int id = 0; id < 64; ++id)
        if ((listener._claimedSmallIds >> id) & 1) ++_smallIdClaims[id];
    _otherIdClaims += listener._claimedOtherIds.size();
}

bool EventDispatcher::mayBeClaimed(int id) const {
    // The answer can be a false yes: one claim on an id outside the small range makes it true for
    // all such ids. The caller then makes a pass that may clear nothing.
    return EventListenerTouchOneByOne::isSmallId(id) ? _smallIdClaims[id] > 0 : _otherIdClaims > 0;
}

void EventDispatcher::claimOtherId(EventListenerTouchOneByOne& listener, int id) {
    // An id already claimed is not counted again; unclaimOtherId has the matching test, so
    // repeated calls leave the total right.
    if (listener.hasClaimed(id)) return;
    listener.claim(id);
    ++_otherIdClaims;
}

void EventDispatcher::unclaimOtherId(EventListenerTouchOneByOne& listener, int id) {
    if (!listener.hasClaimed(id)) return;
    listener.unclaim(id);
    --_otherIdClaims;
}

void EventDispatcher::keepListenersForWalks(const Listeners* changing) {
    // Walks form a chain from the innermost dispatch outwards. One that reads the changing list in
    // place gets a copy, whose references also keep the listeners alive; clearing _ordered marks
    // it as independent, so it is copied at most once.
    for (ListenerWalk* walk = _walks; walk; walk = walk->_outer)
        if (walk->_ordered && (!changing || walk->_ordered == changing)) {
            walk->_copy = *walk->_ordered;
            walk->_items = walk->_copy.data();
            walk->_ordered = nullptr;
        }
}

void EventDispatcher::prefetchTouchListener(const EventListenerTouchOneByOne* listener,
                                            const void* callback) {
    // These are loading hints only and have no effect on which listeners are called.
    __builtin_prefetch(&listener->_type);
    __builtin_prefetch(&listener->_claimedOtherIds);
    __builtin_prefetch(callback);
}

bool EventDispatcher::isActive(const EventListener* listener, const Node* node) {
    // A scene-graph listener whose node is gone is inactive, while a fixed one has no node by
    // design and is not held back by a null one.
    return listener->_registered && listener->_enabled && !listener->_paused &&
           (listener->_fixedPriority != 0 || node != nullptr);
}

// ---- dispatch

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !_enabled) return;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            // Blocking input holds back touches and keys only; custom events still go out.
            if (!_inputBlocked) dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            if (!_inputBlocked) dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::CUSTOM:
            dispatchCustom(static_cast<EventCustom*>(event));
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on this stack frame and delivery is finished on return, so userData has to
    // stay valid only for the length of the call.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    Group* touchGroup =
        orderedGroup(EventListener::Type::TOUCH_ONE_BY_ONE, EventListenerTouchOneByOne::LISTENER_ID);
    ListenerWalk oneByOne(*this, touchGroup ? &touchGroup->ordered : nullptr);
    ListenerWalk allAtOnce(*this, orderedListeners(EventListener::Type::TOUCH_ALL_AT_ONCE,
                                                   EventListenerTouchAllAtOnce::LISTENER_ID));
    // While no listener, flag or order changes, a touch goes through the packed copy of the listeners
    // that take part; from the first change on it goes over the listeners themselves.
    const TouchTarget* targets = nullptr;
    size_t targetCount = 0;
    // The counter is read after both lists are ordered, since ordering can raise it; read earlier,
    // it could make the packed targets look stale from the start.
    const uint64_t targetsState = EventListener::s_stateChanges;
    if (touchGroup) targets = touchTargets(*touchGroup, targetCount);

    std::vector<Touch*> unswallowed;
    for (Touch* touch : event->getTouches()) {
        if (!touch) continue;
        const int id = touch->getId();
        // A new touch with this id: claims of an earlier one do not carry over (a claimer behind a
        // swallowing listener never hears that touch end).
        if (code == Code::BEGAN && mayBeClaimed(id))
            for (size_t i = 0; i < oneByOne.size(); ++i)
                unclaim(*static_cast<EventListenerTouchOneByOne*>(oneByOne[i]), claimedId(id));
        TouchOutcome outcome;
        size_t from = 0;  // where the touch goes on over the listeners themselves
        // Ids outside 0 to 63 are rare: their touches go over the listeners themselves.
        if (targets && targetsState == EventListener::s_stateChanges &&
            EventListenerTouchOneByOne::isSmallId(id)) {
            switch (code) {
                case Code::BEGAN:
                    outcome = dispatchToTargets<Code::BEGAN>(targets, targetCount, touch, event);
                    break;
                case Code::MOVED:
                    outcome = dispatchToTargets<Code::MOVED>(targets, targetCount, touch, event);
                    break;
                case Code::ENDED:
                    outcome = dispatchToTargets<Code::ENDED>(targets, targetCount, touch, event);
                    break;
                case Code::CANCELLED:
                    outcome = dispatchToTargets<Code::CANCELLED>(targets, targetCount, touch, event);
                    break;
            }
            // When a callback changed something, the touch goes on over the listeners themselves
            // after the one whose callback that was.
            from = oneByOne.size();
            if (outcome.changedBy) {
                from = 0;
                // The increment inside the condition leaves from just past the listener found: at
                // index 2 it ends as 3. The listener whose callback made the change is thus not
                // called twice.
                while (from < oneByOne.size() && oneByOne[from++] != outcome.changedBy) {
                }
            }
        }
        if (!outcome.stopped && !outcome.swallowed)
            dispatchToListeners(oneByOne, from, touch, event, outcome);
        // Stopping ends the whole event: the touches still to come and the all-at-once listeners
        // get nothing.
        if (outcome.stopped) return;
        // Swallowing concerns this touch alone, so others of the same event can still reach the
        // all-at-once listeners.
        if (!outcome.swallowed && allAtOnce.size() > 0) unswallowed.push_back(touch);
    }

    if (unswallowed.empty()) return;
    for (size_t i = 0; i < allAtOnce.size(); ++i) {
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(allAtOnce[i]);
        Node* node = listener->getAssociatedNode();
        // The test is made right before each call, because an earlier callback may have removed,
        // paused or disabled this listener.
        if (!isActive(listener, node)) continue;
        event->setCurrentTarget(node);
        auto& callback = code == Code::BEGAN   ? listener->onTouchesBegan
                         : code == Code::MOVED ? listener->onTouchesMoved
                         : code == Code::ENDED ? listener->onTouchesEnded
                                               : listener->onTouchesCancelled;
        // The listener gets the remaining touches together in one call, not one call per touch.
        if (callback) callback(unswallowed, event);
        if (event->isStopped()) return;
    }
}

namespace {
// The callback of a listener that claimed the touch, for a phase after began (began has its own,
// which claims).
constexpr std::function<void(Touch*, Event*)> EventListenerTouchOneByOne::*claimerCallback(
    EventTouch::EventCode code) {
    using Code = EventTouch::EventCode;
    // Began would land in the last branch, but both dispatch loops call onTouchBegan directly and
    // do not use this result for it.
    return code == Code::MOVED   ? &EventListenerTouchOneByOne::onTouchMoved
           : code == Code::ENDED ? &EventListenerTouchOneByOne::onTouchEnded
                                 : &EventListenerTouchOneByOne::onTouchCancelled;
}
}  // namespace

template <EventTouch::EventCode kCode>
EventDispatcher::TouchOutcome EventDispatcher::dispatchToTargets(const TouchTarget* targets, size_t count,
                                                                 Touch* touch, EventTouch* event) {
    using Code = EventTouch::EventCode;
    const int id = touch->getId();
    // The id must lie in 0 to 63, as a shift by 64 or more is undefined; dispatchTouchEvent sends
    // other ids over the listeners themselves.
    const uint64_t bit = uint64_t{1} << id;
    const uint64_t state = EventListener::s_stateChanges;
    // The claims the loop makes (began) or ends (ended, cancelled) are counted once, when it stops.
    // Meanwhile a began holds one claim on the id, so that a new touch with this id dispatched from a
    // callback still clears the claims made before it (the count, unsigned, may then wrap below the
    // claims not yet added, and comes right when they are); uncounted ends only leave it high.
    uint32_t changedClaims = 0;
    if constexpr (kCode == Code::BEGAN) ++_smallIdClaims[id];
    constexpr auto callbackOfClaimers = claimerCallback(kCode);
    TouchOutcome outcome;
    const TouchTarget* const end = targets + count;
    for (const TouchTarget* entry = targets; entry != end; ++entry) {
        // The entries lie together; what the dispatch reads of the listener itself is started
        // loading a few entries ahead (the last entries are followed by copies for this).
        const EventListenerTouchOneByOne* ahead = entry[kTouchTargetsAhead].listener;
        __builtin_prefetch(&ahead->_claimedSmallIds);
        if constexpr (kCode == Code::BEGAN)
            __builtin_prefetch(&ahead->onTouchBegan);
        else
            __builtin_prefetch(&(ahead->*callbackOfClaimers));
        // The caller's walk holds a reference to the listener, so it outlives its callback even
        // when that callback removes it.
        EventListenerTouchOneByOne& listener = *entry->listener;
        event->setCurrentTarget(entry->node);
        bool claims;
        if constexpr (kCode == Code::BEGAN) {
            claims = listener.onTouchBegan && listener.onTouchBegan(touch, event);
        } else {
            // After began, only listeners that claimed the touch hear of it; the others are passed
            // over without a call.
            if (!(listener._claimedSmallIds & bit)) continue;
            claims = true;
            if constexpr (kCode != Code::MOVED) {
                // The claim ends before the callback runs. If the callback dispatches a new began
                // with this id, the claim made there survives.
                listener._claimedSmallIds &= ~bit;
                ++changedClaims;
            }
            if (auto& callback = listener.*callbackOfClaimers) callback(touch, event);
        }
        const bool changed = state != EventListener::s_stateChanges;
        if constexpr (kCode == Code::BEGAN) {
            // A dispatch nested in the callback may have set the bit and counted it already, hence
            // the test. A listener removed by its own callback gets no claim; removal raises the
            // counter, so _registered is read only after a change.
            if (claims && !(listener._claimedSmallIds & bit) && (!changed || listener._registered)) {
                listener._claimedSmallIds |= bit;
                ++changedClaims;
            }
        }
        outcome.stopped = event->isStopped();
        if (changed) {
            // The callback changed a listener, a flag or an order, and may have rebuilt the packed
            // listeners: the entry is read no more.
            outcome.swallowed = claims && listener.isSwallowTouches();
            outcome.changedBy = &listener;
            break;
        }
        // Only a claimer can swallow. The packed flag is still right here, since nothing has
        // changed since it was copied.
        outcome.swallowed = claims && entry->swallows;
        if (outcome.stopped || outcome.swallowed) break;
    }
    // Takes back the one claim held during the loop and adds those made. From 0, two claimers give
    // 0 + 1 + (2 - 1) = 2; with none, the unsigned 0 - 1 wraps and brings the count back to 0.
    if constexpr (kCode == Code::BEGAN)
        _smallIdClaims[id] += changedClaims - 1;
    else if constexpr (kCode != Code::MOVED)
        _smallIdClaims[id] -= changedClaims;
    return outcome;
}

// Continues a touch at index from over the listeners themselves, testing each one anew. It serves
// ids outside the small range and touches during which a callback changed something, and adds to
// the outcome that the caller already holds.
void EventDispatcher::dispatchToListeners(const ListenerWalk& walk, size_t from, Touch* touch,
                                          EventTouch* event, TouchOutcome& outcome) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    const ClaimedId claimed = claimedId(touch->getId());
    const auto callbackOfClaimers = claimerCallback(code);
    const size_t count = walk.size();
    for (size_t i = from; i < count; ++i) {
        // The bound keeps the look ahead inside the walk; near its end the hints simply stop.
        if (i + 6 < count) {
            auto* ahead = static_cast<const EventListenerTouchOneByOne*>(walk[i + 6]);
            prefetchTouchListener(ahead, code == Code::BEGAN
                                             ? static_cast<const void*>(&ahead->onTouchBegan)
                                             : static_cast<const void*>(&(ahead->*callbackOfClaimers)));
        }
        if (i + 3 < count) walk[i + 3]->_node.prefetch();
        auto* listener = static_cast<EventListenerTouchOneByOne*>(walk[i]);
        Node* node = listener->getAssociatedNode();
        // A claimer that is inactive when its touch ends is skipped here and keeps its claim until
        // the next began with that id clears it.
        if (!isActive(listener, node)) continue;
        event->setCurrentTarget(node);
        bool claims = false;
        if (code == Code::BEGAN) {
            claims = listener->onTouchBegan && listener->onTouchBegan(touch, event);
            // A listener that was removed during its own callback must not gain a claim.
            if (claims && listener->_registered) claim(*listener, claimed);
        } else if (hasClaimed(*listener, claimed)) {
            claims = true;
            // Moved keeps the claim; ended and cancelled give it up before the callback, as in the
            // packed loop.
            if (code != Code::MOVED) unclaim(*listener, claimed);
            if (auto& callback = listener->*callbackOfClaimers) callback(touch, event);
        }
        outcome.stopped = event->isStopped();
        outcome.swallowed = claims && listener->isSwallowTouches();
        // The listeners behind this one do not hear the touch in this phase. Swallowing is worked
        // out again for each phase from the claims.
        if (outcome.stopped || outcome.swallowed) return;
    }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    ListenerWalk listeners(
        *this, orderedListeners(EventListener::Type::KEYBOARD, EventListenerKeyboard::LISTENER_ID));
    for (size_t i = 0; i < listeners.size(); ++i) {
        auto* listener = static_cast<EventListenerKeyboard*>(listeners[i]);
        Node* node = listener->getAssociatedNode();
        if (!isActive(listener, node)) continue;
        event->setCurrentTarget(node);
        // One key event calls one of the two callbacks, and a listener may have set just one of
        // them.
        auto& callback = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(event->getKeyCode(), event);
        if (event->isStopped()) return;
    }
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    // The event name is the listener ID of the group, so only listeners for this name are visited,
    // and an unknown name gives an empty walk.
    ListenerWalk listeners(*this, orderedListeners(EventListener::Type::CUSTOM, event->getEventName()));
    for (size_t i = 0; i < listeners.size(); ++i) {
        auto* listener = static_cast<EventListenerCustom*>(listeners[i]);
        Node* node = listener->getAssociatedNode();
        if (!isActive(listener, node)) continue;
        event->setCurrentTarget(node);
        // The callback may remove its own listener: the walk still holds a reference, so the
        // function being run is not destroyed under it.
        listener->_callback(event);
        if (event->isStopped()) return;
    }
}

}  // namespace engine
