// The dress-up scene's building, its front and back talks, its buttons and the snapshot hooks.
#include "game/dressup/P006.h"

#include <initializer_list>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/SelectUILayer.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDToolbar.h"

namespace {

constexpr const char* kSceneName = "P006DressUp";

/// The change effects of the layout that the girl restarts when an item goes on.
constexpr const char* kChangeParticles[] = {"changeHair", "changeDress01", "changeDress02", "changeDress03",
                                            "changeCoat", "changePants",   "changeSocks",   "changeBag"};

}  // namespace

// Being static, the flag outlives the scene object: once it is set, a newly built scene does not
// show the finger either. initVariable leaves it alone for that reason.
bool P006::s_isTipsButtonClicked = false;

engine::Node* P006::createSceneNode(void* param) {
    return PBase::createSceneNode<P006>(param);
}

// These are the layouts of the scene, the item chooser and the talk, the three parts that init
// builds. A part that moves to another layout file needs its entry here changed too.
void P006::asyncLoadSceneResource() {
    KQLayerJsonPreload* preload = KQLayerJsonPreload::getInstance();
    preload->asyncPreload(kLayoutFile, nullptr, {});
    preload->asyncPreload(SelectUILayer::kLayoutFile, nullptr, {});
    preload->asyncPreload(PeopleTalkLayer::kTalkLayoutFile, nullptr, {});
}

// The order matters. initVariable clears pointers that later steps fill, so it must run first; the
// layout must exist before the buttons, chooser and girl are taken from it or added to it; and
// initPeopleTalk comes last because it hides what the others have built.
bool P006::init() {
    if (!PBase::init()) return false;
    initVariable();
    initSceneJson(kLayoutFile);
    initTipsAndThinkThing();
    initUILayer();
    initModel();
    initPeopleTalk();
    return true;
}

void P006::initVariable() {
    modelLayer = nullptr;
    selectUILayer = nullptr;
    nextButtonParticle = nullptr;
    tipsFinger = nullptr;
    itemFlyingToGirl = nullptr;
    dressChangeCount = 0;
    isDressTipsShown = false;
    showScore = 0;
    totalScore = 0;
}

void P006::initSceneJson(const char* file) {
    PBase::initSceneJson(file);
    // Without a layout none of the lookups below take place. Later steps therefore test each node
    // before using it, and the scene still opens, only with less in it.
    if (!sceneJson) return;
    const LayoutNodes nodes(sceneJson.get(), kSceneName);
    homeButton = nodes.sprite("home");
    nextButton = nodes.sprite("next");
    cameraButton = nodes.sprite("camera");
    resetButton = nodes.sprite("reset");
    tipsButton = nodes.sprite("tips");
    checkLayer = nodes.layer("checkLayer");
    mainModel = nodes.skeleton("mainModel");
    scoreLayer = nodes.layer("scoreLayer");
    scoreBanner = nodes.sprite("score");
    const char* digitNames[] = {"scoreOne", "scoreTwo", "scoreThree", "scoreFour", "scoreFive"};
    // The names are matched to the labels by index, so digitNames needs at least as many entries
    // as scoreDigitLabels has places.
    for (size_t i = 0; i < scoreDigitLabels.size(); ++i) scoreDigitLabels[i] = nodes.label(digitNames[i]);
    dressupTips = nodes.sprite("dressupTips");
    dressupTipsLabel = nodes.label("dressupTipsLabel");
    rewardTips = nodes.sprite("rewardTips");
    rewardStarCountLabel = nodes.label("rewardStarCountLabel");
    rewardLevelStringLabel = nodes.label("rewardLevelStringLabel");
    clothTips = nodes.sprite("clothTips");
    clothStarCountLabel = nodes.label("clothStarCountLabel");
    clothLevelStringLabel = nodes.label("clothLevelStringLabel");
    const char* rewardLabelNames[] = {"rewardLabel001", "rewardLabel002", "rewardLabel003"};
    const char* clothLabelNames[] = {"clothLabel001", "clothLabel002", "clothLabel003"};
    // One index fills both label arrays, so rewardLabels, clothLabels and the two name lists must
    // stay the same length.
    for (size_t i = 0; i < rewardLabels.size(); ++i) {
        rewardLabels[i] = nodes.label(rewardLabelNames[i]);
        clothLabels[i] = nodes.label(clothLabelNames[i]);
    }
    crownTips = nodes.sprite("crownTips");
    crownLabel = nodes.label("crownLabel");
    setNodeVisible(scoreLayer.get(), false);
}

// A button that the layout lacks is skipped, so callers can pass the pointer untested. The
// position given here replaces the one from the layout.
void P006::initButton(KQSprite* button, engine::Vec2 position, const TouchCallback& onClick) {
    if (!button) return;
    button->setPosition(position);
    TQUtils::changeSpriteToButtonClickQBreathingAniStyle(button, {});
    button->setOnClick(onClick);
}

void P006::initUILayer() {
    // The back key leads to the same place as the home button, but without the click sound.
    addChild(ZDToolbar::createBackKey([] { Loading::gotoScene(kGameMain, nullptr, true); }));

    // Buttons are placed from the edges of the visible area. Home, camera, reset and tips form a
    // column on the left, at 0, 1, 2 and 3 times kButtonStep below the top inset; next stands
    // alone at the top right. A new button in the column needs a free multiple.
    const float left = visibleOrigin.x;
    const float right = visibleRect.getMaxX();
    const float top = visibleRect.getMaxY();
    auto toMainMap = [](engine::Node*, KQTouchEvent*) {
        Common::sound.play("Common:002");
        Loading::gotoScene(kGameMain, nullptr, true);
    };
    initButton(homeButton.get(), engine::Vec2(left + kButtonInset, top - kButtonInset), toMainMap);
    initButton(nextButton.get(), engine::Vec2(right - kButtonInset, top - kButtonInset),
               [this](engine::Node*, KQTouchEvent*) { nextButtonOnClick(); });
    // The next button starts both disabled and hidden. The two must change together, because
    // onSnapshotClosed uses the enabled state to decide whether to show it again.
    if (KQSprite* next = nextButton.get()) {
        next->setEnabled(false, true);
        next->setVisible(false);
    }
    initButton(cameraButton.get(), engine::Vec2(left + kButtonInset, top - kButtonInset - kButtonStep),
               [this](engine::Node*, KQTouchEvent*) { showSnapshot(nullptr); });
    initButton(tipsButton.get(), engine::Vec2(left + kButtonInset, top - kButtonInset - 3 * kButtonStep),
               [this](engine::Node*, KQTouchEvent*) { tipsButtonOnClick(); });
    if (KQSprite* tips = tipsButton.get())
        TQUtils::addLabelToCommonButton(tips, "tips", Common::getMessageText("common:tips"), 0);
    initButton(resetButton.get(), engine::Vec2(left + kButtonInset, top - kButtonInset - 2 * kButtonStep),
               [this](engine::Node*, KQTouchEvent*) {
                   Common::sound.play("Common:002");
                   // The girl is looked up at the moment of the click. initModel runs after this
                   // method, so a pointer captured here would still be null.
                   if (ModelLayer* model = modelLayer.get()) model->resetModelDressToInitDress();
               });

    SelectUILayer* chooser = SelectUILayer::create();
    if (!chooser || !sceneJson) {
        engine::log("TQ : %s: the item chooser cannot be built; the girl cannot be dressed", kSceneName);
    } else {
        // The chooser becomes a child of the layout, not of the scene, so kChooserZOrder ranks it
        // among the layout's own nodes. The girl's layer is added to the scene itself.
        sceneJson->addChild(chooser, kChooserZOrder);
        selectUILayer = chooser;
        // The callbacks capture this, so they must not run once the scene is gone. The first two
        // hand an answer back to the chooser, while the touch-ended one only reports.
        chooser->setSecondThumOnTouchAble([this](engine::Node* node, KQTouchEvent* event) {
            return selectUISecondThumOnTouchAble(node, event);
        });
        chooser->setSecondThumOnWillMoveTo([this](engine::Node* node, KQTouchEvent* event) {
            return selectUISecondThumOnWillMoveTo(node, event);
        });
        chooser->setSecondThumOnTouchEnded(
            [this](engine::Node* node, KQTouchEvent* event) { selectUISecondThumOnTouchEnded(node, event); });
        chooser->setCreatedFinishWithSecondScrollLayer([this] { createdFinishSecondScrolllCallBack(); });
    }

    // The crown's banner, and the finger at every slide-in of the chooser until the tips button has
    // been pressed.
    setLabelText(crownLabel.get(), Common::getMessageText("crown:tips"));
    if (KQSprite* crown = crownTips.get()) {
        crown->setVisible(false);
        crown->setLocalZOrder(kCrownTipsZOrder);
    }
    if (chooser) {
        chooser->setRewardSpecialCrownOnClickCallBack([this] {
            if (KQSprite* crown = crownTips.get()) TQUtils::playBannerTipsAni(crown, {});
        });
        chooser->setSelectUIShownCallBack([this] {
            // The flag is read at each slide-in, not when the callback is set, so a press of the
            // tips button takes effect without removing the callback.
            if (!s_isTipsButtonClicked) playTipsWithClickTipsButton();
        });
    }
}

void P006::initModel() {
    KQLayerJson* layout = sceneJson.get();
    // The layout may be null here; ModelLayer::create decides whether a girl can be built without
    // it. If it returns null, modelLayer stays null and the rest of the scene runs without her.
    ModelLayer* model = ModelLayer::create(layout);
    if (!model) {
        engine::log("TQ : %s: the dressed girl cannot be built", kSceneName);
        return;
    }
    modelLayer = model;
    addChild(model, kModelZOrder);
    if (!layout) return;
    // The effects are stopped so that they stay quiet until an item goes on; ModelLayer restarts
    // the ones for that item's category with resetSystem.
    for (const char* name : kChangeParticles)
        if (engine::ParticleSystemQuad* particle = layout->getSubParticle(name)) particle->stopSystem();
}

// Both the character layer and the body skeleton are switched, since the skeleton may belong to
// the layout, and hiding the layer alone would then leave her on screen.
void P006::setGirlVisible(bool visible) {
    setNodeVisible(modelLayer.get(), visible);
    if (ModelLayer* model = modelLayer.get()) setNodeVisible(model->getModelSkeleton(), visible);
}

// This covers all five buttons, next included, whatever its enabled state. It is called here only
// with false; to bring the buttons back, use the rules in onSnapshotClosed or the front talk's
// end.
void P006::setButtonsVisible(bool visible) {
    for (KQSprite* button :
         {homeButton.get(), nextButton.get(), cameraButton.get(), resetButton.get(), tipsButton.get()})
        setNodeVisible(button, visible);
}

void P006::initPeopleTalk() {
    // Everything the player could use is hidden before the talk is made. If no talk can be made it
    // stays hidden for now, and onEnterTransitionDidFinish then shows it.
    setGirlVisible(false);
    setNodeVisible(selectUILayer.get(), false);
    setButtonsVisible(false);
    PeopleTalkLayer* talk =
        PeopleTalkLayer::create(sceneJson.get(), g_playerLevelString, FrontOrBackTalk::Front);
    if (!talk) return;
    addChild(talk, kFrontTalkZOrder, PeopleTalkLayer::kPeopleTalkTag);
    // Closing the talk is what opens the dressing part, so without this callback the girl, chooser
    // and buttons would stay hidden.
    talk->setPeopleTalkClosedCallBack([this] { showDressSceneThingWithPeopleFrontTalk(); });
}

void P006::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // The talk made in init waits until the transition has finished. Finding none means there is
    // nothing to wait for, so the scene opens at once by the same method that the end of the talk
    // calls.
    if (auto* talk = PeopleTalkLayer::findOn(this))
        talk->startPeopleTalk(1.0f);
    else
        showDressSceneThingWithPeopleFrontTalk();
}

void P006::showDressSceneThingWithPeopleFrontTalk() {
    // The character layer holds the girl only when it made her itself; the layout's body carries
    // her hair.
    showThingOnPeopleTalkEnded(modelLayer.get());
    if (ModelLayer* model = modelLayer.get()) showThingOnPeopleTalkEnded(model->getModelSkeleton());
    showThingOnPeopleTalkEnded(selectUILayer.get());
    showThingOnPeopleTalkEnded(homeButton.get());
    showThingOnPeopleTalkEnded(cameraButton.get());
    showThingOnPeopleTalkEnded(resetButton.get());
    // The next button is left out on purpose of this list's effect: it is still disabled and
    // hidden from initUILayer.
    showThingOnPeopleTalkEnded(tipsButton.get());
    showThingOnPeopleTalkEnded(topUiLayer.get());
    // The flag keeps the tips from being started again when they have already been shown in this
    // scene.
    if (!isDressTipsShown) showTipsAni();
    if (SelectUILayer* chooser = selectUILayer.get()) chooser->showSelectUILayerWithInit(kChooserOpenDelay);
}

void P006::showPeopleTalkWithGameEnded(KQLayerJson* layout) {
    KQSkeletonAnimation* girl = layout ? layout->getSubSkeleton("mainModel") : nullptr;
    // The girl's visibility also serves as a guard against a second run: the first call hides her
    // just below, so a repeated call returns here and adds no second talk or dialog.
    if (!girl || !girl->isVisible()) return;
    girl->setVisible(false);
    // These nodes are looked up in the layout passed in, not taken from the members, so the method
    // acts on whichever layout the caller hands over.
    for (const char* name : {"home", "next", "score"}) setNodeVisible(layout->getSubNode(name), false);
    setNodeVisible(topUiLayer.get(), false);
    PeopleTalkLayer* talk = PeopleTalkLayer::create(layout, g_playerLevelString, FrontOrBackTalk::Back);
    if (!talk) {
        // The level still ends: its result is shown without the talk.
        engine::log("TQ : %s: the back talk cannot be made; the game-end dialog follows at once", kSceneName);
        showWinGameDialog(0);
        return;
    }
    addChild(talk, kBackTalkZOrder, PeopleTalkLayer::kPeopleTalkTag);
    talk->startPeopleTalk(0);
    // The result dialog waits for the back talk to close. Together with the fallback above, either
    // way out of this method after the girl is hidden leads to showWinGameDialog(0).
    talk->setPeopleTalkClosedCallBack([this] { showWinGameDialog(0); });
}

void P006::resetGame() {
    // Nothing is put back by hand here; the restart is left to the scene change.
    Loading::gotoScene(kGameDressUp, nullptr, false);
}

void P006::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    // The controls and banners are hidden to keep them out of the picture, while the girl is not
    // touched. Whatever is hidden here needs a matching decision in onSnapshotClosed.
    setButtonsVisible(false);
    for (KQSprite* banner : {rewardTips.get(), crownTips.get(), clothTips.get(), dressupTips.get()})
        setNodeVisible(banner, false);
    setNodeVisible(selectUILayer.get(), false);
    if (engine::ParticleSystemQuad* particle = nextButtonParticle.get())
        if (particle->isActive()) particle->setVisible(false);
    setNodeVisible(tipsFinger.get(), false);
}

void P006::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    setNodeVisible(homeButton.get(), true);
    // The enabled state stands in for a remembered visibility: a next button that was not yet
    // unlocked before the snapshot stays hidden after it.
    if (KQSprite* next = nextButton.get()) next->setVisible(next->isEnabled());
    // The list needs its element type spelled out because the pointers are of different classes,
    // from which no common type can be deduced. The reward, crown and cloth banners are not in it,
    // so they stay hidden after a snapshot.
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             cameraButton.get(), resetButton.get(), tipsButton.get(), selectUILayer.get(), dressupTips.get()})
        setNodeVisible(node, true);
    if (engine::ParticleSystemQuad* particle = nextButtonParticle.get())
        if (particle->isActive()) particle->setVisible(true);
    setNodeVisible(tipsFinger.get(), true);
}
