/*
 * Checks the KQUtils helpers that depend on time or chance, with the engine's virtual clock in
 * place of real waiting. A test advances the clock by hand and then asks for dates, random draws
 * or click permission, so each result depends on the seconds advanced and not on the speed of the
 * machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "framework/core/KQUtils.h"
#include "tests/support/EngineTest.h"

namespace {

class KQUtilsTimeTest : public enginetest::EngineTest {};

/// Runs the test body in UTC and puts the zone back afterwards.
class ScopedUtc {
public:
    ScopedUtc() {
        if (const char* zone = std::getenv("TZ")) _saved = zone;
        setenv("TZ", "UTC", 1);
        // The C library takes over a changed TZ reliably only after tzset, here and again when the
        // zone is put back.
        tzset();
    }
    ~ScopedUtc() {
        if (_saved.empty())
            unsetenv("TZ");
        else
            setenv("TZ", _saved.c_str(), 1);
        tzset();
    }

private:
    std::string _saved;
};

TEST_F(KQUtilsTimeTest, TimeComesFromTheEngineClock) {
    ScopedUtc utc;
    EXPECT_EQ(KQUtils::millisecond(), engine::VirtualClock::kDefaultStartMilliseconds);
    EXPECT_EQ(KQUtils::getSystemYMD(), "20240601");
    EXPECT_EQ(KQUtils::getSystemYMDHMS(), "20240601100000");
    // From 10:00:00, 14 h and 61.5 s lead to 00:01:01 the next day. The half second shows only in
    // the milliseconds.
    clock().advance(3600 * 14 + 61.5);
    EXPECT_EQ(KQUtils::millisecond(),
              engine::VirtualClock::kDefaultStartMilliseconds + (3600 * 14 + 61) * 1000 + 500);
    EXPECT_EQ(KQUtils::getSystemYMD(), "20240602");
    EXPECT_EQ(KQUtils::getSystemYMDHMS(), "20240602000101");
}

TEST_F(KQUtilsTimeTest, RandomIntStaysBelowTheMagnitudeOfN) {
    EXPECT_EQ(KQUtils::randomInt(0), 0);
    for (int n : {1, 7, -5, 10000}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = KQUtils::randomInt(n);
            ASSERT_GE(value, 0) << n;
            ASSERT_LT(value, std::abs(n)) << n;
            seen.insert(value);
        }
        // 2000 draws are plenty to hit each of up to 7 values, but cannot cover 10000.
        if (std::abs(n) <= 7) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(std::abs(n))) << n;
        }
    }
}

// The seed is in whole seconds, so two calls within one second repeat the same sequence.
TEST_F(KQUtilsTimeTest, RandomizeSeedsFromTheClockSeconds) {
    auto draw = [] {
        KQUtils::randomize();
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(KQUtils::randomInt(1000000));
        return values;
    };
    const std::vector<int> first = draw();
    clock().advance(0.5);  // the same second
    EXPECT_EQ(draw(), first);
    clock().advance(1);
    EXPECT_NE(draw(), first);
}

// The wait must be exceeded, not just reached: 3000 is refused and 3001 accepted. Refused clicks
// do not restart it, but an accepted one does, so 6001 is again exactly 3000 later and refused.
TEST_F(KQUtilsTimeTest, CanClickRefusesRepeatsWithinTheWaitWithoutExtendingIt) {
    // (ms after the first call, expected answer)
    struct Step {
        int atMs;
        bool accepted;
    } steps[] = {{0, true},    {0, false},    {1500, false}, {3000, false},
                 {3001, true}, {6001, false}, {6002, true}};
    int now = 0;
    for (const Step& step : steps) {
        // The steps hold absolute times while the clock advances by a difference in seconds.
        clock().advance((step.atMs - now) / 1000.0);
        now = step.atMs;
        EXPECT_EQ(KQUtils::canClick("timeTestPlayClick", 3000), step.accepted) << "at " << step.atMs;
    }
    // Each key has its own wait.
    EXPECT_TRUE(KQUtils::canClick("timeTestOtherKey", 3000));
}

}  // namespace
