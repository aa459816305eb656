/*
 * Drives a scheduler by hand with fixed time steps and checks when callbacks run, in which order
 * and how often. Timers are identified by a target and a key, and per-frame updates carry a
 * priority. The tests call update once per simulated frame, so results are exact tick numbers and
 * no test waits for real time. Several cases change the schedule from inside a callback or between
 * ticks.
 */
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Ref;
using engine::Scheduler;

constexpr float kFrame = 1.0f / 60;

// An empty reference-counted object: the tests need only its identity and its lifetime.
struct Target : Ref {};

// A timer fires at the first tick whose total time reaches the delay: with steps of 0.1, a delay
// of 0.25 fires at tick 3, and the callback is given the 0.3 that passed, not the 0.25 asked for.
// Delays that are whole multiples of the step, such as 0.1 at 1/60, must fire at tick 6 despite
// float rounding.
TEST(SchedulerTest, OneShotFiresOnFirstTickReachingItsDelay) {
    // (delay, dt, tick index at which it must fire, counted from 1)
    struct Case {
        float delay;
        float dt;
        int firesAt;
    } cases[] = {{0.0f, kFrame, 1}, {kFrame, kFrame, 1}, {0.1f, kFrame, 6}, {1.0f, kFrame, 60}, {0.25f, 0.1f, 3},
                 {0.3f, 0.1f, 3}};
    for (const Case& c : cases) {
        Scheduler scheduler;
        Target target;
        int firedAt = 0, tick = 0;
        float elapsedSeen = 0;
        scheduler.scheduleOnce(
            [&](float elapsed) {
                firedAt = tick;
                elapsedSeen = elapsed;
            },
            &target, c.delay, "once");
        // Goes on well past the expected tick: a second firing would overwrite firedAt and fail
        // the check.
        for (tick = 1; tick <= 100; ++tick) scheduler.update(c.dt);
        EXPECT_EQ(firedAt, c.firesAt) << "delay " << c.delay << " dt " << c.dt;
        EXPECT_NEAR(elapsedSeen, c.firesAt * c.dt, 1e-5);
        EXPECT_FALSE(scheduler.isScheduled("once", &target));
    }
}

// The delay of 0.05 s is 3 ticks and the interval of 0.1 s is 6, giving 3, 9 and 15. A repeat
// count of 2 means three runs in all, and the remaining ticks up to 60 show that no fourth
// follows.
TEST(SchedulerTest, RepeatCountsAndIntervals) {
    Scheduler scheduler;
    Target target;
    std::vector<int> ticks;
    int tick = 0;
    // Runs once after 0.05 s, then 2 repeats every 0.1 s.
    scheduler.schedule([&](float) { ticks.push_back(tick); }, &target, 0.1f, 2, 0.05f, false, "rep");
    for (tick = 1; tick <= 60; ++tick) scheduler.update(kFrame);
    EXPECT_EQ(ticks, (std::vector<int>{3, 9, 15}));
}

TEST(SchedulerTest, TimerScheduledDuringTickRunsNextTick) {
    Scheduler scheduler;
    Target target;
    std::vector<std::string> log;
    scheduler.schedule(
        [&](float) {
            log.push_back("outer");
            // Even with no delay, a timer added during a tick waits for the next one. The outer
            // timer has a repeat count of 0, so the second tick adds only the inner entry.
            scheduler.scheduleOnce([&](float) { log.push_back("inner"); }, &target, 0, "inner");
        },
        &target, 0, 0, 0, false, "outer");
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST(SchedulerTest, CallbackCanUnscheduleAndRescheduleItself) {
    Scheduler scheduler;
    Target target;
    int runs = 0;
    // A named std::function, so that the callback can hand itself to schedule again.
    std::function<void(float)> again = [&](float) {
        ++runs;
        // Removes the timer that is running at this moment. The first one would repeat forever,
        // while its replacements run once each, so the third run, which adds no replacement, is
        // the last.
        scheduler.unschedule("self", &target);
        if (runs < 3) scheduler.schedule(again, &target, 0, 0, 0, false, "self");
    };
    scheduler.schedule(again, &target, 0, Scheduler::REPEAT_FOREVER, 0, false, "self");
    for (int i = 0; i < 10; ++i) scheduler.update(kFrame);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(scheduler.isScheduled("self", &target));
}

TEST(SchedulerTest, ReschedulingAKeyUpdatesInsteadOfDuplicating) {
    Scheduler scheduler;
    Target target;
    int a = 0, b = 0;
    scheduler.schedule([&](float) { ++a; }, &target, 0, false, "key");
    // The same target and key replace the first callback, so only b counts.
    scheduler.schedule([&](float) { ++b; }, &target, 0, false, "key");
    scheduler.update(kFrame);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(SchedulerTest, PausedTargetsNeitherRunNorAccumulate) {
    Scheduler scheduler;
    Target target;
    int runs = 0;
    scheduler.scheduleOnce([&](float) { ++runs; }, &target, 0.1f, "once");
    scheduler.pauseTarget(&target);
    // 30 ticks are 0.5 s, well beyond the 0.1 s delay. None of it counts: after resuming, the
    // timer still needs its full 6 ticks, five without a run and then one with it.
    for (int i = 0; i < 30; ++i) scheduler.update(kFrame);
    EXPECT_EQ(runs, 0);
    scheduler.resumeTarget(&target);
    for (int i = 0; i < 5; ++i) scheduler.update(kFrame);
    EXPECT_EQ(runs, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(runs, 1);
}

// The timer is registered first and still runs last. Among the updates, -5 goes ahead of 0, and b
// precedes c because it was registered earlier.
TEST(SchedulerTest, UpdatesRunByPriorityThenRegistrationAndBeforeTimers) {
    Scheduler scheduler;
    Target a, b, c, t;
    std::vector<std::string> order;
    scheduler.scheduleOnce([&](float) { order.push_back("timer"); }, &t, 0, "t");
    scheduler.scheduleUpdate([&](float) { order.push_back("b0"); }, &b, 0, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("c0"); }, &c, 0, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("a-5"); }, &a, -5, false);
    scheduler.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"a-5", "b0", "c0", "timer"}));
}

TEST(SchedulerTest, DestroyedTargetIsDroppedNotCalled) {
    Scheduler scheduler;
    int runs = 0;
    auto* target = new Target();
    scheduler.schedule([&](float) { ++runs; }, target, 0, false, "k");
    scheduler.update(kFrame);
    // Gives up the only reference the test holds. The timer stays registered, and the next tick
    // must drop it without calling it.
    target->release();
    scheduler.update(kFrame);
    EXPECT_EQ(runs, 1);
}

TEST(SchedulerTest, MainThreadQueueDrainsAtStartOfTick) {
    Scheduler scheduler;
    std::vector<int> order;
    Target target;
    scheduler.scheduleUpdate([&](float) { order.push_back(2); }, &target, 0, false);
    std::thread worker([&] { scheduler.performFunctionInMainThread([&] { order.push_back(1); }); });
    // Joining first makes sure that the function is queued before the tick and that the two
    // threads do not overlap. It was queued after the update was registered, yet it runs before
    // it.
    worker.join();
    scheduler.update(kFrame);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
