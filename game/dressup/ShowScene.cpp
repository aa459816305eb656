/*
 * Loads the layout a subclass names, adds a back key that returns to the main scene, and queues
 * the files a show needs.
 */
#include "game/dressup/ShowScene.h"

#include "framework/scene/KQLayerJsonPreload.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/shell/Loading.h"
#include "kit/ZDToolbar.h"

bool ShowScene::init() {
    if (!PBase::init()) return false;
    // Virtual, so the override below runs and the back key follows the layout.
    initSceneJson(getLayoutFile());
    return true;
}

void ShowScene::initSceneJson(const char* file) {
    PBase::initSceneJson(file);
    addChild(ZDToolbar::createBackKey([] { Loading::gotoScene(kGameMain, nullptr, true); }));
}

void ShowScene::preloadShowFiles(const char* layout) {
    KQLayerJsonPreload* preload = KQLayerJsonPreload::getInstance();
    for (const char* file : {layout, PeopleTalkLayer::kTalkLayoutFile})
        preload->asyncPreload(file, nullptr, {});
}
