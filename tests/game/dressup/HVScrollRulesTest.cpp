// The pager's rules as tables: strip bounds and the rubber band, move durations, flings, page turns,
// page counts and wrapping.
#include "game/dressup/HVScrollRules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Rows are filled by position, and five neighbouring fields are plain floats, so swapping two of
// them still compiles and quietly tests something else. In the table below, a margin above 0
// always goes with elastic set to true, and the hard stops use 0 and false.
struct StripRow {
    const char* name;
    float x, offset, minX, maxX, margin;
    bool elastic;
    float expected;
};

TEST(HVScrollRulesTest, StripOffsetHoldsTheRowWithinItsEndsOrPullsItAgainstTheBand) {
    // A map 2000 points wide in a 768 view: the ends are x = 0 and x = -1232.
    const StripRow rows[] = {
        {"inside moves freely", -500, -100, -1232, 0, 50, true, -600},
        {"hard stop at the left end", -10, 100, -1232, 0, 0, false, 0},
        {"hard stop at the right end", -1200, -100, -1232, 0, 0, false, -1232},
        // 30 past the left end: the move of 30 counts 30 x 20 / (30 + 20).
        {"pull past the left end is damped", 0, 30, -1232, 0, 50, true, 12},
        // From 40 past, another 20 goes to 60 past: 20 x 20 / 80 = 5.
        {"the further out the stiffer", 40, 20, -1232, 0, 50, true, 45},
        {"never beyond the margin", 49, 200, -1232, 0, 50, true, 50},
        {"pull past the right end is damped", -1232, -30, -1232, 0, 50, true, -1244},
        {"never beyond the margin at the right end", -1280, -200, -1232, 0, 50, true, -1282},
        {"going back in from outside is damped too", 40, -20, -1232, 0, 50, true, 40 - 20 * 20.0f / 40},
        // A row 300 wide in a 768 view: its ends cross (min 468 above max 0) and the lower bound wins.
        {"narrow row rests right-aligned", 0, -100, 468, 0, 0, false, 468},
        {"narrow row rests right-aligned when pulled right", 468, 300, 468, 0, 0, false, 468},
        // With a band the lower bound is 50 below the rest position: a pulled narrow row sits there.
        {"narrow row with a band", 468, 100, 468, 0, 50, true, 418},
    };
    // Tracing a capped row: from 49 a pull of 200 reaches 249 past the end, the damped step is 200
    // x 20 / 269, about 14.9, and 63.9 is cut to the margin of 50. EXPECT_FLOAT_EQ allows the
    // small rounding error of such quotients, and a failing row does not stop the ones after it.
    for (const StripRow& row : rows)
        EXPECT_FLOAT_EQ(pagerStripOffset(row.x, row.offset, row.minX, row.maxX, row.margin, row.elastic),
                        row.expected)
            << row.name;
}

TEST(HVScrollRulesTest, ClampLetsTheLowerBoundWin) {
    EXPECT_EQ(pagerClamp(5, 0, 10), 5);
    EXPECT_EQ(pagerClamp(-5, 0, 10), 0);
    EXPECT_EQ(pagerClamp(15, 0, 10), 10);
    // Crossed bounds are a supported input here, unlike std::clamp, where they are undefined. The
    // upper bound has to be applied first and the lower one last: 5 stays 5 under 10, then rises
    // to 20. The narrow rows of the strip table rely on this order.
    EXPECT_EQ(pagerClamp(5, 20, 10), 20);
}

TEST(HVScrollRulesTest, ShortMovesTakeTheirDistanceOver500PointsASecondWithinLimits) {
    struct Row {
        float distance, asked, expected;
    };
    // Below half a second the asked time has no influence: 150 points give 150 / 500 = 0.3 s, held
    // between 0.1 and 0.4, so 1000 points take 0.4 s even when 0.1 was asked. From 0.5 s on the
    // asked time is kept whatever the distance.
    const Row rows[] = {
        {0, 0.4f, 0.1f},    {25, 0.4f, 0.1f},  {100, 0.4f, 0.2f}, {-100, 0.4f, 0.2f}, {500, 0.4f, 0.4f},
        {1000, 0.1f, 0.4f}, {100, 0.5f, 0.5f}, {0, 2.0f, 2.0f},   {150, 0.49f, 0.3f},
    };
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(pagerMoveDuration(row.distance, row.asked), row.expected)
            << row.distance << " points asked over " << row.asked << " s";
}

TEST(HVScrollRulesTest, AQuickReleaseFlingsTwoHundredMillisecondsWorthOfTheDrag) {
    struct Row {
        const char* name;
        float drag;
        int64_t ms;
        bool fling;
        float distance;  // when it flings
    };
    // The distance is drag x 200 / ms, cut to 500 either way: 300 points in 50 ms would be 1200.
    // Zero milliseconds must be refused as a fling, since the time is the divisor.
    const Row rows[] = {
        {"100 points in 100 ms", 100, 100, true, 200},
        {"300 points in 50 ms is cut", 300, 50, true, 500},
        {"to the left", -300, 50, true, -500},
        {"the slowest fling", 30, 299, true, 200.0f / 299 * 30},
        {"300 ms is too slow", 100, 300, false, 0},
        {"5 points is too short", 5, 100, false, 0},
        {"just over 5 points", 5.5f, 100, true, 11},
        {"no time at all", 100, 0, false, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(pagerIsFling(row.drag, row.ms), row.fling) << row.name;
        // The 0 in rows that don't fling is a filler, not an expected distance. Testing the row's
        // own flag also keeps the zero time out of the division.
        if (row.fling) {
            EXPECT_FLOAT_EQ(pagerFlingDistance(row.drag, row.ms), row.distance) << row.name;
        }
    }
}

TEST(HVScrollRulesTest, APagingReleaseTurnsOnAQuickFlickALongDragOrAFairDragInASecond) {
    struct Row {
        const char* name;
        float drag;
        int64_t ms;
        bool turns;
    };
    // Pairs of rows bracket each limit, and negative drags show that direction doesn't matter.
    // With the view of 768 passed below, the long drag starts between 307 and 308 points, whatever
    // the time taken.
    const Row rows[] = {
        {"60 points in 150 ms", 60, 150, true},      {"60 points in 199 ms", -60, 199, true},
        {"60 points in 250 ms", 60, 250, false},     {"50 points in 100 ms", 50, 100, false},
        {"200 points in 999 ms", 200, 999, true},    {"200 points in 1000 ms", -200, 1000, false},
        {"150 points in 500 ms", 150, 500, false},   {"308 points after 5 s", 308, 5000, true},
        {"307 points after 5 s", -307, 5000, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(pagerReleaseTurnsPage(row.drag, row.ms, 768), row.turns) << row.name;
}

TEST(HVScrollRulesTest, PagesCountWholeViewsOfTheRow) {
    struct Row {
        const char* name;
        float contentWidth, viewWidth;
        bool ring;
        size_t entries;
        int64_t pages;
    };
    // Ten points of slack are added before whole views are counted: 2294 + 10 makes 3 views, 2293
    // + 10 only 2. A strip has at least one page and ignores its entry count, while a ring may
    // have none and is capped by its entries: 4000 / 768 holds 5 views, but 4 nodes give 4 pages.
    const Row rows[] = {
        {"three views", 3 * 768, 768, false, 1, 3},
        {"ten points short still counts", 3 * 768 - 10, 768, false, 1, 3},
        {"eleven points short does not", 3 * 768 - 11, 768, false, 1, 2},
        {"a strip narrower than the view has one page", 300, 768, false, 2, 1},
        {"an empty strip has one page", 0, 768, false, 0, 1},
        {"a view without width", 1000, 0, false, 1, 1},
        {"a ring of whole views", 4 * 768, 768, true, 4, 4},
        {"a ring of wide nodes has a page per node", 4 * 1000, 768, true, 4, 4},
        {"a ring narrower than the view", 300, 768, true, 3, 0},
        {"an empty ring", 0, 768, true, 0, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(pagerPageCount(row.contentWidth, row.viewWidth, row.ring, row.entries), row.pages)
            << row.name;
}

TEST(HVScrollRulesTest, AStripHoldsPagesWithinItsPagesARingWrapsThemRound) {
    struct Row {
        int64_t page, count, strip, ring;
    };
    // Pages count from 1. The ring jumps to the opposite end however far the page overshoots: -3
    // of 4 gives 4, where a modulo would give 1.
    const Row rows[] = {
        {0, 4, 1, 4}, {-3, 4, 1, 4}, {1, 4, 1, 1}, {4, 4, 4, 4}, {5, 4, 4, 1}, {9, 4, 4, 1}, {2, 1, 1, 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(pagerStripPage(row.page, row.count), row.strip)
            << "page " << row.page << " of " << row.count;
        EXPECT_EQ(pagerRingPage(row.page, row.count), row.ring) << "page " << row.page << " of " << row.count;
    }
}

TEST(HVScrollRulesTest, ARingPageNamesItsEntryModuloTheEntries) {
    struct Row {
        int64_t page;
        size_t entries, index;
    };
    // Pages start at 1 and indices at 0, so page 8 of 3 entries is 7 mod 3 = 1. Pages below 1 need
    // a remainder that isn't negative: page -1 gives -2, which C++'s % leaves at -2, and it must
    // come out as 1.
    const Row rows[] = {{1, 3, 0}, {3, 3, 2}, {4, 3, 0}, {8, 3, 1}, {0, 3, 2}, {-1, 3, 1}, {5, 1, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(pagerRingEntryIndex(row.page, row.entries), row.index)
            << "page " << row.page << " of " << row.entries << " entries";
}

}  // namespace
