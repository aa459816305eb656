#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"

namespace engine {

class Event;
class EventCustom;
class EventKeyboard;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Node;
class Scene;

/// Routes touches, keys and named custom events to listeners, which it retains.
///
/// Listeners of one kind are called in this order: fixed priorities below 0 ascending, then
/// scene-graph listeners front-most first (the reverse of draw order, higher global z first), then
/// fixed priorities above 0 ascending; ties keep the order of registration. The order is cached and
/// recomputed only after the tree, z orders or listeners changed. Every dispatch goes over the
/// listeners as they were when it began: a listener removed during it receives nothing more, one
/// added during it acts from the next event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Orders the listener by the draw order of node; paused until node is part of the running scene.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// priority must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// Registers a custom listener with fixed priority 1 and returns it (null when fn is empty).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> fn);
    /// For fixed-priority listeners only; priority must not be 0.
    void setPriority(EventListener* listener, int priority);

    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    /// Listeners registered on these nodes (and their subtrees when recursive) wait until resumed.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    /// The draw order around this node changed: scene-graph priorities must be recomputed.
    void setDirtyForNode(Node* node);

    /// Delivers the event synchronously to the listeners of its kind.
    void dispatchEvent(Event* event);
    /// Delivers an EventCustom with this name and user data synchronously.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    /// While disabled nothing is dispatched.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// While blocked (a scene transition runs), touches and keys are dropped; custom events still flow.
    void setInputBlocked(bool blocked) { _inputBlocked = blocked; }
    bool isInputBlocked() const { return _inputBlocked; }

private:
    using GroupKey = std::pair<EventListener::Type, std::string>;
    // Orders group keys and finds one by a key's parts without building its string.
    struct GroupKeyLess {
        using is_transparent = void;
        using View = std::pair<EventListener::Type, std::string_view>;
        static View view(const GroupKey& key) { return {key.first, key.second}; }
        static const View& view(const View& key) { return key; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return view(a) < view(b);
        }
    };
    using Listeners = std::vector<RefPtr<EventListener>>;

    // A touch listener that takes part, in dispatch order, with what a dispatch reads of it besides
    // its claims and callbacks.
    struct TouchTarget {
        EventListenerTouchOneByOne* listener;
        Node* node;
        bool swallows;
    };

    struct Group {
        Listeners fixed;       // in order of registration
        Listeners sceneGraph;  // in order of registration
        Listeners ordered;     // dispatch order, valid while !dirty and rankVersion is current
        bool dirty = true;
        uint64_t rankVersion = 0;
        // For touch listeners: the targetCount of `ordered` that take part, packed and followed by
        // kTouchTargetsAhead copies of the last one, valid while the listeners' state count is
        // targetsState.
        std::vector<TouchTarget> targets;
        size_t targetCount = 0;
        uint64_t targetsState = ~uint64_t{0};
    };

    /// A dispatch's view of one group's listeners in dispatch order. It reads the group's cached
    /// order in place until that order is about to change (a listener leaves, the order is
    /// recomputed, the group goes); then it keeps, and holds, a copy of the order as it was.
    class ListenerWalk {
    public:
        ListenerWalk(EventDispatcher& dispatcher, const Listeners* ordered)
            : _dispatcher(dispatcher),
              _ordered(ordered),
              _outer(dispatcher._walks),
              _items(ordered ? ordered->data() : nullptr),
              _size(ordered ? ordered->size() : 0) {
            dispatcher._walks = this;
        }
        ~ListenerWalk() { _dispatcher._walks = _outer; }
        ListenerWalk(const ListenerWalk&) = delete;
        ListenerWalk& operator=(const ListenerWalk&) = delete;
        size_t size() const { return _size; }
        EventListener* operator[](size_t i) const { return _items[i].get(); }

    private:
        friend class EventDispatcher;
        EventDispatcher& _dispatcher;
        const Listeners* _ordered;  // null once kept
        ListenerWalk* _outer;
        const RefPtr<EventListener>* _items;
        size_t _size;
        Listeners _copy;
    };

    bool addListener(EventListener* listener);
    Group* findGroup(EventListener::Type type, const std::string& listenerID);
    /// The group's listeners in dispatch order (null when there is no such group), valid until the
    /// group's order changes.
    const Listeners* orderedListeners(EventListener::Type type, const std::string& listenerID);
    /// The group with its listeners in dispatch order, or null.
    Group* orderedGroup(EventListener::Type type, const std::string& listenerID);
    /// How many entries ahead a touch dispatch starts loading a listener.
    static constexpr size_t kTouchTargetsAhead = 8;
    /// The touch group's listeners that take part (count of them), packed for a dispatch.
    const TouchTarget* touchTargets(Group& group, size_t& count);
    // A touch id as claims hold it: a bit for ids 0 to 63, an entry of a list for the others.
    struct ClaimedId {
        int id;
        uint64_t bit;  // 0 for ids kept in the list
    };
    static ClaimedId claimedId(int id) {
        return {id, EventListenerTouchOneByOne::isSmallId(id) ? uint64_t{1} << id : 0};
    }
    static bool hasClaimed(const EventListenerTouchOneByOne& listener, ClaimedId claimed) {
        return claimed.bit ? (listener._claimedSmallIds & claimed.bit) != 0 : listener.hasClaimed(claimed.id);
    }
    // Claims go through these, which count the claims on each touch id, so that a new touch whose id
    // no listener claims skips clearing it from every listener.
    void claim(EventListenerTouchOneByOne& listener, ClaimedId claimed) {
        if (!claimed.bit) return claimOtherId(listener, claimed.id);
        if (listener._claimedSmallIds & claimed.bit) return;
        listener._claimedSmallIds |= claimed.bit;
        ++_smallIdClaims[claimed.id];
    }
    void unclaim(EventListenerTouchOneByOne& listener, ClaimedId claimed) {
        if (!claimed.bit) return unclaimOtherId(listener, claimed.id);
        if (!(listener._claimedSmallIds & claimed.bit)) return;
        listener._claimedSmallIds &= ~claimed.bit;
        --_smallIdClaims[claimed.id];
    }
    void claimOtherId(EventListenerTouchOneByOne& listener, int id);
    void unclaimOtherId(EventListenerTouchOneByOne& listener, int id);
    void countClaims(const EventListenerTouchOneByOne& listener);
    bool mayBeClaimed(int id) const;
    /// Called before an order changes or goes (every order when null): walks over it keep a copy.
    void keepListenersForWalks(const Listeners* changing);
    void updateNodeRanks();
    void collectNodes(Node* node, std::vector<Node*>& nodes);
    /// node: the listener's node, read once by the caller (null for fixed priorities).
    static bool isActive(const EventListener* listener, const Node* node);
    /// Starts loading what a touch dispatch reads of a listener: its state and the callback.
    static void prefetchTouchListener(const EventListenerTouchOneByOne* listener, const void* callback);
    template <typename Fn>
    void forEachTarget(Node* target, bool recursive, const Fn& fn);

    void dispatchTouchEvent(EventTouch* event);
    /// What became of one touch in a dispatch.
    struct TouchOutcome {
        bool stopped = false;
        bool swallowed = false;
        // The listener whose callback changed a listener, a flag or an order (null while none did).
        const EventListener* changedBy = nullptr;
    };
    /// Takes one touch of phase kCode, its id 0 to 63, through the packed listeners until one stops or
    /// swallows it or a callback makes a change (the touch then goes on over the walk after that listener).
    template <EventTouch::EventCode kCode>
    TouchOutcome dispatchToTargets(const TouchTarget* targets, size_t count, Touch* touch, EventTouch* event);
    /// Takes one touch through the walk's listeners from position `from` on.
    void dispatchToListeners(const ListenerWalk& walk, size_t from, Touch* touch, EventTouch* event,
                             TouchOutcome& outcome);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);

    std::map<GroupKey, Group, GroupKeyLess> _groups;
    // Keys are only compared, never dereferenced: a node removes its entry when it is destroyed.
    std::unordered_map<Node*, Listeners> _nodeListeners;
    std::unordered_map<Node*, size_t> _nodeRanks;  // 0 = front-most
    uint64_t _sceneGraphVersion = 1;
    uint64_t _rankVersion = 0;
    WeakPtr<Scene> _rankedScene;
    ListenerWalk* _walks = nullptr;  // the innermost dispatch in progress
    // Claims held by listeners registered here, per touch id 0 to 63 and for all other ids; a
    // listener registered while it holds claims brings them in, and one that leaves keeps them.
    uint32_t _smallIdClaims[64] = {};
    size_t _otherIdClaims = 0;
    bool _enabled = true;
    bool _inputBlocked = false;
};

}  // namespace engine
