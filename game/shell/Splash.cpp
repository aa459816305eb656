/*
 * Keeps the opening scene up while the welcome scene is built, then swaps the two. init stamps the
 * start time, the end of the enter transition schedules onCreateNextScene, and that either calls
 * onGotoNextScene directly or schedules it for the time still left. _nextScene holds the finished
 * scene between building and switching.
 */
#include "game/shell/Splash.h"

#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQUtils.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Loading.h"

engine::Scene* Splash::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(kSceneName);
    if (Splash* splash = engine::createAutoreleased<Splash>()) scene->addChild(splash);
    return scene;
}

bool Splash::init() {
    if (!engine::Layer::init()) return false;
    _startTime = KQUtils::millisecond();
    DataAccess::initAllRewardToUserDefault();
    return true;
}

void Splash::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    scheduleOnce([this](float elapsed) { onCreateNextScene(elapsed); }, 0, "onCreateNextScene");
}

void Splash::onCreateNextScene(float) {
    // Built here with its files read at once, not through the preloader.
    _nextScene = Loading::createNextScene(kGameWelcome, nullptr);
    if (!_nextScene) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", "Splash",
                         "no welcome scene is built; the splash stays");
        return;
    }
    // The time spent building counts towards the minimum. If 1200 ms have passed since init, 1800
    // remain and the switch is scheduled 1.8 s ahead; from 3000 ms on it happens at once.
    const int64_t remaining = _startTime + kMinimumSplashMs - KQUtils::millisecond();
    if (remaining <= 0)
        onGotoNextScene(0);
    else
        scheduleOnce([this](float elapsed) { onGotoNextScene(elapsed); },
                     static_cast<float>(remaining) / 1000.0f, "onGotoNextScene");
}

void Splash::onGotoNextScene(float) {
    engine::Director::getInstance()->replaceScene(_nextScene.get());
    KQUtils::callaction_void(kSplashOverAction, "");
    // The reference is dropped only after replaceScene has been given the scene.
    _nextScene = nullptr;
}
