/*
 * Tests a timed change from one scene to another by logging both scenes' lifecycle calls while
 * frames are advanced by hand. The test clears the log between phases, so each comparison covers
 * only the calls made since the last clear.
 */
#include "engine/scene/TransitionScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Scene;

class TransitionSceneTest : public enginetest::EngineTest {
protected:
    // Outlives the scenes, which the fixture tears down after the test body.
    std::vector<std::string> log;
};

// A whole scene that logs, unlike the node of the same name in NodeTest.cpp; the unnamed
// namespaces keep the two types apart.
class Recorder : public Scene {
public:
    // The log is set before init, and the destructor uses it without a check, so scenes of this
    // type have to come from here.
    static Recorder* create(std::vector<std::string>* log, const std::string& name) {
        auto* scene = new Recorder();
        scene->_log = log;
        scene->setName(name);
        scene->init();
        scene->autorelease();
        return scene;
    }
    ~Recorder() override { _log->push_back(getName() + ".dtor"); }
    void onEnter() override {
        Scene::onEnter();
        _log->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        _log->push_back(getName() + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        _log->push_back(getName() + ".exitStart");
    }
    void onExit() override {
        Scene::onExit();
        _log->push_back(getName() + ".exit");
    }

private:
    std::vector<std::string>* _log = nullptr;
};

TEST_F(TransitionSceneTest, FadeRunsLifecycleAtStartAndEndAndFadesThroughTheColour) {
    runScene(Recorder::create(&log, "old"));
    log.clear();
    auto* fade = engine::TransitionFade::create(1.0f, Recorder::create(&log, "new"));
    director()->replaceScene(fade);
    advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "new.enter"}));
    EXPECT_TRUE(director()->getEventDispatcher()->isInputBlocked());

    advance(29);  // half way: fully covered
    EXPECT_EQ(fade->getOverlayOpacity(), 255);
    // The one-second fade spans 60 frames, 1 + 29 + 15 + 15. At frame 45 the cover is half gone:
    // 255 / 2 = 127.5. One frame changes it by about 8.5, so a tolerance of 2 still catches a fade
    // that is a frame off.
    advance(15);
    EXPECT_NEAR(fade->getOverlayOpacity(), 128, 2);
    log.clear();
    advance(15);  // reaches the end: hand-over happens at the start of the next frame
    EXPECT_TRUE(log.empty());
    advance(1);
    // The old scene is destroyed only after the new one has finished entering.
    EXPECT_EQ(log, (std::vector<std::string>{"old.exit", "new.enterDone", "old.dtor"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "new");
    EXPECT_FALSE(director()->getEventDispatcher()->isInputBlocked());
}

}  // namespace
