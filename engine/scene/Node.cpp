#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
// A visit loads the child this many places on into the cache (what a visit reads and writes of a
// node is in its first three cache lines): a frame's nodes need not fit the core's cache.
constexpr size_t kChildrenLoadedAhead = 8;
constexpr size_t kFirstChildrenCapacity = 4;
uint64_t nextLinearStamp() {
    static uint64_t counter = 0;  // 0 names the identity's columns, which every node starts with
    return ++counter;
}
}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    // A node can outlive the director (a process-lifetime static): then there is nothing to unhook from.
    // While the director shuts down, its services go one by one.
    if (Director* director = Director::getInstanceIfAlive()) {
        if (ActionManager* actions = director->getActionManager()) actions->removeAllActionsFromTarget(this);
        if (Scheduler* scheduler = director->getScheduler()) scheduler->unscheduleAllForTarget(this);
        if (EventDispatcher* events = director->getEventDispatcher()) events->removeEventListenersForTarget(this);
    }
}

bool Node::init() { return true; }

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---- children

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child->_parent || child == this) return;
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child->_parent || child == this) return;
    child->_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    keepChildrenForWalks();
    // Most parents get a few children: room for them at once, in place of growing 1, 2, 4.
    if (_children.capacity() == 0) _children.reserve(kFirstChildrenCapacity);
    _children.push_back(child);
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    _reorderChildDirty = true;
    child->setParent(this);
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
    if (Director* director = Director::getInstanceIfAlive()) director->getEventDispatcher()->setDirtyForNode(this);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit callbacks may have changed the list: find the child again.
    it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    keepChildrenForWalks();
    _children.erase(it);
    child->setParent(nullptr);
    if (Director* director = Director::getInstanceIfAlive()) director->getEventDispatcher()->setDirtyForNode(this);
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        removeChild(child, cleanup);
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    _reorderChildDirty = true;
    if (Director* director = Director::getInstanceIfAlive()) director->getEventDispatcher()->setDirtyForNode(this);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

void Node::sortAllChildren() {
    if (!_reorderChildDirty) return;
    keepChildrenForWalks();
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

// ---- transform

void Node::setPosition(const Vec2& position) {
    _position = position;
    setDirtyTransform();
}

void Node::setNormalizedPosition(const Vec2& position) {
    Size parentSize = _parent ? _parent->getContentSize() : Size::ZERO;
    setPosition(Vec2(position.x * parentSize.width, position.y * parentSize.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    _anchorPointInPoints = Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
    setDirtyShape();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    setDirtyShape();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    _anchorPointInPoints = Vec2(size.width * _anchorPoint.x, size.height * _anchorPoint.y);
    setDirtyShape();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    setDirtyShape();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees) {
    _rotationX = _rotationY = degrees;
    setDirtyRotation();
}

void Node::setRotationSkewX(float degrees) {
    _rotationX = degrees;
    setDirtyRotation();
}

void Node::setRotationSkewY(float degrees) {
    _rotationY = degrees;
    setDirtyRotation();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    setDirtyShape();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    setDirtyShape();
}

void Node::setLocalZOrder(int z) {
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

void Node::setGlobalZOrder(float z) {
    if (_globalZOrder == z) return;
    _globalZOrder = z;
    if (Director* director = Director::getInstanceIfAlive()) director->getEventDispatcher()->setDirtyForNode(this);
}

// T(position) * R(rotation skews) * S(scale) * K(skew) * T(-anchor); with the anchor ignored for
// positioning, the bottom-left corner sits at the position.
const AffineTransform& Node::getNodeToParentAffineTransform() const {
    if (!_transformDirty) return _transform;
    if (_shapeDirty) updateTransformShape();
    Vec2 translate = _position;
    if (_translationShifted) {
        if (_ignoreAnchorPointForPosition) translate += _anchorPointInPoints;
        if (_skewed) translate += _skewShift;
        if (_anchored) translate += _anchorShift;
    }
    _transform.tx = translate.x;
    _transform.ty = translate.y;
    _transformDirty = false;
    return _transform;
}

void Node::updateTransformShape() const {
    if (_rotationDirty) {
        float radX = -degreesToRadians(_rotationX), radY = -degreesToRadians(_rotationY);
        _cosRotationX = std::cos(radX), _sinRotationX = std::sin(radX);
        _cosRotationY = std::cos(radY), _sinRotationY = std::sin(radY);
        _rotationDirty = false;
    }
    const float cx = _cosRotationX, sx = _sinRotationX, cy = _cosRotationY, sy = _sinRotationY;
    AffineTransform t{cy * _scaleX, sy * _scaleX, -sx * _scaleY, cx * _scaleY, 0, 0};
    // Each shift is the translation term that concatenating the transform adds.
    auto shift = [](const AffineTransform& outer, const AffineTransform& inner) {
        return Vec2(outer.a * inner.tx + outer.c * inner.ty, outer.b * inner.tx + outer.d * inner.ty);
    };
    _skewed = _skewX != 0 || _skewY != 0;
    if (_skewed) {
        AffineTransform skew{1, std::tan(degreesToRadians(_skewY)), std::tan(degreesToRadians(_skewX)), 1, 0, 0};
        _skewShift = shift(t, skew);
        t = t.concat(skew);
    }
    _anchored = _anchorPointInPoints != Vec2::ZERO;
    if (_anchored) {
        AffineTransform anchor =
            AffineTransform::translation(-_anchorPointInPoints.x, -_anchorPointInPoints.y);
        _anchorShift = shift(t, anchor);
        t = t.concat(anchor);
    }
    _transform.a = t.a;
    _transform.b = t.b;
    _transform.c = t.c;
    _transform.d = t.d;
    _translationShifted = _ignoreAnchorPointForPosition || _skewed || _anchored;
    _shapeDirty = false;
    _parentLinearStamp = kNoLinearStamp;
}

AffineTransform Node::getNodeToWorldAffineTransform() const {
    AffineTransform t = getNodeToParentAffineTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentAffineTransform().concat(t);
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentAffineTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeAffineTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldAffineTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

// ---- colour and opacity

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    uint8_t parentOpacity = 255;
    if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

// A cascade walks the children only when what this node shows changed or when its children may no
// longer be what the walk gives them: a node keeps whether they still are (set when it walks them,
// cleared on it and every ancestor when a node below is given a value its parent does not show).

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    if (_parent && parentOpacity != _parent->_displayedOpacity) _parent->opacityCascadeLeft();
    const auto shown = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    const bool same = shown == _displayedOpacity;
    _displayedOpacity = shown;
    if (!_cascadeOpacityEnabled || (same && _opacityCascadeHeld)) return;
    _opacityCascadeHeld = true;
    for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    uint8_t shown = enabled ? _displayedOpacity : 255;
    if (!enabled && _displayedOpacity != _realOpacity) {
        _displayedOpacity = _realOpacity;
        if (_parent) _parent->opacityCascadeLeft();
    }
    _opacityCascadeHeld = enabled;
    for (Node* child : _children) child->updateDisplayedOpacity(shown);
}

void Node::opacityCascadeLeft() {
    for (Node* node = this; node; node = node->_parent) node->_opacityCascadeHeld = false;
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    if (_parent && !(parentColor == _parent->_displayedColor)) _parent->colorCascadeLeft();
    // Under white (most parents show it) a node shows its own colour: c * 255 / 255 is c.
    const Color3B shown = parentColor == Color3B::WHITE
                              ? _realColor
                              : Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                                        static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                                        static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    const bool same = shown == _displayedColor;
    _displayedColor = shown;
    if (!_cascadeColorEnabled || (same && _colorCascadeHeld)) return;
    _colorCascadeHeld = true;
    for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    Color3B shown = enabled ? _displayedColor : Color3B::WHITE;
    if (!enabled && !(_displayedColor == _realColor)) {
        _displayedColor = _realColor;
        if (_parent) _parent->colorCascadeLeft();
    }
    _colorCascadeHeld = enabled;
    for (Node* child : _children) child->updateDisplayedColor(shown);
}

void Node::colorCascadeLeft() {
    for (Node* node = this; node; node = node->_parent) node->_colorCascadeHeld = false;
}

void Node::keepChildrenForWalks() {
    for (ChildrenWalk* walk = _childrenWalks; walk && !walk->_kept; walk = walk->_outer) {
        walk->_copy.assign(_children.begin(), _children.end());
        walk->_held.assign(_children.begin(), _children.end());
        walk->_items = walk->_copy.data();
        walk->_kept = true;
    }
}

// ---- drawing

inline void Node::takeModelView(const Mat4::AffineProduct& parent, uint64_t parentLinearStamp) {
    // With the shape current and nothing added to the position, the transform's translation is the
    // position itself: the last column is computed from it, whether the transform is dirty or not,
    // and the transform is left for whoever asks for it next.
    if (__builtin_expect(!_shapeDirty && !_translationShifted, 1)) {
        if (__builtin_expect(_parentLinearStamp != parentLinearStamp, 0))
            takeLinearColumns(parent, parentLinearStamp);
        parent.applyTranslation(_position.x, _position.y, _modelViewTransform);
        return;
    }
    const AffineTransform& local = Node::getNodeToParentAffineTransform();  // a new shape resets the source
    if (_parentLinearStamp != parentLinearStamp) takeLinearColumns(parent, parentLinearStamp);
    parent.applyTranslation(local, _modelViewTransform);
}

void Node::takeLinearColumns(const Mat4::AffineProduct& parent, uint64_t parentLinearStamp) {
    parent.applyLinear(_transform, _modelViewTransform);
    _parentLinearStamp = parentLinearStamp;
    _linearStamp = nextLinearStamp();
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    // The parent's matrix is not known to have a name: compare the values, so that a root visited
    // with the same matrix every frame keeps its name and its children can keep their columns.
    if (Mat4::AffineProduct(parentTransform)
            .applyReportingLinearChange(getNodeToParentAffineTransform(), _modelViewTransform))
        _linearStamp = nextLinearStamp();
    _parentLinearStamp = kNoLinearStamp;
    if (_children.empty())
        draw(renderer, _modelViewTransform, parentFlags);
    else
        visitChildren(renderer, parentFlags);
}

void Node::setModelViewTransform(const Mat4& transform) {
    _modelViewTransform = transform;
    _linearStamp = nextLinearStamp();
    _parentLinearStamp = kNoLinearStamp;
}

void Node::visitChild(Node* child, Renderer* renderer, uint32_t parentFlags) {
    // A node of this very class (groups of a layout mostly are) visits as written here, so its visit
    // runs without the calls that subclasses may override: the same steps with the same results.
    if (&typeid(*child) != &typeid(Node)) {
        child->visit(renderer, _modelViewTransform, parentFlags);
        return;
    }
    if (!child->_visible) return;
    child->takeModelView(Mat4::AffineProduct(_modelViewTransform), _linearStamp);
    if (!child->_children.empty()) child->visitChildren(renderer, parentFlags);
}

void Node::visitChildren(Renderer* renderer, uint32_t parentFlags) {
    if (_reorderChildDirty) sortAllChildren();
    // Children may be removed while drawing (a draw hook can edit the tree).
    ChildrenWalk children(*this);
    const size_t drawnAt = visitChildRun<true>(children, 0, renderer, parentFlags);
    draw(renderer, _modelViewTransform, parentFlags);
    visitChildRun<false>(children, drawnAt, renderer, parentFlags);
}

template <bool belowZeroOnly>
size_t Node::visitChildRun(const ChildrenWalk& children, size_t i, Renderer* renderer, uint32_t parentFlags) {
    Mat4::AffineProduct product(_modelViewTransform);
    uint64_t linearStamp = _linearStamp;
    // Visits child i; false where the run ends before it.
    auto visitAt = [&](size_t at) {
        Node* child = children[at];
        if (!child) __builtin_unreachable();  // a list of children holds no null
        if (belowZeroOnly && child->_localZOrder >= 0) return false;
        // A leaf of this very class draws nothing: its visit is its model-view matrix alone, and
        // it calls out to nothing, so the product keeps this node's matrix from one to the next.
        if (&typeid(*child) == &typeid(Node) && child->_children.empty()) {
            if (child->_visible) child->takeModelView(product, linearStamp);
            return true;
        }
        visitChild(child, renderer, parentFlags);
        // What the child called out to may have visited this node again, with another matrix.
        product = Mat4::AffineProduct(_modelViewTransform);
        linearStamp = _linearStamp;
        return true;
    };
    // The child kChildrenLoadedAhead places on is loaded while one is visited; the last ones are
    // visited in a loop of their own, so that no visit tests whether there is a child that far on.
    const size_t size = children.size();
    const size_t loadedUpTo = size > kChildrenLoadedAhead ? size - kChildrenLoadedAhead : 0;
    for (; i < loadedUpTo; ++i) {
        children[i + kChildrenLoadedAhead]->loadForVisit();
        if (!visitAt(i)) return i;
    }
    for (; i < size; ++i)
        if (!visitAt(i)) return i;
    return i;
}

inline void Node::loadForVisit() const {
    // What a visit reads and writes runs from the object's start to the stamps after its matrix.
    const char* const first = reinterpret_cast<const char*>(this);
    const char* const last = reinterpret_cast<const char*>(&_parentLinearStamp + 1) - 1;
    for (const char* line = first; line < last; line += 64) __builtin_prefetch(line);
    __builtin_prefetch(last);
}

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

// ---- lifecycle

void Node::onEnter() {
    _transitionFinished = false;
    ChildrenWalk children(*this);
    for (size_t i = 0; i < children.size(); ++i) children[i]->onEnter();
    _running = true;
    resume();
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    ChildrenWalk children(*this);
    for (size_t i = 0; i < children.size(); ++i) children[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    ChildrenWalk children(*this);
    for (size_t i = 0; i < children.size(); ++i) children[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    getEventDispatcher()->pauseEventListenersForTarget(this);
    _running = false;
    ChildrenWalk children(*this);
    for (size_t i = 0; i < children.size(); ++i) children[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    ChildrenWalk children(*this);
    for (size_t i = 0; i < children.size(); ++i) children[i]->cleanup();
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

// ---- timers

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key) {
    getScheduler()->schedule(callback, this, 0, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

}  // namespace engine
