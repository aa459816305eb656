/*
 * Shows a picture inside a layout's panel as a modal dialog and lets the layout's own timelines
 * drive its entrance and exit. init fits the picture into "pic", reshapes and scales "mainLayer"
 * around it, wires the close button and only then hands the layout to ZDModalDialog. Showing plays
 * the flash, then the show animation together with the mask fade, and then marks the dialog shown;
 * closing plays the close animation and then removes the dialog. playThen links these stages and
 * goes straight on when an animation does not play, so a layout without timelines still opens and
 * closes.
 */
#include "kit/ZDSnapshotLayerJson.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQActionTimeline.h"
#include "framework/scene/KQLayerJson.h"

namespace {

void logSnapshot(const char* text, const char* detail) {
    // A null detail is replaced because %s must not be given a null pointer.
    engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: %s %s", "ZDSnapshotLayerJson", text,
                     detail ? detail : "");
}

}  // namespace

ZDSnapshotLayerJson* ZDSnapshotLayerJson::snapShow(const char* layoutFile, engine::Texture2D* texture,
                                                   engine::Node* parent, int z) {
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (!parent) {
        logSnapshot("no scene to show in for", layoutFile);
        return nullptr;
    }
    ZDSnapshotLayerJson* dialog = engine::createAutoreleased<ZDSnapshotLayerJson>(layoutFile, texture);
    if (!dialog) return nullptr;
    // The dialog is autoreleased, so the parent's reference is what keeps it alive. The type
    // passed to show below does not alter the animation, as the overrides here ignore it.
    parent->addChild(dialog, z);
    dialog->show(ZDModalDialogAnimationEaseBack);
    return dialog;
}

ZDSnapshotLayerJson* ZDSnapshotLayerJson::snapShow(const char* layoutFile, const char* imageFile,
                                                   engine::Node* parent, int z) {
    engine::Texture2D* texture = KQUtils::captureScreenFromFile(imageFile);
    // Only logs: the call still goes on, and init refuses if no picture of positive size comes of
    // it.
    if (!texture) logSnapshot("cannot load the picture", imageFile);
    return snapShow(layoutFile, texture, parent, z);
}

ZDSnapshotLayerJson::ZDSnapshotLayerJson() = default;

ZDSnapshotLayerJson::~ZDSnapshotLayerJson() = default;

bool ZDSnapshotLayerJson::init(const char* layoutFile, engine::Texture2D* texture) {
    engine::RefPtr<KQLayerJson> layout(KQLayerJson::create(layoutFile));
    if (!layout) {
        logSnapshot("cannot read the layout", layoutFile);
        return false;
    }
    KQLayer* pic = layout->getSubLayer("pic");
    KQLayer* main = layout->getSubLayer("mainLayer");
    KQSprite* bg = layout->getSubSprite("bg");
    // All three parts are required before anything in the layout is changed.
    if (!pic || !main || !bg) {
        logSnapshot("the layout needs the layers \"pic\" and \"mainLayer\" and the sprite \"bg\":",
                    layoutFile);
        return false;
    }
    engine::RefPtr<KQSprite> picture(KQSprite::createWithTexture(texture, nullptr));
    const engine::Size pictureSize = picture ? picture->getContentSize() : engine::Size();
    // Both sides are divisors in the scaling below, so an empty picture has to stop here.
    if (pictureSize.width <= 0 || pictureSize.height <= 0) {
        logSnapshot("no picture to show in", layoutFile);
        return false;
    }

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    layout->setPosition(window.width / 2, window.height / 2);

    pic->getProtectedNode()->removeAllChildren();
    picture->setAnchorPoint(engine::Vec2::ZERO);
    // The picture replaces what lies beneath it, alpha included.
    picture->setBlendFunc(engine::BlendFunc::DISABLE);
    picture->setOpacityModifyRGB(true);
    const engine::Size frame = pic->getContentSize();
    // Stretches the picture to fill the frame exactly, distorting it for now: 960 x 640 in a 300 x
    // 400 frame gets scales 0.3125 and 0.625.
    picture->setScale(frame.width / pictureSize.width, frame.height / pictureSize.height);

    // The panel gives the shown picture its own proportions again.
    const float sx0 = main->getScaleX(), sy0 = main->getScaleY();
    // Only one axis of the panel changes. In the 300 x 400 example scaleY becomes 0.3125 / 0.625 =
    // 0.5, so at a scaleX of 1 the frame shows as 300 x 200, which is the picture's 3:2 again.
    if (frame.width <= frame.height)
        main->setScaleY(picture->getScaleX() / picture->getScaleY());
    else
        main->setScaleX(picture->getScaleY() / picture->getScaleX());
    const float sx1 = main->getScaleX(), sy1 = main->getScaleY();
    // The buttons keep their size on screen.
    auto counterScale = [sx0, sy0, sx1, sy1](engine::Node* node) {
        // Multiplies by old over new panel scale: if the panel's scaleY went from 1 to 0.5, a
        // button's scaleY doubles and the two cancel out.
        node->setScale(node->getScaleX() * sx0 / sx1, node->getScaleY() * sy0 / sy1);
    };
    // Must be set before forEachButton is called, which walks _layout.
    _layout = layout;
    if (KQSprite* close = layout->getSubSprite("close")) {
        counterScale(close);
        // This tag lets the base class's invokeOrClose find the button, so the back key presses it
        // too.
        close->setTag(kSecondCloseButtonTag);
        // The button belongs to the dialog's own content, so a strong reference in its handler
        // would keep the dialog alive in a cycle.
        engine::WeakPtr<ZDSnapshotLayerJson> weak(this);
        close->setOnClick([weak](engine::Node*, KQTouchEvent*) {
            if (ZDSnapshotLayerJson* dialog = weak.get()) dialog->close(-1);
        });
    }
    forEachButton(counterScale);
    pic->addChild(picture.get());
    _pictureSprite = picture;

    // Fit the panel to the screen by its background's width, else its height.
    const engine::Size box = bg->getContentRectInWorld().size;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Stays 1 when the box fits, so a small panel is not enlarged. A box 1200 wide on a visible
    // width of 960 gives 0.8, applied to both axes to keep the proportions.
    float fit = 1;
    if (box.width > visible.width)
        fit = visible.width / box.width;
    else if (box.height > visible.height)
        fit = visible.height / box.height;
    main->setScale(main->getScaleX() * fit, main->getScaleY() * fit);

    return ZDModalDialog::init(layout.get(), true);
}

// ---- animations

void ZDSnapshotLayerJson::playThen(const char* animation, const std::function<void()>& then) {
    engine::WeakPtr<ZDSnapshotLayerJson> weak(this);
    // Shared by all copies of next, so the following step runs once even if both the last frame
    // and the direct call below reach it.
    auto reached = std::make_shared<bool>(false);
    auto next = [weak, then, reached] {
        // The steps passed in capture a bare this; checking the weak pointer first keeps them from
        // running on a destroyed dialog.
        if (*reached || !weak.get()) return;
        *reached = true;
        then();
    };
    KQActionTimeline* copy =
        _layout->playAnimation(animation, true, false, nullptr,
                               [next](KQActionTimeline* started) { started->setLastFrameCallFunc(next); });
    // A layout without timelines, or without this range, plays nothing: the dialog goes on at once.
    if (!copy || !copy->isPlaying()) next();
}

// Empty so that the mask does not fade in during the flash; doShowAnimation calls the base version
// once the flash is over.
void ZDSnapshotLayerJson::doShowMaskLayer() {}

void ZDSnapshotLayerJson::doShowAnimation(int) {
    _layout->setVisible(true);
    playThen(kFlashAnimation, [this] {
        // Set before the fade starts, as a fade takes its duration when it begins. The mask then
        // darkens over the length of the show animation.
        setMaskDuration(_layout->getAnimationDuration(kShowAnimation));
        ZDModalDialog::doShowMaskLayer();
        playThen(kShowAnimation, [this] { onDialogShown(); });
    });
}

void ZDSnapshotLayerJson::doHideMaskLayer() {
    setMaskDuration(_layout->getAnimationDuration(kCloseAnimation));
    ZDModalDialog::doHideMaskLayer();
}

void ZDSnapshotLayerJson::doEventClosed() {
    ZDModalDialog::doEventClosed();
    KQSprite* close = _layout->getSubSprite("close");
    // Closing counts as a press of "close" for the button handler, whichever way it was started;
    // the event is null, so the handler must allow for that.
    if (!close || !_buttonClickHandler) return;
    // The sprite and a copy of the handler are held because the handler may drop the layout or
    // replace itself while running.
    engine::RefPtr<engine::Node> pressed(close);
    const TouchCallback handler = _buttonClickHandler;
    handler(close, nullptr);
}

// The base version hides and removes on fixed timers, which could cut a longer close animation
// short; doCloseAnimation does the removal instead.
void ZDSnapshotLayerJson::doCloseHide() {}

void ZDSnapshotLayerJson::doCloseAnimation(int) {
    playThen(kCloseAnimation, [this] { runActionDelayRemoveSelf(kRemoveDelay); });
}

// ---- buttons and labels

void ZDSnapshotLayerJson::forEachButton(const std::function<void(engine::Node*)>& fn) const {
    // Buttons are collected with references first, so fn may change the layout without upsetting
    // the index loop or freeing a node still to be visited.
    std::vector<engine::RefPtr<engine::Node>> buttons;
    for (int i = 0; i < _layout->getSubNodeCount(); ++i) {
        engine::Node* node = _layout->getSubNodeByIndex(i);
        if (node && KQUtils::startWith(_layout->getSubKeyByIndex(i), kButtonPrefix))
            buttons.emplace_back(node);
    }
    for (const engine::RefPtr<engine::Node>& node : buttons) fn(node.get());
}

void ZDSnapshotLayerJson::setOnButtonClick(const TouchCallback& handler) {
    // Kept as well as given to the buttons, because doEventClosed calls it for the close button.
    _buttonClickHandler = handler;
    forEachButton([&handler](engine::Node* node) {
        KQBase* button = KQBase::convertToKQBase(node);
        if (!button) return;
        if (!node->getChildren().empty()) {
            // The touch area takes in the first child, which may stand out of the node.
            const engine::Size size = node->getContentSize();
            const engine::Rect child = node->getChildren().front()->getBoundingBox();
            // Takes the union of the node's own box and the child's. A 100 x 40 node with a child
            // from (-10, 5) to (90, 60) gets a touch area starting at (-10, 0), 110 wide and 60
            // high.
            const float left = std::min(0.0f, child.getMinX()), bottom = std::min(0.0f, child.getMinY());
            const float right = std::max(size.width, child.getMaxX()),
                        top = std::max(size.height, child.getMaxY());
            button->setCustomizeTouchRect(engine::Rect(left, bottom, right - left, top - bottom), true);
        }
        button->setEffectOpacity(128);
        button->setOnClick(handler);
    });
}

void ZDSnapshotLayerJson::setButtonLabelString(const char* labelName, const std::string& text) {
    // A name the layout does not have is ignored.
    if (engine::Label* label = _layout->getSubLabel(labelName)) label->setString(text);
}
