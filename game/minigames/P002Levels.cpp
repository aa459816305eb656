// The town map's levels: stars, looks and lock states from the saved progress, the opening of the
// level to play next, and taps on levels.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "framework/core/KQSprite.h"
#include "game/minigames/P002.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/RewardShowDialog.h"
#include "game/shell/ShowUnlockLevelLayer.h"
#include "game/shell/TQUtils.h"

namespace {

constexpr const char* kUnlockParticle = "particles/star.plist";
constexpr const char* kTapParticle = "particles/dianji.plist";
constexpr int kUnlockParticleZOrder = 100;
// One direction of the pulse: the glow takes this long to grow to 1.2 and as long again to shrink
// to 1.0, so a full cycle lasts two seconds.
constexpr float kGlowPulseSeconds = 1.0f;
constexpr float kGlowPulseScale = 1.2f;

// The lock sprite's user string is where a level's lock state is kept, and levelLayerOnClick
// decides by it. A null sprite or a null state leaves everything as it was.
void setLockState(KQSprite* lock, const char* state) {
    if (lock && state) lock->setUserString(state);
}

}  // namespace

std::string P002::getLevelStringByLevelInt(int n) {
    const std::string level = mapLevelString(n);
    engine::log("levelString : %s", level.c_str());
    return level;
}

void P002::initLevelLock() {
    const std::vector<int> stars = DataAccess::getPlayerArchiveStar(g_selectArchiveNo);
    const int openLevel = DataAccess::getNowUnlockLevelInt(g_selectArchiveNo);
    int total = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        // The saved list may be shorter than the map; a level without an entry counts as having no
        // stars.
        const int count = level - 1 < static_cast<int>(stars.size()) ? stars[level - 1] : 0;
        setVisibleWithLevelStar(level, count);
        // The level's own stars are added before its state is worked out. With saved stars 3 and 2
        // and no entry for level 3, addUnlockLevelState gets 5 for level 3.
        total += count;
        if (level < openLevel)
            setStyleWithLevelIcon(level, kLevelIconPlayed);
        else
            addUnlockLevelState(level, total, openLevel);
        // Hidden for locked levels too: the sprite stays on the map only to carry the state
        // string.
        setNodeVisible(_levels[level - 1].lock.get(), false);
    }
    engine::log("total star count : %i", total);
}

void P002::setVisibleWithLevelStar(int level, int stars) {
    const LevelNodes* nodes = levelNodes(level);
    if (!nodes) return;
    for (int i = 1; i <= 3; ++i)
        if (KQSprite* star = nodes->stars[i - 1].get()) star->setVisible(i <= stars);
}

void P002::addUnlockLevelState(int level, int starsSoFar, int openLevel) {
    const LevelNodes* nodes = levelNodes(level);
    if (!nodes) return;
    const MapUnlockState state = mapUnlockState(level, starsSoFar, openLevel);
    setStyleWithLevelIcon(level, kLevelIconLocked);
    // Must come before the final style, because the open and played styles can overwrite this
    // string with kLevelUnlocked. While an unlock animation is pending, the open style returns
    // early and this state stays until playUnlockLevelAni replaces it.
    setLockState(nodes->lock.get(), state.lockState);
    if (state.style != kLevelIconLocked) setStyleWithLevelIcon(level, state.style);
}

// Every style first hides the glow. The locked style does nothing more: it resets neither the
// picture nor the lock string, so it cannot turn a played level back into a locked one.
void P002::setStyleWithLevelIcon(int level, LevelIconStyle style) {
    const LevelNodes* nodes = levelNodes(level);
    if (!nodes) return;
    KQSprite* picture = nodes->picture.get();
    KQSprite* glow = nodes->glow.get();
    KQSprite* lock = nodes->lock.get();
    if (glow) glow->setVisible(false);
    if (style == kLevelIconOpen) {
        // A pending unlock animation opens the level itself, with its effects.
        if (DataAccess::isShowUnlockLevelAni(g_selectArchiveNo)) return;
        setLockState(lock, kLevelUnlocked);
        playChangeToUnlockLevelAni(picture, glow, false);
    } else if (style == kLevelIconPlayed) {
        if (picture) picture->loadSpriteTexture(kPlayedPicture, false, true);
        setLockState(lock, kLevelUnlocked);
    }
}

void P002::playChangeToUnlockLevelAni(KQSprite* picture, KQSprite* glow, bool withEffects) {
    if (!picture || !glow) return;
    picture->loadSpriteTexture(kOpenPicture, false, true);
    glow->setVisible(true);
    // Ends an earlier pulse, so that a repeated call does not leave two endless scalings working
    // on the same glow.
    glow->stopActionByTag(kGlowPulseActionTag);
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kGlowPulseSeconds, kGlowPulseScale),
                                 engine::ScaleTo::create(kGlowPulseSeconds, 1.0f)));
    pulse->setTag(kGlowPulseActionTag);
    glow->runAction(pulse);
    if (!withEffects) return;
    TQUtils::playPartilce(kUnlockParticle, picture->getParent(), picture->getPosition(),
                          kUnlockParticleZOrder, nullptr);
    Common::sound.play("Common:012");
}

void P002::playUnlockLevelAni() {
    const int openLevel = DataAccess::getNowUnlockLevelInt(g_selectArchiveNo);
    // A refusal here leaves the pending flag set, so a later call can still play the animation.
    if (!mapMayPlayUnlockAnimation(openLevel, DataAccess::getPlayerTotalStarCount(g_selectArchiveNo))) return;
    DataAccess::savedIsShowUnlockLevelAni(g_selectArchiveNo, false);
    // After the last level's first clear there is no level 25: "8-3" only changes its look.
    const LevelNodes* nodes = levelNodes(std::min(openLevel, kLevelCount));
    if (!nodes) return;
    // With openLevel 25 the nodes are those of level 24, which initLevelLock already treats as
    // played because 24 is below 25, so its lock string needs no change.
    if (openLevel <= kLevelCount) setLockState(nodes->lock.get(), kLevelUnlocked);
    playChangeToUnlockLevelAni(nodes->picture.get(), nodes->glow.get(), true);
}

// The holder's tag is its level number; a null holder counts as level 1.
std::string P002::getClickLayerPreLevelString(KQLayer* holder) const {
    return mapPreLevelString(holder ? holder->getTag() : 1);
}

void P002::levelLayerOnClick(engine::Node* node, KQTouchEvent*) {
    auto* holder = node ? dynamic_cast<KQLayer*>(node->getParent()) : nullptr;
    if (!holder) return;
    const LevelNodes* nodes = levelNodes(holder->getTag());
    KQSprite* lock = nodes ? nodes->lock.get() : nullptr;
    if (holder->getParent()) {
        const engine::Size size = holder->getContentSize();
        // Position plus half the size gives the burst's place: a holder at (100, 50) sized 80 by
        // 60 gets it at (140, 80), one z step above itself.
        TQUtils::playPartilce(kTapParticle, holder->getParent(),
                              holder->getPosition() + engine::Vec2(size.width / 2, size.height / 2),
                              holder->getLocalZOrder() + 1, nullptr);
    }
    // A level without a lock sprite gives an empty string and ends in the last branch, the reward
    // dialog, as does any state other than the two locked ones.
    const std::string state = lock ? lock->getUserString() : "";
    if (state == kLevelLocked) {
        Common::sound.play("Common:003");
        // An earlier tip still showing goes first.
        if (ShowUnlockLevelLayer* earlier = openUnlockLayer.get()) earlier->removeFromParentAndCleanup(true);
        openUnlockLayer = nullptr;
        openUnlockLayerFor(holder, kUnlockLevelStylePreLevel);
    } else if (state == kLevelLockedWithStar) {
        // The dialog plays its own sound; an earlier tip stays.
        openUnlockLayerFor(holder, kUnlockLevelStyleStarGate);
    } else {
        if (RewardShowDialog* dialog = RewardShowDialog::create(holder->getUserString())) {
            addChild(dialog, kOverlayZOrder);
            dialog->show();
        }
    }
}

// The holder must not be null, since its tag is read here. If no layer can be made,
// openUnlockLayer keeps its value.
void P002::openUnlockLayerFor(KQLayer* holder, int style) {
    ShowUnlockLevelLayer* layer =
        ShowUnlockLevelLayer::create(style, getClickLayerPreLevelString(holder), holder->getTag());
    if (!layer) return;
    openUnlockLayer = layer;
    addChild(layer, kOverlayZOrder);
    engine::WeakPtr<P002> weakScene(this);
    engine::WeakPtr<ShowUnlockLevelLayer> weakLayer(layer);
    layer->setOnCloseCallBack([weakScene, weakLayer] {
        // Only the layer the map still points at is forgotten; a later one stays known.
        P002* scene = weakScene.get();
        // If tip B opened over tip A, closing A finds B in the field and leaves it there.
        if (scene && scene->openUnlockLayer.get() == weakLayer.get()) scene->openUnlockLayer = nullptr;
    });
}
