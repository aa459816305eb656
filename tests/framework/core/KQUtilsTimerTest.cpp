/*
 * Checks deferred work against a frame loop that the tests drive by hand: delayExecute schedules a
 * callable, and advance or advanceSeconds runs the frames in which it can fire. The callbacks
 * record a count, a number or the director's frame counter, which the test then compares.
 */
#include "framework/core/KQUtilsTimer.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"
#include "tests/support/EngineTest.h"

namespace {

class KQUtilsTimerTest : public enginetest::EngineTest {};

TEST_F(KQUtilsTimerTest, ZeroDelayRunsOnTheNextFrameNeverInsideTheCall) {
    int runs = 0;
    KQUtils::delayExecute(0, [&](float) { ++runs; });
    EXPECT_EQ(runs, 0);
    advance(1);
    EXPECT_EQ(runs, 1);
    // The five extra frames show that the work runs once and does not repeat.
    advance(5);
    EXPECT_EQ(runs, 1);
}

TEST_F(KQUtilsTimerTest, DelayCountsFramesOfTheSchedulerFromTheCall) {
    const uint64_t start = director()->getTotalFrames();
    uint64_t ranAt = 0;
    // At 60 frames a second 0.1 s is six frames, so five are finished while the callback runs.
    KQUtils::delayExecute(0.1f, [&](float) { ranAt = director()->getTotalFrames(); });
    advanceSeconds(1);
    EXPECT_EQ(ranAt - start, 5u);  // in the sixth frame; the counter holds the frames already finished
}

TEST_F(KQUtilsTimerTest, WorkWaitsWhileTheFrameLoopIsStopped) {
    int runs = 0;
    KQUtils::delayExecute(0.05f, [&](float) { ++runs; });
    director()->stopAnimation();
    advanceSeconds(1);
    EXPECT_EQ(runs, 0);
    director()->startAnimation();
    advanceSeconds(0.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(KQUtilsTimerTest, EveryCallGetsAKeyOfItsOwn) {
    std::vector<int> ran;
    // If two calls shared a key, one could replace the other and fewer than 100 numbers would
    // arrive.
    for (int i = 0; i < 100; ++i) KQUtils::delayExecute(0, [&ran, i](float) { ran.push_back(i); });
    advance(1);
    EXPECT_EQ(std::set<int>(ran.begin(), ran.end()).size(), 100u);
    EXPECT_EQ(ran.size(), 100u);
}

TEST_F(KQUtilsTimerTest, WorkScheduledFromDeferredWorkRunsLater) {
    std::vector<uint64_t> frames;
    KQUtils::delayExecute(0, [&](float) {
        frames.push_back(director()->getTotalFrames());
        KQUtils::delayExecute(0, [&](float) { frames.push_back(director()->getTotalFrames()); });
    });
    advance(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(KQUtilsTimer::sharedTimer(), KQUtilsTimer::sharedTimer());
}

}  // namespace
