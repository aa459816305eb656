#include "config/LevelConfig.h"

#include <gtest/gtest.h>

#include "config/ConfigDataTemplate.h"
#include "tests/config/ConfigTest.h"

namespace configtest {
namespace {

using Levels = ConfigDataTemplate<LevelConfig>;
using LevelConfigTest = ConfigTest;

TEST_F(LevelConfigTest, ChosenRowsAsGiven) {
    struct Case {
        const char* key;
        const char* styleWords;
        const char* styleIds;
        int star1, star2, star3;
        const char* star2Reward;
        const char* star3Reward;
        const char* tipItem1;
        const char* tipItem3;
        const char* gameName;
    };
    const Case cases[] = {
        {"1-1", "Refreshing, Simple", "1,", 24, 50, 73, "DressUp_earrings003", "DressUp_bag004",
         "DressUp_coat004", "DressUp_dress046", "showSchool"},
        {"2-3", "", "", 0, 0, 0, "DressUp_necklace005", "DressUp_bracelet003", "", "", "music"},
        {"3-2", "Casual, Simple", "4,", 25, 58, 91, "DressUp_bracelet004", "DressUp_bracelet006",
         "DressUp_earrings004", "DressUp_pants018", "showGym"},
        {"6-1", "", "", 0, 0, 0, "DressUp_tiara008", "DressUp_tiara007", "", "", "cloth"},
        {"7-2", "Active, Modern", "12,", 25, 58, 100, "DressUp_earrings014", "DressUp_bag015",
         "DressUp_bracelet007", "DressUp_dress069", "showGame"},
        {"8-3", "Elegant, Glamor", "15,", 25, 58, 100, "DressUp_bracelet010", "DressUp_necklace010",
         "DressUp_tiara011", "DressUp_dress080", "showEvening"},
        {"", "", "", 0, 0, 0, "", "", "", "", ""},
    };
    useLanguage(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const LevelConfig* row = Levels::find(c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->key, c.key);
        EXPECT_EQ(row->styleWords, c.styleWords);
        EXPECT_EQ(row->styleIds, c.styleIds);
        EXPECT_EQ(row->star1Score, c.star1);
        EXPECT_EQ(row->star2Score, c.star2);
        EXPECT_EQ(row->star3Score, c.star3);
        EXPECT_EQ(row->star2Reward, c.star2Reward);
        EXPECT_EQ(row->star3Reward, c.star3Reward);
        EXPECT_EQ(row->tipItem1, c.tipItem1);
        EXPECT_EQ(row->tipItem3, c.tipItem3);
        EXPECT_EQ(row->gameName, c.gameName);
    }
    EXPECT_EQ(Levels::mapdata.size(), 25u);
    for (const char* absent : {"0-0", "1-4", "9-1", "1_1", " 1-1", "1-1 "}) {
        EXPECT_EQ(Levels::find(absent), nullptr) << absent;
    }
}

TEST_F(LevelConfigTest, ChaptersOpenTheirGameAndOnlyShowChaptersDressUp) {
    const char* const games[] = {"showSchool", "music", "showGym",  "showPark",
                                 "icecream",   "cloth", "showGame", "showEvening"};
    useLanguage(0);
    for (int n = 1; n <= 24; ++n) {
        const int chapter = (n - 1) / 3 + 1;
        const std::string key = std::to_string(chapter) + "-" + std::to_string((n - 1) % 3 + 1);
        SCOPED_TRACE(key);
        const LevelConfig* row = Levels::find(key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->gameName, games[chapter - 1]);
        EXPECT_FALSE(row->star2Reward.empty());
        EXPECT_FALSE(row->star3Reward.empty());
        const bool dressUp = chapter != 2 && chapter != 5 && chapter != 6;
        EXPECT_EQ(!row->styleIds.empty(), dressUp);
        EXPECT_EQ(!row->tipItem2.empty(), dressUp);
        if (dressUp) {
            EXPECT_EQ(row->styleIds.back(), ',');
            EXPECT_LT(row->star1Score, row->star2Score);
            EXPECT_LT(row->star2Score, row->star3Score);
        } else {
            EXPECT_EQ(row->star3Score, 0);
        }
    }
}

}  // namespace
}  // namespace configtest
