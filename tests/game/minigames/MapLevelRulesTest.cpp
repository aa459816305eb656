// The town map's rules as tables: level strings, the level before a tapped one, where the map starts,
// and the states of the levels at and beyond the level to play next.
#include "game/minigames/MapLevelRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MapLevelRulesTest, LevelNumbersBecomeLevelStrings) {
    const std::pair<int, const char*> cases[] = {{1, "1-1"}, {2, "1-2"},  {3, "1-3"},  {4, "2-1"},
                                                 {7, "3-1"}, {18, "6-3"}, {23, "8-2"}, {24, "8-3"}};
    for (const auto& [n, level] : cases) EXPECT_EQ(mapLevelString(n), level) << n;
}

TEST(MapLevelRulesTest, TheLevelBeforeATappedOne) {
    const std::pair<int, const char*> cases[] = {{2, "1-1"}, {3, "1-2"},  {4, "1-3"},  {7, "2-3"},
                                                 {8, "3-1"}, {13, "4-3"}, {19, "6-3"}, {24, "8-2"}};
    for (const auto& [tag, level] : cases) EXPECT_EQ(mapPreLevelString(tag), level) << tag;
}

TEST(MapLevelRulesTest, TheStartPutsTheLevelRightOfTheMiddleWithinTheMapsEnds) {
    struct Case {
        float holderX;
        float expected;
    };
    // A 768-point window over a 3072-point map.
    const Case cases[] = {
        {100, 0},       // near the left end
        {434, 0},       // exactly 50 right of the middle at the left end
        {435, -1},      // one point further
        {1154, -720},   // the middle of the map
        {2737, -2303},  // one point short of the right end
        {2738, -2304},  // the right end
        {3000, -2304},  // beyond it
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(mapStartOffsetX(c.holderX, 768, 3072), c.expected) << c.holderX;
}

TEST(MapLevelRulesTest, LevelsAtAndBeyondTheNextOneAreOpenLockedOrBehindAStarGate) {
    struct Case {
        int level;
        int starsSoFar;
        int openLevel;
        LevelIconStyle style;
        const char* lock;
    };
    const Case cases[] = {
        {1, 0, 1, kLevelIconOpen, nullptr},         // the next level
        {2, 0, 1, kLevelIconLocked, kLevelLocked},  // beyond it
        {7, 11, 7, kLevelIconLocked, kLevelLockedWithStar},
        {7, 12, 7, kLevelIconOpen, kLevelLockedWithStar},  // opens; the style then unlocks it
        {7, 40, 5, kLevelIconLocked,
         kLevelLockedWithStar},  // a gate beyond the next level, whatever the stars
        {13, 32, 13, kLevelIconLocked, kLevelLockedWithStar},
        {13, 33, 13, kLevelIconOpen, kLevelLockedWithStar},
        {19, 53, 19, kLevelIconLocked, kLevelLockedWithStar},
        {19, 54, 19, kLevelIconOpen, kLevelLockedWithStar},
        {8, 0, 8, kLevelIconOpen, nullptr},
        {24, 60, 20, kLevelIconLocked, kLevelLocked},
    };
    for (const Case& c : cases) {
        const MapUnlockState state = mapUnlockState(c.level, c.starsSoFar, c.openLevel);
        EXPECT_EQ(state.style, c.style)
            << c.level << " with " << c.starsSoFar << " stars, " << c.openLevel << " next";
        EXPECT_EQ(state.lockState ? std::string(state.lockState) : "", c.lock ? c.lock : "") << c.level;
    }
}

TEST(MapLevelRulesTest, APendingOpeningWaitsForEnoughStarsAtTheGates) {
    const struct {
        int openLevel;
        int total;
        bool plays;
    } cases[] = {{2, 0, true},   {7, 11, false},  {7, 12, true},  {13, 32, false},
                 {13, 33, true}, {19, 53, false}, {19, 54, true}, {25, 24, true}};
    for (const auto& c : cases)
        EXPECT_EQ(mapMayPlayUnlockAnimation(c.openLevel, c.total), c.plays) << c.openLevel << ", " << c.total;
}

}  // namespace
