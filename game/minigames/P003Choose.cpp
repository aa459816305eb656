// The cloth game's first step: the dialog that offers the level's three cloths. A tap selects a cloth,
// a tap on the selected one confirms it; the task list and the chosen cloth's flight follow, and the
// dialog closes into cutting with the countdown running.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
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
#include "kit/ZDModalDialog.h"

namespace {

/// Taps on the cloths closer than this to the last one taken are dropped.
constexpr long kChooseClickMs = 500;
/// The tap hint shows this long after a selection.
constexpr float kFingerDelay = 5.0f;
/// The task list's nodes come in one after another, this far apart.
constexpr float kTaskStepSeconds = 0.3f;

// These are node names in the layout, in the order they appear on screen: the index sets both the
// slot in _chooseNodes.tasks and the delay. The loops over the tasks use a fixed 9, so a change in
// length must be made there too.
constexpr const char* kTaskNames[] = {"tips", "scissor",  "number01", "needle01", "number02",
                                      "dye",  "number03", "bowknot",  "number04"};

/// The sound of a task node as it comes in, or null.
const char* taskSound(const std::string& name) {
    // The names not listed here, "tips" and the four numbers, come in silently. The results are
    // string literals, so the delayed callback that captures the pointer can still use it long
    // after this call.
    if (name == "scissor") return "Cloth:001";
    if (name == "needle01") return "Cloth:010";
    if (name == "dye") return "Cloth:011";
    if (name == "bowknot") return "Cloth:012";
    return nullptr;
}

void loadPicture(KQSprite* sprite, const std::string& file) {
    if (sprite) sprite->loadSpriteTexture(file.c_str(), false, true);
}

}  // namespace

// Needs chooseLayout to be set. "dye" and "bowknot" are looked up twice: as tasks 5 and 7, which
// are animated, and as sprites, whose pictures are replaced to match the chosen cloth.
void P003::findChooseNodes() {
    const LayoutNodes nodes(chooseLayout.get(), "P003");
    for (int n = 1; n <= 3; ++n) {
        _chooseNodes.buttons[n - 1] = nodes.sprite(kq::format("cloth_thumButton%02i", n).c_str());
        _chooseNodes.lights[n - 1] = nodes.sprite(kq::format("light%02i", n).c_str());
        _chooseNodes.glows[n - 1] = nodes.particle(kq::format("clothThumParticle%03i", n).c_str());
        _chooseNodes.fingers[n - 1] = nodes.sprite(kq::format("finger_%02i", n).c_str());
    }
    _chooseNodes.title = nodes.label("title");
    _chooseNodes.secondTitle = nodes.label("title01");
    for (int k = 0; k < 9; ++k) _chooseNodes.tasks[k] = nodes.node(kTaskNames[k]);
    _chooseNodes.clothBody = nodes.sprite("clothBody");
    _chooseNodes.tipsBowknot = nodes.sprite("tips_bowknot");
    _chooseNodes.bowknot = nodes.sprite("bowknot");
    _chooseNodes.dye = nodes.sprite("dye");
}

// Opens the dialog with the middle cloth already selected, so a first tap on that one confirms it.
// The task list and the cloth body stay hidden until then.
void P003::showClothChooseDialog() {
    KQLayerJson* layout = LayoutNodes::loadCentred(kChooseLayoutFile, "P003");
    if (!layout) return;
    chooseLayout = layout;
    ZDModalDialog* dialog = ZDModalDialog::create(layout, true);
    if (!dialog) return;
    chooseDialog = dialog;
    addChild(dialog, kOverlayZOrder);
    dialog->show(ZDModalDialogAnimationEaseBack);
    // The scene's own back key stays in force while the dialog is open.
    dialog->setKeyEscapeClose(false);
    Common::sound.play("Common:007");

    findChooseNodes();
    // The buttons and the preselection read entries 0 to 2, so the list must hold at least three
    // cloths.
    const std::vector<int> cloths = clothChoiceList(clothSettingText(clothListKey(g_playerLevelString)));
    engine::WeakPtr<P003> weak(this);
    for (int n = 1; n <= 3; ++n) {
        KQSprite* button = _chooseNodes.buttons[n - 1].get();
        if (!button) continue;
        loadPicture(button, kq::format("game/02_cloth/cloth_%03i.png", cloths[n - 1]));
        // Each button carries two numbers: the tag is its slot, 1 to 3, and the user tag is the
        // cloth it offers. With cloths 4, 2, 5 the first button has tag 1 and user tag 4 and shows
        // cloth_004.png. Lights, glows and fingers go by the slot, chosenCloth by the user tag.
        button->setTag(n);
        button->setUserTag(static_cast<float>(cloths[n - 1]));
        button->noClickMoveEffect();
        button->setOnClick([weak](engine::Node* node, KQTouchEvent* event) {
            if (P003* self = weak.get()) self->clothItemOnClick(node, event);
        });
    }
    setLabelText(_chooseNodes.title.get(), Common::getMessageText("clothChoose:title"));
    setLabelText(_chooseNodes.secondTitle.get(), Common::getMessageText("clothChoose:tips"));

    showChooseClothLight(2, false);
    playClickClothAni(2);
    // Entry 1 is the cloth on button 2, the one lit just above; the two must agree.
    chosenCloth = cloths[1];

    setNodeVisible(_chooseNodes.secondTitle.get(), false);
    for (int k = 0; k < 9; ++k) setNodeVisible(_chooseNodes.tasks[k].get(), false);
    setNodeVisible(_chooseNodes.clothBody.get(), false);
}

void P003::showChooseClothLight(int n, bool animate) {
    for (int i = 1; i <= 3; ++i) {
        const bool selected = i == n;
        setNodeVisible(_chooseNodes.lights[i - 1].get(), selected);
        if (engine::ParticleSystemQuad* glow = _chooseNodes.glows[i - 1].get()) {
            if (selected)
                glow->resetSystem();
            else
                glow->stopSystem();
        }
        KQSprite* button = _chooseNodes.buttons[i - 1].get();
        if (!button) continue;
        if (!animate) {
            button->setScale(selected ? 1.1f : 0.8f);
        } else if (selected) {
            button->runAction(
                engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.1f, 0.6f), 1.0f),
                                         engine::EaseIn::create(engine::ScaleTo::create(0.3f, 1.1f), 1.0f)));
        } else {
            button->runAction(engine::ScaleTo::create(0.3f, 0.8f));
        }
    }
}

bool P003::isChooseThisCloth(int n) const {
    if (n < 1 || n > 3) return false;
    const KQSprite* light = _chooseNodes.lights[n - 1].get();
    return light && light->isVisible();
}

// Restarts the wait for the tap hint on slot n. All fingers are stopped and hidden first, so
// choosing another cloth within the five seconds cancels the earlier hint. A number that matches
// no slot, such as -1, just clears them.
void P003::playClickClothAni(int n) {
    for (int i = 1; i <= 3; ++i) {
        KQSprite* finger = _chooseNodes.fingers[i - 1].get();
        if (!finger) continue;
        finger->stopAllActions();
        // Stopping a pulse halfway leaves the finger between 0.8 and 1.0, so its size is restored.
        finger->setScale(1);
        finger->setVisible(false);
        if (i != n) continue;
        finger->runAction(engine::Sequence::create(engine::DelayTime::create(kFingerDelay),
                                                   engine::Show::create(), engine::CallFunc::create([finger] {
                                                       TQUtils::playAniWithBigSmallScale(finger, 1.0f, 0.8f,
                                                                                         1.0f, -1);
                                                   })));
    }
}

// The first tap on an unlit cloth only moves the light and the hint; chosenCloth is written when
// the lit one is tapped again.
void P003::clothItemOnClick(engine::Node* node, KQTouchEvent*) {
    if (!KQUtils::canClick("chooseClothClick", kChooseClickMs)) return;
    auto* button = dynamic_cast<KQSprite*>(node);
    if (!button) return;
    const int n = button->getTag();
    Common::sound.play("Common:033");
    if (!isChooseThisCloth(n)) {
        playClickClothAni(n);
        showChooseClothLight(n, true);
        return;
    }
    for (int i = 1; i <= 3; ++i) {
        if (KQSprite* other = _chooseNodes.buttons[i - 1].get()) {
            // All three buttons are disabled, the confirmed one included, so no further tap can
            // start the presentation a second time while it runs.
            other->setEnabled(false, true);
            other->setVisible(i == n);
        }
        setNodeVisible(_chooseNodes.lights[i - 1].get(), false);
        if (engine::ParticleSystemQuad* glow = _chooseNodes.glows[i - 1].get()) glow->stopSystem();
    }
    // Must be set before showMadeClothSequenceAni, which builds its picture names from it.
    chosenCloth = static_cast<int>(button->getUserTag());
    playClickClothAni(-1);
    showMadeClothSequenceAni(button);
    engine::log("TQ : select cloth int %i", chosenCloth);
}

// Runs two timelines side by side. Tasks start at 0.3 second steps, the first at 0.3 and the ninth
// at 2.7, and are all in after 3.0 seconds. The button flies for 0.3 and waits 2.7, so its sound
// and bounce begin just as the list is complete. After 0.4 seconds of bounce and 2.0 of rest,
// startMadeCloth runs at about 5.4 seconds.
void P003::showMadeClothSequenceAni(KQSprite* button) {
    loadPicture(_chooseNodes.tipsBowknot.get(), kq::format("game/02_cloth/tips_%01i.png", chosenCloth));
    loadPicture(_chooseNodes.bowknot.get(),
                kq::format("game/02_cloth/propCloth/thum/tb_bowknot%02i.png", chosenCloth));
    loadPicture(_chooseNodes.dye.get(),
                kq::format("game/02_cloth/drawnCloth/thum/ui006_%02i.png", chosenCloth));
    setNodeVisible(_chooseNodes.title.get(), false);
    setNodeVisible(_chooseNodes.secondTitle.get(), true);

    for (int k = 1; k <= 9; ++k) {
        engine::Node* task = _chooseNodes.tasks[k - 1].get();
        if (!task) continue;
        // The layout's own scale is the animation's goal, so it has to be read before the node is
        // shrunk to 0.
        const float scale = task->getScale();
        task->setScale(0);
        task->setVisible(true);
        const char* sound = taskSound(kTaskNames[k - 1]);
        task->runAction(engine::Sequence::create(
            engine::DelayTime::create(k * kTaskStepSeconds), engine::CallFunc::create([sound] {
                if (sound) Common::sound.play(sound);
            }),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, scale))));
    }

    if (!button) return;
    // Without a cloth body to aim at, the button's own position stays the target and it only
    // changes size.
    engine::Vec2 target = button->getPosition();
    KQSprite* body = _chooseNodes.clothBody.get();
    if (body && body->getParent() && button->getParent())
        target = button->getParent()->convertToNodeSpace(
            body->getParent()->convertToWorldSpace(body->getPosition()));
    engine::WeakPtr<P003> weak(this);
    engine::Action* presentation = engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.3f, target), engine::ScaleTo::create(0.3f, 1.0f)),
        engine::DelayTime::create(2.7f), engine::CallFunc::create([] { Common::sound.play("Cloth:013"); }),
        engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f),
        engine::DelayTime::create(2.0f), engine::CallFunc::create([weak] {
            if (P003* self = weak.get()) self->startMadeCloth();
        }));
    // The tag lets this sequence be found or stopped on the button by number.
    presentation->setTag(kChoosePresentationActionTag);
    button->runAction(presentation);
}

// Ends the choosing step. The countdown starts last, after cutting is set up, so the time spent in
// the dialog and the presentation is not counted. Without a progress bar the game goes on to
// cutting with no countdown.
void P003::startMadeCloth() {
    Common::sound.play("Common:006");
    if (chooseDialog) chooseDialog->close(-1);
    initCutClothEvent();
    if (progressBar) progressBar->startTimer();
}
