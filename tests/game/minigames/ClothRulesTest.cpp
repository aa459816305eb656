// The cloth game's rules as tables: the stars of a score against the thresholds (edges included), the
// settings rows of a level, the offered cloths and the fallback for a short list, the sewing layout of
// a cloth, the thread line of each sewn dot, the hint after wrong tries and the owned cloths.
#include "game/minigames/ClothRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace {

TEST(ClothRulesTest, StarsOfAScoreAgainstTheThresholds) {
    struct Case {
        float score;
        int stars;
    };
    // The thresholds of the sample pack: 40, 70 and 90 of 100.
    const Case cases[] = {
        {0, 0},  {39, 0},    {39.9f, 0}, {40, 1}, {60, 1},  {69, 1},  {70, 2},  {80, 2},
        {89, 2}, {89.9f, 2}, {90, 3},    {91, 3}, {100, 3}, {-10, 0}, {150, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clothStarCount(c.score, 40, 70, 90), c.stars) << "a score of " << c.score;
}

TEST(ClothRulesTest, StarsWhereThresholdsMeet) {
    // Equal thresholds give the higher star count; a zero first threshold gives a star to every score.
    EXPECT_EQ(clothStarCount(50, 50, 50, 90), 2);
    EXPECT_EQ(clothStarCount(90, 50, 90, 90), 3);
    EXPECT_EQ(clothStarCount(0, 0, 70, 90), 1);
}

TEST(ClothRulesTest, TheSettingsRowsOfALevel) {
    struct Case {
        const char* level;
        const char* timeKey;
        const char* listKey;
    };
    const Case cases[] = {
        {"6-1", "gameTotalTime001", "level001ClothNo"}, {"6-2", "gameTotalTime002", "level002ClothNo"},
        {"6-3", "gameTotalTime003", "level003ClothNo"}, {"1-1", "gameTotalTime001", "level001ClothNo"},
        {"", "gameTotalTime001", "level001ClothNo"},    {"6-2 ", "gameTotalTime001", "level001ClothNo"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(clothTimeLimitKey(c.level), c.timeKey) << "level \"" << c.level << "\"";
        EXPECT_STREQ(clothListKey(c.level), c.listKey) << "level \"" << c.level << "\"";
    }
}

TEST(ClothRulesTest, TheOfferedCloths) {
    struct Case {
        const char* list;
        std::vector<int> cloths;
        bool fallsBack;
    };
    const Case cases[] = {
        {"1!2!3!", {1, 2, 3}, false}, {"5!3!4!", {5, 3, 4}, false}, {"2!4!1!5!", {2, 4, 1}, false},
        {"3!1!2", {3, 1, 2}, false},  {"2!4!", {1, 2, 3}, true},    {"5!", {1, 2, 3}, true},
        {"", {1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        engine::Log::clearCaptured();
        EXPECT_EQ(clothChoiceList(c.list), c.cloths) << "the list \"" << c.list << "\"";
        EXPECT_EQ(engine::Log::contains("fewer than three cloths"), c.fallsBack)
            << "the list \"" << c.list << "\"";
    }
}

TEST(ClothRulesTest, TheSewingLayoutOfACloth) {
    EXPECT_EQ(clothSewingLayoutFile(1), "game/json/cloth02.json");
    EXPECT_EQ(clothSewingLayoutFile(2), "game/json/cloth02_1.json");
    EXPECT_EQ(clothSewingLayoutFile(3), "game/json/cloth02_2.json");
    EXPECT_EQ(clothSewingLayoutFile(5), "game/json/cloth02_4.json");
}

TEST(ClothRulesTest, TheThreadLineOfEachSewnDot) {
    // Dot sewn (2 to 8) -> the next dot -> the line shown: line 4 twice, as the second seam starts.
    struct Case {
        int dotSewn;
        int line;
    };
    const Case cases[] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {7, 5}, {8, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(clothSewingLineAfterDot(c.dotSewn + 1), c.line) << "dot " << c.dotSewn << " sewn";
}

TEST(ClothRulesTest, TheHintStartsAtTheSecondWrongTryOnce) {
    int count = 0;
    std::vector<bool> hints;
    for (int attempt = 1; attempt <= 4; ++attempt) {
        const ClothWrongTry next = clothWrongTry(count);
        count = next.count;
        hints.push_back(next.startHint);
    }
    EXPECT_EQ(hints, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(count, -1);
}

TEST(ClothRulesTest, AClothIsOwnedByItsSavedFlagAndNotBeyondTheList) {
    struct Case {
        std::vector<int> flags;
        int cloth;
        bool owned;
    };
    const Case cases[] = {
        {{5, 1, 5, 5, 5}, 2, true},
        {{5, 1, 5, 5, 5}, 1, false},
        {{1, 1, 1, 1, 1}, 5, true},
        {{1, 1, 1, 1, 1}, 6, false},
        {{1}, 2, false},
        {{}, 1, false},
        {{1, 1}, 0, false},
        {{1, 1}, -1, false},
        {{4, 0, 5}, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clothIsOwned(c.flags, c.cloth), c.owned)
            << "cloth " << c.cloth << " of a list of " << c.flags.size();
}

}  // namespace
