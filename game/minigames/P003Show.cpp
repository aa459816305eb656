// The cloth show at the end of a won cloth game, on the bow-knot layout: a cloth the player does not
// own yet first flies with its bow-knot into the dress-up chooser, which unlocks it; then the curtains
// open, the girl comes on in the made cloth, two friends walk in, sparkles and music play and the
// snapshot opens. The camera and next buttons stay after it; next goes on to the end talk. After a
// snapshot the three characters can be dragged, pinched, turned and mirrored.
#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/Animation.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/SelectUILayer.h"
#include "game/minigames/ClothRules.h"
#include "game/minigames/P003.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/TQUtils.h"

namespace {

constexpr const char* kCurtainOpening = "animation";
// Queued behind the opening one on the same curtains. Its length also sets when the music and the
// friends start, so a change to either animation shifts the rest of the show.
constexpr const char* kCurtainAfter = "animation2";
constexpr const char* kCurtainSound = "Cloth:007";
constexpr const char* kFriendsSound = "Cloth:008";
constexpr const char* kShowMusic = "Music:006";
/// The flight of the new cloth into the chooser.
constexpr float kClothFlightSeconds = 1.0f;
// An end value, not a factor: the cloth finishes at scale 0.2 whatever scale it had before the
// flight.
constexpr float kClothFlightScale = 0.2f;
/// The friends walk in from this far beside their places.
constexpr float kFriendEntryDistance = 400;
/// A character's hit rectangle in its own space.
const engine::Rect kModelTouchRect(-100, 0, 200, 860);

// A missing animation counts as 0 seconds, so the waits built from it shrink to nothing and the
// show still runs to its end.
float animationSeconds(const KQSkeletonAnimation* skeleton, const char* name) {
    const engine::skeleton::Animation* animation = skeleton->getAnimation(name);
    return animation ? animation->getDuration() : 0;
}

}  // namespace

// Picks one of two ways into the show. A cloth already owned goes straight to showModelDressAni; a
// new one passes through the chooser and flyClothIntoChooser first. If the chooser or the layout
// is missing, it falls back to the direct way, so the player still sees the show.
void P003::showSelectUILayerAndUnlockClothAni() {
    KQSprite* frame = _showNodes.bigFrame.get();
    // The show starts once: its start hides the frame.
    if (!frame || !frame->isVisible()) return;
    if (ProgressBarLayer* bar = progressBar.get()) bar->removeFromParent();
    progressBar = nullptr;
    frame->setVisible(false);

    const std::vector<int> obtained =
        DataAccess::getSecondScrollLockedStateVector(g_selectArchiveNo, "DressUp_cloth");
    if (clothIsOwned(obtained, chosenCloth)) {
        showModelDressAni();
        return;
    }
    SelectUILayer* chooser = SelectUILayer::create();
    engine::Node* stand = _showNodes.stand.get();
    if (!chooser || !showLayout) {
        engine::log("TQ : P003: the chooser cannot be made; the show goes on without the unlock");
        showModelDressAni();
        return;
    }
    selectUILayer = chooser;
    showLayout->addChild(chooser, stand ? stand->getLocalZOrder() : 0);
    // The callback can run after the scene has gone, so it holds a weak handle and does nothing
    // once that is empty.
    engine::WeakPtr<P003> weak(this);
    chooser->showClothGameWinAni(chosenCloth, [weak] {
        if (P003* self = weak.get()) self->flyClothIntoChooser();
    });
}

// Runs when the chooser's opening animation calls back. Without the chooser, the cloth or the
// cloth's parent there is nothing to fly or no space to fly in, and the show goes on at once.
void P003::flyClothIntoChooser() {
    SelectUILayer* chooser = selectUILayer.get();
    KQSprite* cloth = _showNodes.cloth.get();
    if (!chooser || !cloth || !cloth->getParent()) {
        showModelDressAni();
        return;
    }
    // The bow-knot becomes a child of the cloth, so it moves, shrinks and hides with it and needs
    // no actions of its own. Cloths count from 1 and props from 0: cloth 3 takes props[2]. A
    // number outside 1 to 5 flies without one.
    if (chosenCloth >= 1 && chosenCloth <= 5)
        TQUtils::reorderNodeToOtherParent(_showNodes.props[chosenCloth - 1].get(), cloth);
    // MoveTo works in the space of the cloth's parent while the chooser gives a world point, hence
    // the conversion. The chooser's tags count from 0, so cloth 1 asks for tag 0.
    const engine::Vec2 target =
        cloth->getParent()->convertToNodeSpace(chooser->getMoveThumWorldPosWithSelectTag(chosenCloth - 1));
    engine::WeakPtr<P003> weak(this);
    engine::Action* flight = engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kClothFlightSeconds, target),
                              engine::ScaleTo::create(kClothFlightSeconds, kClothFlightScale)),
        engine::Hide::create(), engine::CallFunc::create([weak] {
            P003* self = weak.get();
            SelectUILayer* panel = self ? self->selectUILayer.get() : nullptr;
            if (!panel) return;
            // The chooser unlocks only a cloth that shows its badge there, and calls back only then.
            if (SelectUILayer::getLockedStyle(panel->getSecondScrollThumSprite(self->chosenCloth - 1)) !=
                SelectUILayer::kClothStyle) {
                engine::log("TQ : P003: cloth %i shows no badge in the chooser; the show goes on",
                            self->chosenCloth);
                self->showModelDressAni();
                return;
            }
            panel->unlockClothNoAni(self->chosenCloth, [weak] {
                if (P003* show = weak.get()) show->showModelDressAni();
            });
        }));
    flight->setTag(kClothFlightActionTag);
    cloth->runAction(flight);
}

// Every way into the show ends here. It takes the chooser away, starts the curtains and then
// drives the rest as one timed sequence on the scene, whose waits come from the lengths of the
// curtain animations.
void P003::showModelDressAni() {
    if (SelectUILayer* chooser = selectUILayer.get()) chooser->removeFromParent();
    selectUILayer = nullptr;

    float opening = 0, after = 0;
    for (const auto& weakCurtain : _showNodes.curtains) {
        KQSkeletonAnimation* curtain = weakCurtain.get();
        if (!curtain) continue;
        curtain->setVisible(true);
        // Each curtain overwrites both lengths, so the last one present times the sequence below.
        // Curtains are expected to share the same lengths; with no curtain both stay 0 and only
        // the fixed waits remain.
        opening = animationSeconds(curtain, kCurtainOpening);
        after = animationSeconds(curtain, kCurtainAfter);
        curtain->playAnimation(kCurtainOpening, false, 0);
        curtain->addAnimation(kCurtainAfter, false, 0, opening + 1);
        // Hides the curtain when its second animation is due to end. With an opening of 2 s and an
        // after part of 1.5 s, the second starts at 3 s and the curtain goes at 4.5 s.
        curtain->runAction(
            engine::Sequence::create(engine::DelayTime::create(opening + after + 1), engine::Hide::create()));
    }
    Common::sound.play(kCurtainSound);

    engine::WeakPtr<P003> weak(this);
    // Wraps a method of the scene as an action that checks the weak handle when it runs, not when
    // the sequence is built.
    auto step = [weak](void (P003::*what)()) {
        return engine::CallFunc::create([weak, what] {
            if (P003* self = weak.get()) (self->*what)();
        });
    };
    // With the same 2 s and 1.5 s, the girl comes on at 2 s, the curtain sound repeats at 3 s, the
    // music and the friends start at 4.5 s and the snapshot opens at 6.5 s. The girl must come on
    // before the friends, because her step also clears the sewing nodes away.
    engine::Action* show = engine::Sequence::create(
        engine::DelayTime::create(opening), step(&P003::showMainModelInScene),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([] { Common::sound.play(kCurtainSound); }),
        engine::DelayTime::create(after), engine::CallFunc::create([] { Common::sound.play(kShowMusic); }),
        step(&P003::playNoMainModelInSceneAni), engine::DelayTime::create(2.0f),
        engine::CallFunc::create([weak] {
            // The music drops to 0.6 of full volume before the snapshot opens, and keeps playing
            // under it.
            Common::sound.setVolumeFadeTo(kShowMusic, 0.6f, 0, 0, true, {});
            if (P003* self = weak.get()) self->showSnapshot(nullptr);
        }));
    show->setTag(kShowFlowActionTag);
    runAction(show);
}

void P003::showMainModelInScene() {
    KQLayerJson* layout = showLayout.get();
    if (!layout) return;
    setNodeVisible(_showNodes.stand.get(), false);
    setNodeVisible(_showNodes.useToolLayer.get(), false);
    setNodeVisible(_showNodes.clothThum.get(), false);
    setNodeVisible(_showNodes.clothThum01.get(), false);
    setVisibleWithDressShowModel(true, true);
    // The dressed girl takes the drawing order of models[0], so she stands at the same depth among
    // the layout's nodes. changeModelCloth counts cloths from 0, hence the minus 1.
    if (ModelLayer* girl = ModelLayer::create(layout)) {
        const KQSkeletonAnimation* place = _showNodes.models[0].get();
        layout->addChild(girl, place ? place->getLocalZOrder() : 0);
        girl->changeModelCloth(chosenCloth - 1, false, false);
    }
    createDressCameraAndNextButton();
}

void P003::playNoMainModelInSceneAni() {
    Common::sound.play(kFriendsSound);
    engine::WeakPtr<P003> weak(this);
    const float offsets[] = {-kFriendEntryDistance, kFriendEntryDistance};
    for (int i = 0; i < 2; ++i) {
        KQSkeletonAnimation* friendModel = _showNodes.models[i + 1].get();
        if (!friendModel) continue;
        friendModel->setVisible(true);
        // The place from the layout is saved before the friend is shifted, because the walk ends
        // at the saved position. Saving after the shift would leave the friend standing 400 away.
        friendModel->saveCurrentProperties();
        friendModel->setPosition(friendModel->getSavedPosition() + engine::Vec2(offsets[i], 0));
        // models[1] enters from the left and models[2] from the right. Each carries its own call
        // for the sparkles, 0.8 s after it sets off, so they start even when only one friend
        // exists.
        friendModel->runAction(
            engine::Sequence::create(engine::MoveTo::create(0.3f, friendModel->getSavedPosition()),
                                     engine::DelayTime::create(0.5f), engine::CallFunc::create([weak] {
                                         if (P003* self = weak.get()) self->setVisibleWithShowParticle(true);
                                     })));
    }
}

void P003::setVisibleWithDressShowModel(bool visible, bool mainOnly) {
    for (int i = 0; i < (mainOnly ? 1 : 3); ++i) setNodeVisible(_showNodes.models[i].get(), visible);
}

void P003::setVisibleWithShowParticle(bool visible) {
    for (const auto& sparkle : _showNodes.sparkles) {
        engine::ParticleSystemQuad* particles = sparkle.get();
        if (!particles) continue;
        if (visible)
            particles->resetSystem();
        else
            particles->stopSystem();
    }
}

void P003::createDressCameraAndNextButton() {
    KQLayer* ui = topUiLayer.get();
    if (!ui) return;
    engine::WeakPtr<P003> weak(this);
    // Builds a hidden button on the top layer, or returns null when its picture cannot be made,
    // and the caller then skips it. Position and visibility are set before saveCurrentProperties,
    // so the saved state is the hidden button in its corner.
    auto makeButton = [ui](const char* file, engine::Vec2 at) {
        KQSprite* button = KQSprite::create(file, true);
        if (!button) return button;
        button->setPosition(at);
        ui->addChild(button, 10);
        button->setVisible(false);
        button->saveCurrentProperties();
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(button, {});
        return button;
    };
    const float top = visibleRect.getMaxY() - 60;
    if (KQSprite* camera = makeButton("button/camera.png", engine::Vec2(visibleOrigin.x + 60, top))) {
        cameraButton = camera;
        camera->setOnClick([weak](engine::Node*, KQTouchEvent*) {
            if (P003* self = weak.get()) self->showSnapshot(nullptr);
        });
    }
    if (KQSprite* next = makeButton("button/next.png", engine::Vec2(visibleRect.getMaxX() - 70, top))) {
        nextButton = next;
        next->setOnClick([weak](engine::Node*, KQTouchEvent*) {
            P003* self = weak.get();
            if (!self) return;
            self->showPeopleTalkWithGameEnded(self->showLayout.get());
            setNodeVisible(self->cameraButton.get(), false);
            setNodeVisible(self->nextButton.get(), false);
        });
    }
}

void P003::dressShowModelMoveAbleEvent() {
    for (const auto& weakModel : _showNodes.models) {
        KQSkeletonAnimation* model = weakModel.get();
        // A model that can already be moved has been set up by an earlier call, so calling this
        // after every snapshot does not set its handlers again.
        if (!model || model->isMoveAble()) continue;
        model->setMoveAble(true);
        model->noClickMoveEffect();
        // The handler is stored in the model itself. A strong reference here would make the model
        // keep itself alive.
        engine::WeakPtr<KQSkeletonAnimation> mirrored(model);
        model->setOnClick([mirrored](engine::Node*, KQTouchEvent*) {
            // Changing only the sign keeps the size the player has pinched: 1.3 becomes -1.3, and
            // the next tap brings back 1.3.
            if (KQSkeletonAnimation* character = mirrored.get())
                character->setScaleX(-character->getScaleX());
        });
        model->setCustomizeTouchRect(kModelTouchRect, true);
        model->setZoomAble(true, false);
        model->setRotateAble(true, false);
    }
}
