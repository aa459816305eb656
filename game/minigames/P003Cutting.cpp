// The cloth game's cutting step on the scene's main layout: the player drags the scissors; while the
// blade's tip is over the cloth they snip, and a tip over a piece's check area cuts the piece, which
// fades away for 10 points. The fourth piece locks the scissors, lights the first star and hands over
// to sewing.
#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQLayer.h"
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

/// The blade's tip, from the touch point.
const engine::Vec2 kScissorTipOffset(-76, 92);
/// Where the scissors go when picked up, from the touch point.
const engine::Vec2 kScissorHoldOffset(-20, 20);
constexpr const char* kScissorsPicture = "game/02_cloth/ui003.png";
constexpr const char* kScissorsClosedPicture = "game/02_cloth/ui003_1.png";
constexpr const char* kSnipSound = "Cloth:003";
/// The scissors' user string while they snip.
constexpr const char* kSnipping = "isPlaying";

}  // namespace

// Looks the nodes up once on the scene's layout and keeps them in _cutNodes, whose users test them
// for null. It ends by hiding everything, so the layout starts without cutting on it.
void P003::findCuttingNodes() {
    const LayoutNodes nodes(sceneJson.get(), "P003");
    _cutNodes.scissors = nodes.sprite("scissorsButton");
    _cutNodes.smallFrame = nodes.sprite("smallFrame");
    _cutNodes.clothThum = nodes.sprite("cloth_thum");
    for (int n = 1; n <= 5; ++n) {
        _cutNodes.clothPictures[n - 1][0] = nodes.sprite(kq::format("cloth02_%03i_1", n).c_str());
        _cutNodes.clothPictures[n - 1][1] = nodes.sprite(kq::format("cloth02_%03i_2", n).c_str());
    }
    // The pieces are numbered one behind their pictures: area 1 cuts clothChoose002 and area 4
    // cuts clothChoose005.
    for (int i = 1; i <= 4; ++i) {
        _cutNodes.checkAreas[i - 1] = nodes.layer(kq::format("cutCheckLayer%03i", i).c_str());
        _cutNodes.pieces[i - 1] = nodes.sprite(kq::format("clothChoose%03i", i + 1).c_str());
        _cutNodes.marks[i - 1] = nodes.sprite(kq::format("symbol%03i", i).c_str());
        _cutNodes.bursts[i - 1] = nodes.particle(kq::format("cutParticle%03i", i).c_str());
    }
    _cutNodes.snipArea = nodes.layer("playScissorAniLayer");

    // Nothing of cutting shows before the cloth is chosen.
    showCutClothThing(-1);
    for (int i = 1; i <= 4; ++i) setVisibleWithCutSymbol(i, false);
    setNodeVisible(_cutNodes.clothThum.get(), false);
    setNodeVisible(_cutNodes.smallFrame.get(), false);
    setNodeVisible(_cutNodes.scissors.get(), false);
    // No burst has the number -1, so this stops all four.
    playCutParticle(-1);
}

// Starts the step. It needs chosenCloth set, since the cloth pictures and the thumbnail are picked
// by it.
void P003::initCutClothEvent() {
    if (KQSprite* scissors = _cutNodes.scissors.get()) {
        // Saved before the slide-in and before a drag can move the scissors, so that the saved
        // place is their place in the layout.
        scissors->saveCurrentProperties();
        scissors->noClickMoveEffect();
        // Empty means not snipping; playScissorCutAni and stopScissorCutAni read this string as
        // their state.
        scissors->setUserString("");
        setToolTouchHandlers(scissors, &P003::scissorsSpriteOnTouchAble, &P003::scissorsSpriteOnWillMoveTo,
                             &P003::scissorsSpriteOnTouchEnded);
        scissors->runActionDelay(
            1.0f, [scissors] { TQUtils::playAniWithBigSmallScale(scissors, 1.0f, 0.8f, 1.0f, -1); });
    }
    for (const auto& area : _cutNodes.checkAreas)
        if (area) area->setEnabled(true, true);
    showCutClothThing(chosenCloth);
    if (KQSprite* thumb = _cutNodes.clothThum.get()) {
        thumb->loadSpriteTexture(kq::format("game/02_cloth/cloth_%03i.png", chosenCloth).c_str(), false,
                                 true);
        thumb->setVisible(true);
    }
    playToolIntoSceneAni(_cutNodes.smallFrame.get());
    playToolIntoSceneAni(_cutNodes.scissors.get());
    playTaskDressIntoSceneAni(_cutNodes.clothThum.get());
}

// Slides the node in from 200 points to the left, then rocks it. The turns of -30, 50 and -20
// degrees add up to 0, so it ends upright where it began, 2 seconds after the start.
void P003::playTaskDressIntoSceneAni(engine::Node* node) {
    if (!node) return;
    // Read before the node is moved aside, as it is the end of the slide.
    const engine::Vec2 home = node->getPosition();
    node->setPosition(home - engine::Vec2(200, 0));
    node->setVisible(true);
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveTo::create(0.3f, home),
                                 engine::CallFunc::create([] { Common::sound.play("Cloth:014"); }),
                                 engine::EaseOut::create(engine::RotateBy::create(0.3f, -30), 1.0f),
                                 engine::EaseInOut::create(engine::RotateBy::create(0.6f, 50), 1.0f),
                                 engine::EaseIn::create(engine::RotateBy::create(0.3f, -20), 1.0f)));
}

bool P003::scissorsSpriteOnTouchAble(engine::Node* node, KQTouchEvent* event) {
    const engine::Vec2 touch = touchInParentOf(node, event);
    // Ends the endless pulse, which can stop at a scale below 1; the scale is therefore set back
    // to 1 below.
    node->stopAllActions();
    node->setLocalZOrder(1000);
    node->setScale(1);
    node->runAction(engine::MoveTo::create(0.1f, touch + kScissorHoldOffset));
    Common::sound.play("Common:033");
    checkIsShowCutSymbol();
    return true;
}

// Tests the tip for a cut first, then starts or stops the snipping. Both tests work from the touch
// point, not from the sprite, so the scissors' short glide to the finger does not shift them: a
// touch at (300, 200) puts the tip at (224, 292).
bool P003::scissorsSpriteOnWillMoveTo(engine::Node* node, KQTouchEvent* event) {
    auto* scissors = dynamic_cast<KQSprite*>(node);
    if (!scissors) return true;
    checkCutCloth(scissors, event);
    KQLayer* area = _cutNodes.snipArea.get();
    if (area && area->getBoundingBox().containsPoint(touchInParentOf(area, event) + kScissorTipOffset))
        playScissorCutAni(scissors);
    else
        stopScissorCutAni(scissors);
    return true;
}

void P003::scissorsSpriteOnTouchEnded(engine::Node* node, KQTouchEvent*) {
    auto* scissors = dynamic_cast<KQSprite*>(node);
    if (!scissors) return;
    // This stops every action on the scissors, so it comes before the restore, whose own actions
    // it would otherwise cut off.
    stopScissorCutAni(scissors);
    restoreToolToSavedState(scissors, {});
    for (int i = 1; i <= 4; ++i) setVisibleWithCutSymbol(i, false);
}

// Cuts at most one piece per move, the first uncut one in number order that has the tip over its
// area.
void P003::checkCutCloth(KQSprite*, KQTouchEvent* event) {
    for (int i = 1; i <= 4; ++i) {
        KQLayer* area = _cutNodes.checkAreas[i - 1].get();
        // cutPiece disables and hides an area, so a piece is cut and scored only once.
        if (!area || !area->isEnabled() || !area->isVisible()) continue;
        if (!area->getBoundingBox().containsPoint(touchInParentOf(area, event) + kScissorTipOffset)) continue;
        // Asked only over an uncut piece, so a miss does not spend the interval.
        if (!KQUtils::canClick("cutCloth", static_cast<long>(cutInterval * 1000))) continue;
        cutPiece(i);
        return;
    }
}

// Takes a number from 1 to 4 whose area exists; checkCutCloth has tested both, and the area is
// used here without a test.
void P003::cutPiece(int i) {
    setVisibleWithCutSymbol(i, false);
    playCutParticle(i);
    KQLayer* area = _cutNodes.checkAreas[i - 1].get();
    area->setEnabled(false, true);
    // Hidden also means cut to checkIsShowCutSymbol, which then leaves this piece's mark off at
    // the next pick-up.
    area->setVisible(false);
    engine::WeakPtr<P003> weak(this);
    auto finished = [weak] {
        if (P003* self = weak.get()) self->checkCutClothFinished();
    };
    // The fade changes only the opacity, while isFinishedCutCloth asks for visibility. Hide must
    // therefore run before the callback, or the last piece would still count as uncut.
    if (KQSprite* piece = _cutNodes.pieces[i - 1].get())
        piece->runAction(engine::Sequence::create(engine::FadeOut::create(cutInterval),
                                                  engine::Hide::create(),
                                                  engine::CallFunc::create(finished)));
    else
        finished();
    score += kClothCutPiecePoints;
    Common::sound.play("Cloth:009");
    if (progressBar) progressBar->setTopProgressBarPercentage(static_cast<float>(score), 0.3f, false);
}

// Runs after each piece has gone and does nothing until none is left.
void P003::checkCutClothFinished() {
    if (!isFinishedCutCloth()) return;
    if (KQSprite* scissors = _cutNodes.scissors.get()) {
        // Locked before going home, so the scissors cannot be dragged again while the change to
        // sewing waits.
        scissors->setMoveAble(false);
        stopScissorCutAni(scissors);
        restoreToolToSavedState(scissors, {});
    }
    if (progressBar) progressBar->showTopProgressBarStar(1);
    // The number indexes an array of five rows, so it is checked first. Only the first picture of
    // the pair is hidden.
    if (chosenCloth >= 1 && chosenCloth <= 5)
        setNodeVisible(_cutNodes.clothPictures[chosenCloth - 1][0].get(), false);

    // initSewClothJson sets sewLayout, so it has to run before the change that brings that layout
    // in. The old layout is let go only in the change's callback.
    runSceneFlow(kStepChangeActionTag, kStepChangeDelay, [this] {
        initSewClothJson();
        playChangeJsonAni(sceneJson.get(), sewLayout.get(), true, [this] { sceneJson = nullptr; });
    });
    // Called outside the delayed flow, so it does not wait for the layouts to change.
    playStepChangeEffect();
}

// A piece the layout lacks counts as cut, so it cannot hold up the step.
bool P003::isFinishedCutCloth() const {
    for (const auto& piece : _cutNodes.pieces)
        if (piece && piece->isVisible()) return false;
    return true;
}

void P003::playScissorCutAni(KQSprite* scissors) {
    // Called on every move over the cloth; without this test each move would add another endless
    // snipping action.
    if (scissors->getUserString() == kSnipping) return;
    scissors->setUserString(kSnipping);
    // Makes one step of the loop: an optional sound and a picture. The file pointer is kept as it
    // is, so it must be a lasting string such as the constants above.
    auto picture = [scissors](const char* file, bool snip) {
        return engine::CallFunc::create([scissors, file, snip] {
            if (snip) Common::sound.play(kSnipSound);
            scissors->loadSpriteTexture(file, false, true);
        });
    };
    // One round is two quick snips and a pause: closed 0.2, open 0.2, closed 0.2, open 1.0,
    // together 1.6 seconds with two sounds.
    engine::Action* snipping = engine::RepeatForever::create(
        engine::Sequence::create(picture(kScissorsClosedPicture, true), engine::DelayTime::create(0.2f),
                                 picture(kScissorsPicture, false), engine::DelayTime::create(0.2f),
                                 picture(kScissorsClosedPicture, true), engine::DelayTime::create(0.2f),
                                 picture(kScissorsPicture, false), engine::DelayTime::create(1.0f)));
    snipping->setTag(kSnipActionTag);
    scissors->runAction(snipping);
}

void P003::stopScissorCutAni(KQSprite* scissors) {
    // Moves off the cloth come here too. Leaving early keeps stopAllActions from cutting off the
    // glide of the pick-up.
    if (scissors->getUserString().empty()) return;
    Common::sound.stop(kSnipSound);
    scissors->stopAllActions();
    scissors->setUserString("");
    // The loop may have been stopped on the closed picture, so the open one is put back.
    scissors->loadSpriteTexture(kScissorsPicture, false, true);
}

// Shows both pictures of cloth n and hides the rest; a number outside 1 to 5, such as -1, hides
// all.
void P003::showCutClothThing(int n) {
    for (int i = 1; i <= 5; ++i)
        for (const auto& picture : _cutNodes.clothPictures[i - 1]) setNodeVisible(picture.get(), i == n);
}

void P003::setVisibleWithCutSymbol(int i, bool visible) {
    if (!sceneJson || i < 1 || i > 4) return;
    KQSprite* mark = _cutNodes.marks[i - 1].get();
    if (!mark) return;
    // Stopped even when the mark is about to be shown, so that repeated pick-ups do not pile up
    // animations.
    mark->stopAllActions();
    mark->setVisible(visible);
    if (visible) playSymbolAni(mark);
}

void P003::checkIsShowCutSymbol() {
    for (int i = 1; i <= 4; ++i) {
        const KQLayer* area = _cutNodes.checkAreas[i - 1].get();
        if (area && area->isVisible()) setVisibleWithCutSymbol(i, true);
    }
}

// Restarts burst i and stops the other three, so no more than one is restarted at a time.
void P003::playCutParticle(int i) {
    for (int k = 1; k <= 4; ++k) {
        engine::ParticleSystemQuad* burst = _cutNodes.bursts[k - 1].get();
        if (!burst) continue;
        if (k == i)
            burst->resetSystem();
        else
            burst->stopSystem();
    }
}
