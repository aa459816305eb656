#include "config/SoundTemplate.h"

#include <gtest/gtest.h>

#include "tests/config/ConfigTest.h"

namespace configtest {
namespace {

using Sounds = ConfigDataTemplate<SoundTemplate>;
using SoundTemplateTest = ConfigTest;

std::vector<std::string> keysOf(const std::vector<SoundTemplate*>& rows) {
    std::vector<std::string> keys;
    for (const SoundTemplate* row : rows) keys.push_back(row ? row->key : "(null)");
    return keys;
}

TEST_F(SoundTemplateTest, ChosenRowsAsGiven) {
    struct Case {
        const char* key;
        const char* files;
        float stopAfter;
        float startDelay;
        bool loop;
        const char* blockKeys;
        float volume;
    };
    const Case cases[] = {
        {"BGM:001", "sound/bgm_001.mp3", 0, 0, true, "", 1.0f},
        {"BGM:002", "sound/bgm_008.mp3", 0, 0, true, "", 1.0f},
        {"Cloth:005", "sound/cloth_005.mp3", 0.7f, 0, false, "Cloth:005", 1.0f},
        {"Cloth:009", "sound/Cloth_009.mp3", 0, 0, false, "", 1.0f},
        {"Common:001", "sound/Common_001.mp3", 0, 0, false, "common:028", 1.0f},
        {"Common:002", "sound/button.mp3", 0, 0, false, "", 1.0f},
        {"Common:008", "sound/Common_008.mp3", 0, 0, false, "Common:008", 0.0f},
        {"Common:027", "sound/Common_002.mp3", 0, 0, false, "", 1.0f},
        {"Common:030", "sound/Common_030.mp3", 0, 0, true, "", 1.0f},
        {"Common:044", "sound/Common_044.mp3", 0, 0, false, "", 1.0f},
        {"Dressup:003", "sound/dressup_003.mp3", 0, 0, true, "", 1.0f},
        {"Dressup:006", "sound/dressup_005.mp3", 0, 0, false, "", 1.0f},
        {"Drinks:003", "sound/drinks_003.mp3", 0, 0, false, "Drinks:003", 1.0f},
        {"Drinks:007", "sound/drinks_007.mp3", 0, 0.5f, false, "", 1.0f},
        {"Drinks:Lunette_004", "sound/lunette_004.mp3", 0, 0, false, "", 1.0f},
        {"Music:009", "sound/lunette_003.mp3:sound/lunette_005.mp3", 0, 0, false, "Music:009", 1.0f},
        {"Music:011", "sound/music_001_4.mp3", 0, 0, false, "", 1.0f},
    };
    useLanguage(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const SoundTemplate* row = Sounds::find(c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->files, c.files);
        EXPECT_EQ(row->playMode, "NoRepetitionRandom");
        EXPECT_FLOAT_EQ(row->stopAfter, c.stopAfter);
        EXPECT_FLOAT_EQ(row->startDelay, c.startDelay);
        EXPECT_EQ(row->loop, c.loop);
        EXPECT_EQ(row->blockKeys, c.blockKeys);
        EXPECT_FLOAT_EQ(row->volume, c.volume);
    }
    for (const char* absent : {"common:028", "Common:009", "Dressup:002", "Music:012", "BGM:1", "BGM"}) {
        EXPECT_EQ(Sounds::find(absent), nullptr) << absent;
    }
}

TEST_F(SoundTemplateTest, GroupsListInKeyOrder) {
    useLanguage(1);
    const std::pair<const char*, size_t> groups[] = {{"BGM", 11},    {"Cloth", 14},  {"Common", 33},
                                                     {"Dressup", 5}, {"Drinks", 12}, {"Music", 11}};
    size_t total = 0;
    for (const auto& [group, size] : groups) {
        EXPECT_EQ(Sounds::Lis(group).size(), size) << group;
        total += size;
    }
    EXPECT_EQ(Sounds::mapdata.size(), total);
    EXPECT_EQ(total, 86u);

    const std::vector<std::string> music = {"Music:001", "Music:002", "Music:003", "Music:004",
                                            "Music:005", "Music:006", "Music:007", "Music:008",
                                            "Music:009", "Music:010", "Music:011"};
    EXPECT_EQ(keysOf(Sounds::Lis("Music")), music);
    EXPECT_EQ(keysOf(Sounds::Lis("BGM:001")), std::vector<std::string>{"BGM:001"});
    EXPECT_EQ(keysOf(Sounds::Lis("Common:")), keysOf(Sounds::Lis("Common")));
    for (const char* none : {"Drink", "music", "", ":", "Common:0"}) {
        EXPECT_TRUE(Sounds::Lis(none).empty()) << none;
    }
}

TEST_F(SoundTemplateTest, MissingKeyThenGroupListHasNoEmptyEntry) {
    useLanguage(1);
    EXPECT_EQ(Sounds::find("Common:999"), nullptr);
    const auto& common = Sounds::Lis("Common");
    EXPECT_EQ(common.size(), 33u);
    EXPECT_EQ(&common, &Sounds::arr);
    for (const SoundTemplate* row : common) ASSERT_NE(row, nullptr);
}

TEST_F(SoundTemplateTest, EveryRowPlaysSoundFilesAndBlocksOnlyByKnownKeys) {
    useLanguage(0);
    SoundTemplate::InitData();
    int looping = 0;
    for (const auto& [key, row] : Sounds::mapdata) {
        SCOPED_TRACE(key);
        EXPECT_EQ(row->key, key);
        size_t start = 0;
        for (size_t end; start <= row->files.size(); start = end + 1) {
            end = std::min(row->files.find(':', start), row->files.size());
            const std::string file = row->files.substr(start, end - start);
            EXPECT_EQ(file.rfind("sound/", 0), 0u) << file;
            EXPECT_EQ(file.substr(file.size() - 4), ".mp3") << file;
        }
        EXPECT_GE(row->volume, 0.0f);
        EXPECT_LE(row->volume, 1.0f);
        if (row->loop) ++looping;
        if (!row->blockKeys.empty() && row->blockKeys != "common:028") {
            EXPECT_NE(Sounds::mapdata.count(row->blockKeys), 0u) << row->blockKeys;
        }
    }
    EXPECT_EQ(looping, 11 + 3);  // the music, "Common:020", "Common:030", "Dressup:003"
}

}  // namespace
}  // namespace configtest
