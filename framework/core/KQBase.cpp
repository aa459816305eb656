// KQBase: events, callbacks, switches, listener registration, following and coordinates.
#include "framework/core/KQBase.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeCast.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/core/KQUtils.h"

namespace {

constexpr const char* kFollowKey = "KQBaseFollowNode";

engine::Vec2 toWorldByParent(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

int KQBase::globalMovingTouchId = -1;

KQBase::KQBase() = default;

KQBase::KQBase(engine::Node* node) : _nodeInstance(node) {}

KQBase::~KQBase() {
    // The node part may already be gone, so nothing here goes through nodeInstance(): the node's
    // own destructor drops the timers (the follow step, a pending end of touch) scheduled on it,
    // and the listeners, whose callbacks point at this object, are unregistered here.
    _nodeInstance = nullptr;
    _followingNode.reset();
    if (engine::Director* director = engine::Director::getInstanceIfAlive()) {
        if (_oneByOneListener) director->getEventDispatcher()->removeEventListener(_oneByOneListener.get());
        if (_allAtOnceListener) director->getEventDispatcher()->removeEventListener(_allAtOnceListener.get());
    }
}

engine::Node* KQBase::nodeInstance() const {
    if (!_nodeInstance) _nodeInstance = dynamic_cast<engine::Node*>(const_cast<KQBase*>(this));
    return _nodeInstance;
}

KQBase* KQBase::convertToKQBase(engine::Node* node) {
    return engine::nodeCast<KQBase>(node);
}

// ---- events

bool KQBase::doEventTouchAble(engine::Node* node, KQTouchEvent* event) {
    return _onTouchAble ? _onTouchAble(node, event) : true;
}

void KQBase::doEventClick(engine::Node* node, KQTouchEvent* event) {
    if (_onClick) _onClick(node, event);
}

void KQBase::doEventDblClick(engine::Node* node, KQTouchEvent* event) {
    if (_onDoubleClick) _onDoubleClick(node, event);
}

bool KQBase::doEventWillMoveTo(engine::Node* node, KQTouchEvent* event) {
    return _onWillMoveTo ? _onWillMoveTo(node, event) : true;
}

void KQBase::doEventMoving(engine::Node* node, KQTouchEvent* event) {
    if (_onMoving) _onMoving(node, event);
}

void KQBase::doEventMoveEnded(engine::Node* node, KQTouchEvent* event) {
    if (_onMoveEnded) _onMoveEnded(node, event);
}

void KQBase::doEventSelected(engine::Node* node, bool selected) {
    if (_onSelected) _onSelected(node, selected);
}

void KQBase::doEventTouchEnded(engine::Node* node, KQTouchEvent* event) {
    if (_onTouchEnded) _onTouchEnded(node, event);
}

void KQBase::doEventTouchCancelled(engine::Node* node, KQTouchEvent* event) {
    if (_onTouchCancelled) _onTouchCancelled(node, event);
}

void KQBase::doOnEnter() {
    autoAddTouchEventListener();
}

void KQBase::doOnExit() {
    // A replayed end must not reach a node that has left the scene (and may be freed next).
    unschedulePendingEndTouches();
    if (!_autoRegisterTouchEventListener) return;
    resetVariable();
    removeTouchEventListener();
}

// ---- callbacks

void KQBase::setOnClick(const TouchCallback& callback) {
    _onClick = callback;
    setClickAble(_onClick || _onDoubleClick);
}

void KQBase::setOnDoubleClick(const TouchCallback& callback) {
    _onDoubleClick = callback;
    setClickAble(_onClick || _onDoubleClick);
}

void KQBase::setOnWillMoveTo(const TouchAbleCallback& callback) {
    _onWillMoveTo = callback;
    setMoveAble(_onMoving || _onWillMoveTo || _onMoveEnded);
}

void KQBase::setOnMoving(const TouchCallback& callback) {
    _onMoving = callback;
    setMoveAble(_onMoving || _onWillMoveTo || _onMoveEnded);
}

void KQBase::setOnMoveEnded(const TouchCallback& callback) {
    _onMoveEnded = callback;
    setMoveAble(_onMoving || _onWillMoveTo || _onMoveEnded);
}

void KQBase::setOnTouchAble(const TouchAbleCallback& callback) {
    _onTouchAble = callback;
}
void KQBase::setOnTouchEnded(const TouchCallback& callback) {
    _onTouchEnded = callback;
}
void KQBase::setOnTouchCancelled(const TouchCallback& callback) {
    _onTouchCancelled = callback;
}
void KQBase::setOnSelected(const SelectedCallback& callback) {
    _onSelected = callback;
}

// ---- switches

void KQBase::setClickAble(bool on) {
    _clickAble = on;
    if (on && nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void KQBase::setMoveAble(bool on) {
    _moveAble = on;
    if (on && nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void KQBase::setZoomAble(bool on, bool aboutMidpoint) {
    _zoomAble = on;
    _aboutFingersMidpoint = aboutMidpoint;
    if (!on) return;
    _clickAble = true;
    if (nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void KQBase::setRotateAble(bool on, bool aboutMidpoint) {
    _rotateAble = on;
    _aboutFingersMidpoint = aboutMidpoint;
    if (!on) return;
    _clickAble = true;
    if (nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void KQBase::setCustomizeTouchRect(const engine::Rect& rect, bool inNode) {
    _customizeTouchRect = rect;
    _customizeTouchRectInNode = inNode;
    _customizeTouchRectEnabled = true;
}

void KQBase::setCustomizeHollowTouchRect(const engine::Rect& rect) {
    _customizeHollowTouchRect = rect;
    _customizeHollowTouchRectEnabled = true;
}

void KQBase::setTouchPriority(int priority) {
    if (_touchPriority != 0) {
        _touchPriority = priority;
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        if (_oneByOneListener) dispatcher->setPriority(_oneByOneListener.get(), priority);
        if (_allAtOnceListener) dispatcher->setPriority(_allAtOnceListener.get(), priority);
        return;
    }
    // A listener registered in scene-graph order keeps that order.
    if (!_oneByOneListener && !_allAtOnceListener) _touchPriority = priority;
}

void KQBase::setTouchSwallowsTouches(bool swallow) {
    if (swallow != _touchSwallowsTouches && _oneByOneListener) _oneByOneListener->setSwallowTouches(swallow);
    _touchSwallowsTouches = swallow;
}

// ---- listeners

void KQBase::autoAddTouchEventListener() {
    if (_autoRegisterTouchEventListener)
        addTouchEventListener(_clickAble || _moveAble, _zoomAble || _rotateAble);
}

void KQBase::addTouchEventListener(bool oneByOne, bool allAtOnce) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto registerListener = [&](engine::EventListener* listener) {
        if (_touchPriority != 0)
            dispatcher->addEventListenerWithFixedPriority(listener, _touchPriority);
        else
            dispatcher->addEventListenerWithSceneGraphPriority(listener, nodeInstance());
    };
    if (oneByOne && !_oneByOneListener) {
        _oneByOneListener = engine::EventListenerTouchOneByOne::create();
        _oneByOneListener->setSwallowTouches(_touchSwallowsTouches);
        _oneByOneListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
            return touchBegan(t, e);
        };
        _oneByOneListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { touchMoved(t, e); };
        _oneByOneListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { touchEnded(t, e); };
        _oneByOneListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
            touchCancelled(t, e);
        };
        registerListener(_oneByOneListener.get());
    }
    if (allAtOnce && !_allAtOnceListener) {
        using Touches = std::vector<engine::Touch*>;
        _allAtOnceListener = engine::EventListenerTouchAllAtOnce::create();
        _allAtOnceListener->onTouchesBegan = [this](const Touches& t, engine::Event* e) {
            touchesBegan(t, e);
        };
        _allAtOnceListener->onTouchesMoved = [this](const Touches& t, engine::Event* e) {
            touchesMoved(t, e);
        };
        _allAtOnceListener->onTouchesEnded = [this](const Touches& t, engine::Event* e) {
            touchesEnded(t, e);
        };
        _allAtOnceListener->onTouchesCancelled = [this](const Touches& t, engine::Event* e) {
            touchesCancelled(t, e);
        };
        registerListener(_allAtOnceListener.get());
    }
}

void KQBase::removeTouchEventListener() {
    engine::Director* director = engine::Director::getInstanceIfAlive();
    if (director && _oneByOneListener)
        director->getEventDispatcher()->removeEventListener(_oneByOneListener.get());
    if (director && _allAtOnceListener)
        director->getEventDispatcher()->removeEventListener(_allAtOnceListener.get());
    _oneByOneListener.reset();
    _allAtOnceListener.reset();
}

void KQBase::setAutoRegisterTouchEventListener(bool on, bool recursive) {
    _autoRegisterTouchEventListener = on;
    if (!recursive) return;
    for (engine::Node* child : nodeInstance()->getChildren())
        if (KQBase* framework = convertToKQBase(child))
            framework->setAutoRegisterTouchEventListener(on, true);
}

// ---- following

void KQBase::followNode(engine::Node* node, const engine::Vec2& offset, bool followScale,
                        bool followRotation) {
    engine::Node* self = nodeInstance();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    const bool following = scheduler->isScheduled(kFollowKey, self);
    if (node && !following)
        scheduler->schedule([this](float) { followStep(); }, self, 0, engine::Scheduler::REPEAT_FOREVER, 0,
                            false, kFollowKey);
    else if (!node && following)
        scheduler->unschedule(kFollowKey, self);
    _followingNode = node;
    _followOffset = offset;
    _followScale = followScale;
    _followRotation = followRotation;
}

void KQBase::followStep() {
    engine::Node* followed = _followingNode.get();
    engine::Node* self = nodeInstance();
    if (!followed || !followed->isRunning() || !self->isRunning()) return;
    const engine::Vec2 target = getPositionFromNode(followed) + _followOffset;
    if (target != self->getPosition()) self->setPosition(target);
    if (_followScale) {
        const engine::Vec2 scale = getScaleFromNode(followed);
        if (scale.x != self->getScaleX() || scale.y != self->getScaleY()) self->setScale(scale.x, scale.y);
    }
    if (_followRotation) {
        const engine::Vec2 rotation = getRotationFromNodeXY(followed);
        if (rotation.x != self->getRotationSkewX()) self->setRotationSkewX(rotation.x);
        if (rotation.y != self->getRotationSkewY()) self->setRotationSkewY(rotation.y);
    }
}

// ---- kinds and coordinates

int KQBase::nodeKQInstanceType(engine::Node* node) {
    const KQBase* framework = convertToKQBase(node);
    return framework ? framework->instanceType() : kNone;
}

void KQBase::setPositionWorld(const engine::Vec2& position) {
    engine::Node* self = nodeInstance();
    if (engine::Node* parent = self->getParent()) self->setPosition(parent->convertToNodeSpace(position));
}

void KQBase::setPositionFromNode(engine::Node* other) {
    if (other && other->getParent()) setPositionWorld(toWorldByParent(other));
}

engine::Vec2 KQBase::getPositionWorld() const {
    return toWorldByParent(nodeInstance());
}

engine::Vec2 KQBase::getPositionInNode(engine::Node* n) const {
    return n->convertToNodeSpace(getPositionWorld());
}

engine::Vec2 KQBase::getPositionFromNode(engine::Node* other) const {
    const engine::Vec2 world = toWorldByParent(other);
    const engine::Node* parent = nodeInstance()->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

engine::Vec2 KQBase::getScaleFromNode(engine::Node* other) const {
    const engine::Vec2 theirs = KQUtils::getNodeToWorldScale(other);
    const engine::Vec2 parents = KQUtils::getNodeToWorldScale(nodeInstance()->getParent());
    return {theirs.x / parents.x, theirs.y / parents.y};
}

float KQBase::getRotationFromNode(engine::Node* other) const {
    return KQUtils::getNodeToWorldRotation(other) -
           KQUtils::getNodeToWorldRotation(nodeInstance()->getParent());
}

engine::Vec2 KQBase::getRotationFromNodeXY(engine::Node* other) const {
    return KQUtils::getNodeToWorldRotationXY(other) -
           KQUtils::getNodeToWorldRotationXY(nodeInstance()->getParent());
}

engine::Vec2 KQBase::getScaleInNode(engine::Node* n) const {
    const engine::Vec2 mine = KQUtils::getNodeToWorldScale(nodeInstance());
    const engine::Vec2 theirs = KQUtils::getNodeToWorldScale(n);
    return {mine.x / theirs.x, mine.y / theirs.y};
}

float KQBase::getRotationInNode(engine::Node* n) const {
    return KQUtils::getNodeToWorldRotation(nodeInstance()) - KQUtils::getNodeToWorldRotation(n);
}

engine::Vec2 KQBase::getRotationInNodeXY(engine::Node* n) const {
    return KQUtils::getNodeToWorldRotationXY(nodeInstance()) - KQUtils::getNodeToWorldRotationXY(n);
}
