/*
 * Builds the town map, binds its taps and plays what happens on entry. The layout step fills the
 * tables of level and building nodes, puts the strip into a scroller and works out where the map
 * should rest; the entry step later pans to that same offset. The saved first-show flag links the
 * two: the build reads it to choose the starting position, and it is cleared only once the
 * transition has finished. The photo book is set up apart from the map, at build time and again
 * whenever a snapshot closes.
 */
#include "game/minigames/P002.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/HVScrollLayer.h"
#include "game/dressup/ShowPhotoLayer.h"
#include "game/shell/Common.h"
#include "game/shell/CommonWithNewFunction.h"
#include "game/shell/DataAccess.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/ShowUnlockLevelLayer.h"
#include "game/shell/TQUtils.h"

namespace {

/// The pager's view: the design size.
const engine::Size kMapViewSize(kDesignWidth, kDesignHeight);

}  // namespace

engine::Node* P002::createSceneNode(void* param) {
    return PBase::createSceneNode<P002>(param);
}

void P002::asyncLoadSceneResource() {
    KQLayerJsonPreload* preload = KQLayerJsonPreload::getInstance();
    for (const char* file : {kLayoutFile, "game/json/rewardDialog.json", ShowPhotoLayer::kLayoutFile})
        preload->asyncPreload(file, nullptr, {});
}

bool P002::init() {
    if (!PBase::init()) return false;
    // Has to come before the layout step, which fills mapScroller and mapStartOffset; resetting
    // them afterwards would lose the scroller and the entry pan with it.
    initVariable();
    initSceneJson(kLayoutFile);
    if (DataAccess::isShowPhotoButton()) initPhotoButton();
    return true;
}

void P002::initVariable() {
    mapScroller = nullptr;
    openUnlockLayer = nullptr;
    photoButton = nullptr;
    mapStartOffset = engine::Vec2::ZERO;
    g_gotoNextSceneWithDressFinished = kGameMain;
}

void P002::initSceneJson(const char* file) {
    PBase::initSceneJson(file);
    // findMapNodes dereferences sceneJson without a test, so this check guards the whole map
    // build.
    if (sceneJson) initWithMap();
}

// Fills both tables by node name. Holders, pictures, glows and stars are named by the level
// string, locks by the plain number: level 7 has "lock007". Building 3 has "main003Layer",
// "main003" and "mainWord003".
void P002::findMapNodes() {
    const LayoutNodes nodes(sceneJson.get(), "P002Main");
    _strip = nodes.layer("bg_main");
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string level = mapLevelString(n);
        LevelNodes& found = _levels[n - 1];
        found.holder = nodes.layer(("level" + level).c_str());
        found.picture = nodes.sprite(("levelImg" + level).c_str());
        found.glow = nodes.sprite(("levelShadow" + level).c_str());
        for (int star = 1; star <= 3; ++star)
            found.stars[star - 1] = nodes.sprite(kq::format("mainStar%s-%03i", level.c_str(), star).c_str());
        found.lock = nodes.sprite(kq::format("lock%03i", n).c_str());
    }
    for (int b = 1; b <= kBuildingCount; ++b) {
        BuildingNodes& found = _buildings[b - 1];
        found.area = nodes.layer(kq::format("main%03iLayer", b).c_str());
        // A building without skeletons still has its sound and particles.
        KQLayerJson* layout = sceneJson.get();
        found.body = layout->getSubSkeleton(kq::format("main%03i", b).c_str());
        found.sign = layout->getSubSkeleton(kq::format("mainWord%03i", b).c_str());
    }
}

const P002::LevelNodes* P002::levelNodes(int n) const {
    // Level numbers start at 1 and indices at 0: 24 gives index 23, while 0 and 25 give null.
    return n >= 1 && n <= kLevelCount ? &_levels[n - 1] : nullptr;
}

void P002::initWithMap() {
    findMapNodes();
    engine::Node* strip = _strip.get();
    // Without the strip there is no scroller, and no tap is bound or level state set.
    if (!strip) return;
    HVScrollLayer* scroller = HVScrollLayer::create(kMapViewSize, {strip}, false, 0);
    if (!scroller) return;
    mapScroller = scroller;
    scroller->bounceMargin = kBounceMargin;
    scroller->setPosition(winSize.width / 2, winSize.height / 2);
    sceneJson->addChild(scroller);

    // Where the level to play next comes into view.
    const float mapWidth = strip->getContentSize().width;
    const float windowWidth = winSize.width;
    const int openLevel = DataAccess::getNowUnlockLevelInt(g_selectArchiveNo);
    // A number past the last level, such as 25 with everything open, is held at 24. A number below
    // 1 finds no nodes, and the offset stays zero.
    const LevelNodes* open = levelNodes(std::min(openLevel, kLevelCount));
    if (KQLayer* holder = open ? open->holder.get() : nullptr; holder && holder->getParent()) {
        // World x moves with the scroll, so it is measured before the container is positioned
        // below.
        const float x = holder->getParent()->convertToWorldSpace(holder->getPosition()).x;
        mapStartOffset = engine::Vec2(mapStartOffsetX(x, windowWidth, mapWidth), 0);
    }
    // A key never saved counts as the first entry. The flag is only read here, because
    // onEnterTransitionDidFinish needs the same answer.
    const bool first = engine::KeyValueStore::instance().getBoolForKey(kFirstShowKey, true);
    // The first entry starts at the right end: with a window of 1000 and a map of 3000 the
    // container sits at -2000, which puts both right edges together.
    scroller->container->setPosition(first ? engine::Vec2(windowWidth - mapWidth, 0) : mapStartOffset);

    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelNodes& level = _levels[n - 1];
        if (KQLayer* holder = level.holder.get()) {
            // The level's string and number are stored on the holder, while the tap is bound to
            // the picture.
            holder->setUserString(mapLevelString(n));
            holder->setTag(n);
        }
        if (KQSprite* picture = level.picture.get()) {
            TQUtils::changeSpriteToButtonClickQBreathingAniStyle(picture, {});
            picture->setOnClick(
                [this](engine::Node* node, KQTouchEvent* event) { levelLayerOnClick(node, event); });
        }
    }
    for (int b = 1; b <= kBuildingCount; ++b) {
        KQLayer* area = _buildings[b - 1].area.get();
        if (!area) continue;
        // The building timer reads this tag back to know which building it chose, so it must stay
        // the 1-based number.
        area->setTag(b);
        area->noClickMoveEffect();
        const engine::Size size = area->getContentSize();
        area->setCustomizeTouchRect(engine::Rect(0, 0, size.width, size.height), true);
        area->setOnClick([this, b](engine::Node* node, KQTouchEvent*) {
            // Restarting the timer around a tap gives the tapped building a full 5 s before the
            // next random one plays.
            stopBuildAniWithRandomTime();
            playBuildClickAni(static_cast<KQLayer*>(node), b, true);
            playBuildAniWithRandomTime();
        });
    }
    initLevelLock();
}

// Safe to call repeatedly: the first half makes the button only while none exists, and the second
// half runs each time to show a waiting photo.
void P002::initPhotoButton() {
    if (!photoButton && topUiLayer) {
        KQSprite* button = KQSprite::create(kPhotoBookPicture, true);
        if (button) {
            button->setPosition(visibleRect.getMaxX() - 60, visibleRect.getMaxY() - 100);
            topUiLayer->addChild(button, kOverlayZOrder);
            photoButton = button;
            button->setOnClick([this](engine::Node* node, KQTouchEvent*) {
                auto* book = static_cast<KQSprite*>(node);
                Common::sound.play("Common:002");
                book->loadSpriteTexture(kPhotoBookPicture, false, true);
                book->stopAllActions();
                // Stopping the wiggle midway leaves the book tilted, so it is set upright by hand.
                book->setRotation(0);
                // With the flag cleared, the next initPhotoButton call returns before the wiggle.
                DataAccess::setIsHaveNewAppPhoto(false);
                if (ShowPhotoLayer* album = ShowPhotoLayer::create()) addChild(album, kOverlayZOrder);
            });
        }
    }
    KQSprite* button = photoButton.get();
    if (!button || !DataAccess::isHaveNewAppPhoto()) return;
    button->loadSpriteTexture(kNewPhotoBookPicture, false, true);
    // A wiggle already running (a second photo kept while one waits) starts again from upright.
    button->stopActionByTag(kPhotoWiggleActionTag);
    button->setRotation(0);
    // Swings 0, 10, -10, 0 degrees in 0.4 s. The middle turn covers twice the angle in twice the
    // time, and ending at 0 lets the cycle repeat without a jump.
    engine::Action* wiggle = engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseOut::create(engine::RotateTo::create(0.1f, 10), 1),
                                 engine::EaseInOut::create(engine::RotateTo::create(0.2f, -10), 1),
                                 engine::EaseIn::create(engine::RotateTo::create(0.1f, 0), 1)));
    wiggle->setTag(kPhotoWiggleActionTag);
    button->runAction(wiggle);
}

void P002::playAniWithEnterScene() {
    HVScrollLayer* scroller = mapScroller.get();
    // Returns before touches go off; otherwise nothing would ever switch them on again.
    if (!scroller) return;
    setEnabled(false, true);
    // The pan runs on the scroller's container, not on the scene, so its last step checks that the
    // scene still exists.
    engine::WeakPtr<P002> weakScene(this);
    engine::Action* pan = engine::Sequence::create(
        engine::MoveTo::create(kEnterPanSeconds, engine::Vec2::ZERO),
        engine::MoveTo::create(kEnterSettleSeconds, mapStartOffset), engine::CallFunc::create([weakScene] {
            if (P002* scene = weakScene.get()) scene->setEnabled(true, true);
        }));
    pan->setTag(kEnterPanActionTag);
    scroller->container->runAction(pan);
}

void P002::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    CommonWithNewFunction::showBigMoreGameButton(this, 10, 10, 2, 1, true, false);
    KQUtils::callaction_void(kMapEnteredAction, "");
    if (DataAccess::getSavedStarCountByLevelString(g_selectArchiveNo, "1-2") >= 1)
        Common::showFirstTimeRate();

    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // Read once before it is cleared below, since both the unlock delay and the pan depend on it.
    const bool first = store.getBoolForKey(kFirstShowKey, true);
    if (DataAccess::isShowUnlockLevelAni(g_selectArchiveNo)) {
        stopActionByTag(kUnlockAnimationActionTag);
        // On the first entry the pan takes 2.0 + 0.3 s, so a 3 s wait starts the unlock 0.7 s
        // after the map has settled.
        engine::Action* unlock = engine::Sequence::create(
            engine::DelayTime::create(first ? kFirstUnlockDelaySeconds : kUnlockDelaySeconds),
            engine::CallFunc::create([this] { playUnlockLevelAni(); }));
        unlock->setTag(kUnlockAnimationActionTag);
        runAction(unlock);
    }
    if (first) {
        store.setBoolForKey(kFirstShowKey, false);
        // Written out before the pan starts, so a pan cut short is not shown again on the next
        // entry.
        store.flush();
        playAniWithEnterScene();
    }
    playBuildAniWithRandomTime();
    Common::sound.play("Common:020");
}

void P002::onExit() {
    PBase::onExit();
    CommonWithNewFunction::hideBigMoreGameButton();
}

void P002::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    if (DataAccess::isShowPhotoButton()) initPhotoButton();
}
