// The dress-up scene's plain rules as tables: the digits of a shown value, the count-up's pace, the
// star marks and the bar's fill, the star a value lights, the cloth levels and the show numbers.
#include "game/dressup/DressUpRules.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The expected digits are value times 987, most significant first and padded with zeros to five
// places: 1 gives 00987, and 79 gives 77973. The highest value tried, 100, gives 98700 and so
// still fits.
TEST(DressUpRulesTest, TheDigitsShowTheValueTimes987) {
    const struct {
        int value;
        std::array<int, 5> digits;
    } cases[] = {
        {0, {0, 0, 0, 0, 0}},  {1, {0, 0, 9, 8, 7}},  {2, {0, 1, 9, 7, 4}},
        {70, {6, 9, 0, 9, 0}}, {79, {7, 7, 9, 7, 3}}, {100, {9, 8, 7, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(scoreDigits(c.value), c.digits) << "value " << c.value;
}

// Above one, the step is three seconds divided by the score, so 100 points tick every 0.03 s.
// Zero, one and negative scores share a fixed 0.2 s for both step and hold, which keeps the
// division away from them.
TEST(DressUpRulesTest, EveryScoreAboveOneCountsUpInThreeSeconds) {
    const struct {
        int score;
        float step;
        float hold;
    } cases[] = {
        {-5, 0.2f, 0.2f}, {0, 0.2f, 0.2f}, {1, 0.2f, 0.2f},
        {2, 1.5f, 3.0f},  {3, 1.0f, 3.0f}, {100, 0.03f, 3.0f},
    };
    for (const auto& c : cases) {
        const CountUpTiming timing = countUpTiming(c.score);
        EXPECT_FLOAT_EQ(timing.step, c.step) << "score " << c.score;
        EXPECT_FLOAT_EQ(timing.hold, c.hold) << "score " << c.score;
        // The product ties the two fields together: steps times score must fill the hold exactly,
        // as with 3 points at 1.0 s. The low scores are exempt because their times are fixed.
        if (c.score > 1) {
            EXPECT_FLOAT_EQ(timing.step * c.score, timing.hold) << "score " << c.score;
        }
    }
}

TEST(DressUpRulesTest, StarMarksSitAtTheirThresholdsShareOfTheTopOneTruncated) {
    const struct {
        int threshold;
        int top;
        int percent;
    } cases[] = {
        {24, 73, 32},
        {50, 73, 68},
        {73, 73, 100},
        {25, 100, 25},
        {58, 100, 58},
        {25, 81, 30},
        {58, 91, 63},
        // A level without thresholds keeps every mark at the top.
        {0, 0, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(starMarkPercent(c.threshold, c.top), c.percent) << c.threshold << " of " << c.top;
}

TEST(DressUpRulesTest, TheBarFillsByTheValuesShareOfTheTopThreshold) {
    EXPECT_NEAR(scoreBarPercent(70, 73), 95.89f, 0.01f);
    EXPECT_FLOAT_EQ(scoreBarPercent(0, 73), 0.0f);
    EXPECT_FLOAT_EQ(scoreBarPercent(73, 73), 100.0f);
    EXPECT_GT(scoreBarPercent(100, 73), 100.0f) << "the bar itself clamps";
    // With a top threshold of zero the bar counts as full instead of dividing by zero.
    EXPECT_FLOAT_EQ(scoreBarPercent(5, 0), 100.0f);
}

// Thresholds are inclusive: with 24, 50 and 73, a value of 23 lights nothing while 24 lights the
// first star. The table tries both sides of every threshold.
TEST(DressUpRulesTest, AValueLightsTheStarOfTheHighestThresholdItReaches) {
    const struct {
        int value;
        int star;
    } cases[] = {{1, 0}, {23, 0}, {24, 1}, {49, 1}, {50, 2}, {72, 2}, {73, 3}, {100, 3}};
    for (const auto& c : cases) EXPECT_EQ(starToLight(c.value, 24, 50, 73), c.star) << "value " << c.value;
}

// Positions outside the known cloths, here 5 and -1, fall back to "6-1" like the first three.
TEST(DressUpRulesTest, LockedClothsAreMadeInTheClothLevels) {
    const struct {
        int position;
        const char* level;
    } cases[] = {{0, "6-1"}, {1, "6-1"}, {2, "6-1"}, {3, "6-2"}, {4, "6-3"}, {5, "6-1"}, {-1, "6-1"}};
    for (const auto& c : cases) EXPECT_EQ(clothTipsLevel(c.position), c.level) << "cloth " << c.position;
}

TEST(DressUpRulesTest, ShowScenesAreSevenToEleven) {
    // The loop runs past both ends of the range, so a bound that slipped by one would show at 6 or
    // 12.
    for (GameNumber number = 0; number <= 13; ++number)
        EXPECT_EQ(isShowSceneNumber(number), number >= 7 && number <= 11) << "scene " << number;
}

}  // namespace
