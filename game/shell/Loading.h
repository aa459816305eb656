#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/events/EventListenerCustom.h"
#include "framework/core/KQLayer.h"
#include "game/shell/GameGlobals.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class KQLayerJson;

/// The one way between scenes after the splash: fades to a loading screen with a looping animation,
/// frees what the last scene left in the caches, preloads the target's scene files on the preloader's
/// threads, builds the target through the scene registry once they are in (or after 10 s without
/// news from the preloader), keeps the loading screen up at least 500 ms and fades to the target.
/// The back key is off for every toolbar meanwhile, and the screen takes every touch.
///
/// The engine scene holding a built scene is named with its scene name (Common::getGameName); the
/// loading screen's scene is named "Loading".
class Loading : public KQLayer {
public:
    /// 0 slides the loading screen in over the running scene, 1 loads, 2 slides it out (0 and 2 only
    /// in mode 3).
    enum Phase : int { kPhaseSlideIn = 0, kPhaseLoad = 1, kPhaseSlideOut = 2 };

    static constexpr const char* kLayoutFile = "game/json/loading.json";
    static constexpr const char* kLayoutAnimation = "aniLoading";
    static constexpr const char* kSceneName = "Loading";
    /// The watchdog's action on the node.
    static constexpr int kWatchdogActionTag = 1287;
    /// The loading node's tag in mode 3.
    static constexpr int kLoadingNodeTag = 36214;
    static constexpr float kFadeSeconds = 0.8f;
    /// The load step starts this long after the loading screen is up.
    static constexpr float kLoadDelaySeconds = 0.1f;
    /// The loading screen stays at least this long from the start of the load step.
    static constexpr int64_t kMinimumLoadingMs = 500;
    /// Seconds without a completed preload after which the target is built anyway (the tenth tick).
    static constexpr int kWatchdogTicks = 9;

    /// The entry point of every scene change: stops every sound but "Common:002", remembers the
    /// interstitial flag and starts the load phase. A number whose scene is not registered is logged
    /// and nothing changes.
    static void gotoScene(GameNumber number, void* userData, bool interstitial);
    /// Runs one phase in the current mode (s_loadingType); returns the loading node, or null.
    static Loading* gotoPhase(GameNumber number, void* userData, Phase phase);
    /// The registered create function of number called with userData: the autoreleased root node;
    /// null (logged) when the number is not registered.
    static engine::Node* createNextSceneNode(GameNumber number, void* userData);
    /// A new engine scene holding createNextSceneNode's node; null when there is none.
    static engine::Scene* createNextScene(GameNumber number, void* userData);

    using KQLayer::init;
    /// The full-window touch-swallowing screen with "game/json/loading.json" playing "aniLoading".
    virtual bool init(GameNumber number, void* userData, Phase phase);
    /// Runs the step of the node's phase.
    void doLoading();
    /// Load steps, in order: free the caches, preload the target's files, preload the common sounds;
    /// then build the target once and show it.
    void releaseResources();
    void loadNextSceneResources();
    void loadNextSceneSound();
    void createAndShowNextScene();
    void showNextScene(engine::Node* node);
    /// The end of mode 3: the loading node goes, the back key comes back.
    void onLoadScene3StepCompleted();

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    GameNumber getGameNumber() const { return _gameNumber; }
    Phase getPhase() const { return _phase; }
    /// When the load step began (KQUtils::millisecond); 0 before.
    int64_t getStartTime() const { return _startTime; }
    int getPendingPreloads() const { return _pendingPreloads; }
    KQLayerJson* getLoadingLayout() const { return _layout.get(); }

    /// A loading is running: from the start of gotoPhase until the target is shown.
    static bool s_isLoading;
    /// 1 replaces the scene at once, 2 (what gotoScene sets) fades through the loading screen, 3
    /// slides the loading screen over the running scene.
    static int s_loadingType;
    /// The interstitial flag of the last gotoScene.
    static bool s_isShowCharboostAds;
    /// Arrivals at the town map with the interstitial flag set, modulo 3.
    static int s_showAdsCount;
    /// The statics as at process start (for tests; the game never calls it).
    static void resetStatics();

private:
    /// Logs and answers false when number has no registered scene.
    static bool isRegistered(GameNumber number);
    /// An engine scene holding node, named with the scene name of number.
    static engine::Scene* wrapInScene(GameNumber number, engine::Node* node);
    void requestInterstitial();
    void onWatchdogTick();

    GameNumber _gameNumber = 0;
    void* _userData = nullptr;
    Phase _phase = kPhaseLoad;
    int64_t _startTime = 0;
    int _pendingPreloads = 0;
    int _watchdogTicks = 0;
    engine::RefPtr<engine::EventListenerCustom> _startListener;
    engine::RefPtr<engine::EventListenerCustom> _completeListener;
    engine::RefPtr<KQLayerJson> _layout;
    engine::RefPtr<engine::Node> _nextSceneNode;
    /// The target is built once per loading node.
    bool _nextSceneCreated = false;
};
