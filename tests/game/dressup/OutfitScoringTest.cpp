// The dress-up score as tables: true and false scores of one item, the running total with its
// truncation, whole outfits with the level's bonuses and the range, the worn test on reward keys,
// and the stars at and around each threshold. Item and level rows are set per test where a case
// needs numbers of its own.
#include "game/dressup/OutfitScoring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/ConfigLanguageSetting.h"
#include "config/IapAndGetFreeCount.h"
#include "config/LevelConfig.h"
#include "engine/platform/Log.h"
#include "tests/support/EngineTest.h"

namespace {

using Items = ConfigDataTemplate<IapAndGetFreeCount>;
using Levels = ConfigDataTemplate<LevelConfig>;

// The entry of a category in which nothing is worn. Real entries start at 0, so 0 cannot stand for
// an empty category.
constexpr int kNone = -1;

/// The engine fixture with the item and level tables built afresh for each test, so that rows a
/// test puts in go with it.
class OutfitScoringTest : public enginetest::EngineTest {
protected:
    // The tables are static and outlive a fixture object, so they are released here as well as in
    // TearDown. A test then starts without rows that other code in the same process left behind.
    void SetUp() override {
        EngineTest::SetUp();
        ConfigLanguageSetting::release();
        Items::Release();
        Levels::Release();
    }
    // Undoes SetUp in reverse: the tables and the language setting go while the engine fixture is
    // still up, and the base class comes last.
    void TearDown() override {
        Items::Release();
        Levels::Release();
        ConfigLanguageSetting::release();
        EngineTest::TearDown();
    }

    /// Puts (or replaces) the item row of key.
    static void putItem(const std::string& key, const char* trueStyles, float weight1, float weight2,
                        float weight3, const char* falseStyles, int baseScore) {
        // InitData runs before the write so that the new row lands in a filled table and replaces
        // a row of the same key. Tests call putItem several times in a row, so they depend on a
        // repeated InitData keeping the rows already put in.
        IapAndGetFreeCount::InitData();
        Items::mapdata[key] = std::make_unique<IapAndGetFreeCount>(IapAndGetFreeCount{
            key, "", trueStyles, weight1, weight2, weight3, falseStyles, baseScore, 1, "", 0});
    }
    /// Puts (or replaces) a show level asking for styles, with thresholds and reward keys 3 to 5.
    static void putLevel(const std::string& key, const char* styles, int star1, int star2, int star3,
                         const char* suggested1, const char* suggested2, const char* special) {
        // Same order as in putItem: fill first, then overwrite. Tests that skip putLevel and still
        // ask for a level such as 1-1 get the table's own row.
        LevelConfig::InitData();
        Levels::mapdata[key] = std::make_unique<LevelConfig>(LevelConfig{
            key, "", styles, star1, star2, star3, "", "", suggested1, suggested2, special, "showSchool"});
    }

    /// A dress vector wearing nothing.
    static std::vector<int> nothingWorn() { return std::vector<int>(13, kNone); }
};

TEST_F(OutfitScoringTest, TrueScoreTakesTheWeightOfTheFirstPositionTheLevelAsksFor) {
    // Only the middle weight differs, so a result of 15.48 proves the second position was used,
    // while 17.64 cannot tell the first from the third.
    const std::vector<float> weights = {0.98f, 0.86f, 0.98f};
    struct Case {
        std::vector<int> trueStyles;
        std::vector<int> levelStyles;
        float expected;
    };
    // For {6, 5} the item's list is walked, not the level's: 5 stands second there and 6 third, so
    // the score is 18 x 0.86 = 15.48. Walking the level's list would find 6 first and give 17.64.
    // In the last row 7 is at index 3, while weights ends at index 2, so the match must give 0 and
    // not read past the end.
    const Case cases[] = {
        {{4, 5, 6}, {5}, 18.0f * 0.86f},
        {{4, 5, 6}, {4}, 18.0f * 0.98f},
        {{4, 5, 6}, {6}, 18.0f * 0.98f},
        {{4, 5, 6}, {1}, 0.0f},
        // Of two styles the level asks for, the earlier position in the item's list decides.
        {{4, 5, 6}, {6, 5}, 18.0f * 0.86f},
        // An item without a style scores in full, whatever the level asks for.
        {{0}, {1}, 18.0f},
        {{0}, {13}, 18.0f},
        {{}, {1}, 0.0f},
        // A match past the third position has no weight.
        {{1, 2, 3, 7}, {7}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.trueStyles) + " on level " +
                     testing::PrintToString(c.levelStyles));
        // The products are not exact in binary, so they are compared with the float tolerance of
        // gtest and not with EXPECT_EQ.
        EXPECT_FLOAT_EQ(getDressTrueScore("DressUp_coat001", c.trueStyles, c.levelStyles, weights, 18),
                        c.expected);
    }
    // The log is searched after the loop because it holds the lines of all cases together. Each
    // text stands for one way out of the function: a match, an item without a style, and no match.
    EXPECT_TRUE(engine::Log::contains("TQ : DressUp_coat001 is true dress, dress style : 5, score : 15.48"));
    EXPECT_TRUE(engine::Log::contains("TQ : DressUp_coat001 is no dress style!"));
    EXPECT_TRUE(engine::Log::contains("TQ : DressUp_coat001 is not find in true dress"));
}

TEST_F(OutfitScoringTest, FalseScoreCostsTheBaseScoreOnceOnAnyClash) {
    struct Case {
        std::vector<int> falseStyles;
        std::vector<int> levelStyles;
        float expected;
    };
    // The level {15, 14} clashes twice but costs 9, not 18. A 0 in this list has no special
    // meaning, unlike in the true score, where {0} means an item without a style.
    const Case cases[] = {
        {{13, 14, 15}, {1}, 0.0f},
        {{13, 14, 15}, {13}, -9.0f},
        {{13, 14, 15}, {15, 14}, -9.0f},
        {{0}, {1}, 0.0f},
        // 0 is compared like any other id: a level without styles asks for 0.
        {{0}, {0}, -9.0f},
        {{}, {1}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.falseStyles) + " on level " +
                     testing::PrintToString(c.levelStyles));
        EXPECT_FLOAT_EQ(getDressFalseScore("DressUp_hair001", c.falseStyles, c.levelStyles, 9), c.expected);
    }
    EXPECT_TRUE(engine::Log::contains("TQ : DressUp_hair001 is wrong dress, dress style : 13, score : -9.0"));
    EXPECT_TRUE(engine::Log::contains("TQ : DressUp_hair001 is not find in false dress"));
}

TEST_F(OutfitScoringTest, EachItemAddsItsScoreToTheTotalAndDropsTheFractionAtOnce) {
    // The scores used below: coat001 gives 18 x 0.86 = 15.48 for style 5 and 18 x 0.98 = 17.64 for
    // 4 or 6, hair001 gives 9 whatever the style, and coat002 gives 37 x 0.9 = 33.3 for style 10.
    putItem("DressUp_coat001", "4,5,6", 0.98f, 0.86f, 0.98f, "0", 18);
    putItem("DressUp_hair001", "0", 0, 0, 0, "13,14,15", 9);
    putItem("DressUp_coat002", "10,11,12", 0.9f, 0.8f, 0.7f, "1,2,3,4,5,6,7,8,9,13,14,15", 37);
    struct Case {
        const char* what;
        int total;
        const char* key;
        std::vector<int> levelStyles;
        int expected;
    };
    // Truncation goes toward zero and not down: -20 + 17.64 = -2.36 becomes -2, and -37 + 33.3 =
    // -3.7 becomes -3, where rounding down would give -3 and -4. The hair on style 13 earns its 9
    // and loses it again, which leaves 0.
    const Case cases[] = {
        {"15.48 on 0", 0, "DressUp_coat001", {5}, 15},
        {"15.48 on 15 (two such items make 30)", 15, "DressUp_coat001", {5}, 30},
        {"17.64 on 0", 0, "DressUp_coat001", {4}, 17},
        {"17.64 on a negative total truncates toward zero", -20, "DressUp_coat001", {6}, -2},
        {"no style, no clash", 0, "DressUp_hair001", {1}, 9},
        {"no style, clash", 0, "DressUp_hair001", {13}, 0},
        {"a clash without a match takes the total below zero", 0, "DressUp_coat002", {1}, -37},
        {"a negative total goes on from where it is (-37 + 33.3)", -37, "DressUp_coat002", {10}, -3},
        {"an item without a row adds nothing", 12, "DressUp_coat099", {1}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scoreCalc(c.total, c.key, c.levelStyles), c.expected);
    }
    EXPECT_TRUE(engine::Log::contains("TQ : now total score : 30"));
    EXPECT_TRUE(engine::Log::contains("TQ : DressUp_coat099 has no row in the item table"));
}

TEST_F(OutfitScoringTest, WorkedExampleScoresSeventyForTwoStars) {
    // The thresholds 24, 50 and 73 put the expected 70 between the second and the third star.
    putLevel("1-1", "1,", 24, 50, 73, "DressUp_coat004", "DressUp_pants005", "DressUp_dress046");
    putItem("DressUp_hair003", "0", 0, 0, 0, "0", 16);
    putItem("DressUp_coat004", "1,2,3", 1.00f, 0.83f, 0.51f, "4,5,6", 18);
    putItem("DressUp_pants005", "1,2,3", 1.00f, 0.85f, 0.98f, "7,8,9", 21);
    // Entries count from 0 and the numbers in these keys from 1, so entry 2 is hair003.
    std::vector<int> dress = nothingWorn();
    dress[0] = 2;  // hair003
    dress[1] = 3;  // coat004
    dress[2] = 4;  // pants005

    // The running total is 16, then 16 + 18 x 1.00 = 34, then 34 + 21 x 1.00 = 55. The two
    // suggested items add 5 and 10 afterwards, which gives 60 and 70.
    const int score = totalGetScoreCount(0, dress, "1-1");

    EXPECT_EQ(score, 70);
    EXPECT_EQ(getWinStarCount(score, "1-1"), 2);
    for (const char* line :
         {"TQ : now total score : 16", "TQ : now total score : 34", "TQ : now total score : 55",
          "scrore suggest001 : 60", "scrore suggest002 : 70", "TQ : scrore end finish scroe : 70"}) {
        EXPECT_TRUE(engine::Log::contains(line)) << line;
    }
    // Dress 046 is not worn, so the step for the special item must not even log.
    EXPECT_FALSE(engine::Log::contains("scrore special"));
}

TEST_F(OutfitScoringTest, BonusesRangeAndItemKeysOfWholeOutfits) {
    putLevel("1-1", "1,", 24, 50, 73, "DressUp_coat004", "DressUp_pants005", "DressUp_dress046");
    // Both suggested items have a base score of 0, so the 15 expected below comes from the bonuses
    // alone.
    putItem("DressUp_coat004", "0", 0, 0, 0, "0", 0);
    putItem("DressUp_pants005", "0", 0, 0, 0, "0", 0);
    putItem("DressUp_dress046", "0", 0, 0, 0, "0", 40);
    putItem("DressUp_bag001", "0", 0, 0, 0, "0", 90);
    putItem("DressUp_shoe001", "1,2,3", 1, 1, 1, "0", 6);
    putItem("DressUp_socks001", "4,5,6", 1, 1, 1, "1", 40);
    putItem("DressUp_tiara001", "0", 0, 0, 0, "0", 10);
    struct Case {
        const char* what;
        int startTotal;
        std::vector<std::pair<int, int>> worn;  // category, entry
        int expected;
    };
    // The case with -14 fixes the order of the steps: -14 + 5 = -9 is raised to 1, whereas
    // applying the range first would give 1 + 5 = 6. The case held at 100 reaches 40 + 90 + 15 =
    // 145 before the range.
    const Case cases[] = {
        {"nothing worn scores 1", 0, {}, 1},
        {"suggested items add 5 and 10", 0, {{1, 3}, {2, 4}}, 15},
        {"the special item adds 15 on its own score (dress entry 2 is item 046)", 0, {{3, 2}}, 55},
        {"a dress entry beside the special one is another item", 0, {{3, 3}}, 1},
        {"a sum above 100 is held at 100", 0, {{3, 2}, {12, 0}}, 100},
        {"100 exactly stays", 0, {{12, 0}, {7, 0}}, 100},
        {"a total of -30 becomes 1", -30, {}, 1},
        {"a clash may end below zero, which becomes 1", 0, {{5, 0}}, 1},
        {"the bonuses come before the range", -14, {{1, 3}}, 1},
        {"a met style adds its weighted base score", 0, {{6, 0}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> dress = nothingWorn();
        // Unchecked indexing, so a category in the table must stay below the 13 slots of
        // nothingWorn; the bag's 12 is the last one.
        for (const auto& [category, entry] : c.worn) dress[static_cast<size_t>(category)] = entry;
        EXPECT_EQ(totalGetScoreCount(c.startTotal, dress, "1-1"), c.expected);
    }
    // 40 for the dress plus 15, logged by the case that wears only the special item.
    EXPECT_TRUE(engine::Log::contains("scrore special : 55"));
}

TEST_F(OutfitScoringTest, LevelWithoutRowAsksForStyleZeroWithZeroThresholds) {
    // The last list is the one that clashes: "0" makes the hair earn 16 and lose 16, while "5"
    // does not meet the level's 0, so the coat's 20 is the whole sum.
    putItem("DressUp_hair003", "0", 0, 0, 0, "0", 16);
    putItem("DressUp_coat001", "0", 0, 0, 0, "5", 20);
    std::vector<int> dress = nothingWorn();
    dress[0] = 2;
    dress[1] = 0;

    // The hair's clash list "0" meets the level's 0; the coat keeps its full score.
    EXPECT_EQ(totalGetScoreCount(0, dress, "9-9"), 20);
    EXPECT_TRUE(engine::Log::contains("TQ : level 9-9 has no row in the level table"));
    // With all thresholds at 0, a score of 0 reaches the three of them at once, and only a
    // negative score gets no star.
    EXPECT_EQ(getWinStarCount(0, "9-9"), 3);
    EXPECT_EQ(getWinStarCount(-1, "9-9"), 0);
    EXPECT_EQ(levelStyleIds("9-9"), std::vector<int>{0});
    // No level row is put in by this test, so this one comes from the table's own data and shows
    // that the 0 above belongs to the missing row.
    EXPECT_EQ(levelStyleIds("1-1"), std::vector<int>{1});
}

TEST_F(OutfitScoringTest, WornTestReadsCategoryAndNumberOfTheKey) {
    std::vector<int> dress = nothingWorn();
    dress[1] = 3;   // coat004
    dress[3] = 2;   // dress046
    dress[12] = 0;  // bag001
    struct Case {
        const char* key;
        // Each case carries its own outfit so that the last one can pass a vector of two slots,
        // where the bag's index 12 lies outside.
        std::vector<int> dress;
        bool worn;
    };
    // Number 000 less one is -1, the same value as an empty slot, so a plain comparison would call
    // pants000 worn. Dress 003 would match entry 2 by the same subtraction, but that entry is item
    // 046. The malformed keys must give false and not fail while being parsed.
    const Case cases[] = {
        {"DressUp_coat004", dress, true},
        {"DressUp_coat003", dress, false},
        {"DressUp_dress046", dress, true},
        {"DressUp_dress003", dress, false},
        {"DressUp_bag001", dress, true},
        {"DressUp_pants000", dress, false},  // nothing worn never matches, not even item 000
        {"DressUp_hat001", dress, false},
        {"", dress, false},
        {"DressUp_", dress, false},
        {"DressUp_c0", dress, false},
        {"DressUp_001", dress, false},
        {"DressUp_bag001", std::vector<int>{0, 3}, false},  // an outfit too short for the bag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(isDressSpecialThing(c.key, c.dress), c.worn);
    }
}

TEST_F(OutfitScoringTest, StarsAtAndAroundEachThreshold) {
    struct Case {
        const char* level;
        int score;
        int stars;
    };
    // The thresholds are inclusive, so each is tried at its own value and one below: 24, 50 and 73
    // for 1-1, and 25, 58 and 91 for 3-1. The third star of 8-3 needs 100, the highest score
    // totalGetScoreCount gives. These rows come from the table itself, so changed level data can
    // fail this test.
    const Case cases[] = {
        {"1-1", 1, 0},  {"1-1", 23, 0},  {"1-1", 24, 1}, {"1-1", 49, 1},  {"1-1", 50, 2}, {"1-1", 72, 2},
        {"1-1", 73, 3}, {"1-1", 100, 3}, {"3-1", 24, 0}, {"3-1", 25, 1},  {"3-1", 57, 1}, {"3-1", 58, 2},
        {"3-1", 90, 2}, {"3-1", 91, 3},  {"8-3", 99, 2}, {"8-3", 100, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " score " + std::to_string(c.score));
        EXPECT_EQ(getWinStarCount(c.score, c.level), c.stars);
    }
}

}  // namespace
