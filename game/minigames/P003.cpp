// The cloth game's frame: building the scene, the countdown and the score, the end of the game (the
// time-out, the end talk and the game-end dialog) and the helpers the steps share.
#include "game/minigames/P003.h"

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Log.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQCanvas.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/SelectUILayer.h"
#include "game/minigames/CanvasCleanInfo.h"
#include "game/minigames/ClothRules.h"
#include "game/shell/Common.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDModalDialog.h"
#include "kit/ZDToolbar.h"

namespace {

constexpr const char* kPreloadFiles[] = {
    "game/json/cloth01.json", "game/json/cloth02.json",     "game/json/cloth03.json",
    "game/json/cloth04.json", "game/json/clothChoose.json", "game/json/talk.json",
};

/// A tool's flight home, and the wait after it before the scene takes touches again.
constexpr float kToolRestoreSeconds = 0.3f;
constexpr float kToolRestoreSettleSeconds = 0.2f;

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// CanvasCleanInfo, and destroying the unique_ptr records needs the complete type.
P003::P003() = default;
P003::~P003() = default;

engine::Node* P003::createSceneNode(void* param) {
    return PBase::createSceneNode<P003>(param);
}

void P003::asyncLoadSceneResource() {
    for (const char* file : kPreloadFiles) KQLayerJsonPreload::getInstance()->asyncPreload(file, nullptr, {});
}

bool P003::init() {
    if (!PBase::init()) return false;
    // Has to run before initSceneJson, which stores the progress bar; resetting the fields
    // afterwards would lose it.
    initVariable();
    initSceneJson(kCuttingLayoutFile);
    return true;
}

void P003::initVariable() {
    progressBar = nullptr;
    score = 0;
    chooseLayout = nullptr;
    chooseDialog = nullptr;
    chosenCloth = -1;
    sewLayout = nullptr;
    currentDotNo = 1;
    dyeLayout = nullptr;
    isDyeDrawing = false;
    dyeDragThumb = nullptr;
    dyeDragPlaceholder = nullptr;
    dyeBrush = nullptr;
    dyeCanvas = nullptr;
    dyeComposite = nullptr;
    dyeColourSprite = nullptr;
    canvasCleanInfos.clear();
    showLayout = nullptr;
    bowknotDragCopy = nullptr;
    bowknotDragPlaceholder = nullptr;
    wrongTryCount = 0;
    selectUILayer = nullptr;
    cameraButton = nullptr;
    nextButton = nullptr;
    cutInterval = clothSettingNumber("cutCloth");
}

void P003::initSceneJson(const char* file) {
    // The base call comes first: the node lookup and the opening talk below work on the cutting
    // layout it loads into sceneJson.
    PBase::initSceneJson(file);
    addChild(ZDToolbar::createBackKey([] { Loading::gotoScene(kGameMain, nullptr, true); }));
    findCuttingNodes();

    ProgressBarLayer* bar = ProgressBarLayer::create();
    if (bar) {
        progressBar = bar;
        addChild(bar, kOverlayZOrder);
        bar->setVisibleOnlyWithTopProgress(true);
        // The setting is cut to a whole number, so a limit of 90.5 counts as 90. The star
        // thresholds below are cut the same way.
        bar->setTotalTime(static_cast<int>(clothSettingNumber(clothTimeLimitKey(g_playerLevelString))));
        const char* thresholds[] = {"star001Score", "star002Score", "star003Score"};
        for (int star = 1; star <= 3; ++star)
            bar->setTopProgressBarStarPos(star, static_cast<int>(clothSettingNumber(thresholds[star - 1])));
        // The bar's callbacks hold the scene weakly, so a call that comes after the scene has gone
        // does nothing.
        engine::WeakPtr<P003> weak(this);
        bar->setTimeEndCallBack([weak] {
            if (P003* self = weak.get()) self->timeEndedCallBack();
        });
        bar->showPauseLayerCallBack([weak] {
            if (P003* self = weak.get()) self->pauseGameCallBack();
        });
        bar->closePauseLayerCallBack([weak] {
            if (P003* self = weak.get()) self->resumeGameCallBack();
        });
    }

    PeopleTalkLayer* talk =
        PeopleTalkLayer::create(sceneJson.get(), g_playerLevelString, FrontOrBackTalk::Front);
    // The cloth choice is normally opened by the talk's closing. Without a talk nothing else would
    // open it, so it is opened here and the game can go on.
    if (!talk) {
        engine::log("TQ : P003: the opening talk cannot be made; the cloth choice opens at once");
        showClothChooseDialog();
        return;
    }
    addChild(talk, PeopleTalkLayer::kPeopleTalkZOrder, PeopleTalkLayer::kPeopleTalkTag);
    talk->setPlaySkipButtonSound(false);
    engine::WeakPtr<P003> weak(this);
    // Only set here; the talk itself is started in onEnterTransitionDidFinish, once the scene
    // change is over.
    talk->setPeopleTalkClosedCallBack([weak] {
        if (P003* self = weak.get()) self->showClothChooseDialog();
    });
}

void P003::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // There is no talk to start when its creation failed in initSceneJson; the choice is open
    // already in that case.
    if (auto* talk = PeopleTalkLayer::findOn(this))
        talk->startPeopleTalk(1.0f);
}

void P003::onExit() {
    PBase::onExit();
    clearDrawClothCanvasInfo();
}

void P003::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    setNodeVisible(cameraButton.get(), false);
    setNodeVisible(nextButton.get(), false);
}

void P003::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    setNodeVisible(cameraButton.get(), true);
    setNodeVisible(nextButton.get(), true);
    dressShowModelMoveAbleEvent();
}

// ---- Countdown, stars and the end of the game

void P003::timeEndedCallBack() {
    // The stars are counted when the wait is over, not when the countdown ends, so points added
    // during this second still count.
    runSceneFlow(kTimeUpActionTag, kTimeUpDelay, [this] { endGameOnTimeUp(); });
}

void P003::endGameOnTimeUp() {
    // Whatever step is shown, also in the second between two steps: the layout shown now stays (a
    // change of step still waiting does not come). Three stars on the bow-knot layout go to the show;
    // otherwise with a star or more the end talk plays over the layout, without a star the game-end
    // dialog opens at once.
    stopActionByTag(kStepChangeActionTag);
    const int stars = getStarCount();
    // Three stars alone are not enough for the show, because its nodes belong to the bow-knot
    // layout. With three stars on an earlier layout the end talk plays instead.
    if (stars == 3 && showLayout) {
        showSelectUILayerAndUnlockClothAni();
        return;
    }
    KQLayerJson* shown = getShowLayerJson();
    if (stars == 0 || !shown) {
        if (!shown)
            engine::log("TQ : P003: no layout is shown at the time-out; the game-end dialog opens at once");
        showWinGameDialog(0, stars);
        return;
    }
    showPeopleTalkWithGameEnded(shown);
}

// Pausing and resuming touch only the bar's timer; actions running on the scene are not stopped
// from here.
void P003::pauseGameCallBack() {
    if (progressBar) progressBar->pauseTimer();
}

void P003::resumeGameCallBack() {
    if (progressBar) progressBar->resumeTimer();
}

int P003::getStarCount() const {
    return clothStarCount(static_cast<float>(score));
}

// Asks from the last step back to the first, so that while two layouts exist during a change of
// step the newer one counts as shown.
KQLayerJson* P003::getShowLayerJson() const {
    if (showLayout) return showLayout.get();
    if (dyeLayout) return dyeLayout.get();
    if (sewLayout) return sewLayout.get();
    return sceneJson.get();
}

void P003::showPeopleTalkWithGameEnded(KQLayerJson* layout) {
    if (!layout) return;
    // Done before the talk is made, so the step's tools are gone from the layout even when the
    // talk fails and the dialog opens straight away.
    hideNodeWithPeopleTalkWithGameEnded(layout);
    PeopleTalkLayer* talk = PeopleTalkLayer::create(layout, g_playerLevelString, FrontOrBackTalk::Back);
    if (!talk) {
        engine::log("TQ : P003: the end talk cannot be made; the game-end dialog opens at once");
        showWinGameDialog(0, getStarCount());
        return;
    }
    addChild(talk, PeopleTalkLayer::kPeopleTalkZOrder, PeopleTalkLayer::kPeopleTalkTag);
    talk->startPeopleTalk(0);
    // Only a three-star game dresses the talk's model in the made cloth. Cloth numbers start at 1
    // and the model's index at 0, so cloth 3 is passed as 2.
    if (getStarCount() == 3 && talk->talkModel())
        talk->talkModel()->changeModelCloth(chosenCloth - 1, false, false);
    engine::WeakPtr<P003> weak(this);
    talk->setPeopleTalkClosedCallBack([weak] {
        // The stars are worked out again when the talk closes rather than remembered from its
        // start.
        if (P003* self = weak.get()) self->showWinGameDialog(0, self->getStarCount());
    });
}

// The layout is compared with the step fields to choose the names. The cutting layout matches none
// of them, so nothing on it is hidden; a name the layout lacks is skipped.
void P003::hideNodeWithPeopleTalkWithGameEnded(KQLayerJson* layout) {
    if (!layout) return;
    std::vector<const char*> names;
    if (layout == sewLayout.get())
        names = {"cloth_thum", "cloth_thum01", "smallFrame", "needle01", "symbol001", "symbol002"};
    else if (layout == dyeLayout.get())
        names = {"cloth_thum", "cloth_thum01", "bigFrame", "symbol001", "drawBrush"};
    else if (layout == showLayout.get())
        names = {"cloth_thum", "cloth_thum01", "bigFrame"};
    for (const char* name : names)
        if (engine::Node* node = layout->getSubNode(name)) node->setVisible(false);
    // The show's characters and sparkles share the bow-knot layout, so they are hidden along with
    // the step's things.
    if (layout == showLayout.get()) {
        setVisibleWithDressShowModel(false, false);
        setVisibleWithShowParticle(false);
    }
}

void P003::showWinGameDialog(float delay, int stars) {
    // runSceneFlow replaces a waiting dialog by itself, but the immediate path does not go through
    // it. Without this stop, a delayed dialog could open on top of the one opened at once.
    stopActionByTag(kGameEndActionTag);
    if (delay <= 0)
        openGameEndDialog(stars);
    else
        runSceneFlow(kGameEndActionTag, delay, [this, stars] { openGameEndDialog(stars); });
}

void P003::openGameEndDialog(int stars) {
    GameEndDialog* dialog = GameEndDialog::create(stars);
    if (!dialog) return;
    addChild(dialog, kOverlayZOrder);
    dialog->show();
    // The handlers are handed to the dialog itself, so they refer to it weakly instead of keeping
    // it alive.
    engine::WeakPtr<GameEndDialog> weakDialog(dialog);
    dialog->setAgainButtonOnClick([weakDialog](engine::Node*, KQTouchEvent*) {
        Common::sound.play("Common:002");
        if (GameEndDialog* shown = weakDialog.get()) shown->close();
        Loading::gotoScene(kGameCloth, nullptr, false);
    });
    engine::WeakPtr<P003> weak(this);
    // The stars are captured by value, so the reward is given for the count the dialog was made
    // with, whatever the score is by then.
    dialog->setStartButtonOnClick([weak, weakDialog, stars](engine::Node*, KQTouchEvent*) {
        Common::sound.play("Common:002");
        if (GameEndDialog* shown = weakDialog.get()) shown->close();
        if (P003* self = weak.get()) self->showRewardLayer(stars);
    });
    dialog->setHomeButtonOnClick([](engine::Node*, KQTouchEvent*) {
        Common::sound.play("Common:002");
        Loading::gotoScene(kGameMain, nullptr, true);
    });
}

// ---- Helpers the steps share

void P003::restoreToolToSavedState(KQSprite* tool, const std::function<void()>& done) {
    // With a null tool, done is not called and the touches stay as they are.
    if (!tool) return;
    // Clears whatever still runs on the tool, such as the scissors' snipping or the needle's
    // jumps, which would otherwise work against the flight.
    tool->stopAllActions();
    setEnabled(false, true);
    engine::WeakPtr<P003> weak(this);
    engine::WeakPtr<KQSprite> weakTool(tool);
    // The flight ends at 0.3 s, when the z order is restored and done runs; the touches return at
    // 0.5 s. So done still runs with the touches off, and the tool keeps its raised z order while
    // flying. The sequence must reach its end, as its last step is what turns the touches on.
    engine::Action* restore = engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kToolRestoreSeconds, tool->getSavedPosition()),
                              engine::RotateTo::create(kToolRestoreSeconds, tool->getSavedRotation())),
        engine::CallFunc::create([weakTool, done] {
            if (KQSprite* restored = weakTool.get()) restored->setLocalZOrder(restored->getSavedZOrder());
            if (done) done();
        }),
        engine::DelayTime::create(kToolRestoreSettleSeconds), engine::CallFunc::create([weak] {
            if (P003* self = weak.get()) self->setEnabled(true, true);
        }));
    restore->setTag(kToolRestoreActionTag);
    tool->runAction(restore);
}

void P003::playToolIntoSceneAni(engine::Node* node) {
    if (!node) return;
    // The place to slide to is read from the node now, so it must be at rest. Called in the middle
    // of a slide, the shifted position would become the new home.
    const engine::Vec2 home = node->getPosition();
    node->setPosition(home + engine::Vec2(200, 0));
    // The node is visible from the start: it waits half a second 200 points to the right, then
    // moves home in 0.3 s.
    node->setVisible(true);
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveTo::create(0.3f, home)));
}

void P003::playSymbolAni(engine::Node* sprite) {
    if (!sprite) return;
    sprite->setScale(1);
    sprite->setVisible(true);
    // One pulse takes two seconds and repeats until stopped. The action has no tag, so a caller
    // ends it by stopping all the sprite's actions.
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.0f, 0.8f), engine::ScaleTo::create(1.0f, 1.0f))));
}

void P003::playSelectErrorAni(KQSprite* item, engine::Node* ghost, const std::function<void()>& done) {
    if (!item) return;
    Common::sound.play("Cloth:006");
    setEnabled(false, true);
    // Ends a hint pulse that may be running; the saved scale is then set because the pulse can
    // stop at any size.
    item->stopAllActions();
    item->setScale(item->getSavedScale());
    engine::WeakPtr<P003> weak(this);
    // The shake adds up to nothing sideways (-30, +60, -30) and takes 0.4 s; the fall of 300
    // points takes 0.3 s more. The item then jumps to its saved position, is shown, and the
    // touches return before done runs.
    item->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.1f, engine::Vec2(-30, 0)), engine::MoveBy::create(0.2f, engine::Vec2(60, 0)),
        engine::MoveBy::create(0.1f, engine::Vec2(-30, 0)),
        engine::MoveBy::create(0.3f, engine::Vec2(0, -300)), engine::Place::create(item->getSavedPosition()),
        engine::Show::create(), engine::CallFunc::create([weak, done] {
            if (P003* self = weak.get()) self->setEnabled(true, true);
            if (done) done();
        })));
    // The ghost waits 0.4 s, the length of the shake, and fades during the 0.3 s of the fall.
    if (ghost && ghost->isVisible())
        ghost->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.4f), engine::FadeOut::create(0.3f)));
}

void P003::checkPromptTrueAni(engine::Node* sprite) {
    const ClothWrongTry next = clothWrongTry(wrongTryCount);
    // The new count is stored even when no sprite is given, so a wrong try without a sprite still
    // counts towards the hint.
    wrongTryCount = next.count;
    if (next.startHint && sprite) TQUtils::playAniWithBigSmallScale(sprite, 1.0f, 0.8f, 1.0f, -1);
}

void P003::playStepChangeEffect() {
    TQUtils::playPartilce(kStepChangeParticle, this, engine::Vec2(winSize.width / 2, winSize.height / 2),
                          kOverlayZOrder, nullptr);
    Common::sound.play(kStepChangeSound);
}

void P003::setToolTouchHandlers(KQBase* tool, ToolTouchAble touchAble, ToolTouchAble willMoveTo,
                                ToolTouchEnded touchEnded) {
    // The member functions are called through a weak pointer, because the tool keeps these
    // handlers and could outlive the scene. The tool itself must not be null.
    engine::WeakPtr<P003> weak(this);
    tool->setOnTouchAble([weak, touchAble](engine::Node* node, KQTouchEvent* event) {
        // Without a scene the touch is refused, so no drag starts.
        P003* self = weak.get();
        return self && (self->*touchAble)(node, event);
    });
    tool->setOnWillMoveTo([weak, willMoveTo](engine::Node* node, KQTouchEvent* event) {
        P003* self = weak.get();
        // Here a missing scene has the opposite result: the move is allowed, since nobody is left
        // to refuse it.
        return !self || (self->*willMoveTo)(node, event);
    });
    tool->setOnTouchEnded([weak, touchEnded](engine::Node* node, KQTouchEvent* event) {
        if (P003* self = weak.get()) (self->*touchEnded)(node, event);
    });
}

void P003::createDragCopies(KQSprite* item, const std::string& followerFile, bool withSavedScale,
                            engine::WeakPtr<KQSprite>& follower, engine::WeakPtr<KQSprite>& placeholder) {
    if (!item) return;
    // The item is only hidden, not removed: it goes on being the node that is dragged, and the
    // follower shows where it is.
    item->setVisible(false);
    // A copy that still exists is kept, so calling this again during one drag adds no second
    // picture. The same holds for the placeholder below.
    if (!follower) {
        if (KQSprite* copy = KQSprite::create(followerFile.c_str(), true)) {
            copy->setAnchorPoint(item->getAnchorPoint());
            if (withSavedScale) copy->setScale(item->getSavedScale());
            addChild(copy, kOverlayZOrder);
            copy->followNode(item, engine::Vec2::ZERO, true, true);
            follower = copy;
        }
    }
    if (!placeholder && item->getParent()) {
        if (KQSprite* copy = KQSprite::create(item->getSpriteFileName().c_str(), true)) {
            copy->setAnchorPoint(item->getAnchorPoint());
            // The saved position is used because the drag may already have moved the item away
            // from its slot.
            copy->setPosition(item->getSavedPosition());
            if (withSavedScale) copy->setScale(item->getSavedScale());
            item->getParent()->addChild(copy, item->getLocalZOrder());
            placeholder = copy;
        }
    }
}

void P003::removeDragCopies(KQSprite* item, engine::WeakPtr<KQSprite>& follower,
                            engine::WeakPtr<KQSprite>& placeholder) {
    if (!item) return;
    // Must come first: an action still running, such as the fall of a wrong item, would move the
    // item again after it is put back.
    item->stopAllActions();
    item->setEnabled(true, true);
    setEnabled(true, true);
    item->setVisible(true);
    item->setPosition(item->getSavedPosition());
    item->setScale(item->getSavedScale());
    // The copies are removed while the fields still point at them; cleared first, the fields could
    // no longer lead to the copies left on screen.
    if (KQSprite* copy = follower.get()) copy->removeFromParent();
    if (KQSprite* copy = placeholder.get()) copy->removeFromParent();
    follower = nullptr;
    placeholder = nullptr;
}

void P003::runSceneFlow(int tag, float delay, const std::function<void()>& then) {
    // Each tag stands for one pending flow. Asking again with the same tag starts the delay anew,
    // so two requests lead to a single call, that of the later one.
    stopActionByTag(tag);
    // The flow runs on the scene, so the scene is there when it calls back.
    engine::Action* flow =
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(then));
    flow->setTag(tag);
    runAction(flow);
}

engine::Vec2 P003::touchInParentOf(const engine::Node* node, const KQTouchEvent* event) {
    const engine::Node* parent = node ? node->getParent() : nullptr;
    // Without a parent or a touch there is no space to convert into, so the event's own x and y
    // are returned unconverted, and a default point when the event is null too.
    if (!parent || !event || !event->touch) return event ? engine::Vec2(event->x, event->y) : engine::Vec2();
    return parent->convertTouchToNodeSpace(event->touch);
}
