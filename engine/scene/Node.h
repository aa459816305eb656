#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Touch;

/// A node of the scene graph: a transform, children drawn in z order, actions,
/// timers and event listeners that run while the node is part of the running scene.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // Children
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    /// Moves child to a new local z; it goes after the children already at that z.
    virtual void reorderChild(Node* child, int localZOrder);
    Node* getParent() const { return _parent; }
    virtual void setParent(Node* parent) { _parent = parent; }
    /// Children in draw order once sorted (sorting happens lazily before visiting).
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    /// First direct child with this tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Sorts children by local z, ties in order of arrival.
    virtual void sortAllChildren();

    int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    Ref* getUserObject() const { return _userObject.get(); }
    void setUserObject(Ref* object) { _userObject = object; }

    // Transform
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    /// Position as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& position);
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    /// When set, the position places the node's bottom-left corner whatever its anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The uniform scale; meaningful when x and y scales are equal.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Clockwise rotation in degrees (both rotation skews).
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotationX; }
    /// Rotation of the node's y axis (x) and x axis (y), clockwise degrees.
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return _rotationX; }
    float getRotationSkewY() const { return _rotationY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return _globalZOrder; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    /// Parent-space box of the transformed content rectangle.
    virtual Rect getBoundingBox() const;
    virtual const AffineTransform& getNodeToParentAffineTransform() const;
    AffineTransform getParentToNodeAffineTransform() const {
        return getNodeToParentAffineTransform().inverse();
    }
    /// Through every ancestor up to the root.
    AffineTransform getNodeToWorldAffineTransform() const;
    AffineTransform getWorldToNodeAffineTransform() const {
        return getNodeToWorldAffineTransform().inverse();
    }
    Mat4 getNodeToWorldTransform() const { return Mat4::fromAffine(getNodeToWorldAffineTransform()); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Relative to the anchor point rather than the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // Appearance
    virtual void setVisible(bool visible) { _visible = visible; }
    virtual bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    /// Whether opacity is folded into the RGB of drawn vertices (premultiplied textures).
    virtual void setOpacityModifyRGB(bool value) { (void)value; }
    virtual bool isOpacityModifyRGB() const { return false; }

    // Drawing
    /// Visits children with local z < 0, draws this node, then the other children.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    /// Queues this node's own render commands; `transform` is its model-view matrix.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    /// The model-view matrix computed by the last visit.
    const Mat4& getModelViewTransform() const { return _modelViewTransform; }

    // Lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops actions, timers and listeners of this subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    /// The scene this node is part of, or null.
    Scene* getScene() const;

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Timers
    /// Calls update(dt) every frame.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    void schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const SchedulerCallback& callback, float interval, const std::string& key) {
        schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
    }
    void schedule(const SchedulerCallback& callback, const std::string& key) { schedule(callback, 0, key); }
    void scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Pauses or resumes this node's own actions and timers.
    virtual void pause();
    virtual void resume();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    /// The children as they were when the walk began, for loops that call out between children
    /// (a callback may add, remove or re-sort them). It reads the list in place until the list is
    /// about to change; then it keeps, and holds references to, a copy of the list as it was.
    class ChildrenWalk {
    public:
        explicit ChildrenWalk(Node& node)
            : _node(node),
              _outer(node._childrenWalks),
              _items(node._children.data()),
              _size(node._children.size()) {
            node._childrenWalks = this;
        }
        ~ChildrenWalk() { _node._childrenWalks = _outer; }
        ChildrenWalk(const ChildrenWalk&) = delete;
        ChildrenWalk& operator=(const ChildrenWalk&) = delete;
        size_t size() const { return _size; }
        Node* operator[](size_t i) const { return _items[i]; }

    private:
        friend class Node;
        Node& _node;
        ChildrenWalk* _outer;
        Node* const* _items;  // the list in place, until it is kept; then the copy's
        size_t _size;
        std::vector<Node*> _copy;
        std::vector<RefPtr<Node>> _held;  // the references the copy holds
        bool _kept = false;
    };

    void insertChild(Node* child, int localZOrder);
    /// The part of a visit after the model-view matrix: the children in z order and this node's draw.
    [[gnu::noinline]] void visitChildren(Renderer* renderer, uint32_t parentFlags);
    void visitChild(Node* child, Renderer* renderer, uint32_t parentFlags);
    /// Visits the children from i on, up to the first of local z 0 or more when belowZeroOnly;
    /// returns where it stopped.
    template <bool belowZeroOnly>
    size_t visitChildRun(const ChildrenWalk& children, size_t i, Renderer* renderer, uint32_t parentFlags);
    /// Called before _children changes: walks in progress keep the list as it was.
    void keepChildrenForWalks();
    void setDirtyTransform() { _transformDirty = true; }
    void setDirtyShape() {
        _shapeDirty = true;
        _transformDirty = true;
    }
    void setDirtyRotation() {
        _rotationDirty = true;
        setDirtyShape();
    }
    /// Recomputes what the transform takes from the rotation, scale, skew and anchor.
    void updateTransformShape() const;
    /// A node in this subtree shows a value that this node's cascade would not give it: the cascades
    /// of this node and of its ancestors walk their children again next time.
    void opacityCascadeLeft();
    void colorCascadeLeft();

    // What a visit and a move read and write sits first, next to the object's header, so that a
    // frame over many nodes loads as few of each node's cache lines as it can; what a move writes
    // is in the first 48 bytes.
    bool _visible = true;
    mutable bool _transformDirty = true;
    mutable bool _shapeDirty = true;  // the shape part of the transform below is stale
    mutable bool _skewed = false, _anchored = false;
    mutable bool _translationShifted = false;  // the anchor or the skew adds to the position
    bool _ignoreAnchorPointForPosition = false;
    bool _reorderChildDirty = false;
    int _localZOrder = 0;
    Vec2 _position;
    mutable AffineTransform _transform;
    std::vector<Node*> _children;

    /// Replaces the model-view matrix (for visits that compute it their own way).
    void setModelViewTransform(const Mat4& transform);

private:
    static constexpr uint64_t kNoLinearStamp = ~uint64_t{0};
    /// Writes the model-view matrix as parent * the node-to-parent transform; the first three
    /// columns only when they may have changed since the last time.
    void takeModelView(const Mat4::AffineProduct& parent, uint64_t parentLinearStamp);
    /// The first three columns, from the current shape, and the stamps that name them.
    void takeLinearColumns(const Mat4::AffineProduct& parent, uint64_t parentLinearStamp);
    /// Starts loading the cache lines that a visit of this node reads and writes.
    void loadForVisit() const;

    Mat4 _modelViewTransform;
    // A name for the values of the model-view matrix's first three columns, which a move leaves
    // alone: a new one whenever they may have changed, so that equal names mean equal values.
    uint64_t _linearStamp = 0;
    // The parent's name for its columns that this node's were computed from; kNoLinearStamp once
    // this node's rotation, scale, skew or anchor changed or its matrix was written otherwise.
    mutable uint64_t _parentLinearStamp = kNoLinearStamp;

protected:
    Node* _parent = nullptr;
    ChildrenWalk* _childrenWalks = nullptr;  // the innermost walk in progress over _children

    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    RefPtr<Ref> _userObject;

    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotationX = 0, _rotationY = 0;
    float _skewX = 0, _skewY = 0;
    float _globalZOrder = 0;
    uint64_t _orderOfArrival = 0;

    // What the transform takes from the rotation, scale, skew and anchor, so that a move only adds
    // the position: the linear part is kept in _transform, the shifts are the translations that the
    // skew and the anchor add. The rotation's cosines and sines change only with the rotation.
    mutable bool _rotationDirty = true;
    mutable float _cosRotationX = 1, _sinRotationX = 0, _cosRotationY = 1, _sinRotationY = 0;
    mutable Vec2 _skewShift, _anchorShift;

    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE, _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false, _cascadeColorEnabled = false;
    // Whether every child is as the last cascade from this node left it (with the value this node
    // shows), so that a cascade of the same value again need not walk them.
    bool _opacityCascadeHeld = false, _colorCascadeHeld = false;

    bool _running = false;
    bool _transitionFinished = false;
};

}  // namespace engine
