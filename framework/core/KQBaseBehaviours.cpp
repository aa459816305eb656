// KQBase: press effect and looks, colour and opacity down the tree, gray mode, the enabled flag,
// saved properties, action helpers, and copying and cloning.
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramState.h"
#include "engine/scene/Node.h"
#include "framework/core/KQActionInstants.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQGrayProgram.h"

namespace {

/// A snapshot of the children: the calls below may add, remove or reorder them.
std::vector<engine::RefPtr<engine::Node>> childrenOf(const engine::Node* node) {
    // The RefPtr elements also retain the children, so one removed by a call on an earlier sibling
    // stays alive until the loop over the snapshot ends.
    return {node->getChildren().begin(), node->getChildren().end()};
}

/// Runs the actions as one sequence (a single action as it is).
void runSequence(engine::Node* node, const std::vector<engine::FiniteTimeAction*>& actions) {
    // The list must not be empty, since front() is only reached by a count of one and nothing here
    // handles zero. The callers in this file pass at least two actions.
    if (actions.size() == 1)
        node->runAction(actions.front());
    else
        node->runAction(engine::Sequence::create(actions));
}

/// Gives a plain sprite the gray program, or its standard textured-quad program.
void applyGrayToSprite(engine::Sprite* sprite, bool gray) {
    // A null from KQGrayProgram::get() is treated like gray off, so the sprite keeps its standard
    // look instead of getting a state built on no program.
    engine::GLProgram* program = gray ? KQGrayProgram::get() : nullptr;
    sprite->setGLProgramState(program ? engine::GLProgramState::create(program) : nullptr);
}

/// A new plain node of the child's kind and look for a clone; null for kinds the framework does not
/// rebuild.
engine::Node* rebuildPlainNode(const engine::Node* child) {
    // Kinds are told apart by dynamic_cast, so the order counts: the gradient is tested before the
    // plain colour layer, so a node matching both keeps its two colours and its direction. Only
    // the node itself is rebuilt. Its place in the parent is set by cloneSubNodes(), and its own
    // children are not copied.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child)) {
        // The shown rectangle too, so that a frame of a sheet stays that frame.
        engine::Sprite* copy = sprite->getTexture() ? engine::Sprite::createWithTexture(
                                                          sprite->getTexture(), sprite->getTextureRect(),
                                                          sprite->isTextureRectRotated())
                                                    : engine::Sprite::create();
        if (copy) copy->setBlendFunc(sprite->getBlendFunc());
        return copy;
    }
    if (const auto* gradient = dynamic_cast<const engine::LayerGradient*>(child)) {
        engine::LayerGradient* copy = engine::LayerGradient::create(
            engine::Color4B(gradient->getStartColor(), gradient->getStartOpacity()),
            engine::Color4B(gradient->getEndColor(), gradient->getEndOpacity()), gradient->getVector());
        if (copy) copy->setContentSize(gradient->getContentSize());
        return copy;
    }
    if (const auto* layer = dynamic_cast<const engine::LayerColor*>(child)) {
        return engine::LayerColor::create(engine::Color4B(layer->getColor(), layer->getOpacity()),
                                          layer->getContentSize().width, layer->getContentSize().height);
    }
    if (const auto* nineSlice = dynamic_cast<const engine::Scale9Sprite*>(child)) {
        const engine::Sprite* inner = nineSlice->getSprite();
        // A nine-slice whose inner sprite is absent or has no texture is still rebuilt, around an
        // empty sprite, so that its size and insets are kept.
        engine::Sprite* picture =
            inner && inner->getTexture()
                ? engine::Sprite::createWithTexture(inner->getTexture(), inner->getTextureRect(),
                                                    inner->isTextureRectRotated())
                : engine::Sprite::create();
        engine::Scale9Sprite* copy =
            engine::Scale9Sprite::createWithSprite(picture, nineSlice->getCapInsets());
        if (!copy) return nullptr;
        // The size is set separately because the create call above receives only the picture and
        // the cap insets.
        copy->setContentSize(nineSlice->getContentSize());
        copy->setScale9Enabled(nineSlice->isScale9Enabled());
        return copy;
    }
    // cloneSubNodes() skips a child when it gets null here, and everything below that child is
    // left out with it.
    return nullptr;
}

}  // namespace

// ---- press effect and selection

void KQBase::setEffect(bool on) {
    // The texture swap, the tint and the opacity are independent, and each runs only if it is
    // configured. Switching off does not bring back the values from before the press: the tint
    // becomes white and the opacity 255. A node at opacity 128 with the opacity effect enabled is
    // therefore at 255 after a press.
    if (_selectedSpriteSuffix) {
        if (on)
            loadSpriteTextureAddSuffix(_selectedSpriteSuffix->c_str(), _selectedFileName, _selectedAsyncLoad);
        else
            loadSpriteTextureRemoveSuffix(_selectedSpriteSuffix->c_str(), _selectedAsyncLoad);
    }
    if (_effectColorEnabled) setColorAndChildren(on ? _effectColor : engine::Color3B::WHITE);
    if (_effectOpacityEnabled) setOpacityAndChildren(on ? _effectOpacity : 255);
}

void KQBase::setIsSelected(bool selected) {
    // The flag is stored first because the touch code later calls setEffect(_selected) to return
    // to the right look. The event comes last, when flag and look already agree. There is no test
    // for an unchanged value, so selecting twice raises the event twice.
    _selected = selected;
    setEffect(selected);
    doEventSelected(nodeInstance(), selected);
}

KQBase* KQBase::noClickMoveEffect() {
    // Only settings change here, so a tint or opacity already applied stays until something sets
    // it again. The selected suffix is left alone: with one set, pressEffectWanted() can still be
    // true and the texture still swaps.
    _moveEffect = _clickEffect = false;
    _effectColor = engine::Color3B::WHITE;
    _effectOpacityEnabled = false;
    _effectOpacity = 255;
    _effectColorEnabled = false;
    return this;
}

KQBase* KQBase::defaultClickMoveEffect() {
    _moveEffect = _clickEffect = true;
    _effectColor = engine::Color3B::GRAY;
    _effectOpacityEnabled = true;
    // 180 of 255 draws a pressed node at about 71 percent opacity.
    _effectOpacity = 180;
    _effectColorEnabled = true;
    return this;
}

void KQBase::setSelectedSpriteSuffix(const char* suffix, const char* file, bool async) {
    // A null suffix switches the swap off, and pressEffectWanted() tests exactly this. A null file
    // name keeps the earlier one, so the suffix can be changed on its own.
    _selectedSpriteSuffix = suffix ? std::optional<std::string>(suffix) : std::nullopt;
    if (file) _selectedFileName = file;
    _selectedAsyncLoad = async;
}

void KQBase::setSelectedFileName(const char* file) {
    // Passing a suffix makes the optional hold a value, which is what enables the swap on press.
    // This happens even for a null file, which then keeps the name set before.
    setSelectedSpriteSuffix("|", file, false);
}

void KQBase::setDisabledSpriteSuffix(const char* suffix, const char* file) {
    // Follows the same null rules as the selected suffix: null clears it, while a null file keeps
    // the stored name.
    _disabledSpriteSuffix = suffix ? std::optional<std::string>(suffix) : std::nullopt;
    if (file) _disabledFileName = file;
}

void KQBase::setDisabledFileName(const char* file) {
    setDisabledSpriteSuffix("|", file);
}

void KQBase::setNormalFileName(const char* file) {
    // Null is turned into an empty string because a std::string must not be assigned from a null
    // pointer.
    _normalFileName = file ? file : "";
}

const char* KQBase::getSelectedSpriteSuffix() const {
    // The pointer belongs to the stored string and goes stale once the suffix is set again or the
    // object is destroyed. Null means no suffix, and copyProperties() hands it straight to the
    // setter, so an unset suffix stays unset in the copy.
    return _selectedSpriteSuffix ? _selectedSpriteSuffix->c_str() : nullptr;
}

const char* KQBase::getDisabledSpriteSuffix() const {
    return _disabledSpriteSuffix ? _disabledSpriteSuffix->c_str() : nullptr;
}

// ---- colour and opacity down the tree

void KQBase::setOpacityAndChildren(uint8_t opacity) {
    engine::Node* self = nodeInstance();
    self->setOpacity(opacity);
    // With cascading on, the parent's opacity already multiplies into the children. Setting it on
    // them as well would apply it twice: 128 on both would show a child at about 64.
    if (self->isCascadeOpacityEnabled()) return;
    for (auto& child : childrenOf(self)) {
        // Framework children repeat the whole walk with their own cascade test. A plain child only
        // gets the value itself, and its own children are not visited.
        if (KQBase* framework = convertToKQBase(child.get()))
            framework->setOpacityAndChildren(opacity);
        else
            child->setOpacity(opacity);
    }
}

void KQBase::setColorAndChildren(const engine::Color3B& color) {
    engine::Node* self = nodeInstance();
    self->setColor(color);
    // Stops for the same reason as the opacity walk: a cascading parent already tints its
    // children, and a second tint would darken them further.
    if (self->isCascadeColorEnabled()) return;
    for (auto& child : childrenOf(self)) {
        if (KQBase* framework = convertToKQBase(child.get()))
            framework->setColorAndChildren(color);
        else
            child->setColor(color);
    }
}

// ---- gray mode and the enabled flag

void KQBase::setGrayEnabled(bool gray, bool recursive) {
    // The comparison guards only this node's own program. Children are visited even when the flag
    // is unchanged, so a child added after the node went gray is brought into line by calling this
    // again.
    if (gray != _grayEnabled) {
        _grayEnabled = gray;
        applyGrayProgram(gray);
    }
    if (!recursive) return;
    for (auto& child : childrenOf(nodeInstance())) {
        if (KQBase* framework = convertToKQBase(child.get()))
            framework->setGrayEnabled(gray, true);
        else if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()))
            applyGrayToSprite(sprite, gray);
    }
}

void KQBase::setEnabled(bool enabled, bool recursive) {
    // touchBegan() refuses a disabled node, and touchEnded() tests the flag again before a click,
    // so disabling a node during a press suppresses that click.
    _enabled = enabled;
    if (!recursive) return;
    // The walk passes through framework children only. A plain child ends it, so framework nodes
    // beneath a plain one keep their flag.
    for (auto& child : childrenOf(nodeInstance()))
        if (KQBase* framework = convertToKQBase(child.get())) framework->setEnabled(enabled, true);
}

void KQBase::saveCurrentEnabled(bool recursive) {
    // There is one saved slot per node, so a second save before a restore overwrites the first
    // value.
    _savedEnabled = _enabled;
    if (!recursive) return;
    for (auto& child : childrenOf(nodeInstance()))
        if (KQBase* framework = convertToKQBase(child.get())) framework->saveCurrentEnabled(true);
}

void KQBase::restoreSavedEnabled(bool recursive) {
    // Recursion is off in this call because each child has a saved value of its own. With it on,
    // this node's value would be written over the whole subtree, and framework nodes could not
    // return to differing states.
    setEnabled(_savedEnabled, false);
    if (!recursive) return;
    for (auto& child : childrenOf(nodeInstance()))
        if (KQBase* framework = convertToKQBase(child.get())) framework->restoreSavedEnabled(true);
}

void KQBase::setSavedEnabled(bool value, bool children) {
    // Only the saved value changes; the live flag follows at the next restoreSavedEnabled(). With
    // children set, this reaches the direct framework children and goes no deeper.
    _savedEnabled = value;
    if (!children) return;
    for (auto& child : childrenOf(nodeInstance()))
        if (KQBase* framework = convertToKQBase(child.get())) framework->_savedEnabled = value;
}

// ---- saved properties

void KQBase::saveCurrentPosition() {
    // The position is relative to the parent, so restoring it after the node has moved to another
    // parent gives a different point on screen.
    _savedPosition = nodeInstance()->getPosition();
}

void KQBase::saveCurrentScale() {
    // The axes are kept apart so that an uneven or mirrored scale survives a save and restore.
    _savedScaleX = nodeInstance()->getScaleX();
    _savedScaleY = nodeInstance()->getScaleY();
}

void KQBase::saveCurrentRotation() {
    _savedRotation = nodeInstance()->getRotation();
}
void KQBase::saveCurrentOpacity() {
    _savedOpacity = nodeInstance()->getOpacity();
}
void KQBase::saveCurrentZOrder() {
    _savedZOrder = nodeInstance()->getLocalZOrder();
}
void KQBase::saveCurrentGlobalZOrder() {
    _savedGlobalZOrder = static_cast<int>(nodeInstance()->getGlobalZOrder());
}
void KQBase::saveCurrentVisible() {
    _savedVisible = nodeInstance()->isVisible();
}

void KQBase::saveCurrentProperties() {
    saveCurrentPosition();
    saveCurrentRotation();
    saveCurrentScale();
    saveCurrentZOrder();
    saveCurrentGlobalZOrder();
    saveCurrentVisible();
    // Only this node's flag is saved, like the other properties here. Children need
    // saveCurrentEnabled(true).
    saveCurrentEnabled(false);
    saveCurrentOpacity();
}

void KQBase::restoreSavedPosition(float duration) {
    engine::Node* self = nodeInstance();
    // A duration of zero or less takes effect at once. A positive one only starts an action and
    // returns, so the node is not yet at the saved position afterwards. The target is passed when
    // the action is created, and a later save does not redirect a running move.
    if (duration > 0)
        self->runAction(engine::MoveTo::create(duration, _savedPosition));
    else
        self->setPosition(_savedPosition);
}

void KQBase::restoreSavedScale(float duration) {
    engine::Node* self = nodeInstance();
    if (duration > 0) {
        self->runAction(engine::ScaleTo::create(duration, _savedScaleX, _savedScaleY));
        return;
    }
    self->setScaleX(_savedScaleX);
    self->setScaleY(_savedScaleY);
}

void KQBase::restoreSavedRotation(float duration) {
    engine::Node* self = nodeInstance();
    if (duration > 0)
        self->runAction(engine::RotateTo::create(duration, _savedRotation));
    else
        self->setRotation(_savedRotation);
}

void KQBase::restoreSavedOpacity(float duration) {
    engine::Node* self = nodeInstance();
    if (duration > 0)
        self->runAction(engine::FadeTo::create(duration, _savedOpacity));
    else
        self->setOpacity(_savedOpacity);
}

void KQBase::restoreSavedZOrder() {
    nodeInstance()->setLocalZOrder(_savedZOrder);
}
void KQBase::restoreSavedGlobalZOrder() {
    nodeInstance()->setGlobalZOrder(static_cast<float>(_savedGlobalZOrder));
}
void KQBase::restoreSavedVisible() {
    nodeInstance()->setVisible(_savedVisible);
}

void KQBase::restoreSavedPosition(float duration, bool enabledWhileMoving, bool enabledAfter, bool recursive,
                                  float delay, const std::function<void()>& callback) {
    // The first enabled flag is applied before the delay, so it covers the wait as well as the
    // move. With a delay of 0.5 and a duration of 0.3, enabledAfter takes effect after about 0.8
    // seconds. Unlike the one-argument form, a zero duration still goes through the sequence.
    std::vector<engine::FiniteTimeAction*> actions{KQActionSetEnabled::create(enabledWhileMoving, recursive),
                                                   engine::DelayTime::create(delay),
                                                   engine::MoveTo::create(duration, _savedPosition),
                                                   KQActionSetEnabled::create(enabledAfter, recursive)};
    // The callback is appended last, so it finds the node at its saved position with enabledAfter
    // already applied. An empty function is left out because there would be nothing to call.
    if (callback) actions.push_back(engine::CallFunc::create(callback));
    runSequence(nodeInstance(), actions);
}

// ---- action helpers

void KQBase::fadeNodeTo(engine::Node* node, float duration, int opacity, uint8_t savedOpacity, float delay,
                        bool show, bool stopActions) {
    // This stops every action on the node, not just fades, so a running move is cut off where it
    // stands.
    if (stopActions) node->stopAllActions();
    // -1 selects the opacity the node has now and -2 the saved one. Other values are cut to their
    // low byte: 255 stays 255, while 300 becomes 44. The current opacity must be read before the
    // next statement sets it to 0.
    const uint8_t target = opacity == -1   ? node->getOpacity()
                           : opacity == -2 ? savedOpacity
                                           : static_cast<uint8_t>(opacity & 0xff);
    // The two special values fade up from transparent. An ordinary target fades from whatever
    // opacity the node has, which is why runActionFadeIn() clears it beforehand.
    if (opacity < 0) node->setOpacity(0);
    engine::FiniteTimeAction* reveal =
        show ? static_cast<engine::FiniteTimeAction*>(engine::Show::create()) : engine::DelayTime::create(0);
    // Showing comes after the delay and before the fade, so a hidden node stays hidden while it
    // waits and is visible for the whole fade.
    runSequence(node, {engine::DelayTime::create(delay), reveal, engine::FadeTo::create(duration, target)});
}

void KQBase::fadeNodeOut(engine::Node* node, float duration, float delay, bool hide, bool stopActions) {
    if (stopActions) node->stopAllActions();
    std::vector<engine::FiniteTimeAction*> actions{engine::DelayTime::create(delay),
                                                   engine::FadeOut::create(duration)};
    // Hiding has to follow the fade, or the fade would not be seen. The opacity is left at 0, so
    // making the node visible later is not enough: its opacity must be raised too.
    if (hide) actions.push_back(engine::Hide::create());
    runSequence(node, actions);
}

void KQBase::runActionFadeTo(float duration, int opacity, float delay, bool show, int showDepth,
                             bool stopActions) {
    engine::Node* self = nodeInstance();
    const bool cascades = self->isCascadeOpacityEnabled();
    // A layer that does not cascade opacity draws nothing itself: only its children fade.
    if (instanceType() != kLayer || cascades)
        fadeNodeTo(self, duration, opacity, _savedOpacity, delay, show, stopActions);
    else if (show && !self->isVisible())
        runSequence(self, {engine::DelayTime::create(delay), engine::Show::create()});
    // Children of a cascading node follow its opacity by themselves; fading them too would dim
    // them twice.
    if (cascades) return;
    // showDepth counts the levels below this node that may be made visible. With 1, the children
    // are shown but not the grandchildren; with 0, neither. Nodes outside the depth still fade,
    // they just keep their visible flag.
    const bool childShow = showDepth > 0 && show;
    // For -2, a framework child uses its own saved opacity. A plain child has no saved value, so
    // 255 is passed for it.
    for (auto& child : childrenOf(self)) {
        if (KQBase* framework = convertToKQBase(child.get()))
            framework->runActionFadeTo(duration, opacity, delay, childShow, showDepth - 1, stopActions);
        else
            fadeNodeTo(child.get(), duration, opacity, 255, delay, childShow, stopActions);
    }
}

void KQBase::runActionFadeIn(float duration, float delay, bool show, int showDepth, bool stopActions) {
    // The fade starts from the current opacity, so the tree is made transparent first. This
    // happens at once, before the delay, and a visible node therefore disappears while it waits.
    setOpacityAndChildren(0);
    runActionFadeTo(duration, 255, delay, show, showDepth, stopActions);
}

void KQBase::runActionFadeInCurrentOpacity(float duration, float delay, bool show, int showDepth,
                                           bool stopActions) {
    // -1 takes the opacity at the moment of the call. Called again halfway through a fade, when
    // the node is at 90, it would fade to 90 and stop there.
    runActionFadeTo(duration, -1, delay, show, showDepth, stopActions);
}

void KQBase::runActionFadeInSavedOpacity(float duration, float delay, bool show, int showDepth,
                                         bool stopActions) {
    // -2 relies on an earlier saveCurrentOpacity() on each framework node that is to fade to its
    // own value.
    runActionFadeTo(duration, -2, delay, show, showDepth, stopActions);
}

void KQBase::runActionFadeOut(float duration, float delay, bool hide, int hideDepth, bool stopActions) {
    engine::Node* self = nodeInstance();
    const bool cascades = self->isCascadeOpacityEnabled();
    // A non-cascading layer has no look of its own to fade. It is hidden only after delay plus
    // duration, so that its children can finish fading: 0.2 and 0.5 give 0.7 seconds.
    if (instanceType() != kLayer || cascades)
        fadeNodeOut(self, duration, delay, hide, stopActions);
    else if (hide)
        runSequence(self, {engine::DelayTime::create(delay + duration), engine::Hide::create()});
    if (cascades) return;
    for (auto& child : childrenOf(self)) {
        // hideDepth limits hiding for framework children: with 1 the children hide but the
        // grandchildren do not. Plain children follow the hide flag this node received, and those
        // already invisible are skipped.
        if (KQBase* framework = convertToKQBase(child.get()))
            framework->runActionFadeOut(duration, delay, hideDepth > 0 && hide, hideDepth - 1, stopActions);
        else if (child->isVisible())
            fadeNodeOut(child.get(), duration, delay, hide, stopActions);
    }
}

void KQBase::runActionMoveTo(float duration, const engine::Vec2& target, float delay) {
    engine::Node* self = nodeInstance();
    if (delay > 0)
        runSequence(self, {engine::DelayTime::create(delay), engine::MoveTo::create(duration, target)});
    else
        self->runAction(engine::MoveTo::create(duration, target));
}

void KQBase::runActionMoveIn(float duration, const engine::Vec2& offset, float delay) {
    engine::Node* self = nodeInstance();
    // The present position is the destination, so it is read before the node is displaced. From
    // (100, 50) with offset (0, 200) the node starts at (100, 250) and returns to (100, 50).
    // Calling this during a move takes the point reached so far as the destination.
    const engine::Vec2 home = self->getPosition();
    self->setPosition(home + offset);
    // Hidden at once, so that the node is not seen waiting at the displaced position during the
    // delay.
    self->setVisible(false);
    runSequence(self, {engine::DelayTime::create(delay), engine::Show::create(),
                       engine::MoveTo::create(duration, home)});
}

void KQBase::runActionMoveOut(float duration, const engine::Vec2& offset, float delay) {
    engine::Node* self = nodeInstance();
    const engine::Vec2 home = self->getPosition();
    // After hiding, the node is put back where it started, so a later runActionMoveIn() or a plain
    // show finds it in place. Hide must precede Place, or the node would flash at its old
    // position.
    runSequence(self, {engine::DelayTime::create(delay), engine::MoveTo::create(duration, home + offset),
                       engine::Hide::create(), engine::Place::create(home)});
}

void KQBase::runActionDelayRemoveSelf(float delay) {
    // The removal also cleans the node up, ending its other actions and scheduled calls. If
    // nothing else retains the node, it is destroyed then.
    runSequence(nodeInstance(), {engine::DelayTime::create(delay), engine::RemoveSelf::create(true)});
}

engine::Action* KQBase::runActionDelay(float delay, const std::function<void()>& callback) {
    // With an empty callback no action is started, so callers must expect null. Otherwise the
    // running action is returned, which lets the caller stop it early.
    if (!callback) return nullptr;
    return nodeInstance()->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(callback)));
}

void KQBase::runActionRepeat(float interval, int count, const std::function<void()>& callback) {
    // The count must be checked before the cast below, because -1 as an unsigned value would
    // repeat billions of times.
    if (!callback || count <= 0) return;
    // The wait comes first, so nothing is called immediately. With interval 2 and count 3 the
    // callback runs after about 2, 4 and 6 seconds.
    auto* once =
        engine::Sequence::create(engine::DelayTime::create(interval), engine::CallFunc::create(callback));
    nodeInstance()->runAction(engine::Repeat::create(once, static_cast<unsigned>(count)));
}

engine::Action* KQBase::runActionRepeatForever(float interval, const std::function<void()>& callback) {
    if (!callback) return nullptr;
    auto* once =
        engine::Sequence::create(engine::DelayTime::create(interval), engine::CallFunc::create(callback));
    // This has no end of its own: the callback keeps firing until the returned action or all the
    // node's actions are stopped.
    return nodeInstance()->runAction(engine::RepeatForever::create(once));
}

// ---- copy and clone

void KQBase::copyProperties(KQBase* from, KQBase* to, bool copyAll) {
    if (!from || !to) return;
    // copyAll covers the callbacks and the touch, effect and zoom settings. The transform,
    // visibility, name, selection and the flags at the end are copied either way.
    if (copyAll) {
        to->setOnTouchAble(from->_onTouchAble);
        to->setOnClick(from->_onClick);
        to->setOnDoubleClick(from->_onDoubleClick);
        to->setOnMoveEnded(from->_onMoveEnded);
        to->setOnTouchEnded(from->_onTouchEnded);
        to->setOnMoving(from->_onMoving);
        to->setOnWillMoveTo(from->_onWillMoveTo);
    }
    // An empty source string does not overwrite, so the target keeps the string it had.
    if (!from->_userString.empty()) to->_userString = from->_userString;

    const engine::Node* source = from->nodeInstance();
    engine::Node* target = to->nodeInstance();
    target->setScaleX(source->getScaleX());
    target->setScaleY(source->getScaleY());
    target->setRotationSkewX(source->getRotationSkewX());
    target->setRotationSkewY(source->getRotationSkewY());
    target->setAnchorPoint(source->getAnchorPoint());
    target->setPosition(source->getPosition());
    target->setVisible(source->isVisible());
    target->setName(source->getName());

    if (copyAll) {
        // The effect settings have to be in place before setIsSelected() below, which uses them to
        // draw the selected look on the target.
        to->_moveAble = from->_moveAble;
        to->_horizontalMove = from->_horizontalMove;
        to->_verticalMove = from->_verticalMove;
        to->_clickAble = from->_clickAble;
        to->_touchPriority = from->_touchPriority;
        to->_touchSwallowsTouches = from->_touchSwallowsTouches;
        to->_moveEffect = from->_moveEffect;
        to->_clickEffect = from->_clickEffect;
        to->_effectColor = from->_effectColor;
        to->_effectOpacity = from->_effectOpacity;
        to->_effectColorEnabled = from->_effectColorEnabled;
        to->_effectOpacityEnabled = from->_effectOpacityEnabled;
    }
    if (from->_customizeTouchRectEnabled)
        to->setCustomizeTouchRect(from->_customizeTouchRect, from->_customizeTouchRectInNode);
    to->setSelectedSpriteSuffix(from->getSelectedSpriteSuffix(), from->_selectedFileName.c_str(), false);
    // This goes through the setter, not the field, so that the target also gets the matching look.
    // It raises the selected event on the target, and the source's _onSelected is only assigned
    // afterwards.
    to->setIsSelected(from->_selected);
    if (copyAll) {
        to->_zoomAble = from->_zoomAble;
        to->_rotateAble = from->_rotateAble;
        to->_zoomMinScale = from->_zoomMinScale;
        to->_zoomMaxScale = from->_zoomMaxScale;
        to->_onSelected = from->_onSelected;
    }
    to->_relativeMove = from->_relativeMove;
    to->_enabled = from->_enabled;
    to->_invisibleTouchAble = from->_invisibleTouchAble;
    to->_userTag = from->_userTag;
}

void KQBase::cloneSubNodes(engine::Node* from, engine::Node* to, bool copyAll, bool copyPlain) {
    for (auto& child : childrenOf(from)) {
        if (KQBase* framework = convertToKQBase(child.get())) {
            // A framework child clones itself, and a null result leaves out that child with its
            // subtree. Z-order and tag are passed to addChild() because copyProperties() does not
            // carry them.
            if (KQBase* copy = framework->clone(copyAll, copyPlain))
                to->addChild(copy->nodeInstance(), child->getLocalZOrder(), child->getTag());
            continue;
        }
        if (!copyPlain) continue;
        engine::Node* copy = rebuildPlainNode(child.get());
        if (!copy) continue;
        copy->setPosition(child->getPosition());
        copy->setScale(child->getScale());
        copy->setRotationSkewX(child->getRotationSkewX());
        copy->setRotationSkewY(child->getRotationSkewY());
        copy->setVisible(child->isVisible());
        copy->setAnchorPoint(child->getAnchorPoint());
        to->addChild(copy, child->getLocalZOrder(), child->getTag());
    }
}

KQBase* KQBase::cloneToNode(engine::Node* node, int zOrder, bool copyAll, bool copyPlain) {
    KQBase* copy = clone(copyAll, copyPlain);
    if (!copy) return nullptr;
    engine::Node* copied = copy->nodeInstance();
    // These calls replace the copied transform with one expressed in the new parent's space, so
    // the copy lines up with the original although their parents may differ.
    copied->setPosition(getPositionInNode(node));
    copied->setRotation(getRotationInNode(node));
    const engine::Vec2 scale = getScaleInNode(node);
    copied->setScale(scale.x, scale.y);
    // -99999 stands for "use this node's own z-order" and so cannot be requested as a real one.
    node->addChild(copied, zOrder == -99999 ? nodeInstance()->getLocalZOrder() : zOrder);
    return copy;
}
