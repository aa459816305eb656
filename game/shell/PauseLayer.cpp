/*
 * Wraps a layout in a modal dialog and wires its two buttons. Resuming only asks the dialog to
 * close; the callback and the layer's removal follow from the dialog's own close handler, so they
 * do not depend on what closed it. Going home changes the scene instead and leaves the dialog as
 * it is.
 */
#include "game/shell/PauseLayer.h"

#include "engine/actions/Actions.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDModalDialog.h"

PauseLayer* PauseLayer::create() {
    auto* layer = new (std::nothrow) PauseLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    // The layer is not autoreleased yet at this point, so it is deleted directly; a failed
    // allocation arrives here as null, which delete ignores.
    delete layer;
    return nullptr;
}

bool PauseLayer::init() {
    if (!KQLayer::init()) return false;
    _pauseJson = LayoutNodes::loadCentred(kLayoutFile, "PauseLayer");
    // A missing layout or dialog still counts as built, which is why the later methods test
    // _pauseDialog.
    if (!_pauseJson) return true;
    _pauseDialog = ZDModalDialog::create(_pauseJson.get(), true);
    if (!_pauseDialog) return true;
    addChild(_pauseDialog.get());

    const LayoutNodes nodes(_pauseJson.get(), "PauseLayer");
    // The layer holds these nodes through _pauseJson, so a counted reference in their handlers
    // would form a cycle that keeps both alive.
    engine::WeakPtr<PauseLayer> weak(this);
    if (KQSprite* play = nodes.sprite("playButton")) {
        play->setOnClick([weak](engine::Node* node, KQTouchEvent* event) {
            if (PauseLayer* self = weak.get()) self->resumeButtonOnClick(node, event);
        });
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(play, {});
    }
    if (KQSprite* home = nodes.sprite("homeButton")) {
        home->setOnClick([weak](engine::Node* node, KQTouchEvent* event) {
            if (PauseLayer* self = weak.get()) self->homeButtonOnClick(node, event);
        });
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(home, {});
    }
    setLabelText(nodes.label("title_pause"), Common::getMessageText("pause:title"));
    _pauseDialog->setOnDialogClose([weak](ZDModalDialog*) {
        if (PauseLayer* self = weak.get()) self->onPauseDialogClosed();
    });
    return true;
}

void PauseLayer::showPauseLayer() {
    Common::sound.play("Common:007");
    if (_pauseDialog) _pauseDialog->show(ZDModalDialogAnimationPop);
}

void PauseLayer::resumeButtonOnClick(engine::Node*, KQTouchEvent*) {
    Common::sound.play("Common:006");
    if (_pauseDialog) _pauseDialog->close(-1);
}

void PauseLayer::homeButtonOnClick(engine::Node*, KQTouchEvent*) {
    Common::sound.play("Common:002");
    Loading::gotoScene(kGameMain, nullptr, true);
}

void PauseLayer::onPauseDialogClosed() {
    if (_closedCallBack) _closedCallBack();
    // The layer is the dialog's parent, so the delay leaves it in place while the closing
    // animation plays.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelaySeconds),
                                       engine::RemoveSelf::create()));
}
