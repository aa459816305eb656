// The scene base's steps around the talks that open and close a level, and the show flow: the picker
// layer of the five show scenes, the back talk at the end of the show and the show's game-end dialog.
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dressup/ShowSceneSelectFriendLayer.h"
#include "game/dressup/ShowStageRules.h"
#include "game/shell/Common.h"
#include "game/shell/DressTipsDialog.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"

// Leads a show from its picker layer to its end: the next button starts the back talk, the closed
// talk brings the game-end dialog, and that dialog goes back to the dress-up scene or on to the
// reward, the tips or the town map. selectFriendLayer joins the first two steps, so
// initShowScenePopupMenu has to run before showPeopleTalkWithShowSceneEnd can do anything. The
// star count arrives in a global that the game-end step reads once and clears. Fading in a node
// after a talk stands apart from this chain.
void PBase::showThingOnPeopleTalkEnded(engine::Node* node) {
    if (!node) return;
    // Opacity drops to zero before the node becomes visible, so that it cannot appear at full
    // strength ahead of the fade.
    node->setOpacity(0);
    node->setVisible(true);
    node->runAction(engine::FadeIn::create(kShowAfterTalkSeconds));
}

void PBase::initShowScenePopupMenu() {
    ShowSceneSelectFriendLayer* picker =
        ShowSceneSelectFriendLayer::create(sceneJson.get(), showSceneKey(getGameNumber()));
    if (!picker) return;
    addChild(picker, kShowOverlayZOrder);
    selectFriendLayer = picker;

    // The camera and next handlers need the scene and reach it weakly; the home handler uses no
    // scene state and captures nothing.
    engine::WeakPtr<PBase> self(this);
    picker->setHomeButtonOnClick([] {
        Common::sound.play("Common:002");
        Loading::gotoScene(kGameMain, nullptr, true);
    });
    picker->setCameraButtonOnClick([self] {
        if (PBase* scene = self.get()) scene->showSnapshot(nullptr);
    });
    picker->setNextButtonOnClick([self] {
        Common::sound.play("Common:002");
        if (PBase* scene = self.get()) scene->showPeopleTalkWithShowSceneEnd();
    });
}

void PBase::showPeopleTalkWithShowSceneEnd() {
    ShowSceneSelectFriendLayer* picker = selectFriendLayer.get();
    // The picker's visibility doubles as the mark that the talk has not started: it is hidden just
    // below, so a second tap on next ends here and adds no second talk.
    if (!picker || !picker->isVisible()) return;
    picker->setVisible(false);
    picker->stopAllSelectParticle();

    PeopleTalkLayer* talk =
        PeopleTalkLayer::create(sceneJson.get(), g_playerLevelString, FrontOrBackTalk::Back);
    // A talk that cannot be made must not strand the player, since closing it is what otherwise
    // brings up the dialog.
    if (!talk) {
        engine::log("%s: the back talk cannot be made; the game-end dialog follows at once",
                    getGameName().c_str());
        showShowSceneWinGameDialog(0);
        return;
    }
    addChild(talk, kShowOverlayZOrder, PeopleTalkLayer::kPeopleTalkTag);
    engine::WeakPtr<PBase> self(this);
    talk->setPeopleTalkClosedCallBack([self] {
        if (PBase* scene = self.get()) scene->showShowSceneWinGameDialog(0);
    });
    talk->startPeopleTalk(0);
}

void PBase::showShowSceneWinGameDialog(float delay) {
    // Drops a wait still pending, so the latest call decides: a call with 2 followed at once by
    // one with 0 gives a single dialog, with no delay.
    stopActionByTag(kShowSceneWinDialogActionTag);
    engine::Action* wait = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this] { showShowSceneGameEndDialog(); }));
    wait->setTag(kShowSceneWinDialogActionTag);
    runAction(wait);
}

void PBase::showShowSceneGameEndDialog() {
    // The count is taken and cleared here, so the next show starts from zero; the start button's
    // handler works with this local copy.
    const int stars = g_showSceneGetStarCount;
    g_showSceneGetStarCount = 0;
    GameEndDialog* dialog = GameEndDialog::create(stars);
    if (!dialog) return;
    addChild(dialog, kShowOverlayZOrder);
    dialog->show();

    // The handler below is stored in the dialog itself, and a strong reference there would keep
    // the dialog alive from within.
    engine::WeakPtr<GameEndDialog> weakDialog(dialog);
    dialog->setAgainButtonOnClick([](engine::Node*, KQTouchEvent*) {
        Common::sound.play("Common:002");
        Loading::gotoScene(kGameDressUp, nullptr, false);
    });
    dialog->setStartButtonOnClick([this, weakDialog, stars](engine::Node*, KQTouchEvent*) {
        Common::sound.play("Common:002");
        if (GameEndDialog* end = weakDialog.get()) end->close();
        // No stars lead to the tips and one star to the map, because showRewardLayer reveals from
        // two stars up, and then only while rewards of this level are still to be had.
        if (stars >= 1) {
            showRewardLayer(stars);
            return;
        }
        DressTipsDialog* tips = DressTipsDialog::create();
        if (!tips) {
            // Without the tips the show still ends on the town map.
            Loading::gotoScene(kGameMain, nullptr, true);
            return;
        }
        addChild(tips, kShowOverlayZOrder);
        tips->setClosedGotoMainScene(true);
    });
}
