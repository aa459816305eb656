// The progress bar overlay on a game scene: the countdown's digits, ring, light and sounds, the bars
// and their star marks, and the pause button with the pause overlay.
#include "game/shell/ProgressBarLayer.h"

#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/PauseLayer.h"
#include "kit/ZDModalDialog.h"
#include "tests/game/shell/OverlayTestScenes.h"

namespace {

// Puts a ProgressBarLayer on a running game scene and drives it through its public calls, taps and
// the back key. The tests step time with runFor, then compare the remaining seconds, the ring, the
// lights, the bars and the sounds. The countdown tests rely on ticks falling on whole seconds
// after startTimer, so their waits stop just before or on a tick. Sounds are followed by id: -1
// means not played yet, and a greater id means a newer play. The pause tests go through the
// overlay that the bar adds as its own child.
class ProgressBarLayerTest : public overlaytest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so without this
        // check the code below would run with no scene.
        if (HasFatalFailure() || IsSkipped()) return;
        bar = ProgressBarLayer::create();
        ASSERT_TRUE(bar);
        // The scene holds the bar from here on; the fixture's pointers are plain and valid only
        // while the bar stays in the scene.
        scene()->addChild(bar, 1000);
        layout = bar->getBarJson();
        ASSERT_TRUE(layout);
    }

    // Joins the two digit labels, so values below ten keep their leading zero: 0 seconds reads
    // "00".
    std::string digits() const {
        return layout->getSubLabel("tenNumber")->getString() + layout->getSubLabel("oneNumber")->getString();
    }

    /// The world position of a layout node.
    engine::Vec2 worldOf(const char* name) const {
        engine::Node* node = layout->getSubNode(name);
        // A node's position is given in its parent's space, so the parent does the conversion.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    ProgressBarLayer* bar = nullptr;
    KQLayerJson* layout = nullptr;
};

TEST_F(ProgressBarLayerTest, TheCountdownShowsItsSecondsAndTicksOnceASecond) {
    bar->setTotalTime(30);
    EXPECT_EQ(digits(), "30");
    EXPECT_FLOAT_EQ(bar->getCountdownTimer()->getPercentage(), 100);
    const engine::Vec2 ring = layout->getSubNode("time")->getPosition();
    EXPECT_NEAR(bar->getTimeLight()->getPositionX(), ring.x, 0.2);
    // The full ring starts at the top, and the light sits there, 45 above the ring's centre.
    EXPECT_NEAR(bar->getTimeLight()->getPositionY(), ring.y + 45, 0.01);

    bar->startTimer();
    // Stops 0.05 seconds short of the first tick, so the digits must not have moved yet.
    runFor(0.95);
    EXPECT_EQ(digits(), "30");
    runFor(0.05);
    EXPECT_EQ(digits(), "29");
    // The ring glides to the new second over the next second.
    runFor(0.5);
    // The ring trails the digits by up to a second. At 1.5 seconds the digits read 29, but the
    // ring is half way from 30 to 29: 100 - 0.5 / 30 * 100 = 98.33 percent.
    EXPECT_NEAR(bar->getCountdownTimer()->getPercentage(), 100 - 0.5f / 30 * 100, 0.1);
    runFor(0.45);
    EXPECT_NEAR(bar->getCountdownTimer()->getPercentage(), 100 - 0.95f / 30 * 100, 0.1);
    runFor(0.05);
    EXPECT_EQ(digits(), "28");
    EXPECT_EQ(bar->getRemainingTime(), 28);
}

TEST_F(ProgressBarLayerTest, TheLightRidesTheRingTopRightBottom) {
    const engine::Vec2 ring = layout->getSubNode("time")->getPosition();
    // A falling percentage moves the light clockwise round a circle of radius 45, a quarter turn
    // for each 25 percent: 100 is the top, 75 the right, 50 the bottom, 25 the left, and 0 the top
    // again.
    const struct {
        float percent;
        engine::Vec2 offset;
    } cases[] = {{100, {0, 45}}, {0, {0, 45}}, {75, {45, 0}}, {50, {0, -45}}, {25, {-45, 0}}};
    for (const auto& c : cases) {
        const engine::Vec2 light = bar->getTimerLightPos(c.percent);
        EXPECT_NEAR(light.x, ring.x + c.offset.x, 0.2) << c.percent;
        EXPECT_NEAR(light.y, ring.y + c.offset.y, 0.2) << c.percent;
    }
    EXPECT_EQ(bar->getTimerWorldPos(), worldOf("timerFrame"));
    // The frame keeps to the top right of the window, the pause button to the top left.
    EXPECT_EQ(worldOf("timerFrame"), point(768 - 80, 1363 - 80));
    EXPECT_EQ(worldOf("stop_1"), point(60, 1363 - 80));
}

TEST_F(ProgressBarLayerTest, TheLastFiveSecondsTickAloudAndTheEndRunsTheCallbackOnceAndStops) {
    int ends = 0;
    bar->setTimeEndCallBack([&ends] { ++ends; });
    bar->setTotalTime(7);
    bar->startTimer();
    runFor(1.0);  // 6 left: silent
    int last043 = soundId("Common:043");
    EXPECT_EQ(last043, -1);
    // Every tick from 5 down to 1 must play the sound anew. Keeping the last id makes each pass
    // demand a newer play, not just an earlier one still on record.
    for (int left = 5; left >= 1; --left) {
        runFor(1.0);
        EXPECT_EQ(bar->getRemainingTime(), left);
        EXPECT_GT(soundId("Common:043"), last043) << left << " seconds left";
        last043 = soundId("Common:043");
    }
    EXPECT_EQ(soundId("Common:044"), -1);
    EXPECT_EQ(ends, 0);
    runFor(1.0);
    EXPECT_EQ(digits(), "00");
    EXPECT_NE(soundId("Common:044"), -1);
    // The tick to zero plays the end sound in place of the countdown sound, so the id from the
    // last second is unchanged.
    EXPECT_EQ(soundId("Common:043"), last043);
    EXPECT_EQ(ends, 1);
    // Three more seconds show that the tick has stopped: no second callback, and no count below
    // zero.
    runFor(3.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(bar->getRemainingTime(), 0);
}

TEST_F(ProgressBarLayerTest, ACutToZeroEndsAtTheNextTickSilentlyAndTheDigitsStopAtZero) {
    int ends = 0;
    bar->setTimeEndCallBack([&ends] { ++ends; });
    bar->setTotalTime(20);
    bar->startTimer();
    runFor(1.0);
    // The cut is larger than the 19 seconds left, so the remaining time is held at 0 instead of
    // reaching -11. The value changes at once, while the digits wait for the tick.
    bar->cutTime(30);
    EXPECT_EQ(bar->getRemainingTime(), 0);
    EXPECT_EQ(digits(), "19");  // shown at the next tick
    // The "-30" floats away from the countdown.
    engine::Label* cut = nullptr;
    // The floating label is found by its text among the siblings of "cutTimeLabel". It shows the
    // 30 that was asked for, not the 19 that could be taken.
    for (engine::Node* child : layout->getSubNode("cutTimeLabel")->getParent()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "-30")
            cut = label;
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->getLocalZOrder(), 1000);
    runFor(1.0);
    // Reaching zero through a cut still runs the end callback, but the end sound stays unplayed.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(digits(), "00");
    EXPECT_EQ(soundId("Common:044"), -1);
}

TEST_F(ProgressBarLayerTest, StartingTheCountdownAgainRestartsItInsteadOfTickingTwice) {
    bar->setTotalTime(30);
    bar->startTimer();
    runFor(0.5);
    // The restart comes half way through the first second, so the new ticks fall at 1.5, 2.5 and
    // 3.5 seconds instead of 1, 2 and 3.
    bar->startTimer();
    runFor(0.5);
    EXPECT_EQ(bar->getRemainingTime(), 30);  // the first tick was stopped
    runFor(0.5);
    EXPECT_EQ(bar->getRemainingTime(), 29);
    runFor(2.0);
    // At 3.5 seconds one timer has taken 3 from 30. Had the first one gone on beside it, six ticks
    // would have left 24.
    EXPECT_EQ(bar->getRemainingTime(), 27);
}

TEST_F(ProgressBarLayerTest, APauseHoldsTheTickTheRingAndTheLightAndAResumeGoesOnFromThere) {
    bar->setTotalTime(10);
    bar->startTimer();
    // Pauses half a second after the first tick, with 9 seconds left and both ring and light in
    // the middle of a glide.
    runFor(1.5);
    bar->pauseTimer();
    const float ring = bar->getCountdownTimer()->getPercentage();
    const engine::Vec2 light = bar->getTimeLight()->getPosition();
    runFor(5.0);
    EXPECT_EQ(bar->getRemainingTime(), 9);
    EXPECT_FLOAT_EQ(bar->getCountdownTimer()->getPercentage(), ring);
    EXPECT_EQ(bar->getTimeLight()->getPosition(), light);
    bar->resumeTimer();
    // The half second spent before the pause still counts: 0.45 more makes 1.95 seconds of running
    // time, just before the second tick, and the next 0.1 passes it.
    runFor(0.45);
    EXPECT_EQ(bar->getRemainingTime(), 9);
    runFor(0.1);
    EXPECT_EQ(bar->getRemainingTime(), 8);
}

TEST_F(ProgressBarLayerTest, TheSideBarFillsFromTheBottomWithItsLightAndItsSound) {
    engine::Node* light = bar->getSideProgressLight();
    const float fill = layout->getSubNode("progress")->getContentSize().height;
    EXPECT_FALSE(light->isVisible());
    // 150 is out of range and is held to 100, as the final percentage below shows.
    bar->setProgressBarPercentage(150, 0.5f, true);
    EXPECT_NE(soundId("Common:008"), -1);
    EXPECT_TRUE(light->isVisible());
    runFor(0.25);
    // The bounds are wide because only a glide in progress is being checked, not its exact pace.
    EXPECT_GT(bar->getSideProgressTimer()->getPercentage(), 10);
    EXPECT_LT(bar->getSideProgressTimer()->getPercentage(), 90);
    runFor(0.25);
    EXPECT_FLOAT_EQ(bar->getSideProgressTimer()->getPercentage(), 100);
    // The light rides 15 above the edge of the fill: at the fill's full height plus 15 when full,
    // and at 15 when empty.
    EXPECT_FLOAT_EQ(light->getPositionY(), fill + 15);

    // A second glide restarts the fill sound, even while the first one plays.
    const int first = soundId("Common:008");
    bar->setProgressBarPercentage(50, 0.2f, true);
    EXPECT_GT(soundId("Common:008"), first);
    runFor(0.2);
    // Filled half way: pink low in the bar, the frame's cream above the fill.
    const engine::Vec2 frame = worldOf("pregressBar");
    EXPECT_GT(pixelAt(point(frame.x, frame.y - 150)).r, 200);
    EXPECT_LT(pixelAt(point(frame.x, frame.y - 150)).g, 200);
    EXPECT_GT(pixelAt(point(frame.x, frame.y + 150)).g, 230);

    // Back to 0 at once: no sound, and the light stays, at the bottom of the fill.
    const int second = soundId("Common:008");
    // The last argument asks for the sound, but a change with duration 0 has no glide and stays
    // silent all the same.
    bar->setProgressBarPercentage(0, 0, true);
    EXPECT_EQ(soundId("Common:008"), second);
    EXPECT_FLOAT_EQ(bar->getSideProgressTimer()->getPercentage(), 0);
    EXPECT_TRUE(light->isVisible());
    EXPECT_FLOAT_EQ(light->getPositionY(), 15);
}

TEST_F(ProgressBarLayerTest, TheTopBarFillsWithoutALightAndItsThirdMarkKeepsInsideTheEnd) {
    // A negative value is held to 0. The sound is requested here but not played, because the
    // duration is 0.
    bar->setTopProgressBarPercentage(-20, 0, true);
    EXPECT_FLOAT_EQ(bar->getTopProgressTimer()->getPercentage(), 0);
    EXPECT_EQ(soundId("Common:008"), -1);
    // The opposite case: there is a glide, but the last argument is false, so it too is silent.
    bar->setTopProgressBarPercentage(60, 0.3f, false);
    EXPECT_EQ(soundId("Common:008"), -1);
    runFor(0.3);
    EXPECT_FLOAT_EQ(bar->getTopProgressTimer()->getPercentage(), 60);
    EXPECT_FALSE(layout->getSubNode("progressLight002")->isVisible());

    const engine::Size top = layout->getSubNode("pregressBar002")->getContentSize();
    bar->setTopProgressBarStarPos(1, 25);
    // At 100 percent the third mark would sit on the bar's very end; it is placed 20 short of it.
    // The first mark, at 25, stands at exactly a quarter of the width.
    bar->setTopProgressBarStarPos(3, 100);
    EXPECT_EQ(layout->getSubNode("scoreBar001_002")->getPosition(),
              point(top.width * 0.25f, top.height * 0.5f));
    EXPECT_EQ(layout->getSubNode("scoreBar003_002")->getPosition(), point(top.width - 20, top.height * 0.5f));
    const engine::Size side = bar->getProgressBar()->getContentSize();
    // The side bar is upright, so its marks move in y and stay at half the width. Mark 2 at 60
    // percent lies at 0.6 of the height, less 15.
    bar->setProgressBarStarPos(2, 60);
    EXPECT_EQ(layout->getSubNode("scoreBar002")->getPosition(),
              point(side.width * 0.5f, side.height * 0.6f - 15));
}

TEST_F(ProgressBarLayerTest, EachStarLightsOnceWithItsSoundUntilTheMarksAreReset) {
    KQSprite* side2 = layout->getSubSprite("star002_02");
    KQSprite* top1 = layout->getSubSprite("star001_01_002");
    EXPECT_FALSE(side2->isVisible());
    // The user string records whether a star has been lit, and it changes together with the
    // visibility at each step of this test.
    EXPECT_EQ(side2->getUserString(), "hide");
    bar->showProgressBarStar(2);
    const int first = soundId("Common:029");
    EXPECT_NE(first, -1);
    EXPECT_TRUE(side2->isVisible());
    EXPECT_EQ(side2->getUserString(), "show");
    runFor(0.4);
    // After 0.4 seconds the star must have settled at its normal size.
    EXPECT_FLOAT_EQ(side2->getScale(), 1);
    runFor(1.0);  // the first sound is over, so a second would be heard
    bar->showProgressBarStar(2);
    EXPECT_EQ(soundId("Common:029"), first);
    // Lighting star 2 doesn't light star 1 as well; each star has to be lit by its own call.
    EXPECT_FALSE(layout->getSubSprite("star001_02")->isVisible());

    bar->showTopProgressBarStar(1);
    EXPECT_TRUE(top1->isVisible());
    EXPECT_GT(soundId("Common:029"), first);

    // Hides the side bar's star and sets its mark back to "hide", which allows it to light and
    // sound again. The top bar's star is left lit.
    bar->setVisibleWithProgressStar(-1);
    EXPECT_FALSE(side2->isVisible());
    EXPECT_EQ(side2->getUserString(), "hide");
    EXPECT_TRUE(top1->isVisible());
    runFor(1.0);
    const int before = soundId("Common:029");
    bar->showProgressBarStar(2);
    EXPECT_GT(soundId("Common:029"), before);
}

TEST_F(ProgressBarLayerTest, ThePartsShowAndHideAsTheSceneChooses) {
    bar->setVisibleOnlyWithTopProgress(true);
    EXPECT_FALSE(isShown("pregressBar"));
    EXPECT_TRUE(isShown("pregressBar002"));
    // This call must also bring back the side bar that the previous one hid, so the two can be
    // called in either order without a reset.
    bar->setVisibleOnlyWithSideProgress(true);
    EXPECT_TRUE(isShown("pregressBar"));
    EXPECT_FALSE(isShown("pregressBar002"));
    bar->setVisibleWithProgress(false);
    EXPECT_FALSE(isShown("pregressBar"));
    bar->setVisibleWithTimer(false);
    bar->setVisibleWithPause(false);
    EXPECT_FALSE(isShown("timerFrame"));
    EXPECT_FALSE(isShown("stop_1"));
}

TEST_F(ProgressBarLayerTest, ThePauseButtonOpensThePauseOverlayAndResumeRunsTheCallbackAsItStartsClosing) {
    int shown = 0, closed = 0;
    // Holding the countdown is the job of these callbacks: the scene pauses the timer when the
    // overlay opens and resumes it when the closing starts.
    bar->showPauseLayerCallBack([&shown, this] {
        ++shown;
        bar->pauseTimer();
    });
    bar->closePauseLayerCallBack([&closed, this] {
        ++closed;
        bar->resumeTimer();
    });
    bar->setTotalTime(30);
    bar->startTimer();
    runFor(0.5);
    ASSERT_TRUE(tap("stop_1"));
    EXPECT_EQ(shown, 1);
    EXPECT_NE(soundId("Common:007"), -1);
    ASSERT_TRUE(runUntilShown("playButton"));
    EXPECT_EQ(node("title_pause") ? static_cast<engine::Label*>(node("title_pause"))->getString() : "",
              "暂停");
    runFor(3.0);
    // About half a second had run before the tap, so no tick was due yet, and the three paused
    // seconds add none.
    EXPECT_EQ(bar->getRemainingTime(), 30);

    // The game beneath takes no touch while the overlay is up.
    putButtonBeneath(point(384, 200));
    tap(point(384, 200));
    EXPECT_EQ(tapsBeneath, 0);

    runFor(0.5);
    ASSERT_TRUE(tap("playButton"));
    EXPECT_EQ(closed, 1);
    EXPECT_NE(soundId("Common:006"), -1);
    PauseLayer* pause = nullptr;
    // The overlay is reached by its type among the bar's children, since the test holds no pointer
    // to it.
    for (engine::Node* child : bar->getChildren())
        if ((pause = dynamic_cast<PauseLayer*>(child))) break;
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->getPauseDialog()->isShowing());  // closing, not closed
    runFor(1.0);
    // Half a second before the pause and one after it make 1.5 seconds of running time, hence one
    // tick: 30 becomes 29.
    EXPECT_EQ(bar->getRemainingTime(), 29);
    runFor(1.1);
    // By now 2.1 seconds have passed since the tap, and the closed overlay must have left the bar.
    for (engine::Node* child : bar->getChildren()) EXPECT_EQ(dynamic_cast<PauseLayer*>(child), nullptr);

    // Each press makes a new overlay.
    ASSERT_TRUE(tap("stop_1"));
    EXPECT_EQ(shown, 2);
}

TEST_F(ProgressBarLayerTest, TheBackKeyResumesAsThePlayButtonDoes) {
    int closed = 0;
    bar->closePauseLayerCallBack([&closed] { ++closed; });
    ASSERT_TRUE(tap("stop_1"));
    runFor(0.5);
    pressBack();
    EXPECT_EQ(closed, 1);
}

TEST_F(ProgressBarLayerTest, HomeGoesToTheTownMapWithoutResuming) {
    int closed = 0;
    bar->closePauseLayerCallBack([&closed] { ++closed; });
    ASSERT_TRUE(tap("stop_1"));
    runFor(0.5);
    ASSERT_TRUE(tap("homeButton"));
    EXPECT_NE(soundId("Common:002"), -1);
    ASSERT_TRUE(arrivesAt(kGameMain));
    // Leaving for the map skips the close callback, so a scene must not count on it to undo
    // everything that its show callback did.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(arrivals[kGameMain], 1);
}

}  // namespace
