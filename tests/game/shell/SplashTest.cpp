// The splash scene's minimum time and its switch to the welcome scene, and the intro movie, with
// welcome scenes of the test's own.
#include "game/shell/Splash.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/CGMovie.h"
#include "tests/game/shell/ShellTestScenes.h"

namespace {

using shelltest::SceneLog;

/// A welcome scene whose building takes until buildMs after the launch.
class SplashTest : public shelltest::ShellTest {
protected:
    // Registers the welcome scene before the game starts, with a create function that moves the
    // clock. A negative buildMs removes the scene's entry instead.
    void beforeLaunch() override {
        ShellTest::beforeLaunch();
        // The zero point for buildMs and for the elapsed times checked in the tests.
        launchedAt = KQUtils::millisecond();
        if (buildMs < 0) {
            PLoader::unregisterLoader(kGameWelcome);
            return;
        }
        registerTestScene(kGameWelcome, welcome, {}, {}, [this] {
            // Jumps the virtual clock to the wanted moment, whatever has already passed: with
            // buildMs 3000 and 200 ms gone it advances 2.8 seconds. The scene log counts the
            // creation only after this jump.
            clock().advance(static_cast<double>(launchedAt + buildMs - KQUtils::millisecond()) / 1000.0);
        });
    }

    /// Runs until the welcome scene is built, then reports whether action 14 went out in that frame.
    bool splashOverInTheBuildFrame() {
        // Stops at the first frame in which the scene exists, so the answer tells whether the
        // action went out in that same frame or has still to come.
        if (!runUntil([this] { return welcome.created > 0; }, "the welcome scene to be built")) return false;
        return !javaCalls(Splash::kSplashOverAction).empty();
    }

    // Milliseconds from launch to the finished welcome scene. It has to be set in a constructor,
    // because the launch reads it before a test's body runs.
    int64_t buildMs = 0;
    int64_t launchedAt = 0;
    SceneLog welcome;
};

class SplashBuiltAt2999Test : public SplashTest {
protected:
    SplashBuiltAt2999Test() { buildMs = 2999; }
};

class SplashBuiltAt3000Test : public SplashTest {
protected:
    SplashBuiltAt3000Test() { buildMs = 3000; }
};

class SplashBuiltAt2200Test : public SplashTest {
protected:
    SplashBuiltAt2200Test() { buildMs = 2200; }
};

class SplashWithoutWelcomeTest : public SplashTest {
protected:
    SplashWithoutWelcomeTest() { buildMs = -1; }
};

TEST_F(SplashBuiltAt3000Test, AWelcomeSceneBuiltAtTheMinimumReplacesTheSplashOnTheNextFrame) {
    // Exactly 3000 ms already satisfies the minimum, but the splash is still on screen in this
    // frame; the switch shows one frame later.
    EXPECT_TRUE(splashOverInTheBuildFrame());
    EXPECT_EQ(screenName(), "Splash");
    runFrames(1);
    EXPECT_EQ(runningGameNumber(), kGameWelcome);
    // Time enough for a repeated action to show up; the count must stay at one.
    runFor(5.0);
    EXPECT_EQ(javaCalls(Splash::kSplashOverAction).size(), 1u);
    EXPECT_EQ(javaCalls(Splash::kSplashOverAction)[0].parameter, "");
}

TEST_F(SplashBuiltAt2999Test, OneMillisecondShortOfTheMinimumWaitsForTheNextTick) {
    // At 2999 ms the check in the build frame fails. The next frame sends the action and the one
    // after it shows the welcome scene.
    EXPECT_FALSE(splashOverInTheBuildFrame());
    runFrames(1);
    EXPECT_EQ(javaCalls(Splash::kSplashOverAction).size(), 1u);
    EXPECT_EQ(screenName(), "Splash");
    runFrames(1);
    EXPECT_EQ(runningGameNumber(), kGameWelcome);
}

TEST_F(SplashBuiltAt2200Test, AWelcomeSceneBuiltEarlyIsShownWhenTheThreeSecondsAreUp) {
    ASSERT_FALSE(splashOverInTheBuildFrame());
    ASSERT_TRUE(runUntil([this] { return !javaCalls(Splash::kSplashOverAction).empty(); }, "action 14"));
    EXPECT_GE(KQUtils::millisecond() - launchedAt, 3000);
    // Allows less than 17 ms of delay, about one frame at 60 frames a second.
    EXPECT_LT(KQUtils::millisecond() - launchedAt, 3017);
    ASSERT_TRUE(runUntilScene(kGameWelcome, 2));
}

TEST_F(SplashWithoutWelcomeTest, WithoutAWelcomeSceneTheSplashStays) {
    // Goes well past the three-second minimum, so the splash is not merely waiting for it.
    runFor(4.0);
    EXPECT_EQ(screenName(), "Splash");
    EXPECT_TRUE(javaCalls(Splash::kSplashOverAction).empty());
    EXPECT_TRUE(logged("no welcome scene is built"));
}

/// The intro movie, run in the splash's place, goes to a welcome scene of the test's own.
class MovieTest : public shelltest::ShellTest {
protected:
    void beforeLaunch() override {
        ShellTest::beforeLaunch();
        registerTestScene(kGameWelcome, welcome);
    }

    void playMovie() {
        // Leaves only the calls made from here on, so the tests can expect exactly one call 90.
        java().clearCalls();
        director()->replaceScene(CGMovie::createScene());
        runFrames(2);
    }

    SceneLog welcome;
};

TEST_F(MovieTest, TheFirstRunPlaysTheMovieWithoutASkipButton) {
    playMovie();
    const std::vector<engine::JavaCall> calls = javaCalls(90);
    ASSERT_EQ(calls.size(), 1u);
    const std::string movie = engine::FileUtils::instance().fullPathForFilename("movie/cg.mp4");
    ASSERT_FALSE(movie.empty());
    // The parts are movie, button picture, button rectangle and a last rectangle, split by "|".
    // Without a button its path is empty and its rectangle all zeros.
    EXPECT_EQ(calls[0].parameter, movie + "||0,0,0,0|0,0,0,0");
}

TEST_F(MovieTest, LaterRunsOfferASkipButtonInTheTopRightCorner) {
    // The second launch is what makes this a later run, and so brings the button.
    relaunch();
    playMovie();
    const std::vector<engine::JavaCall> calls = javaCalls(90);
    ASSERT_EQ(calls.size(), 1u);
    const std::string movie = engine::FileUtils::instance().fullPathForFilename("movie/cg.mp4");
    // The button's left edge is 768 - 96 - 20 = 652, which leaves the same 20 units at the right
    // as at the top.
    const std::string button = engine::FileUtils::instance().fullPathForFilename("button/next.png");
    // The pack's button is 96 x 96 pixels; design units are pixels here.
    EXPECT_EQ(calls[0].parameter, movie + "|" + button + "|652,20,96,96|0,0,0,0");
}

TEST_F(MovieTest, TheEndOfTheMovieGoesToTheWelcomeSceneThroughTheLoadingScreen) {
    playMovie();
    ASSERT_EQ(javaCalls(90).size(), 1u);
    // Plays the part of the Java side reporting on call 90, which is what ends the movie here.
    engine::JavaSideSimulator::sendAnswer({90, "", 0});
    // The loading screen has to be caught first; waiting only for the welcome scene would also
    // pass on a direct switch.
    ASSERT_TRUE(runUntil([] { return screenName() == "Loading"; }, "the loading screen"));
    ASSERT_TRUE(runUntilScene(kGameWelcome));
}

}  // namespace
