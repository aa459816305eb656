#include "config/XmlTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "config/ConfigDataTemplate.h"
#include "tests/config/ConfigTest.h"

namespace configtest {
namespace {

using XmlTablesTest = ConfigTest;

std::string format(const char* pattern, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

/// The sample pack holds every key that the game's scenes read.
TEST_F(XmlTablesTest, SamplePackHoldsTheKeysTheGameAsks) {
    useLanguage(1);
    for (const char* key :
         {"gameTotalTime001", "gameTotalTime002", "gameTotalTime003", "star001Score", "star002Score",
          "star003Score", "cutCloth", "level001ClothNo", "level002ClothNo", "level003ClothNo"}) {
        EXPECT_NE(ConfigDataTemplateXml<ClothSceneConfig>::find(key), nullptr) << key;
    }
    EXPECT_EQ(ConfigDataTemplateXml<ClothSceneConfig>::find("level002ClothNo")->data, "2!4!1!");
    EXPECT_FLOAT_EQ(ConfigDataTemplateXml<ClothSceneConfig>::find("cutCloth")->dataFloat, 0.35f);

    for (int juice = 1; juice <= 5; ++juice) {
        EXPECT_GT(ConfigDataTemplateXml<DrinkSceneConfig>::find(format("juice%03i:gameStep", juice))->data,
                  0);
        for (int target = 1; target <= 3; ++target) {
            const auto* count = ConfigDataTemplateXml<DrinkSceneConfig>::find(
                format("juice%03i:fruitCount%03i", juice, target));
            const auto* style = ConfigDataTemplateXml<DrinkSceneConfig>::find(
                format("juice%03i:fruitStyle%03i", juice, target));
            ASSERT_TRUE(count && style) << juice << " " << target;
            EXPECT_GT(count->data, 0);
            EXPECT_TRUE(style->data >= 1 && style->data <= 5) << style->data;  // a fruit kind
        }
    }

    for (int level = 1; level <= 3; ++level) {
        EXPECT_GT(ConfigDataTemplateXml<MusicDanceSceneConfig>::find(format("%03ilevelTime", level))->data,
                  0.0f);
        for (int target = 1; target <= 3; ++target) {
            EXPECT_NE(ConfigDataTemplateXml<MusicDanceSceneConfig>::find(
                          format("%03iwillGetDance%03iCount", level, target)),
                      nullptr);
        }
    }

    for (const char* category : {"hair", "coat", "pants", "dress", "cloth", "socks", "shoe", "tiara",
                                 "glasses", "earrings", "necklace", "bracelet", "bag"}) {
        EXPECT_NE(ConfigDataTemplateXml<InitModelState>::find(std::string("princessNormal:") + category),
                  nullptr)
            << category;
    }
    EXPECT_GT(ConfigDataTemplateXml<InitModelState>::find("princessNormal:hair")->StateNo, 0)
        << "the hair is never empty";
    EXPECT_EQ(ConfigDataTemplateXml<InitModelState>::find("princessNormal:glasses")->StateNo, 0);
}

TEST_F(XmlTablesTest, MessageFilesOfEveryLanguageHoldTheSameKeys) {
    using Messages = ConfigDataTemplateXml<MessageTemplate>;
    std::map<int, std::set<std::string>> keys;
    for (int language : {1, 8, 0}) {
        useLanguage(language);
        MessageTemplate::InitData();
        for (const auto& [key, row] : Messages::mapdata) {
            EXPECT_FALSE(row->Text.empty()) << language << " " << key;
            keys[language].insert(key);
        }
    }
    EXPECT_EQ(keys[1], keys[0]);
    EXPECT_EQ(keys[8], keys[0]);
    for (const char* key : {"allTipsDialog:title", "levelDress:tips", "model001:name", "rewardDialog:start",
                            "unlockLevel:text", "talkSkip:skip", "1-1:tips", "8-3:tips"}) {
        EXPECT_EQ(keys[0].count(key), 1u) << key;
    }
    EXPECT_EQ(keys[0].count("2-1:tips"), 0u) << "music levels have no dress-up tips";
    useLanguage(1);
    EXPECT_EQ(Messages::find("rewardDialog:start")->Text, "开始");
}

}  // namespace
}  // namespace configtest
