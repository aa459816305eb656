/*
 * Tells the player why a level is still locked, in one of two styles chosen at init. The
 * previous-level style plays a banner that closes the layer when it ends; the star-gate style
 * opens a modal dialog comparing the player's stars with the number needed, and hides the ads
 * meanwhile. Both use the same layout file, of which showPart leaves one half visible, and both
 * finish in closeLayer, which takes effect only once.
 */
#include "game/shell/ShowUnlockLevelLayer.h"

#include "engine/actions/Actions.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDModalDialog.h"

namespace {

/// Stars needed in all, by level number - 7 (levels 7 to 19).
constexpr int kStarGate[13] = {12, 0, 0, 0, 0, 0, 33, 0, 0, 0, 0, 0, 54};

// Picks the first or last character: "6-2" gives 6, or 2 when last is set. An empty string or a
// character that is no digit gives 0.
int digitOf(const std::string& level, bool last) {
    if (level.empty()) return 0;
    const char c = last ? level.back() : level.front();
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

int getUnlockStarGateNeed(int level) {
    // Level 7 is index 0 and needs 12 stars, level 13 is index 6 and needs 33, level 19 is index
    // 12 and needs 54. Levels between them read 0 from the table, and those outside it get 0 from
    // the range test.
    const int index = level - 7;
    return index >= 0 && index < 13 ? kStarGate[index] : 0;
}

ShowUnlockLevelLayer* ShowUnlockLevelLayer::create(int style, const std::string& preLevelString, int level) {
    auto* layer = new (std::nothrow) ShowUnlockLevelLayer();
    if (layer && layer->init(style, preLevelString, level)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ShowUnlockLevelLayer::init(int style, const std::string& preLevelString, int level) {
    if (!KQLayer::init()) return false;
    _dialogStyle = style;
    _preLevelString = preLevelString;
    _clickedLevel = level;
    // Any other style builds nothing and still succeeds, leaving an empty layer.
    if (style == kUnlockLevelStylePreLevel)
        showOnlyUnlockPreLevelLayer();
    else if (style == kUnlockLevelStyleStarGate)
        showUnlockPreLevelAndGetStarCountLayer();
    return true;
}

// Both halves are set explicitly, so the result does not depend on what the layout file shows at
// first. _unlockJson must be loaded before the call.
void ShowUnlockLevelLayer::showPart(const char* shown, const char* hidden) {
    const LayoutNodes nodes(_unlockJson.get(), "ShowUnlockLevelLayer");
    setNodeVisible(nodes.layer(shown), true);
    setNodeVisible(nodes.layer(hidden), false);
}

void ShowUnlockLevelLayer::showOnlyUnlockPreLevelLayer() {
    _unlockJson = KQLayerJson::create(kLayoutFile);
    if (!_unlockJson) return;
    _unlockJson->setPosition(0, 0);
    addChild(_unlockJson.get());
    showPart("unlockLevelLayer", "starAndUnlockLevelLayer");
    const LayoutNodes nodes(_unlockJson.get(), "ShowUnlockLevelLayer");
    setLabelText(nodes.label("clearLabel"), Common::getMessageText("unlockLevel:text") + _preLevelString);
    // The banner may finish after the layer has gone, hence the weak pointer. This style creates
    // no dialog, so closeLayer plays no closing sound here.
    engine::WeakPtr<ShowUnlockLevelLayer> weak(this);
    if (KQSprite* banner = nodes.sprite("clearTips"))
        TQUtils::playBannerTipsAni(banner, [weak] {
            if (ShowUnlockLevelLayer* self = weak.get()) self->closeLayer();
        });
}

void ShowUnlockLevelLayer::showUnlockPreLevelAndGetStarCountLayer() {
    // Must be read before hideAds(), because the close callback uses it to bring the ads back only
    // if they were showing when the dialog opened.
    _adsWereVisible = KQUtils::isAdsVisible();
    if (_adsWereVisible) KQUtils::hideAds();
    _unlockJson = LayoutNodes::loadCentred(kLayoutFile, "ShowUnlockLevelLayer");
    if (_unlockJson) _unlockModalDialog = ZDModalDialog::create(_unlockJson.get(), true);
    if (!_unlockModalDialog) return;
    addChild(_unlockModalDialog.get());
    _unlockModalDialog->setClickOutsideClose(true);
    Common::sound.play("Common:007");
    _unlockModalDialog->show(ZDModalDialogAnimationPop);
    showPart("starAndUnlockLevelLayer", "unlockLevelLayer");
    initDialogMessage();

    engine::WeakPtr<ShowUnlockLevelLayer> weak(this);
    if (KQSprite* close = LayoutNodes(_unlockJson.get(), "ShowUnlockLevelLayer").sprite("close"))
        close->setOnClick([weak](engine::Node*, KQTouchEvent*) {
            if (ShowUnlockLevelLayer* self = weak.get()) self->closeLayer();
        });
    // Reached in two ways. After the close button, closeLayer has already set _closed, so the call
    // below returns at once and only the ads are restored. When the dialog closes by itself, that
    // call does the layer's whole closing.
    _unlockModalDialog->setOnDialogClose([weak](ZDModalDialog*) {
        ShowUnlockLevelLayer* self = weak.get();
        if (!self) return;
        if (self->_adsWereVisible && !KQUtils::isAdsVisible()) Common::showAds();
        // A touch outside or the back key closed the dialog itself: the layer closes with it.
        self->closeLayer();
    });
}

void ShowUnlockLevelLayer::initDialogMessage() {
    changePreLevelPic();
    changeStarCount();
    const LayoutNodes nodes(_unlockJson.get(), "ShowUnlockLevelLayer");
    setLabelText(nodes.label("unlockTitle"), Common::getMessageText("unlockLevel:title"));
    setLabelText(nodes.label("unlockMessage001"), Common::getMessageText("unlockLevel:text"));
    setLabelText(nodes.label("unlockMessage002"), Common::getMessageText("unlockLevel:starLabel"));
}

void ShowUnlockLevelLayer::changePreLevelPic() {
    const LayoutNodes nodes(_unlockJson.get(), "ShowUnlockLevelLayer");
    setLabelText(nodes.label("numberOne"), kq::format("%i", digitOf(_preLevelString, false)));
    setLabelText(nodes.label("numberTwo"), kq::format("%i", digitOf(_preLevelString, true)));
}

void ShowUnlockLevelLayer::changeStarCount() {
    const LayoutNodes nodes(_unlockJson.get(), "ShowUnlockLevelLayer");
    // At level 13 with 30 stars the labels read 33 and 30 and get002 is hidden; from 33 stars on
    // it is shown. A level without a gate needs 0, which any total meets.
    const int need = getUnlockStarGateNeed(_clickedLevel);
    const int total = DataAccess::getPlayerTotalStarCount(g_selectArchiveNo);
    setLabelText(nodes.label("willGetStarLabel"), kq::format("%i", need));
    setLabelText(nodes.label("nowGetStarLabel"), kq::format("%i", total));
    setNodeVisible(nodes.node("get002"), total >= need);
    // One star on the previous level is enough to count it as cleared.
    setNodeVisible(nodes.node("get001"),
                   DataAccess::getSavedStarCountByLevelString(g_selectArchiveNo, _preLevelString) >= 1);
}

void ShowUnlockLevelLayer::closeLayer() {
    if (_closed) return;
    // Set before the dialog is closed, because closing it can lead back here through the close
    // callback; a later set would repeat the sound, the removal and _onCloseCallBack.
    _closed = true;
    engine::RefPtr<ShowUnlockLevelLayer> keep(this);  // the callback may drop the map's reference
    if (_unlockModalDialog) {
        Common::sound.play("Common:006");
        _unlockModalDialog->close(-1);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelaySeconds),
                                       engine::RemoveSelf::create()));
    // Runs right away, not after the removal delay, so whoever set it hears of the closing while
    // the layer is still in the scene.
    if (_onCloseCallBack) _onCloseCallBack();
}
