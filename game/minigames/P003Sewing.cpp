// The cloth game's sewing step on the cloth's sewing layout: the player drags the needle over eight
// dots in order, two seams of dots 1 to 5 and 6 to 8. The needle's tip on the next dot's light sews
// it: a stitch, a stitching move, sparks and the thread line to the dot before. Each seam adds 10
// points; a dot out of turn is not sewn. A second after the last dot dyeing takes over.
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/minigames/ClothRules.h"
#include "game/minigames/P003.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/TQUtils.h"

namespace {

/// The needle's tip, from the touch point.
const engine::Vec2 kNeedleTipOffset(-62, 66);
/// Where the needle's top left corner goes when picked up, from the touch point.
const engine::Vec2 kNeedleHoldOffset(-70, 70);
/// The dots are tested at most this often while the needle moves.
constexpr long kCheckNeedleMs = 100;
constexpr const char* kStitchPicture = "game/02_cloth/bz004_4.png";
constexpr const char* kStitchParticle = "particles/needle001.plist";
/// The lights and lines the set-up hides, numbered from 1.
constexpr int kSewNodeSlots = 10;
/// The seam symbols: symbol 2 marks the first seam, symbol 1 the second.
constexpr int kFirstSeamSymbol = 2;
constexpr int kSecondSeamSymbol = 1;

}  // namespace

void P003::findSewingNodes() {
    KQLayerJson* layout = sewLayout.get();
    const LayoutNodes nodes(layout, "P003");
    _sewNodes.needle = nodes.sprite("needle01");
    _sewNodes.needleButton = nodes.sprite("needleButton01");
    _sewNodes.smallFrame = nodes.sprite("smallFrame");
    _sewNodes.clothThum = nodes.sprite("cloth_thum");
    for (int n = 1; n <= kClothSewDotCount; ++n) {
        _sewNodes.dots[n - 1] = nodes.sprite(kq::format("dot_%03i", n).c_str());
        _sewNodes.lights[n - 1] = nodes.sprite(kq::format("dotlight_%03i", n).c_str());
    }
    // Lights beyond the eighth and the lines are optional: what the layout lacks is skipped.
    for (int n = kClothSewDotCount + 1; n <= kSewNodeSlots; ++n)
        _sewNodes.lights[n - 1] =
            layout ? layout->getSubSprite(kq::format("dotlight_%03i", n).c_str()) : nullptr;
    for (int n = 1; n <= kSewNodeSlots; ++n) {
        _sewNodes.lines[n - 1] =
            layout ? layout->getSubNode(kq::format("clothLine%03i", n).c_str()) : nullptr;
        _sewNodes.dottedLines[n - 1] =
            layout ? layout->getSubNode(kq::format("clothDottedLine%03i", n).c_str()) : nullptr;
    }
    _sewNodes.symbols[0] = nodes.sprite("symbol001");
    _sewNodes.symbols[1] = nodes.sprite("symbol002");
}

void P003::initSewClothJson() {
    KQLayerJson* layout = LayoutNodes::loadCentred(clothSewingLayoutFile(chosenCloth).c_str(), "P003");
    if (!layout) return;
    sewLayout = layout;
    addChild(layout);
    findSewingNodes();

    setVisibleWithSewSymbol(1, false);
    setVisibleWithSewSymbol(2, false);
    if (KQSprite* thumb = _sewNodes.clothThum.get())
        thumb->loadSpriteTexture(kq::format("game/02_cloth/cloth_%03i.png", chosenCloth).c_str(), false,
                                 true);

    engine::WeakPtr<P003> weak(this);
    KQSprite* needle = _sewNodes.needle.get();
    if (needle) {
        // Held by its top left corner from now on, where the layout placed its centre.
        const engine::Vec2 centre = needle->getPosition();
        const engine::Size size = needle->getContentSize();
        needle->setAnchorPoint(engine::Vec2(0, 1));
        needle->setPosition(centre.x - size.width / 2, centre.y + size.height / 2);
        needle->noClickMoveEffect();
        needle->saveCurrentProperties();
        needle->setInvisibleTouchAble(true);
        setToolTouchHandlers(needle, &P003::needleSpriteOnTouchAble, &P003::needleSpriteOnWillMoveTo,
                             &P003::needleSpriteOnTouchEnded);
    }
    setNodeVisible(_sewNodes.smallFrame.get(), false);
    playToolIntoSceneAni(_sewNodes.smallFrame.get());
    playToolIntoSceneAni(needle);
    if (KQSprite* prompt = _sewNodes.needleButton.get()) {
        engine::WeakPtr<KQSprite> weakNeedle(needle);
        prompt->runActionDelay(1.0f, [weak, weakNeedle, prompt] {
            P003* self = weak.get();
            KQSprite* shown = weakNeedle.get();
            if (self && shown) {
                shown->setVisible(true);
                self->playNeedleJumpAni(shown);
            }
            TQUtils::playAniWithBigSmallScale(prompt, 1.0f, 0.8f, 1.0f, -1);
        });
    }
    for (int n = 1; n <= kSewNodeSlots; ++n) {
        setVisibleWithDotLight(false, n);
        setvisibleWithClothLine(false, n);
    }
}

void P003::setVisibleWithSewSymbol(int n, bool visible) {
    if (n < 1 || n > 2) return;
    KQSprite* symbol = _sewNodes.symbols[n - 1].get();
    if (!symbol) return;
    symbol->stopAllActions();
    symbol->setVisible(visible);
    if (visible) playSymbolAni(symbol);
}

void P003::checkIsShowSewSymbol() {
    setVisibleWithSewSymbol(currentDotNo <= kClothFirstSeamLastDot ? kFirstSeamSymbol : kSecondSeamSymbol,
                            true);
}

void P003::setVisibleWithDotLight(bool visible, int n) {
    if (n < 1 || n > kSewNodeSlots) return;
    KQSprite* light = _sewNodes.lights[n - 1].get();
    if (!light) return;
    light->setVisible(visible);
    if (!visible) return;
    light->stopAllActions();
    light->setScale(0);
    light->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
}

void P003::setvisibleWithClothLine(bool visible, int n) {
    if (n < 1 || n > kSewNodeSlots) return;
    setNodeVisible(_sewNodes.lines[n - 1].get(), visible);
    setNodeVisible(_sewNodes.dottedLines[n - 1].get(), !visible);
}

void P003::playNeedleJumpAni(KQSprite* needle) {
    if (!needle) return;
    needle->stopActionByTag(kNeedleJumpActionTag);
    engine::Action* jumps = engine::RepeatForever::create(engine::Sequence::create(
        engine::JumpTo::create(0.5f, needle->getSavedPosition(), 20, 2), engine::DelayTime::create(2.0f)));
    jumps->setTag(kNeedleJumpActionTag);
    needle->runAction(jumps);
}

void P003::playNeedleSpriteSewAni(KQSprite* needle) {
    Common::sound.play("Cloth:004");
    needle->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::RotateBy::create(0.2f, -30),
                                                       engine::MoveBy::create(0.2f, engine::Vec2(-30, 0))),
                                 engine::Spawn::create(engine::RotateBy::create(0.2f, 30),
                                                       engine::MoveBy::create(0.2f, engine::Vec2(30, 0)))));
}

bool P003::needleSpriteOnTouchAble(engine::Node* node, KQTouchEvent* event) {
    const engine::Vec2 touch = touchInParentOf(node, event);
    node->setVisible(true);
    node->stopAllActions();
    node->setLocalZOrder(1000);
    node->setScale(1);
    node->runAction(engine::MoveTo::create(0.1f, touch + kNeedleHoldOffset));
    if (KQSprite* prompt = _sewNodes.needleButton.get()) {
        prompt->stopAllActions();
        prompt->setScale(1);
    }
    setVisibleWithDotLight(true, currentDotNo);
    checkIsShowSewSymbol();
    Common::sound.play("Common:033");
    return true;
}

bool P003::needleSpriteOnWillMoveTo(engine::Node* node, KQTouchEvent* event) {
    auto* needle = dynamic_cast<KQSprite*>(node);
    if (!needle || !needle->getParent()) return true;
    if (!KQUtils::canClick("checkNeedle", kCheckNeedleMs)) return true;
    const engine::Vec2 tipWorld =
        needle->getParent()->convertToWorldSpace(touchInParentOf(needle, event) + kNeedleTipOffset);
    // One move may sew several dots in a row when their lights lie under the tip together.
    for (int n = 1; n <= kClothSewDotCount; ++n) {
        KQSprite* dot = _sewNodes.dots[n - 1].get();
        KQSprite* light = _sewNodes.lights[n - 1].get();
        if (!dot || !light || !dot->isVisible() || !dot->getParent()) continue;
        if (n > 1) {
            const KQSprite* before = _sewNodes.dots[n - 2].get();
            if (!before || before->isVisible()) continue;
        }
        if (!light->getBoundingBox().containsPoint(dot->getParent()->convertToNodeSpace(tipWorld))) continue;
        sewDot(n, needle);
        if (n == kClothSewDotCount) {
            finishSewing(needle, event);
            return false;
        }
    }
    return true;
}

void P003::sewDot(int n, KQSprite* needle) {
    ++currentDotNo;
    KQSprite* light = _sewNodes.lights[n - 1].get();
    light->loadSpriteTexture(kStitchPicture, false, true);
    _sewNodes.dots[n - 1]->setVisible(false);
    setVisibleWithDotLight(true, currentDotNo);
    playNeedleSpriteSewAni(needle);
    TQUtils::playPartilce(kStitchParticle, light->getParent(), light->getPosition(), 1000, nullptr);
    if (n < 2) return;
    if (currentDotNo == kClothFirstSeamLastDot + 1) {
        setVisibleWithSewSymbol(kFirstSeamSymbol, false);
        setVisibleWithSewSymbol(kSecondSeamSymbol, true);
        score += kClothSeamPoints;
        if (progressBar) progressBar->setTopProgressBarPercentage(static_cast<float>(score), 0.3f, true);
    }
    setvisibleWithClothLine(true, clothSewingLineAfterDot(currentDotNo));
    engine::log("TQ : now show dot light no : %i", currentDotNo);
}

void P003::finishSewing(KQSprite* needle, KQTouchEvent* event) {
    setVisibleWithSewSymbol(kSecondSeamSymbol, false);
    score += kClothSeamPoints;
    if (progressBar) progressBar->setTopProgressBarPercentage(static_cast<float>(score), 0.3f, true);
    // Sewing is done: the needle goes home and can no longer be picked up to sew again.
    needle->setMoveAble(false);
    needle->endThisTouch(event->touch);
    runSceneFlow(kStepChangeActionTag, kStepChangeDelay, [this] {
        initDrawClothJson();
        playChangeJsonAni(sewLayout.get(), dyeLayout.get(), true, [this] { sewLayout = nullptr; });
        playStepChangeEffect();
    });
}

void P003::needleSpriteOnTouchEnded(engine::Node* node, KQTouchEvent*) {
    auto* needle = dynamic_cast<KQSprite*>(node);
    if (!needle) return;
    setVisibleWithSewSymbol(1, false);
    setVisibleWithSewSymbol(2, false);
    setVisibleWithDotLight(false, currentDotNo);
    engine::WeakPtr<P003> weak(this);
    engine::WeakPtr<KQSprite> weakNeedle(needle);
    restoreToolToSavedState(needle, [weak, weakNeedle] {
        P003* self = weak.get();
        if (self && weakNeedle) self->playNeedleJumpAni(weakNeedle.get());
    });
}
