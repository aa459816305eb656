// The cloth game's bow-knot step on the bow-knot and show layout: the player drags a bow-knot out of
// the list; the right one (the chosen cloth's number) shows its pulsing prompt on the cloth, and
// dropped there it flies onto the cloth: 20 points, the third star, the countdown stops, and a second
// later the show. A wrong bow-knot is turned away wherever it is dropped; the second wrong try makes
// the right one pulse. The show's stage on the same layout stays hidden until then.
#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQTouchEvent.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/minigames/ClothRules.h"
#include "game/minigames/P003.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/TQUtils.h"

namespace {

/// Where a picked-up bow-knot goes, from the touch point.
const engine::Vec2 kBowknotHoldOffset(-20, 20);
/// A bow-knot leaves the list as a dye does: more than 10 points left, within 50 vertically.
constexpr float kDragOutRatio = 20;
constexpr float kDragOutStray = 50;
constexpr float kDragOutDistance = 10;
constexpr const char* kPlacedParticle = "particles/bowknot_01.plist";

}  // namespace

// Fills _showNodes from showLayout, so initDressupClothJson has to store the layout before calling
// it. Names count from 1 and arrays from 0: bow-knot 3 is "bowknotButton03", "bowknotProp003" and
// "bowknotPrompt003", all kept at index 2. Mind the two digits of the buttons against the three of
// the others. A cast that fails leaves null, so users of these fields test them first.
void P003::findShowNodes() {
    KQLayerJson* layout = showLayout.get();
    const LayoutNodes nodes(layout, "P003");
    _showNodes.list = dynamic_cast<KQScrollLayer*>(nodes.layer("ScrollView"));
    for (int n = 1; n <= 5; ++n) {
        _showNodes.bowknots[n - 1] = nodes.sprite(kq::format("bowknotButton%02i", n).c_str());
        _showNodes.props[n - 1] = nodes.sprite(kq::format("bowknotProp%03i", n).c_str());
        _showNodes.prompts[n - 1] = nodes.sprite(kq::format("bowknotPrompt%03i", n).c_str());
    }
    _showNodes.cloth = nodes.sprite("cloth001");
    _showNodes.clothThum = nodes.sprite("cloth_thum");
    _showNodes.clothThum01 = nodes.node("cloth_thum01");
    _showNodes.bigFrame = nodes.sprite("bigFrame");
    _showNodes.curtains[0] = nodes.skeleton("curtainRight");
    _showNodes.curtains[1] = nodes.skeleton("curtainLeft");
    _showNodes.stand = nodes.node("model");
    _showNodes.useToolLayer = nodes.node("useToolLayer");
    // The characters are looked up quietly: only making them movable copes with one missing.
    const char* models[] = {"mainModel", "friendModel001", "friendModel002"};
    for (int i = 0; i < 3; ++i) _showNodes.models[i] = layout ? layout->getSubSkeleton(models[i]) : nullptr;
    for (int n = 1; n <= 4; ++n)
        _showNodes.sparkles[n - 1] = nodes.particle(kq::format("clothParticle%02i", n).c_str());
}

// Loads the layout, looks up its nodes, wires the list and puts everything into its state before
// the first drag. If the layout does not load, the method returns before changing any field.
void P003::initDressupClothJson() {
    KQLayerJson* layout = LayoutNodes::loadCentred(kShowLayoutFile, "P003");
    if (!layout) return;
    showLayout = layout;
    addChild(layout);
    findShowNodes();
    wrongTryCount = 0;

    // A bow-knot's tag is its place in the list, and that place is what gets compared with
    // chosenCloth: the third item gets tag 3 and is right when cloth 3 was chosen. The counter
    // therefore also advances past an item whose content is not a sprite; otherwise all later tags
    // would shift by one.
    if (KQScrollLayer* list = _showNodes.list.get()) {
        int n = 1;
        for (const auto& item : list->getItems()) {
            if (auto* bowknot = dynamic_cast<KQSprite*>(item->getContentNode())) {
                // Has to happen before any drag: placeBowknot later puts the bow-knot back at the
                // position saved here.
                bowknot->saveCurrentProperties();
                bowknot->setTag(n);
                setToolTouchHandlers(bowknot, &P003::bowknotButtonOnTouchAble,
                                     &P003::bowknotButtonOnWillMoveTo, &P003::bowknotButtonOnTouchEnded);
            }
            ++n;
        }
    }
    if (KQSprite* cloth = _showNodes.cloth.get())
        cloth->loadSpriteTexture(
            kq::format("game/02_cloth/drawnCloth/drawCloth/cloth_thum%02i.png", chosenCloth).c_str(), false,
            true);
    if (KQSprite* thumb = _showNodes.clothThum.get())
        thumb->loadSpriteTexture(kq::format("game/02_cloth/cloth_%03i.png", chosenCloth).c_str(), false,
                                 true);
    setNodeVisible(_showNodes.bigFrame.get(), false);
    playToolIntoSceneAni(_showNodes.bigFrame.get());
    for (const auto& curtain : _showNodes.curtains) {
        if (!curtain) continue;
        curtain->stopAllAnimation();
        curtain->setVisible(false);
    }
    setVisibleWithDressShowModel(false, false);
    setVisibleWithShowParticle(false);
    // Visibility is state here, not just looks. A visible prop means the bow-knot is placed and
    // locks the list's bow-knots; a visible prompt means the right one is being dragged. Both sets
    // must start hidden, or the step would begin as already finished or accept a drop too early.
    for (int n = 1; n <= 5; ++n) {
        setNodeVisible(_showNodes.props[n - 1].get(), false);
        setNodeVisible(_showNodes.prompts[n - 1].get(), false);
    }
}

// Numbers outside 1 to 5 are ignored, so callers may pass chosenCloth unchecked. Running actions
// are stopped before a new pulse starts, so repeated calls do not stack pulses on one prompt.
void P003::setVisibleWithTrueBowknotPrompt(int n, bool visible) {
    if (n < 1 || n > 5) return;
    KQSprite* prompt = _showNodes.prompts[n - 1].get();
    if (!prompt) return;
    prompt->setVisible(visible);
    prompt->stopAllActions();
    if (visible) playSymbolAni(prompt);
}

// Tells whether the drag copy lies on the right prompt. It tests the copy's position as a single
// point, not an overlap of the two pictures. A wrong bow-knot fails because its drag never makes
// the prompt visible.
bool P003::isFinishedBowknot() {
    if (chosenCloth < 1 || chosenCloth > 5) return false;
    const KQSprite* prompt = _showNodes.prompts[chosenCloth - 1].get();
    const KQSprite* copy = bowknotDragCopy.get();
    if (!prompt || !prompt->isVisible() || !copy || !copy->getParent() || !prompt->getParent()) return false;
    // getBoundingBox is given in the space of the prompt's parent, while the copy's position
    // belongs to another parent, so the point goes through world space first.
    const engine::Vec2 world = copy->getParent()->convertToWorldSpace(copy->getPosition());
    return prompt->getBoundingBox().containsPoint(prompt->getParent()->convertToNodeSpace(world));
}

// Sets bowknotDragCopy, the sprite whose position isFinishedBowknot tests, so it has to run at the
// start of a drag.
void P003::createBowknotItemMoveThing(KQSprite* item) {
    if (item)
        createDragCopies(item, item->getSpriteFileName(), true, bowknotDragCopy, bowknotDragPlaceholder);
}

void P003::removeBowknotItemMoveThing(KQSprite* item) {
    removeDragCopies(item, bowknotDragCopy, bowknotDragPlaceholder);
}

bool P003::bowknotButtonOnTouchAble(engine::Node* node, KQTouchEvent*) {
    // Once the right bow-knot sits on the cloth the step is over.
    if (chosenCloth >= 1 && chosenCloth <= 5) {
        const KQSprite* placed = _showNodes.props[chosenCloth - 1].get();
        if (placed && placed->isVisible()) return false;
    }
    // A new touch can interrupt a pulse or a move back. Stopping the action alone would leave the
    // bow-knot at an in-between size, hence the reset to 1.
    node->stopAllActions();
    node->setScale(1);
    return true;
}

// The list's paused scroll doubles as the flag for a drag in progress. The first move that counts
// as dragging out pauses it and makes the copies; later moves skip that block and just report the
// flag.
bool P003::bowknotButtonOnWillMoveTo(engine::Node* node, KQTouchEvent* event) {
    auto* item = dynamic_cast<KQSprite*>(node);
    KQScrollLayer* list = _showNodes.list.get();
    if (!item || !list) return false;
    if (event->isDragOutLeft(kDragOutRatio, kDragOutStray, kDragOutDistance) && !list->isScrollPaused()) {
        item->stopAllActions();
        // The target is in the space of the item's parent: a touch at (300, 200) there sends the
        // bow-knot to (280, 220).
        item->runAction(engine::MoveTo::create(0.1f, touchInParentOf(item, event) + kBowknotHoldOffset));
        list->pauseScroll();
        createBowknotItemMoveThing(item);
        if (item->getTag() == chosenCloth) setVisibleWithTrueBowknotPrompt(item->getTag(), true);
    }
    return list->isScrollPaused();
}

void P003::bowknotButtonOnTouchEnded(engine::Node* node, KQTouchEvent*) {
    auto* item = dynamic_cast<KQSprite*>(node);
    if (!item) return;
    // This test must come before the prompt is hidden at the end of the method, since a hidden
    // prompt makes it fail.
    if (isFinishedBowknot()) {
        placeBowknot(item);
        return;
    }
    KQScrollLayer* list = _showNodes.list.get();
    engine::WeakPtr<P003> weak(this);
    engine::WeakPtr<KQSprite> weakItem(item);
    // Shared ending of the failed drops: it frees the list and removes the drag copies. It is
    // handed to animations, and the layer or the bow-knot may be gone by the time it runs, so it
    // holds both weakly.
    auto backInList = [weak, weakItem] {
        P003* self = weak.get();
        if (!self) return;
        resumeAndSettleList(self->_showNodes.list.get());
        self->removeBowknotItemMoveThing(weakItem.get());
    };
    if (list && list->isScrollPaused()) {
        if (item->getTag() == chosenCloth) {
            restoreToolToSavedState(item, backInList);
        } else {
            // The hint goes to the right bow-knot, not the dropped one: with chosenCloth 4 it is
            // bowknots[3]. The range test guards that index.
            if (chosenCloth >= 1 && chosenCloth <= 5)
                checkPromptTrueAni(_showNodes.bowknots[chosenCloth - 1].get());
            playSelectErrorAni(item, bowknotDragCopy.get(), backInList);
        }
    } else {
        // The bow-knot was never dragged out, so there is no way back to animate and the clean-up
        // runs at once.
        backInList();
    }
    setVisibleWithTrueBowknotPrompt(chosenCloth, false);
}

// Relies on isFinishedBowknot having returned true, which proves chosenCloth is within 1 to 5 and
// the index below valid. The flight takes 0.3 + 0.1 + 0.2 = 0.6 seconds, and only then does the
// callback swap in the prop and score.
void P003::placeBowknot(KQSprite* item) {
    setVisibleWithTrueBowknotPrompt(chosenCloth, false);
    KQSprite* prop = _showNodes.props[chosenCloth - 1].get();
    if (!prop || !prop->getParent() || !item->getParent()) return;
    // The bow-knot moves in its own parent's space, so the prop's position is converted through
    // world space.
    const engine::Vec2 target =
        item->getParent()->convertToNodeSpace(prop->getParent()->convertToWorldSpace(prop->getPosition()));
    engine::WeakPtr<P003> weak(this);
    engine::WeakPtr<KQSprite> weakItem(item);
    engine::WeakPtr<KQSprite> weakProp(prop);
    item->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.3f, target),
                              engine::RotateTo::create(0.3f, prop->getRotation())),
        engine::EaseOut::create(engine::ScaleTo::create(0.1f, 1.2f), 1.0f),
        engine::EaseIn::create(engine::ScaleTo::create(0.2f, 1.0f), 1.0f),
        engine::CallFunc::create([weak, weakItem, weakProp] {
            P003* self = weak.get();
            KQSprite* placed = weakProp.get();
            if (!self) return;
            if (KQSprite* bowknot = weakItem.get()) {
                self->removeBowknotItemMoveThing(bowknot);
                // The prop takes over on the cloth, so the list's own bow-knot returns to its
                // saved place.
                bowknot->setPosition(bowknot->getSavedPosition());
            }
            if (placed) {
                placed->setVisible(true);
                TQUtils::playPartilce(kPlacedParticle, placed->getParent(), placed->getPosition(),
                                      kOverlayZOrder, nullptr);
            }
            // Points are added before the bar is updated, because the bar is given the new total.
            // They count even if the prop or the bow-knot has gone in the meantime.
            self->score += kClothBowknotPoints;
            if (ProgressBarLayer* bar = self->progressBar.get()) {
                bar->setTopProgressBarPercentage(static_cast<float>(self->score), 0.3f, true);
                bar->showTopProgressBarStar(3);
                bar->pauseTimer();
            }
            self->runSceneFlow(kShowStartActionTag, kShowStartDelay,
                               [self] { self->showSelectUILayerAndUnlockClothAni(); });
        })));
}
