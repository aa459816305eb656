// The ice-cream game's feeding show: the girl and a friend at the table, two ice creams of the chosen
// juice slide in, and each of their three scoops is taken on a spoon and fed to a character's mouth;
// when both are eaten up (or "next" is tapped) the back talk follows.
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/ModelLayer.h"
#include "game/minigames/P004.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/TQUtils.h"

namespace {

constexpr const char* kOwner = "P004";
// Names the placeholder in the layout and also marks the ice cream that slides to it.
// getIcecreamSpoon compares this mark to pick the spoon, so both uses must keep the same text.
constexpr const char* kMainPlace = "mainIcecream";
constexpr const char* kFriendPlace = "noMainIcecream";
// The two states of a spoon, kept in its user string. They decide whether the next touch takes a
// new scoop or picks up the one already there.
constexpr const char* kSpoonEmpty = "noIcecream";
constexpr const char* kSpoonLoaded = "haveIcecream";
// Starting value of an ice cream's user tag, which counts the scoops left on it.
constexpr int kFullScoops = 3;
/// An ice cream starts this far to the side of its place and slides in.
constexpr float kIcecreamStartOffset = 500;
constexpr float kIcecreamInDelay = 1.0f;
constexpr float kIcecreamInSeconds = 0.5f;
/// Where a held spoon sits from the finger.
const engine::Vec2 kSpoonFromFinger(-40, 20);
// Pause between the bite and the check for the end, before the spoon goes back.
constexpr float kFeedCheckDelay = 0.2f;
constexpr float kSpoonBackSeconds = 0.3f;
constexpr int kEatenParticleZOffset = 10;
/// The buttons' corners on the UI layer.
constexpr float kNextInsetX = 70;
constexpr float kButtonInset = 60;

/// The characters as the mouth test numbers them: mouth area, skeleton, mood played once, idle after.
struct Character {
    const char* mouth;
    const char* skeleton;
    const char* mood;
    const char* idle;
};
// The index is kept in the fed character's user tag and read back for its mood, so the order
// matters. Entry 0 is the girl, who is animated through the model layer; the others play on their
// own skeletons.
constexpr Character kCharacters[4] = {
    {"mainModelMouth", "mainModel", "aniMood0106", "aniIdle01"},
    {"noMainModelMouth001", "noMainModel001", "aniMood0205", "aniIdle02"},
    {"noMainModelMouth002", "noMainModel002", "aniMood0404", "aniIdle04"},
    {"noMainModelMouth003", "noMainModel003", "aniMood0301", "aniIdle03"},
};

/// A finger of the tips: from its place to its end, every first + 1 + last seconds.
struct TipFinger {
    float firstWait;
    float lastWait;
};
// Both cycles last 14 s (3 + 1 + 10 and 5 + 1 + 8), so the fingers stay in step: the first moves
// from 3 to 4 s, the second from 5 to 6 s.
constexpr TipFinger kTipFingers[2] = {{3.0f, 10.0f}, {5.0f, 8.0f}};
constexpr float kTipMoveSeconds = 1.0f;

// Gives the touch in the space in which the node's position is set. Without a parent or a touch it
// returns the present position, so the node stays where it is.
engine::Vec2 touchInParent(const engine::Node* node, KQTouchEvent* event) {
    const engine::Node* parent = node->getParent();
    if (!parent || !event || !event->touch) return node->getPosition();
    return parent->convertToNodeSpace(event->touch->getLocation());
}

}  // namespace

// Fills the node table that the rest of the show reads. It has to run before the buttons, the
// hiding of the placeholders and the slide-in, which all take their nodes from here.
void P004::lookUpShowNodes(KQLayerJson* show) {
    const LayoutNodes nodes(show, kOwner);
    for (size_t k = 0; k < 4; ++k) {
        _show.characters[k] = nodes.skeleton(kCharacters[k].skeleton);
        _show.mouths[k] = nodes.layer(kCharacters[k].mouth);
    }
    _show.mainPlace = nodes.sprite(kMainPlace);
    _show.friendPlace = nodes.sprite(kFriendPlace);
    _show.mainSpoon = nodes.sprite("mainSpoon");
    _show.friendSpoon = nodes.sprite("noMainSpoon");
    _show.fingers = {nodes.sprite("finger001"), nodes.sprite("finger002")};
    _show.fingerEnds = {nodes.sprite("finger001_s"), nodes.sprite("finger002_s")};
    _show.next = nodes.sprite("next");
}

// Starts the show once, however often it is asked for: the delayed calls from the settled board
// may come more than once. With no star won, or no layout loaded, it goes straight to the result
// dialog with 0.
void P004::initDrinkShowJson() {
    if (_drinkShowStarted) {
        engine::log("TQ : P004: the drink show has started already");
        return;
    }
    // Set before the early exits, so the dialog can't be opened a second time from here either.
    _drinkShowStarted = true;
    stopPromptAniWithCanRemoveFruit();
    winStarCount = getWinStarCount();
    if (winStarCount < 1) {
        showWinGameDialog(0);
        return;
    }
    KQLayerJson* show = LayoutNodes::loadCentred(kShowFile, kOwner);
    if (!show) {
        showWinGameDialog(0);
        return;
    }
    addChild(show);
    drinkShowJson = show;
    lookUpShowNodes(show);

    KQSkeletonAnimation* girl = _show.characters[0].get();
    if (ModelLayer* model = ModelLayer::create(show)) {
        // The model is put at the girl's depth, so it sorts among the layout's other nodes as she
        // does.
        show->addChild(model, girl ? girl->getLocalZOrder() : 0);
        showModel = model;
    }
    engine::WeakPtr<P004> weak(this);
    engine::WeakPtr<KQLayerJson> weakShow(show);
    // The ice creams come in only after the change of layers. Both pointers are weak, and
    // playDrinkShowAni returns at once if the layout is gone.
    playChangeJsonAni(sceneJson.get(), show, true, [weak, weakShow] {
        if (P004* self = weak.get()) self->playDrinkShowAni(weakShow.get());
    });
    addShowButtons(show);

    // The placeholders only lend their position, scale and depth to the ice creams made later, so
    // they stay hidden, as do the tip fingers until their first turn.
    for (const auto& node : {_show.fingers[0], _show.fingers[1], _show.fingerEnds[0], _show.fingerEnds[1],
                             _show.mainPlace, _show.friendPlace})
        setNodeVisible(node.get(), false);
    for (const auto& spoon : {_show.friendSpoon, _show.mainSpoon}) {
        if (KQSprite* sprite = spoon.get()) {
            sprite->setVisible(false);
            sprite->setUserString(kSpoonEmpty);
            // Records the resting place to which restoreSpoon moves the spoon back.
            sprite->saveCurrentProperties();
        }
    }
    icecreamEaten = {false, false};
    const std::string friendName = drinkShowFriendSkeleton(g_playerLevelString);
    // Shows just the friend chosen for the player's level. The mouth test skips hidden characters,
    // so the other two can't be fed.
    for (size_t k = 1; k < 4; ++k)
        setNodeVisible(_show.characters[k].get(), friendName == kCharacters[k].skeleton);
}

void P004::addShowButtons(KQLayerJson* show) {
    KQLayer* ui = topUiLayer.get();
    engine::WeakPtr<P004> weak(this);
    engine::WeakPtr<KQLayerJson> weakShow(show);
    if (KQSprite* next = _show.next.get(); next && ui) {
        // Moved to the UI layer first, because the corner position below is meant for that layer
        // and not for the layout. Saving comes last so that the new place is the one recorded.
        TQUtils::reorderNodeToOtherParent(next, ui);
        next->setPosition(visibleRect.getMaxX() - kNextInsetX, visibleRect.getMaxY() - kButtonInset);
        next->saveCurrentProperties();
        next->setOnClick([weak, weakShow](engine::Node*, KQTouchEvent*) {
            Common::sound.play("Common:002");
            P004* self = weak.get();
            if (!self) return;
            // Leaving early stops the tips and opens the same talk that follows when both ice
            // creams are eaten.
            self->stopTipsWithDrinkToModel(weakShow.get());
            self->showPeopleTalkWithGameEnded(weakShow.get());
        });
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(next, {});
    }
    KQSprite* camera = KQSprite::create("button/camera.png", true);
    if (camera && ui) {
        camera->setPosition(visibleRect.getMinX() + kButtonInset, visibleRect.getMaxY() - kButtonInset);
        ui->addChild(camera);
        camera->saveCurrentProperties();
        camera->setOnClick([weak](engine::Node*, KQTouchEvent*) {
            if (P004* self = weak.get()) self->showSnapshot(nullptr);
        });
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(camera, {});
    }
}

// Creates the two ice creams, wires their touches and slides them in. Both use the main
// placeholder's scale and the friend placeholder's depth.
void P004::playDrinkShowAni(KQLayerJson* layout) {
    if (!layout) return;
    playTipsWithDrinkToModel(layout);
    KQSprite* mainPlace = _show.mainPlace.get();
    KQSprite* friendPlace = _show.friendPlace.get();
    const float scale = mainPlace ? mainPlace->getScale() : 1.0f;
    const int z = friendPlace ? friendPlace->getLocalZOrder() : 0;
    const struct {
        KQSprite* place;
        const char* name;
        // The sign picks the side: the main ice cream starts 500 to the right of its place, the
        // friend's 500 to the left.
        float offset;
    } icecreams[2] = {{mainPlace, kMainPlace, kIcecreamStartOffset},
                      {friendPlace, kFriendPlace, -kIcecreamStartOffset}};
    for (const auto& entry : icecreams) {
        KQSprite* icecream = KQSprite::create(icecreamShowPicture(selectedJuice, kFullScoops).c_str(), true);
        // A missing picture still gives a sprite, so the touches and the count of scoops work as
        // usual.
        if (!icecream) icecream = KQSprite::create();
        const engine::Vec2 place = entry.place ? entry.place->getPosition() : engine::Vec2::ZERO;
        icecream->setPosition(place + engine::Vec2(entry.offset, 0));
        icecream->setScale(scale);
        icecream->setUserTag(kFullScoops);
        icecream->setUserString(entry.name);
        layout->addChild(icecream, z);
        showIcecreams.emplace_back(icecream);
        setJuiceMoveEvent(layout, icecream);
        // Waits 1 s and slides for 0.5 s. Touch comes on only then, so an ice cream can't be used
        // on its way in. The raw pointer in the last step is valid because the action runs on that
        // very sprite.
        icecream->runAction(engine::Sequence::create(
            engine::DelayTime::create(kIcecreamInDelay),
            engine::CallFunc::create([] { Common::sound.play("Common:035"); }),
            engine::EaseBackOut::create(engine::MoveTo::create(kIcecreamInSeconds, place)),
            engine::CallFunc::create([icecream] {
                icecream->saveCurrentProperties();
                icecream->setEnabled(true, true);
            })));
    }
}

// Passes the touches on an ice cream to the three handlers below. The finger carries the spoon,
// not the ice cream; touch stays off until the slide-in ends.
void P004::setJuiceMoveEvent(KQLayerJson*, KQSprite* icecream) {
    icecream->setMoveAble(true);
    icecream->setEnabled(false, true);
    icecream->noClickMoveEffect();
    engine::WeakPtr<P004> weak(this);
    icecream->setOnTouchAble([weak](engine::Node* node, KQTouchEvent* event) {
        P004* self = weak.get();
        return self && self->icecreamOnTouchAble(node, event);
    });
    icecream->setOnWillMoveTo([weak](engine::Node* node, KQTouchEvent* event) {
        P004* self = weak.get();
        return self && self->icecreamOnWillMoveTo(node, event);
    });
    icecream->setOnTouchEnded([weak](engine::Node* node, KQTouchEvent* event) {
        if (P004* self = weak.get()) self->icecreamOnTouchEnded(node, event);
    });
}

// Decides whether a touch may start and puts a scoop on the spoon. An empty spoon takes one off
// the count: 3 becomes 2, then 1, then 0, and the picture follows. One more touch makes it -1 and
// is refused, as are all later ones. A spoon still loaded from a missed feeding is simply picked
// up again, at no cost.
bool P004::icecreamOnTouchAble(engine::Node* node, KQTouchEvent* event) {
    stopTipsWithDrinkToModel(drinkShowJson.get());
    auto* icecream = dynamic_cast<KQSprite*>(node);
    if (!icecream || icecream->getUserTag() == -1) return false;
    KQSprite* spoon = getIcecreamSpoon(icecream);
    if (!spoon) return false;
    if (spoon->getUserString() == kSpoonEmpty) {
        const int left = static_cast<int>(icecream->getUserTag()) - 1;
        icecream->setUserTag(static_cast<float>(left));
        engine::log("icecream name : %s, icecream int : %i", icecream->getUserString().c_str(), left);
        // Comes before the spoon is loaded and the picture changed, so no picture is asked for a
        // count of -1.
        if (left == -1) return false;
        spoon->setUserString(kSpoonLoaded);
        setNodeVisible(getIcecreamSpoonWithIcecream(spoon), true);
        icecream->loadSpriteTexture(icecreamShowPicture(selectedJuice, left).c_str(), false, true);
    }
    spoon->setVisible(true);
    spoon->setPosition(touchInParent(spoon, event) + kSpoonFromFinger);
    Common::sound.play("Drinks:008");
    return true;
}

// Keeps the spoon at the finger during the drag. It returns false in every case, and the only
// thing it moves is the spoon.
bool P004::icecreamOnWillMoveTo(engine::Node* node, KQTouchEvent* event) {
    auto* icecream = dynamic_cast<KQSprite*>(node);
    KQSprite* spoon = icecream ? getIcecreamSpoon(icecream) : nullptr;
    if (spoon && spoon->isVisible()) spoon->setPosition(touchInParent(spoon, event) + kSpoonFromFinger);
    return false;
}

// Feeds the character whose mouth the scoop is over, or sends the spoon back. After a miss the
// spoon stays loaded, so no scoop is lost.
void P004::icecreamOnTouchEnded(engine::Node* node, KQTouchEvent*) {
    auto* icecream = dynamic_cast<KQSprite*>(node);
    KQSprite* spoon = icecream ? getIcecreamSpoon(icecream) : nullptr;
    // A hidden spoon means that no drag is under way, so there is nothing to feed.
    if (!spoon || !spoon->isVisible()) return;
    KQSprite* scoop = getIcecreamSpoonWithIcecream(spoon);
    // The test uses the scoop's place in the world, not the finger's, because the spoon is held
    // off to the side. The spoon's own place serves if there is no scoop node.
    const engine::Vec2 point = scoop && scoop->getParent()
                                   ? scoop->getParent()->convertToWorldSpace(scoop->getPosition())
                                   : spoon->getParent()->convertToWorldSpace(spoon->getPosition());
    KQSkeletonAnimation* character = getModelSkWithJuice(drinkShowJson.get(), point);
    if (!character) {
        restoreSpoon(spoon);
        return;
    }
    Common::sound.play("Drinks:006");
    // Both ice creams are blocked through the pause and the way back, 0.2 + 0.3 s, so the spoon
    // isn't grabbed while its actions run.
    setEnabedWithIcecream(drinkShowJson.get(), false);
    setNodeVisible(scoop, false);
    // Must come before the particle call, which counts an ice cream as eaten only if its spoon is
    // empty.
    spoon->setUserString(kSpoonEmpty);
    playEatEndIcecreamParticle(icecream, spoon, icecream->getUserString() == kMainPlace ? 0 : 1);
    engine::WeakPtr<P004> weak(this);
    engine::WeakPtr<KQSkeletonAnimation> weakCharacter(character);
    // The action runs on the spoon itself, so the raw spoon pointer is valid in the callback; the
    // scene and the character are held weakly.
    spoon->runAction(engine::Sequence::create(engine::DelayTime::create(kFeedCheckDelay),
                                              engine::CallFunc::create([weak, weakCharacter, spoon] {
                                                  P004* self = weak.get();
                                                  if (!self) return;
                                                  self->checkEatAllIcecream();
                                                  if (KQSkeletonAnimation* fed = weakCharacter.get())
                                                      self->playModelHappyAniWithDrinkFinish(fed);
                                                  self->restoreSpoon(spoon);
                                              })));
}

KQSprite* P004::getIcecreamSpoon(KQSprite* icecream) const {
    if (!icecream) return nullptr;
    return icecream->getUserString() == kMainPlace ? _show.mainSpoon.get() : _show.friendSpoon.get();
}

// Looks for the friend's scoop as a child of the given spoon. If there is none, it takes the main
// scoop by name from the whole layout.
KQSprite* P004::getIcecreamSpoonWithIcecream(KQSprite* spoon) const {
    if (!spoon) return nullptr;
    if (auto* scoop = dynamic_cast<KQSprite*>(spoon->getChildByName("noMainSpoonIcecream"))) return scoop;
    KQLayerJson* show = drinkShowJson.get();
    return show ? show->getSubSprite("mainSpoonIcecream") : nullptr;
}

// Returns the first visible character whose mouth area holds the point, or null. The point is
// brought into the space of the mouth's parent, since that is where its bounding box is measured.
KQSkeletonAnimation* P004::getModelSkWithJuice(KQLayerJson*, engine::Vec2 worldPoint) const {
    for (size_t k = 0; k < 4; ++k) {
        KQLayer* mouth = _show.mouths[k].get();
        KQSkeletonAnimation* character = _show.characters[k].get();
        if (!mouth || !character || !mouth->getParent()) continue;
        const engine::Vec2 point = mouth->getParent()->convertToNodeSpace(worldPoint);
        if (character->isVisible() && mouth->getBoundingBox().containsPoint(point)) {
            // Leaves the index for playModelHappyAniWithDrinkFinish, which gets only the skeleton.
            character->setUserTag(static_cast<float>(k));
            return character;
        }
    }
    return nullptr;
}

// Plays the mood once and queues the looping idle after it. The character is known by the tag that
// the mouth test has just set; an index outside 0 to 3 plays nothing.
void P004::playModelHappyAniWithDrinkFinish(KQSkeletonAnimation* skeleton) {
    const int k = static_cast<int>(skeleton->getUserTag());
    if (k < 0 || k > 3) return;
    const Character& character = kCharacters[k];
    if (k == 0) {
        if (ModelLayer* model = showModel.get()) {
            model->playModelAnimation(character.mood, false);
            model->addModelAnimation(character.idle, true);
        }
        return;
    }
    skeleton->playAnimation(character.mood, false, 0);
    skeleton->addAnimation(character.idle, true, 0, 0);
}

// Marks an ice cream as eaten, once, when no scoop is left and its spoon is empty. After the last
// scoop is lifted the count is already 0, but the spoon is loaded, so the mark waits until that
// scoop has been fed.
void P004::playEatEndIcecreamParticle(KQSprite* icecream, KQSprite* spoon, int index) {
    if (icecream->getUserTag() > 0 || spoon->getUserString() != kSpoonEmpty) return;
    if (index < 0 || index > 1 || icecreamEaten[static_cast<size_t>(index)]) return;
    icecreamEaten[static_cast<size_t>(index)] = true;
    Common::sound.play("Common:004");
    TQUtils::playPartilce("particles/taskItemShow.plist", icecream->getParent(), icecream->getPosition(),
                          icecream->getLocalZOrder() + kEatenParticleZOffset, nullptr);
}

// Called after each feeding, but does nothing until both marks are set. The talk then starts after
// kEndTalkDelay, which leaves time for the last mood.
void P004::checkEatAllIcecream() {
    if (!icecreamEaten[0] || !icecreamEaten[1]) return;
    engine::WeakPtr<P004> weak(this);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kEndTalkDelay), engine::CallFunc::create([weak] {
                                     if (P004* self = weak.get())
                                         self->showPeopleTalkWithGameEnded(self->drinkShowJson.get());
                                 })));
}

// Moves the spoon back, hides it, and only then allows touches again. It leaves the loaded state
// alone, so a scoop that missed is still there on the next touch.
void P004::restoreSpoon(KQSprite* spoon) {
    setEnabedWithIcecream(drinkShowJson.get(), false);
    engine::WeakPtr<P004> weak(this);
    spoon->runAction(
        engine::Sequence::create(engine::MoveTo::create(kSpoonBackSeconds, spoon->getSavedPosition()),
                                 engine::Hide::create(), engine::CallFunc::create([weak] {
                                     if (P004* self = weak.get())
                                         self->setEnabedWithIcecream(self->drinkShowJson.get(), true);
                                 })));
}

void P004::setEnabedWithIcecream(KQLayerJson*, bool enabled) {
    // Switches both together, eaten ones too; those are turned away by their count in
    // icecreamOnTouchAble.
    for (const auto& icecream : showIcecreams) icecream->setEnabled(enabled, true);
}

void P004::playTipsWithDrinkToModel(KQLayerJson*) {
    for (size_t i = 0; i < 2; ++i) {
        KQSprite* finger = _show.fingers[i].get();
        KQSprite* end = _show.fingerEnds[i].get();
        if (!finger || !end) continue;
        // Saves the start, so that Place can put the finger back there at each round after the
        // move has taken it to its end.
        finger->saveCurrentPosition();
        finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(kTipFingers[i].firstWait),
            engine::Place::create(finger->getSavedPosition()), engine::Show::create(),
            engine::MoveTo::create(kTipMoveSeconds, end->getPosition()), engine::Hide::create(),
            engine::DelayTime::create(kTipFingers[i].lastWait))));
    }
}

// Called on every touch of an ice cream and on "next". Repeating it does no harm; stopping the
// endless action is needed as well as hiding, because its next round would show the finger again.
void P004::stopTipsWithDrinkToModel(KQLayerJson*) {
    for (const auto& finger : _show.fingers) {
        if (KQSprite* sprite = finger.get()) {
            sprite->stopAllActions();
            sprite->setVisible(false);
        }
    }
}
