/*
 * Builds the modal dialog that shows the dressing tips for the level in g_playerLevelString. init
 * does all the work in one pass: it loads the layout, wraps it in a dialog, shows it, then fills
 * in texts and thumbnails. Every wired way of closing ends in the dialog's close callback, which
 * calls onDressTipsDialogClosed to remove the layer or change scene.
 */
#include "game/shell/DressTipsDialog.h"

#include "config/ConfigDataTemplate.h"
#include "config/LevelConfig.h"
#include "engine/actions/Actions.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "kit/ZDModalDialog.h"

DressTipsDialog* DressTipsDialog::create() {
    auto* dialog = new (std::nothrow) DressTipsDialog();
    if (dialog && dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool DressTipsDialog::init() {
    if (!KQLayer::init()) return false;
    _tipsJson = LayoutNodes::loadCentred(kLayoutFile, "DressTipsDialog");
    if (_tipsJson) _tipsDialog = ZDModalDialog::create(_tipsJson.get(), true);
    // This one test covers both a layout that did not load and a dialog that was not made, because
    // _tipsDialog stays null in either case; create then deletes the layer.
    if (!_tipsDialog) return false;
    addChild(_tipsDialog.get());
    _tipsDialog->show(ZDModalDialogAnimationPop);
    Common::sound.play("Common:007");
    // The layer owns the dialog and the dialog stores this callback, so a strong reference here
    // would form a cycle that keeps both alive.
    engine::WeakPtr<DressTipsDialog> weak(this);
    _tipsDialog->setOnDialogClose([weak](ZDModalDialog*) {
        if (DressTipsDialog* self = weak.get()) self->onDressTipsDialogClosed();
    });
    _tipsDialog->setClickOutsideClose(true);

    const LayoutNodes nodes(_tipsJson.get(), "DressTipsDialog");
    if (KQSprite* close = nodes.sprite("close")) {
        engine::WeakPtr<ZDModalDialog> dialog(_tipsDialog.get());
        close->setOnClick([dialog](engine::Node*, KQTouchEvent*) {
            if (ZDModalDialog* modal = dialog.get()) modal->close(-1);
        });
    }
    setLabelText(nodes.label("title"), Common::getMessageText("allTipsDialog:title"));
    setLabelText(nodes.label("tipsLabel"), Common::getMessageText("levelDress:tips"));
    const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(g_playerLevelString);
    // items and sprites are matched by index, so their order must stay the same. A level without a
    // config row yields three empty keys.
    const std::string items[] = {row ? row->tipItem1 : "", row ? row->tipItem2 : "",
                                 row ? row->tipItem3 : ""};
    const char* sprites[] = {"suggest001", "suggest002", "rewardWhithSpecial"};
    for (int i = 0; i < 3; ++i)
        if (KQSprite* sprite = nodes.sprite(sprites[i]))
            sprite->loadSpriteTexture(DataAccess::getSecondThumPathByConfigKey(items[i]).c_str(), false,
                                      true);
    return true;
}

void DressTipsDialog::onDressTipsDialogClosed() {
    Common::sound.play("Common:006");
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelaySeconds),
                                       engine::RemoveSelf::create()));
    if (_closedGotoMainScene) Loading::gotoScene(kGameMain, nullptr, true);
}
