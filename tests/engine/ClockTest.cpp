/*
 * Checks the virtual clock's start, stepping and formatting, and the swapping of the shared Clock.
 * The fixture sets the process to UTC, because the expected strings are local times and would
 * shift with the machine's zone. TearDown also drops any clock a test installed.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

/// Runs a test in UTC and restores the previous time zone afterwards.
class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) _previousZone = zone;
        setenv("TZ", "UTC", 1);
        // The C library rereads TZ here; changing the variable alone may leave the old zone in
        // use.
        tzset();
    }
    void TearDown() override {
        if (_previousZone) {
            setenv("TZ", _previousZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        Clock::setInstance(nullptr);
    }

  private:
    // Empty when TZ was not set, so TearDown removes the variable instead of leaving a blank one.
    std::optional<std::string> _previousZone;
};

TEST_F(ClockTest, VirtualClockStartsAtItsFixedDate) {
    const VirtualClock clock;
    EXPECT_EQ(clock.nowMilliseconds(), 1717236000000);
    EXPECT_EQ(clock.formatLocalTime("%Y-%m-%d %H:%M:%S"), "2024-06-01 10:00:00");
    const std::tm calendar = clock.localTime();
    // The tm struct counts years from 1900 and months from 0, so 124 and 5 mean June 2024.
    EXPECT_EQ(calendar.tm_year, 124);
    EXPECT_EQ(calendar.tm_mon, 5);
    EXPECT_EQ(calendar.tm_mday, 1);
    EXPECT_EQ(calendar.tm_hour, 10);

    EXPECT_EQ(VirtualClock(86400000).formatLocalTime("%Y%m%d"), "19700102");
}

TEST_F(ClockTest, FrameStepsAddUpWithoutDrift) {
    VirtualClock clock;
    // A frame is 16.67 ms. Rounding each one to 17 would give 1020 ms after 60 frames, so
    // fractions must carry over.
    for (int frame = 0; frame < 60; ++frame) clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.nowMilliseconds(), 1717236000000 + 1000);

    // One more hour of frames at 60 per second stays exact to the millisecond.
    for (int frame = 0; frame < 60 * 3600; ++frame) clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.nowMilliseconds(), 1717236000000 + 1000 + 3600000);
}

TEST_F(ClockTest, FormatLocalTimeFollowsTheAdvancedDate) {
    VirtualClock clock;
    EXPECT_EQ(clock.formatLocalTime("%Y%m%d"), "20240601");
    clock.advance(14 * 3600.0);
    EXPECT_EQ(clock.formatLocalTime("%Y%m%d"), "20240602");
    EXPECT_EQ(clock.formatLocalTime("%H"), "00");
}

TEST_F(ClockTest, InstantsBeforeTheEpochRoundDown) {
    // Truncating -1 ms towards zero would give midnight of 1970-01-01 instead.
    EXPECT_EQ(VirtualClock(-1).formatLocalTime("%Y-%m-%d %H:%M:%S"), "1969-12-31 23:59:59");
}

TEST_F(ClockTest, SharedInstanceCanBeSwappedAndRestored) {
    const auto systemNow = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
    const int64_t before = systemNow();
    const int64_t shared = Clock::instance().nowMilliseconds();
    EXPECT_GE(shared, before);
    EXPECT_LE(shared, systemNow());
    Clock::instance().advance(3600.0);
    // The system clock ignores advance: a real jump of an hour would put it past systemNow().
    EXPECT_LE(Clock::instance().nowMilliseconds(), systemNow());

    Clock::setInstance(std::make_unique<VirtualClock>(5000));
    Clock::instance().advance(0.25);
    EXPECT_EQ(Clock::instance().nowMilliseconds(), 5250);

    Clock::setInstance(nullptr);
    EXPECT_GE(Clock::instance().nowMilliseconds(), before);
}

}  // namespace
}  // namespace engine
