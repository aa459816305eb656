// The music and dance game's pause and end: the end of play, the dance show, the closing talk and the
// game-end dialog.
#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/Animation.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/minigames/P005.h"
#include "game/shell/Common.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/Loading.h"
#include "game/shell/ProgressBarLayer.h"

namespace {

constexpr const char* kDanceAnimation = "aniIdle";
constexpr const char* kDanceShowSound = "Music:006";
constexpr const char* kDanceBgSound = "Music:003";
constexpr const char* kDanceLightSound = "Music:004";
constexpr const char* kButtonSound = "Common:002";
/// The dancers come on, and the light with its sound, this long after the backdrop.
constexpr float kDancersEnterSeconds = 1;

}  // namespace

// ---- Pause

void P005::pauseShow() {
    // Halts the layer first, then what it does not cover by itself: the timer, the countdown
    // picture and the buttons still in play. A missing bar or countdown is skipped. pauseClose
    // undoes the same four parts, so a part added here needs its counterpart there.
    pauseThrowDanceButton();
    if (ProgressBarLayer* bar = _progressBar.get()) bar->pauseTimer();
    if (_countdown) _countdown->pause();
    for (const engine::RefPtr<KQSprite>& button : _liveDanceButtons) button->pause();
}

void P005::pauseClose() {
    resumeThrowDanceButton();
    // Once play is over the timer stays where it stopped (at the third star it stopped early).
    if (ProgressBarLayer* bar = _progressBar.get(); bar && !_gameFinished) bar->resumeTimer();
    if (_countdown) _countdown->resume();
    for (const engine::RefPtr<KQSprite>& button : _liveDanceButtons) button->resume();
}

void P005::pauseThrowDanceButton() {
    // Despite the name this pauses the whole layer node, so other actions it runs wait too, not
    // just the next wave.
    pause();
}

void P005::resumeThrowDanceButton() {
    resume();
}

// ---- The end of play

void P005::timeFinished() {
    // The time-out and the third star may both come (a late hit after the time is up, a resumed
    // timer): the game ends once.
    if (_gameFinished) return;
    // Set before anything else so that a second call returns at once. pauseClose also reads it, to
    // leave the stopped timer alone.
    _gameFinished = true;
    engine::log("TQ : time is end!!!!!");
    // Cancels only the tagged wait for the next wave; buttons already in _liveDanceButtons are
    // left as they are.
    stopThrowDanceButton();
    if (_touchLayer) {
        _touchLayer->setEnabled(false, true);
        _touchLayer->setMoveAble(false);
    }
    // The stars are counted when the delay has run out, not now, so a star that becomes visible in
    // between still counts. With 0 stars the dialog comes straight away; with 1 or more the dance
    // show runs first.
    runActionDelay(kEndingDelaySeconds, [this] {
        if (getPlayerWinStarCount() > 0)
            playModelDanceAni();
        else
            showWinGameDialog(0, 0);
    });
}

void P005::stopThrowDanceButton() {
    stopActionByTag(kNextWaveActionTag);
}

int P005::getPlayerWinStarCount() const {
    // The score is read from the visibility of the star sprites, so hiding a star for any other
    // reason lowers the result. With the first two visible and the third hidden this gives 2;
    // empty slots are skipped.
    int stars = 0;
    for (const KQSprite* star : _stars)
        if (star && star->isVisible()) ++stars;
    return stars;
}

// ---- The dance show

void P005::playModelDanceAni() {
    // Repeats the test of timeFinished, so a direct call without stars also ends in the dialog
    // instead of a show.
    if (getPlayerWinStarCount() == 0) {
        showWinGameDialog(0, 0);
        return;
    }
    setVisibleWithDanceModel(true);
    float danceSeconds = 0;
    for (KQSkeletonAnimation* dancer : _dancers) {
        if (!dancer) continue;
        dancer->playAnimation(kDanceAnimation, true, 0);
    }
    // Only the third dancer's animation sets the length of the show. Without that dancer or its
    // animation danceSeconds stays 0 and the show lasts kDanceShowExtraSeconds alone.
    if (KQSkeletonAnimation* last = _dancers[2])
        if (const engine::skeleton::Animation* dance = last->getAnimation(kDanceAnimation))
            danceSeconds = dance->getDuration();
    Common::sound.play(kDanceShowSound);
    // Counted from now, so the one-second wait before the dancers appear is part of it: a 4-second
    // dance ends at 4 + kDanceShowExtraSeconds, of which the dancers are on view for one second
    // less.
    runActionDelay(danceSeconds + kDanceShowExtraSeconds, [this] {
        setVisibleWithDanceModel(false);
        showPeopleTalkWithGameEnded(sceneJson.get());
    });
}

void P005::setVisibleWithDanceModel(bool visible) {
    // Showing is staged: backdrop, its sound and the streamers start at once, the dancers and the
    // stage light one second later. Hiding acts at once and does not cancel those delayed steps,
    // so it has to come after they have run.
    if (visible) {
        for (KQSkeletonAnimation* dancer : _dancers)
            if (dancer)
                dancer->runAction(engine::Sequence::create(engine::DelayTime::create(kDancersEnterSeconds),
                                                           engine::Show::create()));
        if (_danceBg) _danceBg->setVisible(true);
        Common::sound.play(kDanceBgSound);
        runActionDelay(kDancersEnterSeconds, [this] {
            Common::sound.play(kDanceLightSound);
            if (_stageLight) _stageLight->resetSystem();
        });
        for (engine::ParticleSystemQuad* streamer : _streamers)
            if (streamer) streamer->resetSystem();
        return;
    }
    for (KQSkeletonAnimation* dancer : _dancers)
        if (dancer) dancer->setVisible(false);
    if (_stageLight) _stageLight->stopSystem();
    if (_danceBg) _danceBg->setVisible(false);
    for (engine::ParticleSystemQuad* streamer : _streamers)
        if (streamer) streamer->stopSystem();
}

// ---- The closing talk and the game-end dialog

void P005::showPeopleTalkWithGameEnded(KQLayerJson* layout) {
    // A null layout returns without setting the flag, so a later call with a layout can still open
    // the talk; once the flag is set, further calls do nothing.
    if (!layout || _closingTalkStarted) return;
    _closingTalkStarted = true;
    if (ProgressBarLayer* bar = _progressBar.get()) bar->removeAllChildrenWithCleanup(true);
    // From here on pauseShow and pauseClose find no bar and skip the timer.
    _progressBar = nullptr;
    if (_musicLabel) _musicLabel->setVisible(false);

    PeopleTalkLayer* talk = PeopleTalkLayer::create(layout, g_playerLevelString, FrontOrBackTalk::Back);
    // A level without a talk goes directly to the result, so the game still reaches its dialog.
    if (!talk) {
        engine::log("TQ : P005: no closing talk for %s", g_playerLevelString.c_str());
        showWinGameDialog(0, getPlayerWinStarCount());
        return;
    }
    // Set before startPeopleTalk, so the close is heard however early it comes. This callback is
    // the step that leads from the talk to the dialog.
    talk->setPeopleTalkClosedCallBack([this] { showWinGameDialog(0, getPlayerWinStarCount()); });
    addChild(talk, PeopleTalkLayer::kPeopleTalkZOrder, PeopleTalkLayer::kPeopleTalkTag);
    talk->startPeopleTalk(0);
}

void P005::showWinGameDialog(float delay, int stars) {
    // stars is copied here, so the dialog and its reward use the count at the time of the call,
    // even after a delay.
    runActionDelay(delay, [this, stars] {
        GameEndDialog* dialog = GameEndDialog::create(stars);
        if (!dialog) return;
        addChild(dialog, kOverlayZOrder);
        dialog->show();
        showWinGameDialogButtons(dialog, stars);
    });
}

void P005::showWinGameDialogButtons(GameEndDialog* dialog, int stars) {
    // The handlers are stored in the dialog itself; a strong reference in them would keep the
    // dialog alive through its own buttons.
    engine::WeakPtr<GameEndDialog> weakDialog(dialog);
    dialog->setAgainButtonOnClick([weakDialog](engine::Node*, KQTouchEvent*) {
        Common::sound.play(kButtonSound);
        if (GameEndDialog* d = weakDialog.get()) d->close();
        Loading::gotoScene(kGameMusic, nullptr, false);
    });
    // Unlike the other two buttons this one stays in the scene: it closes the dialog and opens the
    // reward for the same star count.
    dialog->setStartButtonOnClick([this, weakDialog, stars](engine::Node*, KQTouchEvent*) {
        Common::sound.play(kButtonSound);
        if (GameEndDialog* d = weakDialog.get()) d->close();
        showRewardLayer(stars);
    });
    dialog->setHomeButtonOnClick([](engine::Node*, KQTouchEvent*) {
        Common::sound.play(kButtonSound);
        Loading::gotoScene(kGameMain, nullptr, true);
    });
}
