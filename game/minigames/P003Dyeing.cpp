// The cloth game's dyeing step on the dyeing layout: the player drags the right dye out of the list
// and paints with it, or taps a dye into the brush and paints with the brush. The strokes go into a
// hidden canvas through which the coloured cloth shows over the plain one. A coverage check on a grid
// of 50-point cells of the coloured picture, at most once a second, ends the step when no more than a
// tenth of them are unpainted: 20 points, the second star, and a second later the bow-knot step. A
// wrong dye brought onto the cloth shakes and goes back; the second wrong try makes the right dye
// pulse.
#include "engine/actions/Actions.h"
#include "engine/base/Mat4.h"
#include "engine/image/Image.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQTouchEvent.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQCanvas.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQPen.h"
#include "game/minigames/CanvasCleanInfo.h"
#include "game/minigames/ClothRules.h"
#include "game/minigames/P003.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/ProgressBarLayer.h"

namespace {

/// The tip of a dragged dye or of the brush, and of the stroke it paints, from the touch point.
const engine::Vec2 kDyeTipOffset(-64, 71);
/// Where a picked-up dye or the brush goes, from the touch point.
const engine::Vec2 kDyeHoldOffset(-20, 20);
/// A dye leaves the list by a drag of more than 10 points to the left that stays within 50 points
/// vertically and runs flatter than 20 / 50.
constexpr float kDragOutRatio = 20;
constexpr float kDragOutStray = 50;
constexpr float kDragOutDistance = 10;
/// The brush slides in from this far right of its place.
constexpr float kBrushEntryDistance = 300;
constexpr const char* kDyeSound = "Cloth:005";
constexpr const char* kPenStamp = "pen/solid_brush.png";
/// The coverage check reads the canvas back at most this often.
constexpr long kCoverageCheckMs = 1000;

// Cloth 3 gives cloth_003.png, with three digits; the coloured picture below uses two.
std::string plainClothPicture(int n) {
    return kq::format("game/02_cloth/drawnCloth/drawCloth/cloth_%03i.png", n);
}

// Cloth 3 gives cloth_thum03.png. Dyes and cloths share their numbers, so the function is called
// with either.
std::string colouredClothPicture(int n) {
    return kq::format("game/02_cloth/drawnCloth/drawCloth/cloth_thum%02i.png", n);
}

std::string brushPicture(int n) {
    return kq::format("game/02_cloth/drawnCloth/thum/ui006_%02i.png", n);
}

/// Takes a point of the canvas's parent's space into the canvas's space, through world space.
CanvasCleanInfo::ToCanvas toCanvasSpace(KQCanvas* canvas) {
    // The function keeps the bare canvas pointer and must not outlive the canvas; callers make a
    // new one for each use. A canvas without a parent has its points taken as world points.
    return [canvas](const engine::Vec2& point) {
        const engine::Node* parent = canvas->getParent();
        return canvas->convertToNodeSpace(parent ? parent->convertToWorldSpace(point) : point);
    };
}

}  // namespace

void P003::findDyeNodes() {
    const LayoutNodes nodes(dyeLayout.get(), "P003");
    // Becomes null when the node is no scroll layer; the dyes then get no handlers.
    _dyeNodes.list = dynamic_cast<KQScrollLayer*>(nodes.layer("ScrollView"));
    for (int n = 1; n <= 5; ++n) _dyeNodes.dyes[n - 1] = nodes.sprite(kq::format("dyeButton%02i", n).c_str());
    _dyeNodes.symbol = nodes.sprite("symbol001");
    _dyeNodes.bigFrame = nodes.sprite("bigFrame");
    _dyeNodes.brushTouchLayer = nodes.layer("drawBrushTouchLayer");
    _dyeNodes.cloth = nodes.sprite("cloth001");
    _dyeNodes.clothThum = nodes.sprite("cloth_thum");
    _dyeNodes.checkLayer = nodes.node("checkTrueSelectLayer");
    dyeBrush = nodes.sprite("drawBrush");
}

// Loads the layout, sets up the dyes and the brush, then stacks the hidden composite and canvas on
// the cloth. It runs before the change from sewing, which needs dyeLayout.
void P003::initDrawClothJson() {
    KQLayerJson* layout = LayoutNodes::loadCentred(kDyeLayoutFile, "P003");
    if (!layout) return;
    dyeLayout = layout;
    addChild(layout);
    findDyeNodes();
    // These belong to the scene and not to the layout, so they are reset with each load.
    isDyeDrawing = false;
    _dyeFinished = false;
    wrongTryCount = 0;

    if (KQScrollLayer* list = _dyeNodes.list.get()) {
        int n = 1;
        // n counts every item, even one whose content is no sprite, so a dye's tag is its place in
        // the list. The tag is compared with chosenCloth and picks the brush picture.
        for (const auto& item : list->getItems()) {
            if (auto* dye = dynamic_cast<KQSprite*>(item->getContentNode())) {
                dye->saveCurrentProperties();
                dye->setTag(n);
                setToolTouchHandlers(dye, &P003::drawClothItemOnTouchAble, &P003::drawClothItemOnWillMoveTo,
                                     &P003::drawClothItemOnTouchEnded);
            }
            ++n;
        }
    }
    setNodeVisible(_dyeNodes.symbol.get(), false);
    setNodeVisible(_dyeNodes.bigFrame.get(), false);
    playToolIntoSceneAni(_dyeNodes.bigFrame.get());
    if (KQSprite* brush = dyeBrush.get()) {
        brush->setVisible(false);
        // The saved position is the brush's resting place, to which createTouchLayerBrush and the
        // end of a stroke bring it.
        brush->saveCurrentProperties();
    }
    // The handlers sit on the layer and not on the brush, so a touch anywhere on the layer can
    // fetch the brush.
    if (KQLayer* touchLayer = _dyeNodes.brushTouchLayer.get())
        setToolTouchHandlers(touchLayer, &P003::drawClothTouchLayerOnTouchAble,
                             &P003::drawClothTouchLayerOnWillMoveTo, &P003::drawClothTouchLayerOnToucheEnded);
    if (KQSprite* thumb = _dyeNodes.clothThum.get())
        thumb->loadSpriteTexture(kq::format("game/02_cloth/cloth_%03i.png", chosenCloth).c_str(), false,
                                 true);

    KQSprite* cloth = _dyeNodes.cloth.get();
    // Without the cloth there is neither composite nor canvas; the painting methods test for both.
    if (!cloth || !cloth->getParent()) return;
    cloth->loadSpriteTexture(plainClothPicture(chosenCloth).c_str(), false, true);
    const engine::Size size = cloth->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    engine::Node* parent = cloth->getParent();

    engine::RenderTexture* composite = engine::RenderTexture::create(width, height);
    if (composite) {
        // With the anchor in the middle, the composite can take over the cloth's position. It is
        // added after the cloth at the same order and so draws over it.
        composite->setIgnoreAnchorPointForPosition(false);
        composite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        composite->setPosition(cloth->getPosition());
        // Stays hidden until drawRenderAndCanvas has something to show in it.
        composite->setVisible(false);
        parent->addChild(composite, cloth->getLocalZOrder());
        dyeComposite = composite;
    }
    KQCanvas* canvas = KQCanvas::create(static_cast<float>(width), static_cast<float>(height));
    if (!canvas) {
        engine::log("TQ : P003: the dyeing canvas cannot be made; nothing can be painted");
        return;
    }
    canvas->setIgnoreAnchorPointForPosition(false);
    canvas->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    canvas->setPosition(cloth->getPosition());
    parent->addChild(canvas, cloth->getLocalZOrder());
    canvas->setPen(KQPen::create(kPenStamp));
    // Drawn over the coloured cloth, the canvas keeps it only where it holds paint.
    if (engine::Sprite* picture = canvas->getCanvasSprite()) picture->setBlendFunc({GL_ZERO, GL_SRC_ALPHA});
    // The canvas must not paint by itself: strokes are opened by startDyeStroke and fed by the
    // touch handlers.
    canvas->setTouchDrawEnabled(false, false, false, false);
    // The canvas is visible only while drawRenderAndCanvas draws it; the player sees the composite
    // instead.
    canvas->setVisible(false);
    dyeCanvas = canvas;
    // Comes last because the cells are built from the canvas's bounding box and its parent, which
    // must be final by then.
    divedeRect(canvas);
}

// ---- The coverage check

void P003::divedeRect(KQCanvas* canvas) {
    if (!canvas) return;
    const std::string file = colouredClothPicture(chosenCloth);
    engine::RefPtr<engine::Image> picture(new engine::Image());
    // The new image already holds one reference and the RefPtr adds its own. Giving up the first
    // lets the image go at the end of the method.
    picture->release();
    if (!picture->initWithImageFile(file))
        engine::log("TQ : P003: the check picture %s cannot be read", file.c_str());
    CanvasCleanInfo* info = getCanvasInfo(canvas);
    info->setCanvas(canvas);
    // isFinishedDrawCloth reads the canvas back into this same image at each check.
    info->setCanvasImg(canvas->getCanvasImageNew().get());
    info->buildCells(canvas->getBoundingBox(), *picture, toCanvasSpace(canvas));
}

// Finds the record of a canvas or adds a blank one, which the caller has to fill as divedeRect
// does.
CanvasCleanInfo* P003::getCanvasInfo(KQCanvas* canvas) {
    for (const auto& info : canvasCleanInfos)
        if (info->getCanvas() == canvas) return info.get();
    canvasCleanInfos.push_back(std::make_unique<CanvasCleanInfo>());
    return canvasCleanInfos.back().get();
}

bool P003::isFinishedDrawCloth(KQCanvas* canvas, float fraction) {
    CanvasCleanInfo* info = getCanvasInfo(canvas);
    // Asked before the pixels are read back, which is slow. A call within the interval answers
    // false even if enough is painted, and a later move asks again.
    if (!KQUtils::canClick("dressDraw", kCoverageCheckMs)) return false;
    if (!canvas || !info->getCanvasImg() || !canvas->readCanvasImage(info->getCanvasImg())) return false;
    return info->checkCoverage(fraction, toCanvasSpace(canvas));
}

void P003::clearDrawClothCanvasInfo() {
    canvasCleanInfos.clear();
}

// ---- The composite

void P003::changeDrawClothSprite(int dyeNo) {
    // A new sprite is made for each stroke, so the old one goes first. The paint is in the canvas
    // and is not lost with it.
    if (KQSprite* old = dyeColourSprite.get()) old->removeFromParent();
    dyeColourSprite = nullptr;
    KQSprite* cloth = _dyeNodes.cloth.get();
    if (!cloth || !cloth->getParent()) return;
    KQSprite* colour = KQSprite::create(colouredClothPicture(dyeNo).c_str(), true);
    if (!colour) return;
    colour->setPosition(cloth->getPosition());
    // Hidden because it is only a source for the composite.
    colour->setVisible(false);
    cloth->getParent()->addChild(colour, cloth->getLocalZOrder());
    dyeColourSprite = colour;
}

void P003::drawRenderAndCanvas(engine::RenderTexture* target, KQCanvas* canvas, KQSprite* sprite) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!target || !canvas || !sprite || !renderer) return;
    const engine::Vec2 spriteAt = sprite->getPosition();
    const engine::Vec2 canvasAt = canvas->getPosition();
    // Read before the sprite moves. A 200 by 100 sprite centred at (400, 300) has its corner at
    // (300, 250); less that corner it stands at (100, 50) and fills the target from (0, 0).
    const engine::Vec2 corner = sprite->getBoundingBox().origin;
    // visit skips hidden nodes, so both sources have to be visible while they are drawn.
    sprite->setVisible(true);
    canvas->setVisible(true);
    target->setVisible(true);
    sprite->setPosition(spriteAt - corner);
    canvas->setPosition(canvasAt - corner);
    // Cleared to transparent, so that the plain cloth below shows wherever no paint is.
    target->beginWithClear(0, 0, 0, 0);
    // The sprite goes first, as the canvas's blending multiplies what is already there by the
    // paint's alpha: 0 removes the colour, 0.5 halves it and 1 keeps it.
    sprite->visit(renderer, engine::Mat4::IDENTITY, 0);
    canvas->visit(renderer, engine::Mat4::IDENTITY, 0);
    target->end();
    // The visits only queue their drawing; this carries it out now.
    renderer->render();
    sprite->setPosition(spriteAt);
    // The canvas must be back in place before the next touch or coverage check, since both convert
    // points through it. The target alone stays visible.
    canvas->setPosition(canvasAt);
    sprite->setVisible(false);
    canvas->setVisible(false);
}

// ---- Dyes

void P003::createDyeItemMoveThing(KQSprite* item) {
    // A dye is dragged as the brush loaded with it.
    if (item) createDragCopies(item, brushPicture(item->getTag()), false, dyeDragThumb, dyeDragPlaceholder);
}

void P003::removeDyeItemMoveThing(KQSprite* item) {
    removeDragCopies(item, dyeDragThumb, dyeDragPlaceholder);
}

void P003::restoreOtherDrawnItemState(KQSprite* item) {
    // Without an item the tag is 0, which matches no dye, so all five are cleared.
    const int tag = item ? item->getTag() : 0;
    for (int n = 1; n <= 5; ++n)
        if (n != tag) removeDyeItemMoveThing(_dyeNodes.dyes[n - 1].get());
}

void P003::resumeAndSettleList(KQScrollLayer* list) {
    if (!list) return;
    list->resumeScroll();
    list->updateScrollPosition(0, 0);
}

// Gives the tip in the space of the check layer's parent, the space its bounding box is in.
engine::Vec2 P003::dyeTipInCheckSpace(const KQTouchEvent* event) const {
    return touchInParentOf(_dyeNodes.checkLayer.get(), event) + kDyeTipOffset;
}

bool P003::isDyeTipOnCloth(const KQTouchEvent* event) const {
    const engine::Node* area = _dyeNodes.checkLayer.get();
    // The layer is tested first, since the tip is worked out from it.
    return area && area->getBoundingBox().containsPoint(dyeTipInCheckSpace(event));
}

void P003::startDyeStroke(KQTouchEvent* event) {
    KQCanvas* canvas = dyeCanvas.get();
    if (!canvas || !event->touch) return;
    // Offset and drawing are set before the touch begins, so that the first dab already lands at
    // the tip that isDyeTipOnCloth tests.
    canvas->setTouchDrawOffset(kDyeTipOffset, true);
    canvas->setTouchDrawEnabled(true, false, false, false);
    canvas->doTouchBegan(event->touch);
}

// Moves nothing yet, as the touch may still turn out to be a tap or a scroll of the list.
bool P003::drawClothItemOnTouchAble(engine::Node* node, KQTouchEvent*) {
    auto* item = dynamic_cast<KQSprite*>(node);
    if (!item) return false;
    item->stopAllActions();
    item->setScale(1);
    restoreOtherDrawnItemState(item);
    return true;
}

// Handles a move in three stages: pulling a dye out of the list, turning a wrong one away,
// painting with the right one. A paused list is the sign that a dye is out.
bool P003::drawClothItemOnWillMoveTo(engine::Node* node, KQTouchEvent* event) {
    auto* item = dynamic_cast<KQSprite*>(node);
    KQScrollLayer* list = _dyeNodes.list.get();
    if (!item || !list) return false;
    const bool rightDye = item->getTag() == chosenCloth;
    // The list is paused inside this block, so the block runs once per drag.
    if (!_dyeFinished && event->isDragOutLeft(kDragOutRatio, kDragOutStray, kDragOutDistance) &&
        !list->isScrollPaused()) {
        item->stopAllActions();
        item->runAction(engine::MoveTo::create(0.1f, touchInParentOf(item, event) + kDyeHoldOffset));
        list->pauseScroll();
        setNodeVisible(dyeBrush.get(), false);
        createDyeItemMoveThing(item);
        if (rightDye) {
            playSymbolAni(_dyeNodes.symbol.get());
            isDyeDrawing = true;
            // The coloured sprite has to exist before the first composite is drawn from it.
            changeDrawClothSprite(item->getTag());
            startDyeStroke(event);
        }
    }
    if (list->isScrollPaused() && !isDyeDrawing) {
        // A wrong dye is out: brought onto the cloth it is turned away.
        setNodeVisible(dyeBrush.get(), false);
        createDyeItemMoveThing(item);
        if (!rightDye && isDyeTipOnCloth(event)) {
            // Both the dye and the list follow this touch, so it is ended for both.
            item->endThisTouch(event->touch);
            list->endThisTouch(event->touch);
            if (chosenCloth >= 1 && chosenCloth <= 5)
                checkPromptTrueAni(_dyeNodes.dyes[chosenCloth - 1].get());
            // The animation may outlast the scene or the dye, so its callback holds both weakly.
            engine::WeakPtr<P003> weak(this);
            engine::WeakPtr<KQSprite> weakItem(item);
            playSelectErrorAni(item, dyeDragThumb.get(), [weak, weakItem] {
                P003* self = weak.get();
                if (!self) return;
                resumeAndSettleList(self->_dyeNodes.list.get());
                self->removeDyeItemMoveThing(weakItem.get());
            });
            return false;
        }
    }
    if (list->isScrollPaused() && isDyeDrawing && !_dyeFinished) {
        Common::sound.play(kDyeSound);
        // Checked before this move is painted, so it judges the strokes up to the move before.
        if (isFinishedDrawCloth(dyeCanvas.get(), kDyeCoverage)) {
            finishDrawCloth();
            item->endThisTouch(event->touch);
            list->endThisTouch(event->touch);
            return false;
        }
        if (KQCanvas* canvas = dyeCanvas.get()) canvas->doTouchMoved(event->touch);
        drawRenderAndCanvas(dyeComposite.get(), dyeCanvas.get(), dyeColourSprite.get());
    }
    // True while a dye is out; otherwise the drag is left to the list.
    return list->isScrollPaused();
}

void P003::drawClothItemOnTouchEnded(engine::Node* node, KQTouchEvent* event) {
    auto* item = dynamic_cast<KQSprite*>(node);
    if (!item) return;
    KQScrollLayer* list = _dyeNodes.list.get();
    Common::sound.stop(kDyeSound);
    // A tap on a dye, right or wrong, only loads the brush; a wrong one is found out when the
    // brush reaches the cloth.
    if (event->isClick()) {
        createTouchLayerBrush(item->getTag());
        resumeAndSettleList(list);
        removeDyeItemMoveThing(item);
        return;
    }
    if (isDyeDrawing) {
        if (KQCanvas* canvas = dyeCanvas.get()) {
            canvas->doTouchEnded(event->touch);
            canvas->setTouchDrawEnabled(false, false, false, false);
        }
    }
    // A wrong dye let go over the cloth is being turned away already.
    if (!isDyeDrawing && isDyeTipOnCloth(event)) return;
    // Reached by the right dye, or by a wrong one let go off the cloth.
    if (list && list->isScrollPaused()) {
        if (KQSprite* symbol = _dyeNodes.symbol.get()) {
            symbol->setVisible(false);
            symbol->stopAllActions();
        }
        // Cleared only after the test above, or the right dye let go over the cloth would be taken
        // for a wrong one and never sent home.
        isDyeDrawing = false;
        engine::WeakPtr<P003> weak(this);
        engine::WeakPtr<KQSprite> weakItem(item);
        // The list resumes and the drag copies go only in the callback of the dye's restore.
        restoreToolToSavedState(item, [weak, weakItem] {
            P003* self = weak.get();
            if (!self) return;
            resumeAndSettleList(self->_dyeNodes.list.get());
            self->removeDyeItemMoveThing(weakItem.get());
        });
        return;
    }
    // The dye never left the list, so there is nothing to bring home.
    resumeAndSettleList(list);
    removeDyeItemMoveThing(item);
}

// ---- The brush

void P003::createTouchLayerBrush(int dyeNo) {
    KQSprite* brush = dyeBrush.get();
    if (!brush) return;
    // Picture and tag change even when the brush is already out, so a second tap swaps the dye
    // without a new slide-in.
    brush->loadSpriteTexture(brushPicture(dyeNo).c_str(), false, true);
    brush->setTag(dyeNo);
    if (brush->isVisible()) return;
    brush->setOpacity(255);
    brush->stopAllActions();
    // With a resting place at x 800 the brush starts at 1100. It is shown only by the action,
    // after it has been set there.
    brush->setPosition(brush->getSavedPosition() + engine::Vec2(kBrushEntryDistance, 0));
    brush->runAction(engine::Sequence::create(engine::Show::create(),
                                              engine::MoveTo::create(0.3f, brush->getSavedPosition())));
}

// Ends the touch, prompts the right dye and shakes the brush, which then hides; the next tap on a
// dye slides it in again.
void P003::rejectWrongBrush(KQTouchEvent* event) {
    if (KQLayer* touchLayer = _dyeNodes.brushTouchLayer.get()) touchLayer->endThisTouch(event->touch);
    if (chosenCloth >= 1 && chosenCloth <= 5) checkPromptTrueAni(_dyeNodes.dyes[chosenCloth - 1].get());
    engine::WeakPtr<KQSprite> weakBrush(dyeBrush);
    playSelectErrorAni(dyeBrush.get(), dyeBrush.get(),
                       [weakBrush] { setNodeVisible(weakBrush.get(), false); });
}

bool P003::drawClothTouchLayerOnTouchAble(engine::Node* node, KQTouchEvent* event) {
    KQSprite* brush = dyeBrush.get();
    if (!brush || !brush->isVisible() || _dyeFinished) return false;
    const bool rightDye = brush->getTag() == chosenCloth;
    // A wrong brush can be turned away at the first touch, before any move.
    if (!rightDye && isDyeTipOnCloth(event)) {
        rejectWrongBrush(event);
        return false;
    }
    (void)node;
    brush->stopAllActions();
    brush->runAction(engine::MoveTo::create(0.1f, touchInParentOf(brush, event) + kDyeHoldOffset));
    playSymbolAni(_dyeNodes.symbol.get());
    // A brush with a wrong dye still follows the finger, but no stroke is opened for it.
    if (rightDye) {
        isDyeDrawing = true;
        changeDrawClothSprite(brush->getTag());
        startDyeStroke(event);
    }
    return true;
}

bool P003::drawClothTouchLayerOnWillMoveTo(engine::Node*, KQTouchEvent* event) {
    KQSprite* brush = dyeBrush.get();
    if (!brush || !brush->isVisible()) return false;
    // The layer gets the touches but the brush is what moves, so its position is set here and
    // every path returns false.
    brush->setPosition(touchInParentOf(brush, event) + kDyeHoldOffset);
    if (isDyeDrawing) {
        if (_dyeFinished) return false;
        Common::sound.play(kDyeSound);
        if (isFinishedDrawCloth(dyeCanvas.get(), kDyeCoverage)) {
            finishDrawCloth();
            if (KQLayer* touchLayer = _dyeNodes.brushTouchLayer.get()) touchLayer->endThisTouch(event->touch);
            return false;
        }
        if (KQCanvas* canvas = dyeCanvas.get()) canvas->doTouchMoved(event->touch);
        drawRenderAndCanvas(dyeComposite.get(), dyeCanvas.get(), dyeColourSprite.get());
    } else if (isDyeTipOnCloth(event)) {
        // Not painting means the dye is wrong, so reaching the cloth is enough to turn it away.
        rejectWrongBrush(event);
    }
    return false;
}

void P003::drawClothTouchLayerOnToucheEnded(engine::Node*, KQTouchEvent* event) {
    KQSprite* brush = dyeBrush.get();
    if (!brush || !brush->isVisible()) return;
    // Only a brush that was painting closes a stroke and glides home.
    if (isDyeDrawing) {
        if (KQCanvas* canvas = dyeCanvas.get()) {
            canvas->doTouchEnded(event->touch);
            canvas->setTouchDrawEnabled(false, false, false, false);
        }
        isDyeDrawing = false;
        brush->runAction(engine::MoveTo::create(0.3f, brush->getSavedPosition()));
    }
    Common::sound.stop(kDyeSound);
    if (KQSprite* symbol = _dyeNodes.symbol.get()) {
        symbol->setVisible(false);
        symbol->stopAllActions();
    }
}

// ---- The end of the step

void P003::finishDrawCloth() {
    // Set first: the move handlers test it, so the step cannot end and score twice. isDyeDrawing
    // stays set and is cleared by the handlers of the touch's end.
    _dyeFinished = true;
    Common::sound.stop(kDyeSound);
    score += kClothDyePoints;
    if (progressBar) {
        progressBar->setTopProgressBarPercentage(static_cast<float>(score), 0.3f, true);
        progressBar->showTopProgressBarStar(2);
    }
    // The check passes with a little cloth unpainted; the whole coloured picture fills in that
    // rest.
    if (KQSprite* cloth = _dyeNodes.cloth.get())
        cloth->loadSpriteTexture(colouredClothPicture(chosenCloth).c_str(), false, true);
    // initDressupClothJson runs before the change that uses showLayout, and the dyeing layout is
    // let go in the change's callback.
    runSceneFlow(kStepChangeActionTag, kStepChangeDelay, [this] {
        initDressupClothJson();
        playChangeJsonAni(dyeLayout.get(), showLayout.get(), true, [this] { dyeLayout = nullptr; });
        playStepChangeEffect();
    });
}
