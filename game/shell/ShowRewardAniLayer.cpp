/*
 * Plays the won rewards as a cycle of timed reveal and tap, with _shownIndex as the cursor into
 * g_showRewardThingVector. Entering the scene schedules the first playRewardAni, whose animation
 * ends in onRevealShown; that lets taps through, and a tap moves the cursor and starts the next
 * reveal or leaves for the town map. The list is read afresh at each step, so it must be filled
 * before the first reveal and stay unchanged until the last.
 */
#include "game/shell/ShowRewardAniLayer.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/shell/Common.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDModalDialog.h"
#include "kit/ZDToolbar.h"

ShowRewardAniLayer* ShowRewardAniLayer::create(int archiveNo, const std::string& levelString, int stars) {
    auto* layer = new (std::nothrow) ShowRewardAniLayer();
    if (layer && layer->init(archiveNo, levelString, stars)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ShowRewardAniLayer::init(int archiveNo, const std::string& levelString, int stars) {
    if (!KQLayer::init()) return false;
    _archiveNo = archiveNo;
    _levelString = levelString;
    _starCount = stars;
    _rewardAniJson = LayoutNodes::loadCentred(kLayoutFile, "ShowRewardAniLayer");
    if (_rewardAniJson) _rewardAniModalDialog = ZDModalDialog::create(_rewardAniJson.get(), true);
    if (_rewardAniModalDialog) {
        addChild(_rewardAniModalDialog.get());
        // The back key is the last tap: on to the town map, never an empty overlay.
        _rewardAniModalDialog->setKeyEscapeClose(false);
        Common::sound.play("Common:007");
        _rewardAniModalDialog->show(ZDModalDialogAnimationPop);
    }
    // Added outside the dialog test, so the back key works even when the layout did not load.
    // gotoTownMap is static, so the callback needs no pointer to the layer.
    addChild(ZDToolbar::createBackKey(gotoTownMap));

    const LayoutNodes nodes(_rewardAniJson.get(), "ShowRewardAniLayer");
    _giftInitPos = nodes.sprite("giftInitPos");
    // Serves only as a marker: playRewardAni takes the position, parent and z order for each
    // picture from it.
    if (_giftInitPos) _giftInitPos->setVisible(false);
    _giftLightSk = nodes.skeleton("giftLightSk");
    if (_giftLightSk) _giftLightSk->setScale(0);
    _giftLightSk01 = nodes.skeleton("giftLightSk_01");
    if (_giftLightSk01) _giftLightSk01->setVisible(false);
    if (KQLayer* touchLayer = nodes.layer("touchLayer")) {
        engine::WeakPtr<ShowRewardAniLayer> weak(this);
        touchLayer->setOnClick([weak](engine::Node* node, KQTouchEvent* event) {
            if (ShowRewardAniLayer* self = weak.get()) self->rewardLayerOnTouchClick(node, event);
        });
    }
    return true;
}

void ShowRewardAniLayer::onEnterTransitionDidFinish() {
    KQLayer::onEnterTransitionDidFinish();
    setTouchesOn(false);
    // The back key can replace the scene during the delay, so the callback must not assume that
    // the layer still exists.
    engine::WeakPtr<ShowRewardAniLayer> weak(this);
    runActionDelay(kFirstRevealDelay, [weak] {
        if (ShowRewardAniLayer* self = weak.get()) self->playRewardAni();
    });
}

void ShowRewardAniLayer::setTouchesOn(bool on) {
    _acceptsTaps = on;
}

bool ShowRewardAniLayer::isShowAllReward() const {
    // With two rewards, index 1 gives 2 < 2, so one is left; index 2 gives 2 < 3, so all are
    // shown. An empty list is finished at index 0. The cast keeps the comparison signed.
    return static_cast<int>(g_showRewardThingVector.size()) < _shownIndex + 1;
}

void ShowRewardAniLayer::gotoTownMap() {
    Loading::gotoScene(kGameMain, nullptr, true);
}

void ShowRewardAniLayer::playRewardAni() {
    engine::Node* parent = _giftInitPos ? _giftInitPos->getParent() : nullptr;
    KQSprite* picture = nullptr;
    // Stops with the cursor on the picture found, not past it, because the tap handler does that
    // increment. If the first of two files is missing, index 0 is logged and the loop breaks at 1.
    // Without giftInitPos there is no parent, so every entry is skipped and the town map follows.
    for (; !isShowAllReward(); ++_shownIndex) {
        const std::string& path = g_showRewardThingVector[_shownIndex];
        if (parent && TQUtils::isFileExists(path.c_str())) picture = KQSprite::create(path.c_str(), true);
        if (picture) break;
        engine::log("TQ : ShowRewardAniLayer: the reward picture \"%s\" cannot be shown; skipped",
                    path.c_str());
    }
    if (!picture) {
        gotoTownMap();
        return;
    }
    // A picture exists only if parent was set, so parent and _giftInitPos are used without a test
    // from here on.
    setTouchesOn(false);
    // The previous picture stays until a successor is found; removal with cleanup also stops its
    // endless pulse.
    if (_rewardSprite) _rewardSprite->removeFromParentAndCleanup(true);
    _rewardSprite = picture;
    _rewardSprite->setPosition(_giftInitPos->getPosition());
    _rewardSprite->setScale(0);
    parent->addChild(_rewardSprite.get(), _giftInitPos->getLocalZOrder());
    TQUtils::playPartilce("particles/showRewardAni.plist", parent, _giftInitPos->getPosition(),
                          _giftInitPos->getLocalZOrder() - 1, nullptr);
    Common::sound.play("Common:026");
    if (_giftLightSk) {
        // The previous reveal left the light at 0.75, so it goes back to 0 to grow again.
        _giftLightSk->setScale(0);
        _giftLightSk->runAction(engine::ScaleTo::create(0.2f, 0.75f));
    }
    if (_giftLightSk01) {
        _giftLightSk01->setVisible(true);
        _giftLightSk01->playAnimation("aniIdle", false, 0);
    }
    engine::WeakPtr<ShowRewardAniLayer> weak(this);
    // Three steps of 0.2 s each, so taps open about 0.6 s after the reveal begins.
    _rewardSprite->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.2f, 1.0f),
                                 engine::DelayTime::create(0.2f), engine::CallFunc::create([weak] {
                                     if (ShowRewardAniLayer* self = weak.get()) self->onRevealShown();
                                 })));
}

void ShowRewardAniLayer::onRevealShown() {
    TQUtils::playPartilce("particles/opennning.plist", this, TQUtils::getWinSizeMidPos(), 1, nullptr);
    // Started only after the pop-in has ended, since two scale actions at once would fight over
    // the sprite's size.
    if (_rewardSprite)
        _rewardSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.3f), engine::ScaleTo::create(0.5f, 1.0f))));
    setTouchesOn(true);
}

void ShowRewardAniLayer::rewardLayerOnTouchClick(engine::Node*, KQTouchEvent*) {
    if (!_acceptsTaps) return;
    // Moving the cursor first makes isShowAllReward answer for the next reward: after the only
    // picture of a list of one, the index becomes 1 and the town map follows.
    ++_shownIndex;
    if (isShowAllReward())
        gotoTownMap();
    else
        playRewardAni();
}
