#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/KQTouchEvent.h"

namespace engine {
class Action;
class Event;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace engine

/// The touch and behaviour mix-in of every framework node. The class that mixes it in is also
/// an engine node: it calls doOnEnter() first in its onEnter() and doOnExit() first in its
/// onExit(), and fills the abstract texture, geometry and clone operations.
///
/// Touches become node-level events (touch-able, click, double click, will-move-to, moving,
/// move ended, touch ended, touch cancelled, selected) that reach the stored callbacks through
/// the virtual doEvent operations; the mix-in also drags, zooms and rotates its node, shows a
/// press effect, saves and restores node properties and runs ready-made actions.
class KQBase {
public:
    using TouchAbleCallback = std::function<bool(engine::Node*, KQTouchEvent*)>;
    using TouchCallback = std::function<void(engine::Node*, KQTouchEvent*)>;
    using SelectedCallback = std::function<void(engine::Node*, bool)>;

    /// The node kinds that nodeKQInstanceType tells apart.
    enum InstanceType { kNone = 0, kSprite = 1, kLayer = 2, kSkeletonAnimation = 3, kSprite3D = 4 };

    /// The id of the touch that a node most recently accepted, shared by all nodes; -1 when free.
    static int globalMovingTouchId;

    KQBase();
    /// For a host class that hands over its own node part, so that nodeInstance needs no cast.
    explicit KQBase(engine::Node* node);
    virtual ~KQBase();
    KQBase(const KQBase&) = delete;
    KQBase& operator=(const KQBase&) = delete;

    /// The engine node that carries this mix-in.
    engine::Node* nodeInstance() const;
    /// The mix-in of node, or null when node is null or has none.
    static KQBase* convertToKQBase(engine::Node* node);

    // ---- Events: the defaults call the stored callbacks

    /// The touch-able callback, or true when none is set.
    virtual bool doEventTouchAble(engine::Node* node, KQTouchEvent* event);
    virtual void doEventClick(engine::Node* node, KQTouchEvent* event);
    virtual void doEventDblClick(engine::Node* node, KQTouchEvent* event);
    /// The will-move-to callback, or true when none is set; false vetoes the move.
    virtual bool doEventWillMoveTo(engine::Node* node, KQTouchEvent* event);
    virtual void doEventMoving(engine::Node* node, KQTouchEvent* event);
    virtual void doEventMoveEnded(engine::Node* node, KQTouchEvent* event);
    virtual void doEventSelected(engine::Node* node, bool selected);
    virtual void doEventTouchEnded(engine::Node* node, KQTouchEvent* event);
    virtual void doEventTouchCancelled(engine::Node* node, KQTouchEvent* event);

    /// Registers the touch listeners (when automatic registration is on).
    virtual void doOnEnter();
    /// Resets the touch state and removes the listeners (when automatic registration is on), and
    /// drops an end of touch still waiting for the next frame.
    virtual void doOnExit();

    // ---- Callbacks (copied in); the click and move setters switch clicking and dragging

    /// Also switches clicking on while a click or double-click callback is set, off otherwise.
    void setOnClick(const TouchCallback& callback);
    void setOnDoubleClick(const TouchCallback& callback);
    /// Also switches dragging on while a will-move-to, moving or move-ended callback is set.
    void setOnWillMoveTo(const TouchAbleCallback& callback);
    void setOnMoving(const TouchCallback& callback);
    void setOnMoveEnded(const TouchCallback& callback);
    void setOnTouchAble(const TouchAbleCallback& callback);
    void setOnTouchEnded(const TouchCallback& callback);
    void setOnTouchCancelled(const TouchCallback& callback);
    void setOnSelected(const SelectedCallback& callback);

    // ---- Switches

    /// Registers the listeners at once when switched on while the node runs.
    void setClickAble(bool on);
    void setMoveAble(bool on);
    /// Two-finger zoom (and rotation), about the fingers' midpoint when aboutMidpoint (shared by
    /// both); switching on also switches clicking on.
    void setZoomAble(bool on, bool aboutMidpoint);
    void setRotateAble(bool on, bool aboutMidpoint);
    bool isClickAble() const { return _clickAble; }
    bool isMoveAble() const { return _moveAble; }
    bool isZoomAble() const { return _zoomAble; }
    bool isRotateAble() const { return _rotateAble; }
    /// Whether the current touch is still a click candidate.
    bool isClick() const { return _isClick; }
    void setIsClick(bool click) { _isClick = click; }
    /// Drags move the node by the finger's increments (on) or to start + offset (off).
    void setRelativeMove(bool on) { _relativeMove = on; }
    bool isRelativeMove() const { return _relativeMove; }
    /// Takes touches while the node or an ancestor is hidden.
    void setInvisibleTouchAble(bool on) { _invisibleTouchAble = on; }
    bool isInvisibleTouchAble() const { return _invisibleTouchAble; }

    /// A hit rectangle in the node's own space (inNode) or in world space.
    void setCustomizeTouchRect(const engine::Rect& rect, bool inNode);
    /// A hole cut out of the custom rectangle, in the same space.
    void setCustomizeHollowTouchRect(const engine::Rect& rect);
    const engine::Rect& getCustomizeTouchRect() const { return _customizeTouchRect; }
    const engine::Rect& getCustomizeHollowTouchRect() const { return _customizeHollowTouchRect; }
    bool isCustomizeTouchRectEnabled() const { return _customizeTouchRectEnabled; }
    bool isCustomizeTouchRectInNode() const { return _customizeTouchRectInNode; }
    void cancelCustomizeTouchRect() { _customizeTouchRectEnabled = false; }
    void cancelCustomizeHollowTouchRect() { _customizeHollowTouchRectEnabled = false; }

    /// A node with a fixed priority takes new priorities at once; one registered in scene-graph
    /// order (priority 0) keeps that order while its listener exists.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }
    void setTouchSwallowsTouches(bool swallow);
    bool isTouchSwallowsTouches() const { return _touchSwallowsTouches; }

    virtual int64_t getDoubleClickSpeed() const { return _doubleClickSpeed; }
    virtual void setDoubleClickSpeed(int64_t ms) { _doubleClickSpeed = ms; }
    virtual bool getClickEffect() const { return _clickEffect; }
    virtual void setClickEffect(bool on) { _clickEffect = on; }
    virtual bool getHorizontalMove() const { return _horizontalMove; }
    virtual void setHorizontalMove(bool on) { _horizontalMove = on; }
    virtual bool getVerticalMove() const { return _verticalMove; }
    virtual void setVerticalMove(bool on) { _verticalMove = on; }
    virtual bool getMoveEffect() const { return _moveEffect; }
    virtual void setMoveEffect(bool on) { _moveEffect = on; }
    /// Clamp for drag targets in the parent's space; zero width and height means no clamp.
    virtual const engine::Rect& getMoveAbleRect() const { return _moveAbleRect; }
    virtual void setMoveAbleRect(const engine::Rect& rect) { _moveAbleRect = rect; }
    virtual float getZoomMinScale() const { return _zoomMinScale; }
    virtual void setZoomMinScale(float scale) { _zoomMinScale = scale; }
    virtual float getZoomMaxScale() const { return _zoomMaxScale; }
    virtual void setZoomMaxScale(float scale) { _zoomMaxScale = scale; }
    virtual bool getEffectOpacityEnabled() const { return _effectOpacityEnabled; }
    virtual void setEffectOpacityEnabled(bool on) { _effectOpacityEnabled = on; }
    virtual uint8_t getEffectOpacity() const { return _effectOpacity; }
    virtual void setEffectOpacity(uint8_t opacity) { _effectOpacity = opacity; }
    virtual bool getEffectColorEnabled() const { return _effectColorEnabled; }
    virtual void setEffectColorEnabled(bool on) { _effectColorEnabled = on; }
    virtual const engine::Color3B& getEffectColor() const { return _effectColor; }
    virtual void setEffectColor(const engine::Color3B& color) { _effectColor = color; }
    /// Refuse other fingers while one finger is held on a node.
    virtual bool getTouchOneNodeOnce() const { return _touchOneNodeOnce; }
    virtual void setTouchOneNodeOnce(bool on) { _touchOneNodeOnce = on; }

    // ---- Listener registration and the touch state machine

    /// addTouchEventListener for the switches that are on, when automatic registration is on.
    virtual void autoAddTouchEventListener();
    /// Creates and registers the missing listeners of the two kinds asked for; never removes one.
    virtual void addTouchEventListener(bool oneByOne, bool allAtOnce);
    virtual void removeTouchEventListener();
    /// The hit test: the custom rectangle (minus its hole) when set, else the content rectangle.
    virtual bool containsTouchLocation(engine::Touch* touch);
    /// Whether the touch is taken.
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    /// Reports the cancel, then ends the touch in full.
    virtual void touchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    /// Also for every framework child, recursively, when recursive.
    void setAutoRegisterTouchEventListener(bool on, bool recursive);
    bool isAutoRegisterTouchEventListener() const { return _autoRegisterTouchEventListener; }
    /// Clears the touch and pinch state (and the shared touch id when it is this node's).
    void resetVariable();
    /// From inside a callback: ignores the rest of this touch and replays its end on the next frame.
    void endThisTouch(engine::Touch* touch);
    /// From inside a callback: ends the press effect and forgets the touch without any event.
    void cancelThisTouch(engine::Touch* touch);

    /// Keeps this node on the followed node's position plus offset every frame (and its scale and
    /// rotation when asked) while both are running; null stops following. The followed node is
    /// held weakly.
    void followNode(engine::Node* node, const engine::Vec2& offset, bool followScale, bool followRotation);
    engine::Node* getFollowingNode() const { return _followingNode.get(); }

    /// 1 for a framework sprite (or derived), 2 a framework layer, 3 a skeleton node, 4 a 3D
    /// sprite, else 0 (also for null).
    static int nodeKQInstanceType(engine::Node* node);
    int getKQInstanceType() const { return instanceType(); }

    // ---- Coordinates

    /// Places the node at a world point (needs a parent).
    void setPositionWorld(const engine::Vec2& position);
    /// Places the node where other is drawn (needs other to have a parent).
    void setPositionFromNode(engine::Node* other);
    engine::Vec2 getPositionWorld() const;
    /// The node's position in n's space.
    engine::Vec2 getPositionInNode(engine::Node* n) const;
    /// other's position in this node's parent's space.
    engine::Vec2 getPositionFromNode(engine::Node* other) const;
    /// The local scale that makes this node as large as other.
    engine::Vec2 getScaleFromNode(engine::Node* other) const;
    float getRotationFromNode(engine::Node* other) const;
    engine::Vec2 getRotationFromNodeXY(engine::Node* other) const;
    /// This node's world scale relative to n's.
    engine::Vec2 getScaleInNode(engine::Node* n) const;
    float getRotationInNode(engine::Node* n) const;
    engine::Vec2 getRotationInNodeXY(engine::Node* n) const;

    // ---- Press effect, selection and looks

    /// The pressed look on or off: the selected suffix swap, the effect colour and opacity.
    /// Off always gives white and 255.
    void setEffect(bool on);
    /// Stores the state, shows it with setEffect and reports it to the selected callback.
    void setIsSelected(bool selected);
    bool isSelected() const { return _selected; }
    /// No press effect at all.
    KQBase* noClickMoveEffect();
    /// The default press effect: gray at opacity 180.
    KQBase* defaultClickMoveEffect();

    /// The pressed and selected look: a file-name suffix ("|" stands for the whole file), with the
    /// file that a "|" swap shows (kept when null).
    void setSelectedSpriteSuffix(const char* suffix, const char* file, bool async);
    void setSelectedFileName(const char* file);
    void setDisabledSpriteSuffix(const char* suffix, const char* file);
    void setDisabledFileName(const char* file);
    /// The file a "|" swap returns to.
    void setNormalFileName(const char* file);
    /// Null when no suffix is set.
    const char* getSelectedSpriteSuffix() const;
    const std::string& getSelectedFileName() const { return _selectedFileName; }
    bool isSelectedAsyncLoad() const { return _selectedAsyncLoad; }
    const std::string& getNormalFileName() const { return _normalFileName; }
    /// Null when no suffix is set.
    const char* getDisabledSpriteSuffix() const;
    const std::string& getDisabledFileName() const { return _disabledFileName; }

    /// Sets the node's opacity and, unless it cascades opacity, that of its children: framework
    /// children recurse, plain children are set one level deep.
    virtual void setOpacityAndChildren(uint8_t opacity);
    virtual void setColorAndChildren(const engine::Color3B& color);

    // ---- Host operations

    virtual int getAnimationActionTag() const { return _animationActionTag; }
    virtual void setAnimationActionTag(int tag) { _animationActionTag = tag; }
    /// Loads the node's textures (for a layer: those of its framework descendants).
    virtual void loadSpriteTexture(bool async) = 0;
    virtual void unloadSpriteTexture() = 0;
    /// The node's size as shown.
    virtual engine::Size getContentScaleSize() = 0;
    virtual engine::Rect getContentRectInWorld() = 0;
    /// The content rectangle in the node's own space: the default hit area.
    virtual engine::Rect getContentRectInNode() = 0;

    // ---- Actions (durations and delays in seconds)

    /// Fades the node (and, unless it cascades opacity, its children) to opacity: -1 the current
    /// opacity and -2 the saved one, both from 0; shows the node first when show, down to
    /// showDepth levels of framework children.
    virtual void runActionFadeIn(float duration, float delay, bool show, int showDepth, bool stopActions);
    virtual void runActionFadeInCurrentOpacity(float duration, float delay, bool show, int showDepth,
                                               bool stopActions);
    virtual void runActionFadeInSavedOpacity(float duration, float delay, bool show, int showDepth,
                                             bool stopActions);
    /// Fades out, then hides when hide (framework children only down to hideDepth levels).
    virtual void runActionFadeOut(float duration, float delay, bool hide, int hideDepth, bool stopActions);
    virtual void runActionFadeTo(float duration, int opacity, float delay, bool show, int showDepth,
                                 bool stopActions);
    /// Appears from position + offset, sliding back home.
    virtual void runActionMoveIn(float duration, const engine::Vec2& offset, float delay);
    /// Slides to position + offset, then hides at home.
    virtual void runActionMoveOut(float duration, const engine::Vec2& offset, float delay);
    virtual void runActionMoveTo(float duration, const engine::Vec2& target, float delay);
    virtual void runActionDelayRemoveSelf(float delay);
    /// (wait delay, call) once; returns the action (null without a callback), which the caller may tag.
    virtual engine::Action* runActionDelay(float delay, const std::function<void()>& callback);
    /// (wait interval, call) count times.
    virtual void runActionRepeat(float interval, int count, const std::function<void()>& callback);
    /// (wait interval, call) for ever; returns the action (null without a callback), which the caller
    /// may tag and stop.
    virtual engine::Action* runActionRepeatForever(float interval, const std::function<void()>& callback);

    /// A copy of the node with its framework children (and rebuilt plain children when
    /// copyPlainChildren), autoreleased.
    virtual KQBase* clone(bool copyAll, bool copyPlainChildren) = 0;

    // ---- Enabled flag and gray mode

    /// Framework children follow through their own overrides when recursive.
    virtual void setEnabled(bool enabled, bool recursive);
    virtual bool isEnabled() const { return _enabled; }
    virtual void setGrayEnabled(bool gray, bool recursive);
    virtual bool isGrayEnabled() const { return _grayEnabled; }

    /// Swaps the node's textures to the file with suffix (or to file for a "|" suffix).
    virtual void loadSpriteTextureAddSuffix(const char* suffix, const std::string& file, bool async) = 0;
    virtual void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) = 0;

    void saveCurrentEnabled(bool recursive);
    void restoreSavedEnabled(bool recursive);
    /// With children, the direct framework children's saved flag too (one level).
    void setSavedEnabled(bool value, bool children);
    bool getSavedEnabled() const { return _savedEnabled; }

    // ---- Saved properties; a restore with a positive duration animates linearly

    void saveCurrentPosition();
    void saveCurrentScale();
    void saveCurrentRotation();
    void saveCurrentOpacity();
    void saveCurrentZOrder();
    void saveCurrentGlobalZOrder();
    void saveCurrentVisible();
    /// Position, rotation, scale, z orders, visibility, enabled flag and opacity.
    void saveCurrentProperties();
    void restoreSavedPosition(float duration);
    void restoreSavedScale(float duration);
    void restoreSavedRotation(float duration);
    void restoreSavedOpacity(float duration);
    void restoreSavedZOrder();
    void restoreSavedGlobalZOrder();
    void restoreSavedVisible();
    /// The animated move back: enabled flag to enabledWhileMoving, wait delay, slide to the saved
    /// position over duration, enabled flag to enabledAfter, then callback (when set).
    void restoreSavedPosition(float duration, bool enabledWhileMoving, bool enabledAfter, bool recursive,
                              float delay, const std::function<void()>& callback);

    const engine::Vec2& getSavedPosition() const { return _savedPosition; }
    void setSavedPosition(const engine::Vec2& position) { _savedPosition = position; }
    float getSavedScale() const { return _savedScaleX; }
    float getSavedScaleX() const { return _savedScaleX; }
    void setSavedScaleX(float scale) { _savedScaleX = scale; }
    float getSavedScaleY() const { return _savedScaleY; }
    void setSavedScaleY(float scale) { _savedScaleY = scale; }
    int getSavedZOrder() const { return _savedZOrder; }
    void setSavedZOrder(int z) { _savedZOrder = z; }
    int getSavedGlobalZOrder() const { return _savedGlobalZOrder; }
    void setSavedGlobalZOrder(int z) { _savedGlobalZOrder = z; }
    float getSavedRotation() const { return _savedRotation; }
    void setSavedRotation(float rotation) { _savedRotation = rotation; }
    bool getSavedVisible() const { return _savedVisible; }
    void setSavedVisible(bool visible) { _savedVisible = visible; }
    uint8_t getSavedOpacity() const { return _savedOpacity; }
    void setSavedOpacity(uint8_t opacity) { _savedOpacity = opacity; }

    // ---- User data

    void setUserTag(float tag) { _userTag = tag; }
    float getUserTag() const { return _userTag; }
    void setUserString(const std::string& text) { _userString = text; }
    const std::string& getUserString() const { return _userString; }
    /// Retained while stored.
    void setUserRef(engine::Ref* object) { _userRef = object; }
    engine::Ref* getUserRef() const { return _userRef.get(); }

    // ---- Copy and clone

    /// Copies callbacks and switches (with copyAll), node properties, the hit rectangle, the
    /// selected look and state, and the relative-move, enabled, invisible-touch and tag values.
    static void copyProperties(KQBase* from, KQBase* to, bool copyAll);
    /// Clones from's framework children into to (and, with copyPlain, rebuilds plain children of
    /// the kinds the framework knows).
    static void cloneSubNodes(engine::Node* from, engine::Node* to, bool copyAll, bool copyPlain);
    /// A clone added to node so that it looks the same there; zOrder -99999 keeps this node's.
    KQBase* cloneToNode(engine::Node* node, int zOrder, bool copyAll, bool copyPlain);

protected:
    /// The node kind reported by nodeKQInstanceType: the framework's sprite, layer, skeleton and
    /// 3D classes override it.
    virtual int instanceType() const { return kNone; }
    /// Gives the host node the gray program (KQGrayProgram) or its standard textured-quad program;
    /// a host that draws nothing itself has nothing to change.
    virtual void applyGrayProgram(bool gray) { (void)gray; }

private:
    // The node part of this object once it is whole (a cast across the class tree costs a lot and
    // the answer never changes while it lives); null until first asked for, unless the host class
    // gave it, and while it is destroyed.
    mutable engine::Node* _nodeInstance = nullptr;

    /// The event of one callback, built from the touch and the state before the callback.
    KQTouchEvent newTouchEvent(engine::Touch* touch);
    /// Whether the press effect is shown for the current switches.
    bool pressEffectWanted() const;
    /// The per-frame step of followNode.
    void followStep();
    /// The two-finger zoom and rotation from the second finger's new location.
    void pinch(const engine::Touch* second);
    /// Drops the ends of touch still waiting for the next frame.
    void unschedulePendingEndTouches();
    /// Sets _lastLocation and _lastWorldLocation from the touch.
    void rememberTouchLocation(engine::Touch* touch);
    /// Fades one node to opacity (-1 its current, -2 savedOpacity, both from 0), shown first when show.
    static void fadeNodeTo(engine::Node* node, float duration, int opacity, uint8_t savedOpacity, float delay,
                           bool show, bool stopActions);
    /// Fades one node out after delay, then hides it when hide.
    static void fadeNodeOut(engine::Node* node, float duration, float delay, bool hide, bool stopActions);

    int64_t _lastClickTime = 0;
    double _lastPinchDistance = 0;
    double _lastPinchAngle = 0;
    bool _clickAble = false;
    bool _moveAble = false;
    bool _zoomAble = false;
    bool _rotateAble = false;
    bool _aboutFingersMidpoint = false;
    bool _touchSwallowsTouches = true;
    int _touchPriority = 0;
    bool _touchStopped = false;
    engine::Vec2 _startPosition;
    engine::Vec2 _startLocation;
    engine::Vec2 _startWorldLocation;
    engine::Vec2 _lastLocation;
    engine::Vec2 _lastWorldLocation;
    engine::Vec2 _turnWorldLocation;
    engine::Vec2 _maxOffsetWorld;
    bool _relativeMove = true;
    int64_t _touchStartTime = 0;
    bool _movingRight = false, _movingUp = false, _firstMove = true;
    int _touchId = -1;
    int _firstTouchId = -1, _secondTouchId = -1;
    bool _touching = false;
    bool _pinchActive = false;
    bool _pinchStarted = false;
    bool _isClick = false;
    bool _selected = false;
    bool _customizeTouchRectEnabled = false, _customizeTouchRectInNode = false;
    engine::Rect _customizeTouchRect;
    bool _customizeHollowTouchRectEnabled = false;
    engine::Rect _customizeHollowTouchRect;
    bool _enabled = true;
    bool _invisibleTouchAble = false;
    bool _grayEnabled = false;
    std::optional<std::string> _selectedSpriteSuffix;
    std::string _selectedFileName;
    bool _selectedAsyncLoad = false;
    std::string _normalFileName;
    std::optional<std::string> _disabledSpriteSuffix;
    std::string _disabledFileName;
    float _userTag = -1;
    std::string _userString;
    engine::RefPtr<engine::Ref> _userRef;
    engine::Vec2 _savedPosition;
    float _savedScaleX = 1, _savedScaleY = 1;
    int _savedZOrder = 0;
    int _savedGlobalZOrder = 0;
    float _savedRotation = 0;
    bool _savedEnabled = true;
    bool _savedVisible = true;
    uint8_t _savedOpacity = 255;
    engine::WeakPtr<engine::Node> _followingNode;
    engine::Vec2 _followOffset;
    bool _followScale = true, _followRotation = true;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _oneByOneListener;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> _allAtOnceListener;
    bool _autoRegisterTouchEventListener = true;
    TouchCallback _onClick, _onDoubleClick, _onMoveEnded, _onMoving;
    TouchAbleCallback _onTouchAble;
    SelectedCallback _onSelected;
    TouchCallback _onTouchEnded;
    TouchAbleCallback _onWillMoveTo;
    TouchCallback _onTouchCancelled;
    int64_t _doubleClickSpeed = 250;
    bool _clickEffect = true, _horizontalMove = true, _verticalMove = true, _moveEffect = true;
    engine::Rect _moveAbleRect;
    float _zoomMinScale = 0.5f, _zoomMaxScale = 2.0f;
    bool _effectOpacityEnabled = true;
    uint8_t _effectOpacity = 200;
    bool _effectColorEnabled = true;
    engine::Color3B _effectColor = engine::Color3B::GRAY;
    bool _touchOneNodeOnce = true;
    int _animationActionTag = 0;
    /// The keys of the ends of touch that endThisTouch scheduled and that have not run yet.
    std::vector<std::string> _pendingEndTouchKeys;

    /// Running number of the end-of-touch keys.
    static int s_endTouchIdCounter;
};
