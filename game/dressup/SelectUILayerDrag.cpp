// A thumbnail pulled out of the clipped list: its unclipped copy that follows it above the list, the
// grey copy at its place, and the endings of the drag (back into the list, or to a target first).
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/platform/Log.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "game/dressup/SelectUILayer.h"

namespace {

/// The tint of the copy left in the list.
const engine::Color3B kPlaceholderColor(125, 125, 125);

}  // namespace

// Starts the visible part of a drag. The thumbnail turns invisible but stays in the list and goes
// on carrying the position, while one copy shows where it is and the other marks the place it
// left. A null or parentless thumbnail changes nothing, and a picture that gives no sprite only
// leaves out that copy.
void SelectUILayer::createFollowSpriteWithMoveThum(KQSprite* thumb) {
    engine::Node* list = thumb ? thumb->getParent() : nullptr;
    if (!list) return;
    // A pair left from an earlier drag goes first: the two fields hold one pair, and overwriting
    // them would lose the way to remove the old nodes.
    removeFollowSprites();
    thumb->setVisible(false);
    const std::string& file = thumb->getSpriteFileName();

    if (KQSprite* copy = KQSprite::create(file.c_str(), true)) {
        copy->setAnchorPoint(thumb->getAnchorPoint());
        // The parent is the panel, not the list, which keeps the list's window from clipping the
        // copy.
        addChild(copy, thumb->getLocalZOrder() + 1);
        copy->followNode(thumb, engine::Vec2::ZERO, true, true);
        // Where the thumbnail is now, not only from the next frame on.
        copy->setPosition(copy->getPositionFromNode(thumb));
        followSprite = copy;
    }
    if (KQSprite* placeholder = KQSprite::create(file.c_str(), true)) {
        // The saved position is the thumbnail's place in the list; its current position may
        // already be somewhere along the drag.
        placeholder->setPosition(thumb->getSavedPosition());
        placeholder->setAnchorPoint(thumb->getAnchorPoint());
        list->addChild(placeholder, thumb->getLocalZOrder());
        placeholder->setColor(kPlaceholderColor);
        followPlaceholderSprite = placeholder;
    }
}

// Works with both copies, one or none, so the start of a drag and its endings can call it without
// checking first.
void SelectUILayer::removeFollowSprites() {
    if (KQSprite* copy = followSprite.get()) copy->removeFromParentAndCleanup(true);
    if (KQSprite* placeholder = followPlaceholderSprite.get()) placeholder->removeFromParentAndCleanup(true);
    followSprite.reset();
    followPlaceholderSprite.reset();
}

// Undoes the setEnabled(false, true) at the start of both endings. A path that disabled the panel
// and never came here would leave it without touches.
void SelectUILayer::finishThumbFlight() {
    setEnabled(true, true);
    resumeSecondScrollLayer();
}

// Sends the thumbnail back to its saved position. Animated, the hidden thumbnail flies and the
// copy follows it; on landing the copies go and the thumbnail shows, and after a further pause the
// panel takes touches again. Without animation the same end state is reached within this call.
void SelectUILayer::resumeFollowSprite(KQSprite* thumb, bool animated) {
    if (!thumb) return;
    const engine::Vec2 home = thumb->getSavedPosition();
    setEnabled(false, true);
    // Ends a flight still under way together with its pending callbacks, which could otherwise
    // enable the panel in the middle of the new flight.
    thumb->stopAllActions();
    thumb->setEnabled(false, true);
    if (!animated) {
        removeFollowSprites();
        thumb->setPosition(home);
        thumb->setEnabled(true, true);
        thumb->setVisible(true);
        finishThumbFlight();
        return;
    }
    // The callbacks run after this call has returned, when the panel or the thumbnail may be gone,
    // so each is looked up again through a weak pointer.
    engine::WeakPtr<SelectUILayer> self(this);
    engine::WeakPtr<KQSprite> flown(thumb);
    engine::Action* flight = thumb->runAction(engine::Sequence::create(
        engine::MoveTo::create(kThumbFlightSeconds, home), engine::CallFunc::create([self, flown] {
            if (SelectUILayer* panel = self.get()) panel->removeFollowSprites();
            if (KQSprite* landed = flown.get()) {
                landed->setEnabled(true, true);
                landed->setVisible(true);
            }
        }),
        engine::DelayTime::create(kAfterFlightSeconds), engine::CallFunc::create([self] {
            if (SelectUILayer* panel = self.get()) panel->finishThumbFlight();
        })));
    flight->setTag(kThumbFlightActionTag);
}

// Flies the hidden thumbnail to the target with its copy following, puts it back at its saved
// position while still invisible, then removes the copies and shows it. The callback runs next,
// while the panel is still disabled; touches return after the pause. Without a list nothing
// happens and the callback is not called.
void SelectUILayer::moveToChangePosAndResumeFollowSprite(KQSprite* thumb, engine::Vec2 worldTarget,
                                                         const Callback& callback) {
    engine::Node* list = thumb ? thumb->getParent() : nullptr;
    if (!list) return;
    // MoveTo works in the coordinates of the thumbnail's parent, so the world target is converted
    // into the list's space.
    const engine::Vec2 target = list->convertToNodeSpace(worldTarget);
    setEnabled(false, true);
    engine::WeakPtr<SelectUILayer> self(this);
    engine::WeakPtr<KQSprite> flown(thumb);
    engine::Action* flight = thumb->runAction(engine::Sequence::create(
        engine::MoveTo::create(kThumbFlightSeconds, target), engine::Place::create(thumb->getSavedPosition()),
        engine::CallFunc::create([self, flown] {
            if (SelectUILayer* panel = self.get()) panel->removeFollowSprites();
            if (KQSprite* landed = flown.get()) landed->setVisible(true);
        }),
        engine::CallFunc::create(Callback(callback)), engine::DelayTime::create(kAfterFlightSeconds),
        engine::CallFunc::create([self] {
            if (SelectUILayer* panel = self.get()) panel->finishThumbFlight();
        })));
    flight->setTag(kThumbFlightActionTag);
}

// The thumbnail's position is relative to the list, so the list does the conversion. A null or
// parentless thumbnail gives the zero vector.
engine::Vec2 SelectUILayer::getMoveThumWorldPos(KQSprite* thumb) {
    engine::Node* list = thumb ? thumb->getParent() : nullptr;
    return list ? list->convertToWorldSpace(thumb->getPosition()) : engine::Vec2::ZERO;
}

// An unknown position is logged and still answered, with the zero vector that getMoveThumWorldPos
// returns for null.
engine::Vec2 SelectUILayer::getMoveThumWorldPosWithSelectTag(int position) const {
    KQSprite* thumb = getSecondScrollThumSprite(position);
    if (!thumb) engine::log("SelectUILayer: the list holds no thumbnail at %d", position);
    return getMoveThumWorldPos(thumb);
}

KQSprite* SelectUILayer::getFollowSprite() const {
    return followSprite.get();
}

KQSprite* SelectUILayer::getFollowPlaceholderSprite() const {
    return followPlaceholderSprite.get();
}
