// The dress-up scene's tips: the banner of the level's dress tips, the finger at the tips button and
// the tips dialog, and the banners of locked items.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/DressUpRules.h"
#include "game/dressup/P006.h"
#include "game/dressup/SelectUILayer.h"
#include "game/shell/Common.h"
#include "game/shell/DressTipsDialog.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/TQUtils.h"

namespace {

/// A cloth item is made with this many stars in the cloth game.
constexpr int kClothStarsNeeded = 3;

/// The three fixed texts of a locked-item banner: the message keys prefix + "001" to "003".
template <class Labels>
void fillFixedTexts(const Labels& labels, const std::string& prefix) {
    // The index counts from 0 and the keys from 1, so the first label gets prefix + "001". The two
    // zeros are fixed, which keeps the keys at three digits for up to nine labels.
    for (size_t i = 0; i < labels.size(); ++i)
        setLabelText(labels[i].get(), Common::getMessageText(prefix + "00" + std::to_string(i + 1)));
}

}  // namespace

// Has to run before showTipsAni and showScoreAni, since both slide their banner to the place saved
// here. With a visible top of 640 the tips banner rests at 580 and the score banner at 560.
void P006::initTipsAndThinkThing() {
    const float top = visibleRect.getMaxY();
    if (KQSprite* banner = dressupTips.get()) {
        banner->setPosition(winSize.width / 2, top - kDressTipsBelowTop);
        banner->setVisible(false);
    }
    if (KQSprite* score = scoreBanner.get()) {
        score->setVisible(false);
        score->setPosition(winSize.width / 2, top - kScoreBelowTop);
    }
    setNodeVisible(rewardTips.get(), false);
    setNodeVisible(clothTips.get(), false);
    // Saved only after the placing and hiding above; saved earlier, the slides would end at the
    // layout's own places.
    for (KQSprite* node : {scoreBanner.get(), dressupTips.get(), rewardTips.get(), clothTips.get()})
        if (node) node->saveCurrentProperties();
    setLabelText(dressupTipsLabel.get(), Common::getMessageText(g_playerLevelString + ":tips"));
    // At 1010 against the crown banner's 1000, a locked-item banner lies above the crown's.
    for (KQSprite* banner : {rewardTips.get(), clothTips.get()})
        if (banner) banner->setLocalZOrder(kLockedTipsZOrder);
}

// Sets the flag without testing it, so keeping the slide to once per scene is up to the caller.
// The flag is set even when the layout has no banner.
void P006::showTipsAni() {
    isDressTipsShown = true;
    KQSprite* banner = dressupTips.get();
    if (!banner) return;
    const engine::Vec2 home = banner->getSavedPosition();
    // A slide still running would pull against the new one.
    banner->stopActionByTag(kDressTipsActionTag);
    // The banner stays hidden for the first second and is moved aside before it is shown, so it
    // does not flash at its resting place. From x 480 it starts at -20 and arrives after 1.3 s.
    engine::Action* slide = engine::Sequence::create(
        engine::DelayTime::create(kDressTipsDelay),
        engine::Place::create(home - engine::Vec2(kDressTipsSlideDistance, 0)), engine::Show::create(),
        engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, home)));
    slide->setTag(kDressTipsActionTag);
    banner->runAction(slide);
}

// Does not look at s_isTipsButtonClicked; whether a finger is still wanted is for the caller to
// decide.
void P006::playTipsWithClickTipsButton() {
    if (KQSprite* old = tipsFinger.get()) old->removeFromParentAndCleanup(true);
    tipsFinger = nullptr;
    KQLayerJson* layout = sceneJson.get();
    KQSprite* finger = layout ? KQSprite::create(kFingerFile, true) : nullptr;
    if (!finger) return;
    tipsFinger = finger;
    // The place comes from the visible edges and not from the button: a visible top of 640 puts
    // the finger at y 220.
    finger->setPosition(visibleOrigin.x + kFingerX, visibleRect.getMaxY() - kFingerBelowTop);
    finger->setScale(kFingerScale);
    KQSprite* tips = tipsButton.get();
    layout->addChild(finger, tips ? tips->getLocalZOrder() : 0);
    TQUtils::playAniWithBigSmallScale(finger, kFingerScale, kFingerPulseScale, kPulseSeconds, -1);
}

// The flag is static and outlives the scene, so a scene built anew by resetGame still knows of the
// press. It is set even when no finger is there.
void P006::stopTipsWithClickTipsButton() {
    s_isTipsButtonClicked = true;
    if (KQSprite* finger = tipsFinger.get()) {
        finger->setVisible(false);
        finger->removeFromParentAndCleanup(true);
    }
    tipsFinger = nullptr;
}

void P006::tipsButtonOnClick() {
    // A tap beside the chooser also slides it shut; its sound gives way to the dialog's.
    Common::sound.stop("Dressup:006");
    stopTipsWithClickTipsButton();
    showDressTipsDialog();
}

void P006::showDressTipsDialog() {
    if (DressTipsDialog* dialog = DressTipsDialog::create()) addChild(dialog, kOverlayZOrder);
}

// A reward item carries its level and stars on the thumbnail, while a cloth item is known by its
// list position, hence the null check for that branch alone. Any other style shows nothing.
void P006::lockedWithThum(KQSprite* thumb) {
    const std::string style = SelectUILayer::getLockedStyle(thumb);
    if (style == SelectUILayer::kRewardStyle)
        showRewardTips(thumb);
    else if (style == SelectUILayer::kClothStyle && thumb)
        showClothTips(thumb->getTag());
}

// Both locked-item banners are shared by all items of their kind, so the texts are written anew
// before each showing.
void P006::showRewardTips(KQSprite* thumb) {
    const int stars = SelectUILayer::getLevelRewardUnlockStarCount(thumb);
    const std::string level = SelectUILayer::getLevelRewardUnlockLevelString(thumb);
    setLabelText(rewardStarCountLabel.get(), std::to_string(stars));
    setLabelText(rewardLevelStringLabel.get(), level);
    fillFixedTexts(rewardLabels, "dressup:rewardLabel");
    if (KQSprite* banner = rewardTips.get()) TQUtils::playBannerTipsAni(banner, {});
}

// The star count is fixed for cloth items; only the level text depends on the position, through
// clothTipsLevel.
void P006::showClothTips(int position) {
    setLabelText(clothStarCountLabel.get(), std::to_string(kClothStarsNeeded));
    setLabelText(clothLevelStringLabel.get(), clothTipsLevel(position));
    fillFixedTexts(clothLabels, "dressup:clothLabel");
    if (KQSprite* banner = clothTips.get()) TQUtils::playBannerTipsAni(banner, {});
}
