/*
 * Puts a content node into a window-wide layer that catches touches outside it, above a mask that
 * fades in and out. Creation saves the content's scale and enabled state and disables it; show
 * enables it again, fits the mask and plays the entrance, which ends in onDialogShown. The
 * content's enabled flag is what marks the dialog as open, and close clears it before anything
 * else. Outside clicks, when switched on, and the back key both go through invokeOrClose, which
 * presses the content's own close button if it has one.
 */
#include "kit/ZDModalDialog.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"
#include "kit/ZDToolbar.h"

namespace {

// Both delays outlast the exits below: the scaling takes 0.4 s for Pop and 0.5 s for EaseBack, and
// the mask fades in 0.5 s by default. Removal has to come after hiding.
constexpr float kCloseHideDelay = 0.6f;
constexpr float kCloseRemoveDelay = 0.7f;

void logDialog(const char* text) {
    engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: %s", "ZDModalDialog", text);
}

/// The window rectangle in world space.
engine::Rect windowRect() {
    return engine::Rect(engine::Vec2::ZERO, engine::Director::getInstance()->getWinSize());
}

}  // namespace

ZDModalDialog* ZDModalDialog::create(KQBase* content, bool autoRemove) {
    return engine::createAutoreleased<ZDModalDialog>(content, autoRemove);
}

ZDModalDialog::ZDModalDialog() = default;

ZDModalDialog::~ZDModalDialog() = default;

bool ZDModalDialog::init(KQBase* content, bool autoRemove) {
    if (!KQLayer::init()) return false;
    // The content is checked before anything is changed on it, so a failed creation leaves it as
    // it was. It must have no parent, because the dialog adds it as its own child.
    engine::Node* contentNode = content ? content->nodeInstance() : nullptr;
    if (!contentNode) {
        logDialog("no content node");
        return false;
    }
    if (contentNode->getParent()) {
        logDialog("the content node already has a parent");
        return false;
    }

    _maskOpacity = 150;
    _maskDuration = 0.5f;
    _autoRemove = autoRemove;
    _backKeyToolbar.reset();
    _dialogCloseCallback = nullptr;
    _dialogShownCallback = nullptr;
    _shown = false;
    // show does nothing on a visible dialog, so it has to start hidden.
    setVisible(false);

    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(windowRect(), false);

    _mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    _mask->setOpacity(0);
    addChild(_mask.get(), kMaskZOrder);

    _content = content;
    _contentNode = contentNode;
    // The saved scale is the base of the entrances and exits, so it is taken before any of them
    // can change it.
    content->saveCurrentScale();
    content->saveCurrentPosition();
    content->saveCurrentRotation();
    content->setClickAble(true);
    content->noClickMoveEffect();
    content->setTouchSwallowsTouches(true);
    // Saved before the content is disabled, so that show restores the state the caller had set.
    // Until then close is refused.
    content->saveCurrentEnabled(true);
    content->setEnabled(false, true);
    addChild(contentNode, kContentZOrder);

    setKeyEscapeClose(true);
    return true;
}

// ---- show

void ZDModalDialog::show(ZDModalDialogAnimationType type) {
    show(static_cast<int>(type));
}

void ZDModalDialog::show(int type) {
    // A dialog still playing its exit is visible, so show is ignored until it has been hidden, 0.6
    // s after close.
    if (isVisible()) return;
    _animationType = type;
    _shown = false;
    // Hidden until the entrance shows it, so that it is not seen before its starting scale is set.
    _contentNode->setVisible(false);
    _content->restoreSavedEnabled(true);
    setVisible(true);

    // The mask is a child of the dialog: the window in the dialog's space is where it must lie.
    const engine::Rect covered = getWorldToNodeAffineTransform().apply(windowRect());
    _mask->setContentSize(covered.size);
    _mask->setPosition(covered.origin);

    doShowMaskLayer();
    doShowAnimation(_animationType);
}

void ZDModalDialog::doShowMaskLayer() {
    // An opposite fade may still be running, and two fades would fight over the opacity.
    _mask->stopAllActions();
    _mask->runAction(engine::FadeTo::create(_maskDuration, _maskOpacity));
}

void ZDModalDialog::doHideMaskLayer() {
    _mask->stopAllActions();
    _mask->runAction(engine::FadeTo::create(_maskDuration, 0));
}

void ZDModalDialog::doShowAnimation(int type) {
    engine::Node* node = _contentNode.get();
    const float sx = _content->getSavedScaleX(), sy = _content->getSavedScaleY();
    // Also drops an earlier entrance together with its pending shown callback.
    node->stopAllActions();
    // The action belongs to the content node, which others may keep longer than the dialog, so the
    // callback must not rely on the dialog being there.
    engine::WeakPtr<ZDModalDialog> weak(this);
    auto shown = [weak] {
        if (ZDModalDialog* dialog = weak.get()) dialog->onDialogShown();
    };
    switch (type) {
        case ZDModalDialogAnimationPop:
            // Factors multiply the saved scale: content saved at 0.8 goes from 0.4 to 0.96, 0.64
            // and back to 0.8. The three steps take 0.4 s, after which the shown callback runs.
            node->setScale(sx * 0.5f, sy * 0.5f);
            _content->runActionFadeInSavedOpacity(0.3f, 0, true, 0, false);
            node->runAction(engine::Sequence::create(
                engine::Show::create(), engine::ScaleTo::create(0.2f, sx * 1.2f, sy * 1.2f),
                engine::ScaleTo::create(0.1f, sx * 0.8f, sy * 0.8f), engine::ScaleTo::create(0.1f, sx, sy),
                engine::CallFunc::create(shown)));
            break;
        case ZDModalDialogAnimationEaseBack:
            node->setScale(sx * 0.5f, sy * 0.5f);
            _content->runActionFadeInSavedOpacity(0.3f, 0, true, 0, false);
            // The back easing overshoots the saved scale and settles on it after 0.5 s.
            node->runAction(engine::Sequence::create(
                engine::Show::create(), engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, sx, sy)),
                engine::CallFunc::create(shown)));
            break;
        default:
            // No entrance for this type: the content simply appears as it was saved.
            node->setScale(sx, sy);
            _content->setOpacityAndChildren(_content->getSavedOpacity());
            node->setVisible(true);
            // Here the callback runs inside show itself, before show returns.
            onDialogShown();
            break;
    }
}

void ZDModalDialog::onDialogShown() {
    _shown = true;
    if (!_dialogShownCallback) return;
    engine::RefPtr<ZDModalDialog> self(this);  // the callback may drop the dialog
    // Calling a copy lets the callback replace or clear the stored one without destroying the
    // function that is running.
    DialogCallback callback = _dialogShownCallback;
    callback(this);
}

// ---- close

void ZDModalDialog::close(int type) {
    // Refuses a close before show and a second one during the exit.
    if (!_content || !_content->isEnabled()) return;
    engine::RefPtr<ZDModalDialog> self(this);  // the close callback may drop the dialog
    // Done before the callback, so that a close called from within it returns at once.
    _content->setEnabled(false, true);
    // Must come before doCloseHide, whose actions run on this same node and would be stopped too.
    stopAllActions();
    doHideMaskLayer();
    // The close callback runs as the exit begins, while the dialog is still visible, not when it
    // disappears.
    doEventClosed();
    doCloseHide();
    // -1 picks the exit that matches the entrance. Closing during an entrance stops it, so its
    // shown callback is never called.
    doCloseAnimation(type == -1 ? _animationType : type);
}

void ZDModalDialog::doEventClosed() {
    if (!_dialogCloseCallback) return;
    DialogCallback callback = _dialogCloseCallback;
    callback(this);
}

void ZDModalDialog::doCloseHide() {
    // The two sequences run side by side on the dialog. Without automatic removal it stays as a
    // hidden child and can be shown again.
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseHideDelay), engine::Hide::create()));
    if (_autoRemove)
        runAction(engine::Sequence::create(engine::DelayTime::create(kCloseRemoveDelay),
                                           engine::RemoveSelf::create(true)));
}

void ZDModalDialog::doCloseAnimation(int type) {
    engine::Node* node = _contentNode.get();
    const float sx = _content->getSavedScaleX(), sy = _content->getSavedScaleY();
    node->stopAllActions();
    switch (type) {
        case ZDModalDialogAnimationPop:
            _content->runActionFadeOut(0.2f, 0.2f, false, 0, false);
            // Content saved at scale 1 swells to 1.3, shrinks to 0.1 and is then hidden, after 0.4
            // s in all.
            node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, sx * 1.3f, sy * 1.3f),
                                                     engine::ScaleTo::create(0.2f, sx * 0.1f, sy * 0.1f),
                                                     engine::Hide::create()));
            break;
        case ZDModalDialogAnimationEaseBack:
            _content->runActionFadeOut(0.2f, 0.3f, false, 0, false);
            node->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::FadeOut::create(0.5f),
                                      engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.5f))),
                engine::Hide::create()));
            break;
        default:
            // The content stays as it is until the whole dialog is hidden.
            break;
    }
}

// ---- press or close, touches, back key

void ZDModalDialog::invokeOrClose() {
    // The button's click handler may drop the dialog, which has to last until this method returns.
    engine::RefPtr<ZDModalDialog> self(this);
    engine::Node* found = KQUtils::findChildByTag(_contentNode.get(), kCloseButtonTag);
    KQBase* button = KQBase::convertToKQBase(found);
    // Also null when the tagged node is not a KQBase; the second tag is tried only then.
    if (!button) {
        found = KQUtils::findChildByTag(_contentNode.get(), kSecondCloseButtonTag);
        button = KQBase::convertToKQBase(found);
    }
    if (!button || !button->isClickAble()) {
        close(-1);
        return;
    }
    // A close button that is disabled or hidden means the dialog may not be closed now, so nothing
    // happens, rather than a close that bypasses the button.
    if (!button->isEnabled() || !KQUtils::isVisibleInParent(found)) return;
    // Keeps the button's node alive if its handler removes it. The handler gets a null event, as
    // no touch lies behind this click.
    engine::RefPtr<engine::Node> pressed(found);
    button->doEventClick(found, nullptr);
}

bool ZDModalDialog::touchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isVisible() || !isEnabled()) return false;
    // Touches on the content are left to the content, so a click on the dialog itself is one
    // outside it.
    if (_content->containsTouchLocation(touch)) return false;
    return KQBase::touchBegan(touch, event);
}

void ZDModalDialog::setClickOutsideClose(bool on) {
    if (on) {
        // The dialog stores this handler, so a strong reference would form a cycle and keep it
        // alive for good.
        engine::WeakPtr<ZDModalDialog> weak(this);
        setOnClickOutside([weak](engine::Node*, KQTouchEvent*) {
            if (ZDModalDialog* dialog = weak.get()) dialog->invokeOrClose();
        });
    } else {
        setOnClickOutside(nullptr);
    }
}

void ZDModalDialog::setOnClickOutside(const TouchCallback& callback) {
    setOnClick(callback);
    // Without a handler the dialog still catches every touch outside the content.
    setClickAble(true);
}

void ZDModalDialog::setKeyEscapeClose(bool on) {
    if (on) {
        // The held toolbar doubles as the on flag: switching on twice adds no second one, so a
        // back press is not handled twice.
        if (_backKeyToolbar) return;
        engine::WeakPtr<ZDModalDialog> weak(this);
        _backKeyToolbar = ZDToolbar::createBackKey([weak] {
            if (ZDModalDialog* dialog = weak.get()) dialog->invokeOrClose();
        });
        if (_backKeyToolbar) addChild(_backKeyToolbar.get(), -1);
    } else if (_backKeyToolbar) {
        _backKeyToolbar->removeFromParent();
        _backKeyToolbar.reset();
    }
}
