// The show layer's picker: the sliding panel, the opening, the category icons, building and
// decorating a category's list, the taps on its items and the two highlights.
#include <array>

#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQScrollItem.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQVScrollLayer.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/ListHighlight.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/ShowSceneSelectFriendLayer.h"
#include "game/dressup/ShowStageRules.h"
#include "game/shell/Common.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/TQUtils.h"

namespace {

/// Whether a category's list still starts at its last page and glides to its first, the first time
/// it opens in this run of the program (across show scenes).
std::array<bool, kShowCategoryCount> s_isFirstShowFriendScroll = [] {
    // Braces alone would leave the flags false, so they are filled here, before a scene can read
    // one.
    std::array<bool, kShowCategoryCount> flags{};
    flags.fill(true);
    return flags;
}();

// Gives the flag by address so that callers can clear it as well as read it. A category outside 1
// to kShowCategoryCount gives null, which covers the -1 that hideSelectFriendLayer sets.
bool* firstShowFlag(int category) {
    if (category < 1 || category > kShowCategoryCount) return nullptr;
    return &s_isFirstShowFriendScroll[static_cast<size_t>(category - 1)];
}

float itemHeight(const engine::Node* item) {
    return item->getContentSize().height * item->getScaleY();
}

}  // namespace

void ShowSceneSelectFriendLayer::resetShowStatics() {
    s_isFirstShowFriendScroll.fill(true);
    Particle_Is_Show.fill(false);
}

// ---- Panel

void ShowSceneSelectFriendLayer::initSelectUILayer() {
    const LayoutNodes nodes(layerJson.get(), "ShowSceneSelectFriendLayer");
    frameBg = nodes.sprite("frameBg");
    moveLayer = nodes.layer("moveLayer");
    touchLayer = nodes.layer("touchLayer");
    scrollShowLayer = nodes.layer("scrollShowLayer");
    for (int category = 1; category <= kShowCategoryCount; ++category)
        firstIcons[static_cast<size_t>(category - 1)] =
            nodes.sprite(kq::format("iconType%03i", category).c_str());

    if (KQLayer* panel = moveLayer.get()) {
        // The layout places the panel where it belongs when shown. That position must be saved
        // before the shift, because both slides work out their target from it: a saved x of 500
        // gives 680 when hidden.
        panel->saveCurrentProperties();
        panel->setPosition(panel->getSavedPosition() + engine::Vec2(kHiddenOffsetX, 0));
        panel->setUserString(kPanelHidden);
        panel->setLocalZOrder(kMoveLayerZOrder);
    }
    if (KQLayer* outside = touchLayer.get()) {
        // A touch outside the panel hides it but is not used up, so a character underneath can
        // take the same touch.
        outside->setTouchSwallowsTouches(false);
        outside->setOnClick([this](engine::Node*, KQTouchEvent*) { hideSelectFriendLayer(); });
    }
    for (int category = 1; category <= kShowCategoryCount; ++category) {
        KQSprite* icon = firstIcons[static_cast<size_t>(category - 1)].get();
        if (!icon) continue;
        icon->setTag(category);
        icon->setOnClick([this](engine::Node* node, KQTouchEvent* event) { firstIconOnClick(node, event); });
    }
}

std::string ShowSceneSelectFriendLayer::getPanelState() const {
    const KQLayer* panel = moveLayer.get();
    return panel ? panel->getUserString() : std::string();
}

void ShowSceneSelectFriendLayer::setTouchLayerEnabled(bool enabled) {
    if (KQLayer* outside = touchLayer.get()) outside->setEnabled(enabled, true);
}

void ShowSceneSelectFriendLayer::showSelectFriendLayerWithInit(float delay) {
    // A second call restarts the wait instead of opening the picker twice.
    stopActionByTag(kOpeningActionTag);
    engine::Action* opening =
        runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                               playTipsSkWithScaleModel();
                                               // The category has to be set before the list is
                                               // built, since the build goes on to
                                               // showSelectFriendLayer and the glide there reads
                                               // firstIconSelectInt.
                                               firstIconSelectInt = kShowGirlCategory;
                                               setVisibleWithFirstLight(getFirstIcon(kShowGirlCategory));
                                               createSecondScrollLayer(kShowGirlCategory);
                                           })));
    opening->setTag(kOpeningActionTag);
}

void ShowSceneSelectFriendLayer::showSelectFriendLayer(const Callback& callback) {
    KQLayer* panel = moveLayer.get();
    if (!panel) return;
    if (getPanelState() == kPanelShown) {
        playSecondScrollLayerLastToFirstPosAni();
        return;
    }
    // Outside taps are ignored until the slide in has ended, so they cannot send the panel back
    // halfway: 0.3 s of movement and 0.3 s of wait, 0.6 s in all.
    setTouchLayerEnabled(false);
    Common::sound.play("Dressup:005");
    // The state changes when the slide starts, not when it ends, so a call made during the
    // movement already takes the branch above.
    panel->setUserString(kPanelShown);
    // A slide out may still be running. Stopping it keeps two moves from pulling at the panel, but
    // also drops its last step, so the slide started here has to turn the touch layer on again
    // itself.
    panel->stopActionByTag(kSlideActionTag);
    engine::WeakPtr<ShowSceneSelectFriendLayer> self(this);
    engine::Action* slide = panel->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, panel->getSavedPosition()),
        engine::DelayTime::create(kSlideInWaitSeconds), engine::CallFunc::create([self, callback] {
            ShowSceneSelectFriendLayer* layer = self.get();
            if (!layer) return;
            layer->setTouchLayerEnabled(true);
            layer->playSecondScrollLayerLastToFirstPosAni();
            if (callback) callback();
        })));
    slide->setTag(kSlideActionTag);
}

void ShowSceneSelectFriendLayer::hideSelectFriendLayer() {
    KQLayer* panel = moveLayer.get();
    if (!panel || getPanelState() == kPanelHidden) return;
    Common::sound.play("Dressup:006");
    // With -1 no category has a first-show flag, and no mood number matches the chosen item, since
    // moods count from 1.
    firstIconSelectInt = -1;
    secondIconSelectInt = -1;
    setNodeVisible(firstLight.get(), false);
    setNodeVisible(secondLight.get(), false);
    setTouchLayerEnabled(false);
    panel->setUserString(kPanelHidden);
    panel->stopActionByTag(kSlideActionTag);
    engine::WeakPtr<ShowSceneSelectFriendLayer> self(this);
    engine::Action* slide = panel->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, panel->getSavedPosition() + engine::Vec2(kHiddenOffsetX, 0)),
        engine::CallFunc::create([self] {
            if (ShowSceneSelectFriendLayer* layer = self.get()) layer->setTouchLayerEnabled(true);
        })));
    slide->setTag(kSlideActionTag);
}

// The list was put at its last page by createSecondScrollLayer. The flag is cleared only when the
// glide really starts, so a list replaced before that leaves the next one of its category to start
// at the last page again.
void ShowSceneSelectFriendLayer::playSecondScrollLayerLastToFirstPosAni() {
    bool* firstShow = firstShowFlag(firstIconSelectInt);
    KQVScrollLayer* list = secondScrollLayer.get();
    if (!firstShow || !*firstShow || !list) return;
    *firstShow = false;
    // Tagged as the list's own settle, so that a finger on the list stops the glide.
    engine::Action* glide =
        list->runAction(engine::MoveTo::create(kFirstShowGlideSeconds, list->getFirstPagePosition()));
    glide->setTag(KQScrollLayer::kScrollActionTag);
}

// ---- Category icons

KQSprite* ShowSceneSelectFriendLayer::getFirstIcon(int category) const {
    if (category < 1 || category > kShowCategoryCount) return nullptr;
    return firstIcons[static_cast<size_t>(category - 1)].get();
}

void ShowSceneSelectFriendLayer::firstIconOnClick(engine::Node* node, KQTouchEvent*) {
    if (!node) return;
    Common::sound.play("Dressup:001");
    firstIconSelectInt = node->getTag();
    createSecondScrollLayer(firstIconSelectInt);
    setVisibleWithFirstLight(dynamic_cast<KQSprite*>(node));
    // The friend comes on as soon as its icon is tapped, before a mood is chosen. The build has
    // just set secondIconSelectInt to -1, so the first tap on a mood starts it and does not send
    // the friend off.
    if (isShowFriendCategory(firstIconSelectInt)) createNoMainModelSk(firstIconSelectInt);
}

void ShowSceneSelectFriendLayer::setVisibleWithFirstLight(KQSprite* icon) {
    showPanelIconHighlight(firstLight, kIconHighlightFile, moveLayer.get(), icon);
}

// ---- The list

KQScrollLayer* ShowSceneSelectFriendLayer::getSecondScrollLayer() const {
    return secondScrollLayer.get();
}

KQSprite* ShowSceneSelectFriendLayer::getSecondScrollThumSprite(int place) const {
    const KQVScrollLayer* list = secondScrollLayer.get();
    if (!list || place < 0 || place >= list->getItemCount()) return nullptr;
    return dynamic_cast<KQSprite*>(list->getItems()[static_cast<size_t>(place)]->getContentNode());
}

void ShowSceneSelectFriendLayer::createSecondScrollLayer(int category) {
    removeAllParticleLight();
    if (KQSprite* light = secondLight.get()) light->removeFromParentAndCleanup(true);
    secondLight.reset();
    if (KQVScrollLayer* old = secondScrollLayer.get()) old->removeFromParentAndCleanup(true);
    secondScrollLayer.reset();
    secondIconSelectInt = -1;

    std::vector<std::string> paths;
    // Tries every number and skips files that do not exist. Items are later counted by place, so
    // the files need to run from 1 without a gap: with 1, 2 and 4 there, the third item would
    // stand for mood 3.
    for (int number = 1; number <= kShowListMaxItems; ++number) {
        std::string path = showThumbFile(category, number);
        if (TQUtils::isFileExists(path.c_str())) paths.push_back(std::move(path));
    }
    KQSprite* background = frameBg.get();
    const KQLayer* window = scrollShowLayer.get();
    if (background && window) {
        const std::vector<engine::RefPtr<KQScrollItem>> items =
            KQScrollItem::create(paths, kThumbX, kThumbY, 1.0f);
        if (KQVScrollLayer* list = KQVScrollLayer::create()) {
            list->initWithItems(items, window->getBoundingBox(), nullptr, false, kListEffectOpacity,
                                engine::Color3B::GRAY, true, false, true, kListItemSpace, kListFirstOffset);
            background->addChild(list, kListZOrder);
            secondScrollLayer = list;
            const bool* firstShow = firstShowFlag(category);
            if (firstShow && *firstShow) list->setPosition(list->getLastPagePosition());
        }
    }
    addSecondThumEventAndBg(category);
    showSelectFriendLayer({});
}

void ShowSceneSelectFriendLayer::addSecondThumEventAndBg(int category) {
    KQVScrollLayer* list = secondScrollLayer.get();
    if (!list) return;
    // The items belong to the list, so a strong reference in their handlers would keep the list
    // alive through its own contents.
    engine::WeakPtr<KQVScrollLayer> weakList(list);
    const int count = list->getItemCount();
    for (int place = 0; place < count; ++place) {
        KQSprite* item = getSecondScrollThumSprite(place);
        if (!item) continue;
        item->noClickMoveEffect();
        item->saveCurrentPosition();
        item->setTag(place);
        // Items scrolled out of the list's window take no touches.
        item->setOnTouchAble([weakList](engine::Node*, KQTouchEvent* event) {
            KQVScrollLayer* owner = weakList.get();
            return owner && event && owner->containsTouchLocation(event->touch);
        });
        item->setOnClick(
            [this](engine::Node* node, KQTouchEvent* event) { secondScrollItemOnClick(node, event); });
        if (KQSprite* itemBackground = KQSprite::create(kItemBackgroundFile, true)) {
            // The background hangs half the thumbnail's drawn height below the item's position: y
            // 300 and a height of 60 give 270. As a child of the list it scrolls along, and its
            // lower z order puts it behind the thumbnail.
            itemBackground->setPosition(item->getPositionX(), item->getPositionY() - itemHeight(item) / 2);
            list->addChild(itemBackground, item->getLocalZOrder() - 2);
        }
        // The old marks went with the previous list; the flags bring them back, also those
        // switched on in an earlier show scene. Place 0 is effect 1.
        if (category == kShowEffectCategory) setVisibleWithParticleLight(item, isParticleShown(place + 1));
    }
}

void ShowSceneSelectFriendLayer::secondScrollItemOnClick(engine::Node* node, KQTouchEvent*) {
    auto* item = dynamic_cast<KQSprite*>(node);
    if (!item) return;
    Common::sound.play("Dressup:001");
    const int mood = item->getTag() + 1;
    const int category = firstIconSelectInt;
    if (category == kShowGirlCategory) {
        // The girl's choice is not kept in secondIconSelectInt, so a second tap on her mood starts
        // it afresh and does not take her off.
        ModelLayer* girl = modelLayer.get();
        playModelAni(girl ? girl->getModelSkeleton() : nullptr, kShowGirlCategory, mood);
        setVisibleWithSecondLight(item);
    } else if (isShowFriendCategory(category) && secondIconSelectInt == mood) {
        // With mood 3 chosen, another tap on place 2 gets here. Going back to -1 makes a third tap
        // bring the friend on again.
        secondIconSelectInt = -1;
        removeSelectSecondThingWithoutParticle(category, item);
        setVisibleWithSecondLight(nullptr);
    } else if (isShowFriendCategory(category)) {
        secondIconSelectInt = mood;
        // The friend may have been taken off by a second tap, and playNoMainModelAni does nothing
        // without one on stage, so it is brought on first.
        createNoMainModelSk(category);
        playNoMainModelAni(category, mood);
        setVisibleWithSecondLight(item);
    } else if (category == kShowEffectCategory) {
        particleButtonOnClick(item);
    }
    runCallback(secondScrollItemOnClickCallBack);
}

void ShowSceneSelectFriendLayer::setVisibleWithSecondLight(KQSprite* item) {
    showListItemHighlight(secondLight, kItemHighlightFile, item);
}
