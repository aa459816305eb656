// The load phase: freeing the caches, counting the target's preloads, the watchdog, building the
// target and showing it after the minimum time.
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "game/shell/Common.h"
#include "game/shell/Loading.h"
#include "game/shell/PLoader.h"
#include "kit/ZDToolbar.h"

void Loading::releaseResources() {
    KQSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    KQUtils::releaseLastScreenShot();
    engine::Director::getInstance()->purgeCachedData();
    Common::sound.clearAllExcept(std::vector<std::string>());
}

void Loading::loadNextSceneResources() {
    const PLoader* loader = PLoader::getLoader(_gameNumber);
    if (!loader || !loader->getAsyncLoadSceneSelector()) {
        createAndShowNextScene();
        return;
    }
    _pendingPreloads = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    _startListener = dispatcher->addCustomEventListener("AsyncPreloadStartNotification",
                                                        [this](engine::EventCustom*) { ++_pendingPreloads; });
    _completeListener =
        dispatcher->addCustomEventListener("AsyncPreloadCompleteNotification", [this](engine::EventCustom*) {
            _watchdogTicks = 0;
            // Completions of files queued before this load began can outnumber this load's own.
            if (--_pendingPreloads <= 0) createAndShowNextScene();
        });

    // The preloader announces every queued file synchronously, so the count is complete on return.
    loader->getAsyncLoadSceneSelector()();

    if (KQLayerJsonPreload::getInstance()->getTaskCount() > 0) {
        _watchdogTicks = 0;
        if (engine::Action* watchdog = runActionRepeatForever(1.0f, [this] { onWatchdogTick(); }))
            watchdog->setTag(kWatchdogActionTag);
    } else {
        createAndShowNextScene();
    }
}

void Loading::onWatchdogTick() {
    if (++_watchdogTicks <= kWatchdogTicks) return;
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "loading error, wait async callback timeout.");
    createAndShowNextScene();
}

void Loading::loadNextSceneSound() {
    Common::loadCommonEffect();
}

void Loading::createAndShowNextScene() {
    if (_nextSceneCreated) return;
    _nextSceneCreated = true;
    stopActionByTag(kWatchdogActionTag);

    engine::Node* node = createNextSceneNode(_gameNumber, _userData);
    if (!node) {
        // A test unregistered the scene mid-load, or its create function failed: stay here.
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: scene %d gave no node", "Loading",
                         _gameNumber);
        s_isLoading = false;
        ZDToolbar::setBackKeyEnabled(true);
        return;
    }
    _nextSceneNode = node;
    const int64_t elapsed = KQUtils::millisecond() - _startTime;
    if (elapsed >= kMinimumLoadingMs) {
        showNextScene(node);
        return;
    }
    runActionDelay(static_cast<float>(kMinimumLoadingMs - elapsed) / 1000.0f,
                   [this] { showNextScene(_nextSceneNode.get()); });
}
