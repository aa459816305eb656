#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/jni/JavaSideSimulator.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/PLoader.h"
#include "host/GameDriver.h"
#include "tests/support/SceneRenderTest.h"

namespace gametest {

/// The game booted as on a phone, for every test of the game: a fresh writable folder and key-value
/// store, the virtual clock (frames of 1/60 s), the recording Java side, a 768 x 1363 headless GL
/// view (design points = pixels), and GameApp's launch hook run in SetUp (unless the constructor says
/// otherwise) followed by one frame, so the splash scene is running when a test begins. Tests play through
/// touches on nodes found by their layout names; every helper that fails adds a test failure naming the
/// screen and the node or what it waited for, and returns false (wrap it in ASSERT_TRUE to stop there).
///
///   tap("start");
///   ASSERT_TRUE(runUntilScene(kGameMain));
///   drag("scissors", {point(100, 200), point(300, 200)});
///   runFor(1.0);
///   EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 3);
///
/// Node paths: "name", or "parent/child" where names repeat (see GameDriver). Points are world
/// (design) points, origin bottom-left.
///
/// Every program-lifetime global and flag of the game and of the layers below is reset before and
/// after each test (resetProgramState); a global added to the game gets its reset added there.
class GameTest : public enginetest::SceneRenderTest {
protected:
    static constexpr int kDefaultFrameLimit = 1200;

    /// A frame size other than the design size gives other scale factors (the launch sets no-border).
    explicit GameTest(bool launchOnSetUp = true,
                      engine::Size frameSize = engine::Size(kDesignWidth, kDesignHeight));

    void SetUp() override;
    void TearDown() override;

    /// Runs before the launch in SetUp: register test scenes, write store values, change the Java
    /// side's settings here.
    virtual void beforeLaunch() {}
    /// Runs GameApp's launch hook and one frame (SetUp does unless the constructor said false).
    void launch();
    /// A second start of the app: the app and the engine go, every program-lifetime state is reset,
    /// the writable folder and the store stay; then launch() again (beforeLaunch runs first).
    void relaunch();
    /// A fresh install on the same device: as relaunch(), but the writable folder is emptied (the
    /// store with it) and the clock starts again at its start time, so the same touches play the same
    /// game again.
    void reinstall();

public:
    // The helpers below are public, so that the player of one game (tests/support/game/*Play.h) can
    // play it in a test of any fixture.

    // ---- Time

    void runFrames(int frames) { _driver.runFrames(frames); }
    void runFor(double seconds) { _driver.runFor(seconds); }
    /// Frames until condition holds; a failure naming what (and the screen) after frameLimit frames.
    bool runUntil(const std::function<bool()>& condition, const std::string& what,
                  int frameLimit = kDefaultFrameLimit);
    /// Frames until the scene of number is the running scene (transition finished).
    bool runUntilScene(GameNumber number, int frameLimit = kDefaultFrameLimit);
    /// Frames until the node of path is shown.
    bool runUntilShown(const std::string& path, int frameLimit = kDefaultFrameLimit);
    /// After a game-end dialog's start: frames until the reward reveal is on the scene of the running
    /// layer game, a tap for each of rewards pictures (2 s apart), then frames until the town map runs.
    bool tapThroughRewardReveal(engine::Node* game, int rewards);

    // ---- Screens and nodes

    /// "Splash", "Loading", "P002Main", "transition to P002Main", ... (GameDriver::screenName).
    static std::string screenName() { return GameDriver::screenName(); }
    /// 0 unless a game scene is running.
    static GameNumber runningGameNumber() { return GameDriver::runningGameNumber(); }
    /// The first child of the running scene that is a T (a game scene on its engine scene), or null.
    template <class T>
    static T* runningLayer() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    /// The node of path in the current layouts, or null (no failure).
    static engine::Node* findNode(const std::string& path) { return GameDriver::findNode(path); }
    /// The node of path; a failure naming the screen and the path when there is none.
    engine::Node* node(const std::string& path);
    /// The node of path exists and is shown (no failure).
    static bool isShown(const std::string& path) { return GameDriver::isShown(GameDriver::findNode(path)); }
    /// Where a finger touches the node of path (world points); a failure when there is none.
    engine::Vec2 touchPoint(const std::string& path);
    static engine::Vec2 point(float x, float y) { return engine::Vec2(x, y); }

    // ---- Touches and keys (each runs the frames it needs)

    bool tap(const std::string& path);
    /// Taps a button that pops in (a dialog's, scaled up from nothing) once it is shown at its full
    /// size, as a child waits for it to stop growing.
    bool tapPoppedIn(const std::string& path, int frameLimit = 300);
    /// A finger on a node that no layout names (a dialog's or an overlay's own nodes, menu buttons); a
    /// failure naming the screen and what when it is missing or hidden.
    bool tapNode(engine::Node* target, const std::string& what);
    void tap(engine::Vec2 point) { _driver.tap(point); }
    bool longPress(const std::string& path, double seconds = 1.0);
    /// Down on the node, through the points, up at the last one.
    bool drag(const std::string& path, const std::vector<engine::Vec2>& along);
    /// Down on the node, up at point / on the node of target.
    bool dragTo(const std::string& path, engine::Vec2 point);
    bool dragTo(const std::string& path, const std::string& target);
    bool swipe(const std::string& path, GameDriver::Direction direction, float distance = 200);
    /// A finger down at from, moved to to by at most pointsPerFrame a frame (slow enough that a
    /// release is no fling), and up there; eachFrame (when set) runs after every frame of the move.
    void dragSlowly(engine::Vec2 from, engine::Vec2 to, float pointsPerFrame = 10,
                    const std::function<void()>& eachFrame = {});
    void pressBack() { _driver.pressBack(); }
    /// The app goes to the background and comes back, as the system reports it. Frames run while in
    /// the background move only the clock.
    void goBackground() { GameDriver::background(); }
    void goForeground() { GameDriver::foreground(); }
    /// Background, the clock moved on by exactly seconds (to the millisecond; no frames), foreground.
    void stayAway(double seconds);

    // ---- Scenes of the test's own

    /// Registers a test scene under number in place of the game's own scene (the registry is back to
    /// the game's scenes after the test); a second registration of a number is a failure.
    static void registerScene(GameNumber number, PLoader::CreateSceneFunction create,
                              PLoader::AsyncLoadSceneFunction asyncLoad = {});
    /// Whether the test registered a scene under number.
    static bool isTestScene(GameNumber number) { return s_testSceneNumbers.count(number) > 0; }

    // ---- What the game did

    engine::JavaSideSimulator& java() { return *_java; }
    const std::vector<engine::JavaCall>& javaCalls() const { return _java->getCalls(); }
    /// The calls with action code, in order.
    std::vector<engine::JavaCall> javaCalls(int code) const;
    /// The Java side's action that carries an analytics event.
    static constexpr int kAnalyticsEventAction = 43;
    /// The analytics events sent so far, each "name,argument" ("game3star,2-1").
    std::vector<std::string> events() const;
    /// How many times event was sent.
    size_t countOf(const std::string& event) const;
    static engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
    /// The audio id of the last play of a sound key through Common::sound; -1 before any.
    static int lastSoundId(const std::string& key);
    /// The name of the animation the skeleton of path plays on track 0; "" for none (a failure when
    /// there is no such skeleton).
    std::string playingAnimation(const std::string& path);
    /// Whether a log line so far contains text.
    static bool logged(const std::string& text);
    /// The frame's pixel at a world point.
    engine::Color4B pixelAt(engine::Vec2 point) const;

    GameApp& app() { return *_app; }
    GameDriver& driver() { return _driver; }

    /// Resets every program-lifetime global and flag of the game and the layers below (the store and
    /// the engine objects are the fixture's own business).
    static void resetProgramState();

private:
    /// Runs frames until the preloader and the texture cache's loads are done, so the engine can go.
    void waitForPreloads();
    /// The app goes without a clean exit, the program state is reset and the engine goes.
    void dropApp();
    /// A new engine on the fixture's view and renderer, the Java side's calls forgotten, then launch().
    void startAgain();
    /// "on screen X" for failure messages.
    static std::string onScreen();

    /// The numbers of the test's own scenes.
    static std::set<GameNumber> s_testSceneNumbers;

    bool _launchOnSetUp;
    std::shared_ptr<engine::JavaSideSimulator> _java;
    std::unique_ptr<GameApp> _app;
    GameDriver _driver;
};

}  // namespace gametest
