// The scene base: geometry, UI layers, the main layout, music and the release after entering.
#include "game/shell/PBase.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "game/dressup/ShowSceneSelectFriendLayer.h"
#include "game/shell/Common.h"
#include "game/shell/SceneMusic.h"
#include "kit/ZDToolbar.h"

namespace {

KQLayer* addUiLayer(PBase* scene) {
    KQLayer* layer = KQLayer::create();
    layer->saveCurrentPosition();
    scene->addChild(layer, PBase::kUiLayerZOrder);
    return layer;
}

}  // namespace

bool PBase::init() {
    if (!KQLayer::init()) return false;
    KQUtils::randomize();

    engine::Director* director = engine::Director::getInstance();
    winSize = director->getWinSize();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    visibleRect = engine::Rect(visibleOrigin, visibleSize);

    // Both layers have the same z order, so the order of adding decides which draws on top;
    // swapping these lines would swap them on screen.
    topUiLayer = addUiLayer(this);
    bottomUiLayer = addUiLayer(this);

    // The number comes from the derived class, which works here because createSceneNode calls init
    // after construction, not from the constructor.
    if (getGameNumber() == kGameWelcome) {
        addChild(
            ZDToolbar::createBackKey([] { KQUtils::callaction_void(ZDToolbar::kQuitDialogAction, ""); }));
    } else if (getGameNumber() == kGameMain) {
        initPopupMenu();
    }
    return true;
}

void PBase::initSceneJson(const char* file) {
    // The test is on the weak pointer, so a scene that has set sceneJson to null can load a layout
    // again.
    if (sceneJson) return;
    KQLayerJson* layout = KQLayerJson::create(file);
    if (!layout) {
        // A null file name is replaced in the log line, since %s must not be given a null pointer.
        engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: %s cannot load its layout %s", "PBase",
                         getGameName().c_str(), file ? file : "(none)");
        return;
    }
    sceneJson = layout;
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    layout->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(layout, 0);
    // Comes last because the picker layer is built over the layout, which must be placed and added
    // by then.
    if (isShowSceneWithThis()) initShowScenePopupMenu();
}

void PBase::playGameBgMusic() {
    Common::sound.playBackgroundMusic(gameBgMusicKey(getGameNumber()), -1);
}

void PBase::onEnterTransitionDidFinish() {
    KQLayer::onEnterTransitionDidFinish();
    playGameBgMusic();
    // The picker is made along with the layout, so it is null when the layout could not be loaded.
    if (isShowSceneWithThis())
        if (ShowSceneSelectFriendLayer* picker = selectFriendLayer.get())
            picker->showSelectFriendLayerWithInit(kShowPickerOpenDelay);
    // Drops a release still waiting from an earlier entry, so that one at most is pending and its
    // delay starts afresh.
    stopActionByTag(kReleaseActionTag);
    engine::Action* release = engine::Sequence::create(
        engine::DelayTime::create(kReleaseDelaySeconds), engine::CallFunc::create([] {
            // What the previous scene left: skeleton data and textures that nothing holds any more.
            KQSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
            engine::Director::getInstance()->purgeCachedData();
        }));
    release->setTag(kReleaseActionTag);
    runAction(release);
}

void PBase::onExit() {
    KQLayer::onExit();
    KQUtils::hideAds();
}

std::string PBase::getGameName() const {
    return Common::getGameName(getGameNumber());
}

bool PBase::isShowSceneWithThis() const {
    const GameNumber number = getGameNumber();
    // Relies on the show scenes having consecutive numbers, 7 to 11: both ends belong to the
    // range, while 6 and 12 do not.
    return number >= kGameShowGym && number <= kGameShowEvening;
}
