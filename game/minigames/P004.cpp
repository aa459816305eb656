// The ice-cream game's frame: building and preloading, the choice of juice with the front talk, the
// how-to-play dialog, and the end of the level (back talk, game-end dialog).
#include "game/minigames/P004.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dressup/ModelLayer.h"
#include "game/minigames/TQFruitSprite.h"
#include "game/shell/Common.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDModalDialog.h"
#include "kit/ZDToolbar.h"

namespace {

constexpr const char* kOwner = "P004";
/// Overlays over the game: the talks, dialogs and the choice's particle.
constexpr int kOverlayZOrder = 1000;
/// The home buttons' corner, from the top left of the visible area.
constexpr float kCornerInset = 60;
/// The selection particle over the chosen juice is this much larger than the file's.
constexpr float kChooseParticleScale = 3;

// Shared by the home buttons of the choice and of the board. The back key makes the same jump
// without the click sound.
void goHome() {
    Common::sound.play("Common:002");
    Loading::gotoScene(kGameMain, nullptr, true);
}

/// Makes sprite a breathing button whose click runs onClick.
void makeButton(KQSprite* sprite, const std::function<void()>& onClick) {
    // Null is accepted, so a node lookup can be passed straight in and a layout without that
    // button simply has none.
    if (!sprite) return;
    sprite->setOnClick([onClick](engine::Node*, KQTouchEvent*) { onClick(); });
    TQUtils::changeSpriteToButtonClickQBreathingAniStyle(sprite, {});
}

}  // namespace

engine::Node* P004::createSceneNode(void* param) {
    return PBase::createSceneNode<P004>(param);
}

void P004::asyncLoadSceneResource() {
    for (const char* file : {kBoardFile, kHowToPlayFile, kNoticeFile, kChooseFile, kShowFile, kTalkFile})
        KQLayerJsonPreload::getInstance()->asyncPreload(file, nullptr, {});
}

P004::P004() = default;
// Defined here because the header only forward declares the classes its reference-counted fields
// point to, and destroying those fields needs the full types.
P004::~P004() = default;

// The order matters. _self is set before the board is built, since the fruits' touch callbacks
// hold it. initVariable comes before the choice, which sets selectedJuice and chooseParticle; run
// later, it would wipe both.
bool P004::init() {
    if (!PBase::init()) return false;
    _self = this;
    initVariable();
    initDrinkChooseJson();
    initSceneJson(kBoardFile);
    return true;
}

// Puts the game's public fields back to their starting values. The private flags, such as
// _endTalkStarted, are not touched, so this call alone does not make a finished scene playable
// again.
void P004::initVariable() {
    rowCount = 0;
    columnCount = 0;
    allFruits.clear();
    squareFrames.clear();
    removeFruits.clear();
    winStarCount = 0;
    selectedJuice = -1;
    chooseParticle = nullptr;
    showModel = nullptr;
    drinkShowJson = nullptr;
    showIcecreams.clear();
    icecreamEaten = {};
    gotFruitCounts.clear();
    targetFruitCounts.clear();
    targetFruitStyles.clear();
    stepCount = -1;
    stepsOutHandled = false;
    selectLight = nullptr;
    promptFruits.clear();
    removeWaveCount = 0;
}

void P004::initSceneJson(const char* file) {
    PBase::initSceneJson(file);
    KQLayerJson* board = sceneJson.get();
    if (!board) return;
    // Fills _board, from which the home button below is read, so it has to come first.
    lookUpBoardNodes();
    if (KQSprite* home = _board.home.get()) {
        home->setLocalZOrder(kOverlayZOrder);
        makeButton(home, goHome);
        home->setPosition(visibleOrigin.x + kCornerInset, visibleRect.getMaxY() - kCornerInset);
        // Saved after the move, so the stored position is the corner and not the place from the
        // layout file.
        home->saveCurrentProperties();
    }
    if (engine::Node* help = board->getSubNode("help")) help->setVisible(false);
    // Built hidden while the choice of juice is in front. The board comes in only when
    // chooseFinishedEnterToPlay swaps the layouts.
    initFruitMap(false);
}

void P004::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // The front talk was added during init but waits for the transition to end before it starts.
    // When it could not be made there is nothing to find, and the drinks are already showing.
    if (auto* talk = PeopleTalkLayer::findOn(this))
        talk->startPeopleTalk(1.0f);
}

// ---- The choice of juice

void P004::initDrinkChooseJson() {
    KQLayerJson* choice = LayoutNodes::loadCentred(kChooseFile, kOwner);
    // Added before the layout is checked, so the player can still leave when the choice fails to
    // load.
    addChild(ZDToolbar::createBackKey([] { Loading::gotoScene(kGameMain, nullptr, true); }));
    if (!choice) return;
    addChild(choice);
    _choose.layout = choice;
    const LayoutNodes nodes(choice, kOwner);
    engine::WeakPtr<P004> weak(this);
    engine::WeakPtr<KQLayerJson> weakChoice(choice);
    for (int i = 1; i <= kJuiceCount; ++i) {
        KQSprite* juice = nodes.sprite(kq::format("juice%03i", i).c_str());
        _choose.juices[static_cast<size_t>(i - 1)] = juice;
        _choose.lights[static_cast<size_t>(i - 1)] = nodes.sprite(kq::format("liagt%03i", i).c_str());
        if (!juice) continue;
        // The tag carries the juice number, 1 to kJuiceCount, to the click handler. The node
        // arrays count from 0, so juice 3 sits in juices[2].
        juice->setTag(i);
        juice->setVisible(false);
        juice->setOnClick([weak, weakChoice](engine::Node* node, KQTouchEvent*) {
            if (P004* self = weak.get()) self->onJuiceClick(weakChoice.get(), node->getTag());
        });
        // Juice 1 is chosen from the start, so the start button works without a tap on a juice.
        // The particle is made at its place and later moved rather than made again.
        if (i == 1) {
            selectedJuice = 1;
            engine::ParticleSystemQuad* particle =
                TQUtils::playPartilce("particles/xuanzhong.plist", juice->getParent(), juice->getPosition(),
                                      kOverlayZOrder, nullptr);
            if (particle) particle->setScale(kChooseParticleScale);
            chooseParticle = particle;
            setVisibleWithSelectLight(choice, -1);
        }
    }
    // Hidden like the juices and buttons until the front talk closes and showDrinkChoice brings
    // them all on together.
    if (engine::ParticleSystemQuad* particle = chooseParticle.get()) particle->setVisible(false);

    if (KQSprite* home = nodes.sprite("home")) {
        _choose.home = home;
        home->setPosition(visibleOrigin.x + kCornerInset, visibleRect.getMaxY() - kCornerInset);
        makeButton(home, goHome);
        home->setVisible(false);
        home->saveCurrentProperties();
    }
    if (KQSprite* start = nodes.sprite("start")) {
        _choose.start = start;
        start->setPosition(visibleRect.getMaxX() - kCornerInset, visibleRect.getMaxY() - kCornerInset);
        makeButton(start, [weak, weakChoice] {
            Common::sound.play("Common:002");
            if (P004* self = weak.get()) self->chooseFinishedEnterToPlay(weakChoice.get());
        });
        start->setVisible(false);
        start->saveCurrentProperties();
    }

    PeopleTalkLayer* talk = PeopleTalkLayer::create(choice, g_playerLevelString, FrontOrBackTalk::Front);
    if (!talk) {
        engine::log("TQ : P004: no front talk for %s; the drinks are shown at once",
                    g_playerLevelString.c_str());
        showDrinkChoice(choice);
        return;
    }
    addChild(talk, PeopleTalkLayer::kPeopleTalkZOrder, PeopleTalkLayer::kPeopleTalkTag);
    talk->setPeopleTalkClosedCallBack([weak, weakChoice] {
        if (P004* self = weak.get()) self->showDrinkChoice(weakChoice.get());
    });
}

void P004::showDrinkChoice(KQLayerJson* choice) {
    if (!choice) return;
    for (const auto& juice : _choose.juices) setNodeVisible(juice.get(), true);
    setNodeVisible(_choose.home.get(), true);
    setNodeVisible(_choose.start.get(), true);
    setNodeVisible(chooseParticle.get(), true);
    // Juice 1 matches the selectedJuice set while the choice was built, so light, particle and
    // selection agree when the player first sees them.
    setVisibleWithSelectLight(choice, 1);
}

// Goes through all the lights and shows a light only where the numbers match. No light is numbered
// -1, so that value turns them all off.
void P004::setVisibleWithSelectLight(KQLayerJson*, int juice) {
    for (int i = 1; i <= kJuiceCount; ++i)
        setNodeVisible(_choose.lights[static_cast<size_t>(i - 1)].get(), i == juice);
}

// The first tap on a juice selects it and a tap on the selected one confirms. From the start,
// tapping 3 moves the light and the particle to it, and tapping 3 again enters the game; tapping 1
// first enters at once.
void P004::onJuiceClick(KQLayerJson* choice, int juice) {
    setVisibleWithSelectLight(choice, juice);
    Common::sound.play("Common:033");
    if (juice == selectedJuice) {
        chooseFinishedEnterToPlay(choice);
        return;
    }
    selectedJuice = juice;
    KQSprite* sprite = _choose.juices[static_cast<size_t>(juice - 1)].get();
    // The particle lives in the parent of juice 1, so copying a position is right as long as all
    // the juices share that parent.
    if (engine::ParticleSystemQuad* particle = chooseParticle.get(); particle && sprite)
        particle->setPosition(sprite->getPosition());
}

void P004::chooseFinishedEnterToPlay(KQLayerJson* choice) {
    // The choice goes at once, so a later tap on it cannot choose twice.
    if (!choice || !choice->isVisible()) return;
    engine::log("TQ : select fruit kinds No : %i", selectedJuice);
    // Targets and steps are set for selectedJuice before the counts are drawn, and all of it
    // happens before the board comes into view. The -1 names no target, as the real ones are 1 to
    // 3.
    initWillGetFruitCount();
    initGameStepCount();
    refreshGetFruitCountData(false, -1);
    engine::WeakPtr<P004> weak(this);
    // The how-to-play dialog waits for the change of layouts to finish, so it does not open over a
    // board still moving in.
    playChangeJsonAni(choice, sceneJson.get(), true, [weak] {
        if (P004* self = weak.get()) self->showHowToPlayPrompt(kHowToPlayCloseDelay);
    });
}

// ---- The how-to-play dialog

void P004::showHowToPlayPrompt(float closeAfter) {
    KQLayerJson* layout = LayoutNodes::loadCentred(kHowToPlayFile, kOwner);
    ZDModalDialog* dialog = layout ? ZDModalDialog::create(layout, true) : nullptr;
    engine::WeakPtr<P004> weak(this);
    // The real start of play: the hint is armed, the fruits spin in and the sound plays. Both the
    // closed dialog and the missing dialog lead here, so anything play depends on belongs in this
    // function.
    const auto onClosed = [weak] {
        P004* self = weak.get();
        if (!self) return;
        self->playPromptAniWithCanRemoveFruit(kPromptDelay);
        self->playInitFruitMapAni();
        Common::sound.play("Common:006");
    };
    if (!dialog) {
        // Without its dialog the game still starts.
        onClosed();
        return;
    }
    addChild(dialog, kOverlayZOrder);
    dialog->show(ZDModalDialogAnimationEaseBack);
    Common::sound.play("Common:007");

    const LayoutNodes nodes(layout, kOwner);
    if (KQSprite* juice = nodes.sprite("juice"))
        juice->loadSpriteTexture(juicePicture(selectedJuice).c_str(), false, true);
    engine::Node* fingerMove = nodes.node("fingerMove");
    if (fingerMove) fingerMove->setVisible(false);
    if (KQSprite* finger = nodes.sprite("finger"); finger && fingerMove) {
        // One round takes 1.6 s: a 1 s slide to the hidden marker, a 0.3 s fade out, the jump back
        // while the finger cannot be seen and a 0.3 s fade in. The start position is read now,
        // before the finger moves.
        finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(1.0f, fingerMove->getPosition()), engine::FadeOut::create(0.3f),
            engine::Place::create(finger->getPosition()), engine::FadeIn::create(0.3f))));
    }
    for (const char* name : {"fruit002", "fruit007", "fruit011"}) {
        if (KQSprite* fruit = nodes.sprite(name)) {
            // The size from the layout is kept as the base, so the pulse returns to it exactly:
            // 0.5 grows to 0.6 and comes back, once every 0.4 s.
            const float scale = fruit->getScale();
            fruit->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.2f, scale * 1.2f), engine::ScaleTo::create(0.2f, scale))));
        }
    }
    engine::WeakPtr<ZDModalDialog> weakDialog(dialog);
    // The timer runs on the dialog and not on the scene, so the off button can cancel it together
    // with the dialog's other actions.
    dialog->runAction(engine::Sequence::create(engine::DelayTime::create(closeAfter),
                                               engine::CallFunc::create([weakDialog] {
                                                   if (ZDModalDialog* shown = weakDialog.get())
                                                       shown->close(-1);
                                               })));
    makeButton(nodes.sprite("off"), [weakDialog] {
        if (ZDModalDialog* shown = weakDialog.get()) {
            // Cancels the timed close first. Otherwise a tap just before the 5 s are up could be
            // followed by a second close.
            shown->stopAllActions();
            shown->close(-1);
        }
    });
    dialog->setOnDialogClose([onClosed](ZDModalDialog*) { onClosed(); });
}

// ---- The end of the level

void P004::showPeopleTalkWithGameEnded(KQLayerJson* show) {
    if (!show || _endTalkStarted) return;
    KQSkeletonAnimation* girl = _show.characters[0].get();
    // A girl who is present but hidden means the show is not ready to end. This returns before the
    // flag is set, so a later call can still start the talk; a girl missing from the layout does
    // not hold it up.
    if (girl && !girl->isVisible()) return;
    _endTalkStarted = true;
    for (const auto& character : _show.characters) setNodeVisible(character.get(), false);
    setNodeVisible(_show.mainPlace.get(), false);
    setNodeVisible(_show.friendPlace.get(), false);
    setNodeVisible(_show.next.get(), false);
    // The list may hold fewer than two ice creams, or none, so its size is checked as well.
    for (size_t i = 0; i < showIcecreams.size() && i < 2; ++i) setNodeVisible(showIcecreams[i].get(), false);
    setNodeVisible(topUiLayer.get(), false);

    engine::WeakPtr<P004> weak(this);
    PeopleTalkLayer* talk = PeopleTalkLayer::create(show, g_playerLevelString, FrontOrBackTalk::Back);
    // Without a back talk the level still ends: the game-end dialog opens directly, as it would
    // after the talk.
    if (!talk) {
        engine::log("TQ : P004: no back talk for %s", g_playerLevelString.c_str());
        showWinGameDialog(0);
        return;
    }
    addChild(talk, PeopleTalkLayer::kPeopleTalkZOrder, PeopleTalkLayer::kPeopleTalkTag);
    talk->setPeopleTalkClosedCallBack([weak] {
        if (P004* self = weak.get()) self->showWinGameDialog(0);
    });
    // No wait here, unlike the front talk's 1 s, because the scene has long been on screen.
    talk->startPeopleTalk(0);
}

void P004::showWinGameDialog(float delay) {
    engine::WeakPtr<P004> weak(this);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([weak] {
            P004* self = weak.get();
            if (!self) return;
            // The stars are read when the delay has run out, so the dialog shows winStarCount as
            // it stands then and not as it was at the call.
            GameEndDialog* dialog = GameEndDialog::create(self->winStarCount);
            if (!dialog) return;
            self->addChild(dialog, kOverlayZOrder);
            dialog->show();
            // The handlers belong to the dialog, so they hold it weakly and do not keep it alive.
            // Again and start close it before they act; home simply leaves the scene.
            engine::WeakPtr<GameEndDialog> weakDialog(dialog);
            dialog->setAgainButtonOnClick([weak, weakDialog](engine::Node*, KQTouchEvent*) {
                Common::sound.play("Common:002");
                if (GameEndDialog* shown = weakDialog.get()) shown->close();
                if (P004* scene = weak.get()) scene->resetGame();
            });
            dialog->setStartButtonOnClick([weak, weakDialog](engine::Node*, KQTouchEvent*) {
                Common::sound.play("Common:002");
                if (GameEndDialog* shown = weakDialog.get()) shown->close();
                if (P004* scene = weak.get()) scene->showRewardLayer(scene->winStarCount);
            });
            dialog->setHomeButtonOnClick([](engine::Node*, KQTouchEvent*) {
                Common::sound.play("Common:002");
                Loading::gotoScene(kGameMain, nullptr, true);
            });
        })));
}

void P004::resetGame() {
    // Playing again goes through the loading scene to a new game, so flags that initVariable
    // leaves alone, such as the one for the end talk, start afresh too.
    Loading::gotoScene(kGameIcecream, nullptr, false);
}
