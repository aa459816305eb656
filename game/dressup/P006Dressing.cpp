// Dressing the girl: touches on the chooser's thumbnails (a tap, a pull out of the list, a drop on
// the girl), the dress change they make, the "next" button offered at the second change, and its
// click.
#include <optional>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQTouchEvent.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/DressCategory.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/P006.h"
#include "game/dressup/SelectUILayer.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/TQUtils.h"

namespace {

/// The pull out of the list: more than 10 points to the left with under 50 of vertical travel, and
/// the horizontal travel above 20 / 50 of the vertical.
constexpr float kPullOutRatioX = 20;
constexpr float kPullOutMaxY = 50;
constexpr float kPullOutMinX = 10;

/// The dress change the girl answers for a category and a list position: true when the item went on.
/// No value for a category without a change of its own (the glasses, an unknown name).
std::optional<bool> changeByCategory(ModelLayer& model, const std::string& category, int n) {
    // A category without a change and a change the girl refuses end alike: changeModelLayerDress
    // reads both as false.
    switch (dressCategoryIndex(category)) {
        case kDressHair:
            return model.changeModelHair(n, true);
        case kDressCoat:
            return model.changeModelCoat(n, true);
        case kDressPants:
            return model.changeModelPants(n, true);
        case kDressDress:
            return model.changeModelDress(n, true);
        case kDressCloth:
            return model.changeModelCloth(n, true, true);
        case kDressSocks:
            return model.changeModelSocks(n, true);
        case kDressShoe:
            return model.changeModelShoe(n, true);
        case kDressTiara:
            return model.changeModelTiara(n, true);
        case kDressEarrings:
            return model.changeModelEarrings(n, true);
        case kDressNecklace:
            return model.changeModelNecklace(n, true);
        case kDressBracelet:
            return model.changeModelBracelet(n, true);
        case kDressBag:
            return model.changeModelBag(n, true);
        default:
            return std::nullopt;
    }
}

}  // namespace

// A missing chooser, list, event or touch gives false. The node has no part in the answer; a null
// node only skips the stop below.
bool P006::selectUISecondThumOnTouchAble(engine::Node* node, KQTouchEvent* event) {
    SelectUILayer* chooser = selectUILayer.get();
    KQScrollLayer* list = chooser ? chooser->getSecondScrollLayer() : nullptr;
    const bool inside = list && event && event->touch && list->containsTouchLocation(event->touch);
    // Ends whatever still runs on the thumbnail. A flight stopped here no longer counts in
    // isItemOnTheWay, which looks for the tagged action and not just for the remembered thumbnail.
    if (inside && node) node->stopAllActions();
    return inside;
}

// Answers with the pause state found on entry. The move that pulls the item out therefore still
// returns false, although it pauses the list itself; later moves of the same drag return true.
bool P006::selectUISecondThumOnWillMoveTo(engine::Node* node, KQTouchEvent* event) {
    SelectUILayer* chooser = selectUILayer.get();
    auto* thumb = dynamic_cast<KQSprite*>(node);
    if (!chooser || !thumb || !event) return false;
    const bool paused = chooser->isPauseSecondScrollLayer();
    // By the ratio above, a move with 40 points of vertical travel must go more than 16 to the
    // left (40 * 20 / 50); below 25 points of vertical travel the minimum of 10 decides. A paused
    // list also ends here, so one pull makes one follow sprite.
    if (!event->isDragOutLeft(kPullOutRatioX, kPullOutMaxY, kPullOutMinX) || paused) {
        engine::log("second scroll layer will move to is pause %i", paused ? 1 : 0);
        return paused;
    }
    // A locked item never leaves the list: no pause, no follow sprite, only its banner. The click
    // flag is cleared before the touch is ended, so an end handler reading this event finds no tap
    // and does not show the banner again.
    if (SelectUILayer::isLockedWithThum(thumb)) {
        event->setIsClick(false);
        thumb->endThisTouch(event->touch);
        lockedWithThum(thumb);
        return false;
    }
    // The pause is what selectUISecondThumOnTouchEnded later reads to tell a pulled-out item from
    // a mere scroll of the list.
    chooser->pauseSecondScrollLayer();
    event->setIsClick(false);
    chooser->createFollowSpriteWithMoveThum(thumb);
    chooser->showSecondScrollThumSelectedState(thumb);
    engine::log("second scroll layer will move to pause");
    return false;
}

// The order of the tests sorts the endings: a tap, a scroll that pulled nothing out, a drop beside
// the girl, and last a drop on her. Only the tap and the landed drop reach changeModelLayerDress.
void P006::selectUISecondThumOnTouchEnded(engine::Node* node, KQTouchEvent* event) {
    SelectUILayer* chooser = selectUILayer.get();
    auto* thumb = dynamic_cast<KQSprite*>(node);
    if (!chooser || !thumb || !event) return;
    if (event->isClick()) {
        Common::sound.play("Dressup:001");
        // Leaving here keeps a tap on a locked item from counting as a dress change towards
        // "next".
        if (SelectUILayer::isLockedWithThum(thumb)) {
            lockedWithThum(thumb);
            return;
        }
        chooser->resumeFollowSprite(thumb, false);
        changeModelLayerDress(thumb);
        engine::log("second scroll layer end click");
        return;
    }
    if (!chooser->isPauseSecondScrollLayer()) {
        chooser->resumeFollowSprite(thumb, false);
        engine::log("second scroll layer end resum no ani");
        return;
    }
    // Without "checkLayer" in the layout each drop counts as a miss and goes back to the list;
    // taps still dress the girl.
    if (!isMoveToCheckLayer(SelectUILayer::getMoveThumWorldPos(thumb))) {
        chooser->resumeFollowSprite(thumb, true);
        engine::log("second scroll layer end no check resume ani");
        return;
    }
    // The flight aims at the body slot of the open category, or at the middle of the scene when
    // there is no girl to ask.
    ModelLayer* model = modelLayer.get();
    const engine::Vec2 target =
        model ? model->getSlotWorldPosWithSelectUIFirstNameKey(chooser->getSelectFirstNameKey())
              : engine::Vec2(winSize.width / 2, winSize.height / 2);
    // Set before the flight starts, because its callback clears it. Set afterwards, a callback
    // that had already run would leave a landed item remembered as flying.
    itemFlyingToGirl = thumb;
    // Held weakly, since the thumbnail may be gone by the time of landing; then nothing is put on
    // and nothing is counted.
    engine::WeakPtr<KQSprite> flown(thumb);
    chooser->moveToChangePosAndResumeFollowSprite(thumb, target, [this, flown] {
        itemFlyingToGirl = nullptr;
        if (KQSprite* landed = flown.get()) changeModelLayerDress(landed);
    });
    engine::log("second scroll layer end check move to dress");
}

void P006::createdFinishSecondScrolllCallBack() {
    SelectUILayer* chooser = selectUILayer.get();
    ModelLayer* model = modelLayer.get();
    if (!chooser || !model) return;
    chooser->showSecondScrollThumSelectedStateWithTag(
        model->getTagWithSelectDress(chooser->getSelectFirstNameKey()));
}

bool P006::isMoveToCheckLayer(engine::Vec2 worldPoint) const {
    const KQLayer* zone = checkLayer.get();
    return zone && zone->getBoundingBox().containsPoint(worldPoint);
}

// The change is counted before the girl is asked, so a refused item or a category without a change
// moves "next" closer too. The selection mark, by contrast, follows her answer.
void P006::changeModelLayerDress(KQSprite* thumb) {
    checkNextButtonState();
    SelectUILayer* chooser = selectUILayer.get();
    ModelLayer* model = modelLayer.get();
    if (!chooser || !thumb) return;
    const std::optional<bool> changed =
        model ? changeByCategory(*model, chooser->getSelectFirstNameKey(), thumb->getTag()) : std::nullopt;
    if (changed.value_or(false)) {
        Common::sound.play("Common:004");
        chooser->showSecondScrollThumSelectedState(thumb);
    } else {
        chooser->showSecondScrollThumSelectedState(nullptr);
    }
}

// The counter runs 0, 1, -1: the first change makes it 1, the second finds 1 + 1 above 1 and sets
// -1, and each later one returns at once. So the button is enabled and its particle made a single
// time per scene.
void P006::checkNextButtonState() {
    if (dressChangeCount == -1) return;
    if (dressChangeCount + 1 <= 1) {
        ++dressChangeCount;
        return;
    }
    // Set before the button is looked up, so a layout without "next" also goes through here just
    // once.
    dressChangeCount = -1;
    KQSprite* next = nextButton.get();
    if (!next) return;
    next->setEnabled(true, true);
    next->setVisible(true);
    TQUtils::playAniWithBigSmallScale(next, 1.0f, kNextPulseScale, kPulseSeconds, -1);
    // The particle joins the button's own parent, where the button's position holds unchanged, one
    // z step above it. The member lets showScoreAni stop it later.
    nextButtonParticle = TQUtils::playPartilce(kNextButtonParticle, next->getParent(), next->getPosition(),
                                               next->getLocalZOrder() + 1, nullptr);
}

// Two phases count: an item with a follow sprite, and a thumbnail whose flight action still runs.
// The remembered thumbnail alone is not enough, because a stopped flight can leave it set.
bool P006::isItemOnTheWay() const {
    const SelectUILayer* chooser = selectUILayer.get();
    if (chooser && chooser->getFollowSprite()) return true;
    const KQSprite* flying = itemFlyingToGirl.get();
    return flying && flying->getActionByTag(SelectUILayer::kThumbFlightActionTag);
}

// A refused press changes nothing, so the button can be pressed again after the landing. An
// accepted one clears the tips, the finger and the top layer away before showScoreAni fixes the
// score.
void P006::nextButtonOnClick() {
    // The outfit that is scored must be the one the girl ends up wearing and that is saved.
    if (isItemOnTheWay()) {
        engine::log("TQ : P006DressUp: next waits for the item on its way to the girl");
        return;
    }
    Common::sound.play("Common:002");
    for (KQSprite* banner : {dressupTips.get(), rewardTips.get(), crownTips.get(), clothTips.get()})
        setNodeVisible(banner, false);
    setNodeVisible(tipsFinger.get(), false);
    setNodeVisible(topUiLayer.get(), false);
    Common::sound.play("Common:042");
    if (KQLayerJson* layout = sceneJson.get())
        TQUtils::playPartilce(kNextClickParticle, layout, engine::Vec2(winSize.width / 2, winSize.height / 2),
                              kOverlayZOrder, nullptr);
    showScoreAni();
}
