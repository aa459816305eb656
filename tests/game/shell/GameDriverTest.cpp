// Playing the game by layout names: the node paths where names repeat, touches of every kind on
// framework nodes, and replay scripts played through the host's runner from the launch on.
#include "host/GameDriver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQTouchEvent.h"
#include "game/shell/Loading.h"
#include "host/ReplayRecorder.h"
#include "host/ReplayScript.h"
#include "tests/game/shell/ShellTestScenes.h"

namespace {

using shelltest::SceneLog;

/// Stars named alike under different holders.
constexpr const char* kRepeatedNamesLayout = "test/repeated.json";
// "star" occurs three times: under "left", under "right" and under "inner", itself a child of
// "right". "inner" lies at (0, 400) within "right" at (600, 300), which puts its star at (600,
// 700) on the screen. "hidden" is there for the refusal to tap what cannot be seen.
constexpr const char* kRepeatedNamesText = R"({"Content": {"Content": {"ObjectData": {
    "ctype": "LayerObjectData", "Name": "scene", "Size": {"X": 768, "Y": 1363}, "Children": [
    {"ctype": "SingleNodeObjectData", "Name": "left", "Position": {"X": 100, "Y": 300}, "Children": [
      {"ctype": "SpriteObjectData", "Name": "star", "FileData": {"Type": "Normal", "Path": "button/next.png"},
       "Children": []}]},
    {"ctype": "SingleNodeObjectData", "Name": "right", "Position": {"X": 600, "Y": 300}, "Children": [
      {"ctype": "SpriteObjectData", "Name": "star", "FileData": {"Type": "Normal", "Path": "button/next.png"},
       "Children": []},
      {"ctype": "SingleNodeObjectData", "Name": "inner", "Position": {"X": 0, "Y": 400}, "Children": [
        {"ctype": "SpriteObjectData", "Name": "star", "FileData": {"Type": "Normal", "Path": "button/next.png"},
         "Children": []}]}]},
    {"ctype": "SpriteObjectData", "Name": "hidden", "FileData": {"Type": "Normal", "Path": "button/next.png"},
     "Position": {"X": 384, "Y": 1000}, "VisibleForFrame": false, "Children": []}]}}}})";

/// Scene 1 shows the repeated names; scene 2 the test layout, reached by a tap on "start" in scene 3.
class GameDriverTest : public shelltest::ShellTest {
protected:
    void beforeLaunch() override {
        ShellTest::beforeLaunch();
        // The layout file is written before the launch, because the scene function below reads it
        // when the scene is built.
        ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile(kRepeatedNamesText,
                                                                    writablePath() + kRepeatedNamesLayout));
        registerScene(kGameWelcome, [](void*) -> engine::Node* {
            KQLayer* root = KQLayer::create();
            root->addChild(KQLayerJson::create(kRepeatedNamesLayout));
            return root;
        });
    }

    void SetUp() override {
        ShellTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before going on to wait for a scene.
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
};

// Each name of a path is looked for below the node found before it, and the first name may lie at
// any depth, so "inner/star" need not mention "right". A bare name that repeats gives the first
// match, the star under "left".
TEST_F(GameDriverTest, PathsTellApartNodesWhoseNamesRepeat) {
    engine::Node* left = findNode("left/star");
    engine::Node* right = findNode("right/star");
    engine::Node* inner = findNode("inner/star");
    ASSERT_TRUE(left && right && inner);
    EXPECT_EQ(findNode("star"), left);
    EXPECT_NE(left, right);
    EXPECT_NE(right, inner);
    EXPECT_EQ(findNode("right/inner/star"), inner);
    EXPECT_EQ(findNode("scene/right/star"), nullptr);  // a layout's own root is not one of its names
    EXPECT_EQ(findNode("left/inner/star"), nullptr);
    EXPECT_EQ(findNode("nothing"), nullptr);
    // The middle of its 96-point picture, anchored at its lower left corner at (600, 700).
    EXPECT_EQ(GameDriver::touchPoint(inner), engine::Vec2(648, 748));
    EXPECT_TRUE(isShown("inner/star"));
    EXPECT_FALSE(isShown("hidden"));
    EXPECT_EQ(screenName(), "P001Welcome");
    EXPECT_EQ(runningGameNumber(), kGameWelcome);
}

TEST_F(GameDriverTest, FailuresNameTheScreenAndTheNode) {
    testing::TestPartResultArray failures;
    {
        // While the reporter lives, failures go into the array and do not fail this test. It sits
        // in a scope of its own so that it is gone before the checks below; their failures would
        // otherwise be swallowed too.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        EXPECT_FALSE(tap("nothing"));
        EXPECT_FALSE(tap("hidden"));
        EXPECT_FALSE(runUntilScene(kGameMain, 3));
    }
    ASSERT_EQ(failures.size(), 3);
    const char* const messages[] = {
        "no node \"nothing\" on screen \"P001Welcome\"",
        "node \"hidden\" is hidden on screen \"P001Welcome\"; not tapped",
        "waited 3 frames for scene 2 (P002Main); still on screen \"P001Welcome\"",
    };
    // GoogleTest puts "Failed" and a line break before the text of a failure that is not tied to a
    // comparison.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(failures.GetTestPartResult(i).message(), std::string("Failed\n") + messages[i]);
}

TEST_F(GameDriverTest, TapsLongPressesDragsAndSwipesReachFrameworkNodes) {
    KQBase* star = KQBase::convertToKQBase(findNode("inner/star"));
    ASSERT_TRUE(star);
    int clicks = 0;
    int64_t heldMs = 0;
    KQTouchEvent last;
    star->setOnClick([&clicks](engine::Node*, KQTouchEvent*) { ++clicks; });
    star->setOnTouchEnded([&](engine::Node*, KQTouchEvent* event) {
        heldMs = event->elapsedMs;
        // A copy, so that the event can be examined after the gesture has ended. Each gesture
        // overwrites it, and the one examined below is the swipe.
        last = *event;
    });
    ASSERT_TRUE(tap("inner/star"));
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(longPress("inner/star", 1.5));
    EXPECT_GE(heldMs, 1500);
    ASSERT_TRUE(swipe("inner/star", GameDriver::Direction::Left, 300));
    EXPECT_TRUE(last.isDragOutLeft(3, 40, 250));
    // One click from the tap and one from the long press.
    EXPECT_EQ(clicks, 2);  // the long press was a click too; the swipe was not

    // Without this the node would stay put under the finger and the drags below would have nothing
    // to show.
    star->setMoveAble(true);
    ASSERT_TRUE(dragTo("inner/star", point(300, 900)));
    // The finger takes hold of the middle of the picture, so the middle ends up exactly where the
    // finger is released.
    EXPECT_EQ(GameDriver::touchPoint(findNode("inner/star")), engine::Vec2(300, 900));
    // The node follows through both points and stays at the last one.
    ASSERT_TRUE(drag("inner/star", {point(300, 1000), point(200, 1000)}));
    EXPECT_EQ(GameDriver::touchPoint(findNode("inner/star")), engine::Vec2(200, 1000));
    // The target may be a path as well; it stands for the touch point of that node, so the two
    // stars end up on top of each other.
    ASSERT_TRUE(dragTo("inner/star", "left/star"));
    EXPECT_EQ(GameDriver::touchPoint(findNode("inner/star")), GameDriver::touchPoint(findNode("left/star")));
}

/// Every touch and key the game receives, each with its frame since start, from listeners in front
/// of every node that take nothing away from them.
class InputLog {
public:
    // The lines give frames counted from start and not absolute times, so logs taken at different
    // moments of the game can be compared directly.
    explicit InputLog(int64_t start) : _start(start) {
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            add("began", touch);
            // A listener that returns false here gets no moves and no end for that touch. The
            // touch is not swallowed, so the nodes behind still receive it.
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { add("moved", touch); };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { add("ended", touch); };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](int key, engine::Event*) {
            lines.push_back(at() + "key " + std::to_string(key));
        };
        _touches = touches;
        _keys = keys;
        dispatcher()->addEventListenerWithFixedPriority(touches, -100);
        dispatcher()->addEventListenerWithFixedPriority(keys, -100);
    }
    // The callbacks hold a pointer to this object, so they have to leave the dispatcher before it
    // goes away.
    ~InputLog() {
        dispatcher()->removeEventListener(_touches);
        dispatcher()->removeEventListener(_keys);
    }

    std::vector<std::string> lines;

private:
    static engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    std::string at() const {
        // One frame lasts 16.67 ms but the clock gives whole milliseconds, so the quotient is
        // rounded: 17 ms give 1.02 and count as frame 1.
        const double frames = (engine::Clock::instance().nowMilliseconds() - _start) / 1000.0 * 60;
        return "frame " + std::to_string(std::lround(frames)) + ": ";
    }
    void add(const char* what, const engine::Touch* touch) {
        // Points are written by the recorder's own function, so both sides of the comparison have
        // the same number format.
        lines.push_back(at() + what + " " + std::to_string(touch->getId()) + " " +
                        ReplayRecorder::pointText(touch->getLocation()));
    }

    int64_t _start;
    engine::EventListener* _touches = nullptr;
    engine::EventListener* _keys = nullptr;
};

// The recorder turns the inputs into a script, the script is played back, and an InputLog on each
// side notes what the game received. Equal logs mean that the script has kept the order, fingers,
// points and frame distances.
TEST_F(GameDriverTest, ARecordedRoadPlaysBackAsTheSameTouchesAndKeysAtTheSameFrames) {
    ReplayRecorder recorder;
    const int64_t recordingStart = engine::Clock::instance().nowMilliseconds();
    std::vector<std::string> recorded;
    {
        // The scope ends this log before the replay starts, so that the replayed inputs are seen
        // by the second log alone.
        InputLog log(recordingStart);
        driver().setRecorder(&recorder);
        ASSERT_TRUE(tap("inner/star"));
        runFrames(3);
        recorder.comment("a finger of its own");
        // Raw input, past the driver's gestures, must reach the recorder too. Finger 2 makes the
        // finger number appear in the script, and the uneven coordinates test how points are
        // written.
        driver().input().touchBegan(2, point(10.25f, 20));
        runFrames(1);
        driver().input().touchMoved(2, point(1.0f / 3, 20));
        driver().input().touchEnded(2, point(1.0f / 3, 20));
        runFrames(2);
        // From the middle of the star at (148, 348) to (200, 400) in four moves of 13 points each
        // way, one per frame, as the script below shows.
        ASSERT_TRUE(drag("left/star", {point(200, 400)}));
        pressBack();
        runFrames(4);
        // The recorder is taken off and the lines are copied before the last tap, so that tap must
        // turn up neither in the script nor in the list compared with the replay.
        driver().setRecorder(nullptr);
        recorded = log.lines;
        tap(point(5, 5));
    }
    EXPECT_TRUE(recorder.unrecorded().empty());
    const std::string script = recorder.script();
    // Targets are written as points and not as node names: the tap on "inner/star" becomes
    // 648,748. The script therefore needs no particular scene to play back, only the same waits
    // between inputs.
    EXPECT_EQ(script,
              "tap 648,748\n"
              "wait 3\n"
              "# a finger of its own\n"
              "down 10.25,20 2\n"
              "wait 1\n"
              "move 0.33333334,20 2\n"
              "up 0.33333334,20 2\n"
              "wait 2\n"
              "down 148,348\n"
              "wait 1\n"
              "move 161,361\n"
              "wait 1\n"
              "move 174,374\n"
              "wait 1\n"
              "move 187,387\n"
              "wait 1\n"
              "move 200,400\n"
              "wait 1\n"
              "up 200,400\n"
              "wait 1\n"
              "back\n"
              "wait 4\n");

    // The script played from a later frame: the same inputs, as far apart.
    std::vector<ReplayStep> steps;
    std::string error;
    ASSERT_TRUE(parseReplayScript(script, steps, error)) << error;
    // Its own start time makes the frames count from 0 again, as they did for the recording.
    InputLog replayed(engine::Clock::instance().nowMilliseconds());
    ASSERT_TRUE(runReplayScript(steps, driver(), error)) << error;
    EXPECT_EQ(replayed.lines, recorded);
}

// The script language has no words for these four inputs, and the recorder must list them so that
// an incomplete script is noticed. A back key pressed and released within one frame can be
// written, so the second press adds no entry by itself; the touch that follows it without a frame
// between does.
TEST_F(GameDriverTest, WhatTheScriptsCannotSayIsReportedNotRecorded) {
    ReplayRecorder recorder;
    driver().setRecorder(&recorder);
    driver().input().touchBegan(1, point(10, 10));
    driver().input().touchCancelled(1, point(10, 10));
    driver().input().keyPressed(engine::KeyCode::MENU);
    driver().input().keyPressed(engine::KeyCode::BACK);
    // The frame between press and release is what makes this back key count as held.
    runFrames(1);
    driver().input().keyReleased(engine::KeyCode::BACK);
    driver().input().keyPressed(engine::KeyCode::BACK);
    driver().input().keyReleased(engine::KeyCode::BACK);
    driver().input().touchBegan(1, point(10, 10));
    driver().setRecorder(nullptr);
    EXPECT_EQ(recorder.unrecorded(),
              (std::vector<std::string>{"a cancelled touch", "the key 18", "the back key held over a frame",
                                        "an input after the back key before a frame"}));
}

/// The welcome scene leads on a tap of "start" to scene 2, as a child would play it.
class ReplayTest : public shelltest::ShellTest {
protected:
    void beforeLaunch() override {
        ShellTest::beforeLaunch();
        // The scene change runs from the tap on "start", so the next scene appears only if the
        // replayed touch really reaches the button.
        registerTestScene(kGameWelcome, welcome, [] { Loading::gotoScene(kGameMain, nullptr, false); });
        registerTestScene(kGameMain, next);
    }

    bool play(const std::string& script, std::string& error) {
        std::vector<ReplayStep> steps;
        // The script is played only if all of it could be parsed. Either stage leaves its message
        // in error.
        return parseReplayScript(script, steps, error) && runReplayScript(steps, driver(), error);
    }

    SceneLog welcome, next;
};

// The script starts on the splash, so it has to wait for each scene before it touches anything
// there. The steps after that go through the other gestures, the back key and a stay in the
// background, and the picture at the end proves that the last step was reached.
TEST_F(ReplayTest, AScriptPlaysFromTheSplashThroughTheLoadingScreenIntoTheNextScene) {
    const std::string shot = writablePath() + "shot.png";
    std::string error;
    EXPECT_TRUE(
        play("# the splash goes to the welcome scene\n"
             "wait scene 1 within 400\n"
             "tap start\n"
             "wait scene 2\n"
             "longpress 384,400 0.5\n"
             "drag 100,100 along 200,200 300,100\n"
             "swipe start up\n"
             "back\n"
             "background\n"
             "wait 10\n"
             "foreground\n"
             "screenshot " +
                 shot + "\n",
             error))
        << error;
    // Created once: the single tap led to a single scene change.
    EXPECT_EQ(next.created, 1);
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(shot));
}

TEST_F(ReplayTest, AFailingStepNamesItsLineAndTheScreen) {
    // All cases run on one launch, one after the other. Their waits are a few frames each, so the
    // game is still on the splash at the end of the last one.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 2\ntap nothing\n", "line 2: no node \"nothing\" (on screen \"Splash\")"},
        {"wait node start within 5\n",
         "line 1: node \"start\" was not shown within 5 frames (on screen \"Splash\")"},
        {"\n\nwait scene 2 within 4\n",
         "line 3: scene 2 (P002Main) did not come within 4 frames (on screen \"Splash\")"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(play(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

// Parsing needs no running game, hence the plain TEST. The messages quote the offending word or
// give the number of arguments after the step's name: "drag a to" has two. A comment line is no
// step but still counts as a line, as the case with "# fine" shows.
TEST(ReplayScriptTest, MalformedLinesAreRefusedByNumber) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"hop\n", "line 1: not a step: \"hop\" with 0 argument(s)"},
        {"wait 2\nwait\n", "line 2: wait takes FRAMES, \"scene NUMBER\" or \"node PATH\""},
        {"wait -3\n", "line 1: wait takes FRAMES, \"scene NUMBER\" or \"node PATH\""},
        {"wait scene x\n", "line 1: \"x\" is not a scene number"},
        {"wait node a before 3\n", "line 1: a wait ends with \"within FRAMES\" or nothing"},
        {"wait node a within 0\n", "line 1: a wait ends with \"within FRAMES\" or nothing"},
        {"tap\n", "line 1: not a step: \"tap\" with 0 argument(s)"},
        {"longpress a b\n", "line 1: \"b\" is not a number of seconds"},
        {"drag a along 1,2 x\n", "line 1: drag takes \"to TARGET\" or \"along X,Y ...\""},
        {"drag a to\n", "line 1: not a step: \"drag\" with 2 argument(s)"},
        {"swipe a sideways\n", "line 1: a swipe goes left, right, up or down, not \"sideways\""},
        {"swipe a left far\n", "line 1: \"far\" is not a distance"},
        {"# fine\nback now\n", "line 2: not a step: \"back\" with 1 argument(s)"},
        {"down 1,2 x\n", "line 1: \"x\" is not a finger number"},
        {"up\n", "line 1: not a step: \"up\" with 0 argument(s)"},
    };
    for (const auto& c : cases) {
        std::vector<ReplayStep> steps;
        std::string error;
        EXPECT_FALSE(parseReplayScript(c.script, steps, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
    std::vector<ReplayStep> steps;
    std::string error;
    // Numbers with a comma between them make a point, other text a node path. The distance and the
    // finger are optional words at the end of a step.
    ASSERT_TRUE(parseReplayScript(
        "tap 12.5,40\ntap a/b\ndrag a to 3,4\nswipe x down 50\nmove 0.33333334,2 3\n", steps, error))
        << error;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_TRUE(steps[0].target.isPoint);
    EXPECT_EQ(steps[0].target.point, engine::Vec2(12.5f, 40));
    EXPECT_EQ(steps[1].target.path, "a/b");
    EXPECT_TRUE(steps[2].to.isPoint);
    EXPECT_EQ(steps[3].direction, GameDriver::Direction::Down);
    EXPECT_FLOAT_EQ(steps[3].distance, 50);
    // The line is kept with each step, as errors while playing are reported by it.
    EXPECT_EQ(steps[3].line, 4);
    EXPECT_EQ(steps[4].kind, ReplayStep::Kind::FingerMove);
    // 0.33333334 carries enough digits to give back the very same float, so the comparison can be
    // exact.
    EXPECT_EQ(steps[4].target.point, engine::Vec2(1.0f / 3, 2)) << "a written point reads back exactly";
    EXPECT_EQ(steps[4].finger, 3);
}

}  // namespace
