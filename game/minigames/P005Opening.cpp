// The music and dance game's opening: the how-to-play dialog, the target show, the countdown and the
// start of play.
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/minigames/MusicDanceRules.h"
#include "game/minigames/P005.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDModalDialog.h"

namespace {

constexpr const char* kPlayMusic = "BGM:009";
constexpr const char* kDialogOpenSound = "Common:007";
constexpr const char* kDialogCloseSound = "Common:006";
constexpr const char* kTargetShowSound = "Music:005";
constexpr const char* kTargetShowParticle = "particles/taskItemShow.plist";
/// The target icons grow in one after another.
constexpr float kTargetIconStep = 0.3f;
/// The finger of the how-to-play dialog: its stroke, and its rest before the next one.
constexpr float kFingerStrokeSeconds = 1;
constexpr float kFingerRestSeconds = 0.3f;

}  // namespace

// Starts the chain that leads to play: the how-to-play dialog, then the target show, then the
// countdown, then startPlay. Each step starts the next one when it ends, so a step that fails must
// still call its successor.
void P005::onOpeningTalkClosed() {
    Common::sound.playBackgroundMusic(kPlayMusic, -1);
    showHowToPlayDialog(kHowToPlayAutoCloseSeconds);
}

void P005::showHowToPlayDialog(float autoCloseDelay) {
    KQLayerJson* layout = LayoutNodes::loadCentred(kHowToPlayFile, "P005");
    // Without the layout the dialog is skipped and the chain goes on, so play can still begin.
    if (!layout) {
        playTaskShowAni();
        return;
    }
    engine::RefPtr<ZDModalDialog> dialog = ZDModalDialog::create(layout, true);
    addChild(dialog.get(), kOverlayZOrder);
    dialog->show(1);
    Common::sound.play(kDialogOpenSound);
    // The off button and the timer both only ask the dialog to close; the chain continues from
    // this one callback, not from either of them.
    dialog->setOnDialogClose([this](ZDModalDialog*) {
        Common::sound.play(kDialogCloseSound);
        playTaskShowAni();
    });
    // A close once closing has started does nothing, so the later of the two closes is lost.
    engine::WeakPtr<ZDModalDialog> weakDialog(dialog.get());
    const LayoutNodes nodes(layout, "P005");
    if (KQSprite* off = nodes.sprite("off")) {
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(off, {});
        off->setOnClick([weakDialog](engine::Node*, KQTouchEvent*) {
            if (ZDModalDialog* d = weakDialog.get()) d->close(-1);
        });
    }
    // The delay runs on the dialog, not on this layer, so pausing the layer node alone does not
    // reach it.
    dialog->runActionDelay(autoCloseDelay, [weakDialog] {
        if (ZDModalDialog* d = weakDialog.get()) d->close(-1);
    });

    // The demonstration: the finger strokes across the button, which lights up, again and again.
    setNodeVisible(nodes.node("fingerMove"), false);
    KQSprite* finger = nodes.sprite("finger");
    engine::Node* goal = layout->getSubNode("fingerMove");
    KQSprite* button = nodes.sprite("dance003");
    // The demonstration is optional: without finger or goal the dialog still works and closes. The
    // button is not required here; without it the finger moves and nothing lights up.
    if (!finger || !goal || !finger->getParent()) return;
    finger->saveCurrentProperties();
    // Read after saveCurrentProperties, which records the place the finger returns to after each
    // stroke.
    const engine::Vec2 home = finger->getSavedPosition();
    // MoveTo works in the space of the finger's parent, while the goal's position is in that of
    // its own parent, so it goes through world space. A goal at (50, 0) in a parent with its
    // origin at world (200, 100) is at world (250, 100); for a finger parent at world (100, 100)
    // the target is (150, 0), without scale or rotation.
    const engine::Vec2 target = finger->getParent()->convertToNodeSpace(
        goal->getParent() ? goal->getParent()->convertToWorldSpace(goal->getPosition())
                          : goal->getPosition());
    engine::WeakPtr<KQSprite> weakButton(button);
    // One round is a 1 s stroke and a 0.3 s rest. The finger is hidden before it is put back, so
    // its jump home is not seen.
    finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([this, weakButton] {
            if (KQSprite* b = weakButton.get()) showRightDanceButtonLight(b, 1, true, 0.5f);
        }),
        engine::MoveTo::create(kFingerStrokeSeconds, target), engine::Hide::create(),
        engine::Place::create(home), engine::DelayTime::create(kFingerRestSeconds), engine::Show::create())));
}

void P005::playTaskShowAni() {
    setNodeVisible(_musicLabel, true);
    for (int i = 1; i <= 3; ++i) {
        KQSprite* icon = _targetIcons[i - 1];
        if (!icon) continue;
        // Icons shrink to nothing at once and then wait their turn: icon 1 grows from 0.3 s to 0.6
        // s, icon 2 from 0.6 s to 0.9 s, icon 3 from 0.9 s to 1.2 s. A missing icon leaves its gap
        // and does not move the others forward.
        icon->setScale(0);
        engine::WeakPtr<KQSprite> weakIcon(icon);
        icon->runAction(
            engine::Sequence::create(engine::DelayTime::create(i * kTargetIconStep),
                                     engine::EaseBackOut::create(engine::ScaleTo::create(kTargetIconStep, 1)),
                                     engine::CallFunc::create([weakIcon] {
                                         if (KQSprite* shown = weakIcon.get())
                                             TQUtils::playPartilce(kTargetShowParticle, shown->getParent(),
                                                                   shown->getPosition(), 10, nullptr);
                                     })));
    }
    runActionDelay(kTargetIconStep, [] { Common::sound.play(kTargetShowSound); });
    // Counted from the start of the show, not from the last icon. The icons need 1.2 s, so a
    // shorter kTargetShowSeconds would let the countdown begin over them.
    runActionDelay(kTargetShowSeconds, [this] { showCountdownAni([this] { startPlay(); }); });
}

void P005::showCountdownAni(const std::function<void()>& done) {
    // The value drops by one a step, and below zero ends the count. From 3 the steps are 3, 2, 1
    // and 0, about 4 s in all, then done runs. Nothing here sets the value back, so a later call
    // goes straight to done unless it is set again.
    if (_countdownValue < 0) {
        setNodeVisible(_countdown, false);
        if (done) done();
        return;
    }
    const CountdownStep step = countdownStep(_countdownValue);
    const bool first = _countdownValue == 3;
    if (step.sound) Common::sound.play(step.sound);
    --_countdownValue;
    if (!_countdown) {
        // Without the picture the steps still take their second each.
        runActionDelay(1, [this, done] { showCountdownAni(done); });
        return;
    }
    // Only the first picture grows from nothing; the later ones start at the 0.5 scale where the
    // step before ended.
    if (first) _countdown->setScale(0);
    _countdown->loadSpriteTexture(step.picture.c_str(), false, true);
    _countdown->setVisible(true);
    // Ends the previous step under this tag before the new one takes it, so two sequences never
    // scale the picture together.
    _countdown->stopActionByTag(kCountdownActionTag);
    // Grow 0.45 s, shrink 0.45 s, hold 0.1 s: one second a step, the same as without a picture.
    engine::Action* sequence = engine::Sequence::create(
        engine::EaseSineOut::create(engine::ScaleTo::create(0.45f, step.peakScale)),
        engine::EaseSineIn::create(engine::ScaleTo::create(0.45f, 0.5f)), engine::DelayTime::create(0.1f),
        engine::CallFunc::create([this, done] { showCountdownAni(done); }));
    sequence->setTag(kCountdownActionTag);
    _countdown->runAction(sequence);
}

void P005::startPlay() {
    startThrowDanceButton();
    refreshInitDanceVariable();
    if (ProgressBarLayer* bar = _progressBar.get()) bar->startTimer();
    // Touch is opened last, once waves and timer are running; timeFinished closes it again.
    if (_touchLayer) _touchLayer->setEnabled(true, true);
}
