// The loading scene between scenes of the test's own: its timing, its preload counting and watchdog,
// what it frees, the interstitial requests and the sounds, played from the launch on.
#include "game/shell/Loading.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "game/shell/Common.h"
#include "kit/ZDToolbar.h"
#include "tests/game/shell/ShellTestScenes.h"

namespace {

using shelltest::SceneLog;

int64_t now() {
    return KQUtils::millisecond();
}

// The listeners run before this returns, so a test can check the effect on the very next line.
void post(const char* notification) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(notification);
}

void queue(const char* file) {
    KQLayerJsonPreload::getInstance()->asyncPreload(file, nullptr, {});
}

/// Scene 1 (the welcome scene the splash shows) goes to scene 2 on a tap of "start"; tests give scene 2
/// its preloading.
class LoadingTest : public shelltest::ShellTest {
protected:
    // The scenes have to be registered before the launch, which already shows the first of them.
    // The preload function is looked up when the loading screen calls it, so a test can still set
    // it after the launch.
    void beforeLaunch() override {
        ShellTest::beforeLaunch();
        registerTestScene(kGameWelcome, welcome,
                          [this] { Loading::gotoScene(kGameMain, &parameter, false); });
        registerTestScene(kGameMain, next, {}, [this] {
            if (preload) preload();
        });
        registerTestScene(kGameCloth, other);
    }

    void SetUp() override {
        ShellTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    /// The loading node of the running loading screen, or null.
    static Loading* loadingNode() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // This finds the node only while the loading screen is a scene of its own; the overlay
        // test uses the pointer that gotoPhase returns instead.
        if (!scene || scene->getName() != Loading::kSceneName) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* loading = dynamic_cast<Loading*>(child)) return loading;
        return nullptr;
    }

    /// Taps "start" and runs until the loading screen's load step has begun.
    Loading* startLoading() {
        if (!tap("start")) return nullptr;
        // The start time stays at 0 until the load step begins, which makes it the sign to wait
        // for. The returned node lives only as long as the loading screen, so tests must not use
        // it after the target is shown.
        if (!runUntil([] { return loadingNode() && loadingNode()->getStartTime() > 0; }, "the load step"))
            return nullptr;
        return loadingNode();
    }

    SceneLog welcome, next, other;
    // Only the address matters: the target has to receive this very pointer.
    int parameter = 0;
    // Left empty, it means that scene 2 has nothing to preload.
    std::function<void()> preload;
};

TEST_F(LoadingTest, FromTheLaunchThroughTheSplashAndTheLoadingScreenIntoTheNextSceneWithTheCachesFreed) {
    // This call is made once by the launch; the same check at the end shows that a scene change
    // does not repeat it.
    EXPECT_EQ(javaCalls(14).size(), 1u);
    EXPECT_EQ(welcome.created, 1);
    // What the welcome scene leaves behind: a screenshot, an unused texture, unused skeleton data.
    ASSERT_TRUE(KQUtils::captureScreen(engine::Director::getInstance()->getRunningScene(), false));
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    ASSERT_TRUE(textures->addImage("particles/particle.png"));
    ASSERT_TRUE(KQSkeletonDataCache::getInstance()->addSkeletonData("game/skeleton/sample_girl.json",
                                                                    "game/skeleton/sample_girl.atlas"));

    ASSERT_TRUE(tap("start"));
    // Both take effect within the tap itself, before the loading screen is up, so the back key
    // cannot start a second change in between.
    EXPECT_TRUE(Loading::s_isLoading);
    EXPECT_FALSE(ZDToolbar::isBackKeyEnabled());
    ASSERT_TRUE(runUntil([] { return screenName() == "Loading"; }, "the loading screen"));
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_TRUE(ZDToolbar::isBackKeyEnabled());
    EXPECT_FALSE(Loading::s_isLoading);
    EXPECT_EQ(next.created, 1);
    EXPECT_EQ(next.parameter, &parameter);
    EXPECT_EQ(KQUtils::getLastScreenShotImage(), nullptr);
    // The texture was added by its short name but is looked up by its resolved path.
    EXPECT_EQ(textures->getTextureForKey(
                  engine::FileUtils::instance().fullPathForFilename("particles/particle.png")),
              nullptr);
    EXPECT_EQ(KQSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/sample_girl.json"), nullptr);
    EXPECT_EQ(javaCalls(14).size(), 1u);
}

TEST_F(LoadingTest, TheLoadingScreenShowsItsAnimationAcrossTheWindowAndTakesEveryTouch) {
    Loading* loading = startLoading();
    ASSERT_TRUE(loading);
    KQLayerJson* layout = loading->getLoadingLayout();
    ASSERT_TRUE(layout);
    // The box is measured in world coordinates, so any scaling of the layout is included when it
    // is compared with the window's width of 768.
    const engine::Rect box = KQUtils::calculateAABBInWorld(layout->getSubNode("bg"));
    EXPECT_NEAR(box.getMinX(), 0, 0.5);
    EXPECT_NEAR(box.getMaxX(), 768, 0.5);
    const float turned = layout->getSubNode("loadingStar")->getRotation();
    runFrames(6);
    EXPECT_NE(layout->getSubNode("loadingStar")->getRotation(), turned);

    // Something clickable under the loading screen hears nothing.
    KQSprite* below = KQSprite::create("button/next.png", true);
    below->setPosition(384, 400);
    int clicks = 0;
    below->setOnClick([&clicks](engine::Node*, KQTouchEvent*) { ++clicks; });
    // The sprite sits in the same scene at a lower order and right under the tapped point, so only
    // the loading screen can keep the tap from it.
    loading->getParent()->addChild(below, -1);
    tap(point(384, 400));
    EXPECT_EQ(clicks, 0);
}

TEST_F(LoadingTest, WithNothingToPreloadTheTargetIsBuiltAtOnceAndShownHalfASecondAfterTheLoadStepBegan) {
    Loading* loading = startLoading();
    ASSERT_TRUE(loading);
    const int64_t start = loading->getStartTime();
    ASSERT_TRUE(runUntil([this] { return next.created > 0; }, "the target to be built"));
    // Delays count from the start of the frame they begin in.
    EXPECT_GE(next.createdAt - start, 83);
    EXPECT_LE(next.createdAt - start, 117);
    ASSERT_TRUE(runUntil([] { return !Loading::s_isLoading; }, "the fade to the target"));
    // The target is ready long before this, so it is the minimum time of 500 ms that holds the
    // fade back; the upper limit allows two frames more.
    EXPECT_GE(now() - start, 500);
    EXPECT_LT(now() - start, 534);
}

TEST_F(LoadingTest, TheTargetIsBuiltAfterTheLastOfItsFilesIsIn) {
    int completions = 0, completionsAtBuild = -1;
    director()->getEventDispatcher()->addCustomEventListener(
        "AsyncPreloadCompleteNotification", [&completions](engine::EventCustom*) { ++completions; });
    preload = [] {
        queue("game/json/welcome.json");
        queue("game/json/main.json");
        queue("game/json/rewardDialog.json");
    };
    // The fixture has already registered scene 2, so that entry has to go before this test's own
    // builder can take its place.
    PLoader::unregisterLoader(kGameMain);
    registerScene(
        kGameMain,
        [&](void*) -> engine::Node* {
            // The completions are noted at the moment of building; counted after the scene is
            // shown, they would say nothing about the order.
            completionsAtBuild = completions;
            // This builder replaces the one that keeps the log, so it has to count for itself.
            ++next.created;
            return KQLayer::create();
        },
        [this] { preload(); });
    Loading* loading = startLoading();
    ASSERT_TRUE(loading);
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_EQ(next.created, 1);
    EXPECT_EQ(completionsAtBuild, 3);
}

// The queued file and the posted start make two pending. The file's own completion leaves one,
// which holds the target back for the whole two seconds; the posted completion brings it to zero
// and builds the target within that same call.
TEST_F(LoadingTest, ASlowPreloadIsWaitedForAndTheTargetIsBuiltOnce) {
    preload = [] {
        queue("game/json/welcome.json");
        post("AsyncPreloadStartNotification");  // a file that takes its time
    };
    ASSERT_TRUE(startLoading());
    runFor(2.0);
    EXPECT_EQ(next.created, 0);
    post("AsyncPreloadCompleteNotification");
    EXPECT_EQ(next.created, 1);
    EXPECT_FALSE(Loading::s_isLoading);  // long past the minimum: the fade starts at once
    // Completions that arrive after the count has reached zero must not build the target a second
    // time.
    post("AsyncPreloadCompleteNotification");
    post("AsyncPreloadCompleteNotification");
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_EQ(next.created, 1);
}

// The posted completion takes the count from 1 to 0 while the real file is still loading. The
// target is built at that point, and the file's own completion, coming later, must find the work
// done.
TEST_F(LoadingTest, AStrayCompletionThatEmptiesTheCountBuildsTheTargetOnce) {
    preload = [] { queue("game/json/welcome.json"); };
    Loading* loading = startLoading();
    ASSERT_TRUE(loading);
    // The completion has to wait until the file is counted, or there would be nothing for it to
    // empty.
    ASSERT_TRUE(runUntil([loading] { return loading->getPendingPreloads() == 1; }, "the file to be counted"));
    post("AsyncPreloadCompleteNotification");
    EXPECT_EQ(next.created, 1);
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_EQ(next.created, 1);
}

// The ten seconds run from the last news and not from the start of the loading, so the test notes
// the time of the real file's completion and measures from there. One of the two starts is never
// answered, so the count stays at 1 and only the watchdog can build the target.
TEST_F(LoadingTest, TenSecondsWithoutNewsFromThePreloaderBuildTheTargetAnyway) {
    int completions = 0;
    int64_t lastCompletion = 0;
    director()->getEventDispatcher()->addCustomEventListener("AsyncPreloadCompleteNotification",
                                                             [&](engine::EventCustom*) {
                                                                 ++completions;
                                                                 lastCompletion = now();
                                                             });
    preload = [] {
        queue("game/json/welcome.json");
        post("AsyncPreloadStartNotification");  // a file whose completion never comes
    };
    ASSERT_TRUE(startLoading());
    ASSERT_TRUE(runUntil([&completions] { return completions == 1; }, "the real file"));
    runFor(8.9);
    EXPECT_EQ(next.created, 0);
    EXPECT_FALSE(logged("loading error, wait async callback timeout."));
    ASSERT_TRUE(runUntil([this] { return next.created == 1; }, "the watchdog", 200));
    // The accepted span is 9 to 10.1 s after the last completion.
    EXPECT_GE(now() - lastCompletion, 9000);
    EXPECT_LE(now() - lastCompletion, 10100);
    EXPECT_TRUE(logged("loading error, wait async callback timeout."));
    ASSERT_TRUE(runUntilScene(kGameMain));
    // The extra time would show a watchdog that goes on running and builds the target again.
    runFor(3.0);
    EXPECT_EQ(next.created, 1);
}

TEST_F(LoadingTest, AnUnbuiltSceneIsRefusedAndNothingChanges) {
    // The sound is there to show that the refusal comes before sounds are stopped, since an
    // accepted change would silence it.
    const int id = Common::sound.play("Common:020");
    Loading::gotoScene(13, nullptr, false);
    EXPECT_TRUE(logged("scene 13 (P013) is not built"));
    EXPECT_FALSE(Loading::s_isLoading);
    EXPECT_TRUE(ZDToolbar::isBackKeyEnabled());
    EXPECT_TRUE(KQUtils::isEffectPlaying(id));
    // Two seconds leave room for a change that was started in spite of the refusal to show itself.
    runFor(2.0);
    EXPECT_EQ(runningGameNumber(), kGameWelcome);
}

// Sounds go in two steps. The change itself stops the loop at once and spares the button's sound;
// the release of all sounds comes between 0.85 and 0.95 s later.
TEST_F(LoadingTest, ASceneChangeStopsEverySoundButTheButtonAndLaterUnloadsThemAll) {
    const int loop = Common::sound.play("Common:020");
    const int button = Common::sound.play("Common:002");
    ASSERT_NE(loop, -1);
    ASSERT_NE(button, -1);
    Loading::gotoScene(kGameMain, nullptr, false);
    EXPECT_FALSE(KQUtils::isEffectPlaying(loop));
    EXPECT_TRUE(KQUtils::isEffectPlaying(button));
    EXPECT_EQ(Common::sound.findConParam("Common:020")->state, 3);
    EXPECT_EQ(Common::sound.findConParam("Common:002")->effectId, button);

    runFor(0.85);
    EXPECT_EQ(Common::sound.findConParam("Common:002")->effectId, button);
    runFor(0.1);
    // Every record went with the release; the common group is registered afresh, nothing playing.
    ASSERT_TRUE(Common::sound.findConParam("Common:002"));
    EXPECT_EQ(Common::sound.findConParam("Common:002")->effectId, -1);
    EXPECT_NE(KQUtils::getEffectIndexByKey("button"), -1);
}

// Four flagged arrivals at the map give three calls of 135 and one of 31, which fits two of the
// first, one of the second and then a new round.
TEST_F(LoadingTest, WithTheInterstitialFlagTheMapAsksForTheCrossPromotionTwiceThenTheInterstitial) {
    java().clearCalls();
    auto arrive = [this](GameNumber number, bool interstitial) {
        Loading::gotoScene(number, nullptr, interstitial);
        // The map is often the scene already running, so waiting for the target alone would pass
        // at once; the loading screen has to be seen first.
        return runUntil([] { return screenName() == "Loading"; }, "the loading screen") &&
               runUntilScene(number);
    };
    for (int arrival = 1; arrival <= 4; ++arrival) ASSERT_TRUE(arrive(kGameMain, true)) << arrival;
    EXPECT_EQ(javaCalls(135).size(), 3u);
    ASSERT_EQ(javaCalls(31).size(), 1u);
    EXPECT_EQ(javaCalls(31)[0].parameter, "0");

    java().clearCalls();
    ASSERT_TRUE(arrive(kGameWelcome, true));
    ASSERT_TRUE(arrive(kGameCloth, true));
    ASSERT_TRUE(arrive(kGameMain, false));
    // Two flagged arrivals at other scenes and an unflagged one at the map bring one call of 135
    // between them and none of 31. The totals do not tell which arrival made it.
    EXPECT_EQ(javaCalls(135).size(), 1u);
    EXPECT_TRUE(javaCalls(31).empty());
}

TEST_F(LoadingTest, TheImmediateModeReplacesTheSceneWithoutALoadingScreen) {
    Loading::s_loadingType = 1;
    // Null is the normal result in this mode, as there is no loading node to return. The target is
    // already built when the call comes back.
    EXPECT_EQ(Loading::gotoPhase(kGameMain, &parameter, Loading::kPhaseLoad), nullptr);
    EXPECT_FALSE(Loading::s_isLoading);
    EXPECT_EQ(next.created, 1);
    EXPECT_EQ(next.parameter, &parameter);
    ASSERT_TRUE(runUntilScene(kGameMain));
}

TEST_F(LoadingTest, TheOverlayModeSlidesTheLoadingScreenOverTheRunningScene) {
    Loading::s_loadingType = 3;
    engine::Scene* scene = director()->getRunningScene();
    Loading* loading = Loading::gotoPhase(kGameMain, nullptr, Loading::kPhaseSlideIn);
    ASSERT_TRUE(loading);
    EXPECT_EQ(scene->getChildByTag(Loading::kLoadingNodeTag), loading);
    // While one overlay is at work a second request is turned down with null, so two loading nodes
    // never share the scene.
    EXPECT_EQ(Loading::gotoPhase(kGameMain, nullptr, Loading::kPhaseSlideIn), nullptr);
    EXPECT_EQ(loading->getLoadingLayout()->getPositionY(), 1363);
    // This is half of the 0.5 s slide, so the layout has to be on its way down from its starting
    // height of 1363.
    runFor(0.25);
    EXPECT_LT(loading->getLoadingLayout()->getPositionY(), 1363);
    // In 0.5 s it is down; the running scene's content goes and the target comes in beneath it.
    ASSERT_TRUE(runUntil([this] { return next.created == 1; }, "the target", 120));
    EXPECT_EQ(loading->getPhase(), Loading::kPhaseLoad);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    ASSERT_TRUE(runUntil([] { return !Loading::s_isLoading; }, "the slide out", 120));
    // In this mode the scene object stays and only its content is exchanged. Once the loading node
    // has slid out and gone, a single child remains.
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(scene->getChildByTag(Loading::kLoadingNodeTag), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_TRUE(ZDToolbar::isBackKeyEnabled());
}

}  // namespace
