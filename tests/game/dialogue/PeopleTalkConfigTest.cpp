/*
 * Checks the talk table that PeopleTalkConfig builds for the current language: its groups of
 * lines, the values a line may hold and the lookup by key. A group is one side of one level, with
 * a header row numbered 0 that holds the line count and the lines from 1 on. The parameterised
 * tests put the same expectations to the Chinese and the English rows, while the plain ones
 * compare the two or switch language midway. The rows and the language setting are static state,
 * so the fixture clears them around each test, and the language is set before the rows are built.
 */
#include "game/dialogue/PeopleTalkConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/ConfigLanguageSetting.h"
#include "engine/text/Utf8.h"
#include "tests/support/EngineTest.h"

namespace {

using Talk = ConfigDataTemplate<PeopleTalkConfig>;

// These are the numbers setCurLanguage takes. French is used only in the lookup test, to show that
// it shares the English rows.
constexpr int kChinese = 1;
constexpr int kEnglish = 0;
constexpr int kFrench = 2;

/// The engine fixture with a fresh language setting and the talk table unbuilt.
class PeopleTalkConfigTest : public enginetest::EngineTest {
protected:
    // The engine fixture comes up first here and goes down last in TearDown, so both releases run
    // while it is up.
    void SetUp() override {
        EngineTest::SetUp();
        ConfigLanguageSetting::release();
        Talk::Release();
    }
    void TearDown() override {
        Talk::Release();
        ConfigLanguageSetting::release();
        EngineTest::TearDown();
    }

    // Sets the language only. Rows already built are replaced at the next InitData or lookup, so
    // pointers to rows must not be kept across this call.
    static void useLanguage(int number) { ConfigLanguageSetting::instance()->setCurLanguage(number); }

    /// The row of key after InitData, or null.
    static const PeopleTalkConfig* row(const std::string& key) { return Talk::find(key); }
};

/// The same checks in the "Chinese" variant and in the one of every other language.
class PeopleTalkVariantTest : public PeopleTalkConfigTest, public ::testing::WithParamInterface<int> {
protected:
    // The language goes first because InitData builds the rows for the one that is current.
    void SetUp() override {
        PeopleTalkConfigTest::SetUp();
        useLanguage(GetParam());
        PeopleTalkConfig::InitData();
    }
    bool chinese() const { return GetParam() == kChinese; }
};

// The expected shape of one level's talks. Line counts leave out the header row, and each digit of
// a speakers string is one id: "156" means that speakers 1, 5 and 6 all occur and nobody else
// does.
struct GroupShape {
    const char* level;
    int frontLines;
    const char* frontSpeakers;
    int backLines;  // 0: the level has no back talk
    const char* backSpeakers;
};

// Line counts and the speaker ids that occur in each group, both variants.
const GroupShape kGroups[] = {
    {"0-0", 6, "16", 0, ""},       {"1-1", 1, "1", 4, "1"},       {"1-2", 5, "16", 14, "156"},
    {"1-3", 7, "12", 12, "126"},   {"2-1", 10, "156", 7, "1256"}, {"2-2", 4, "156", 10, "1256"},
    {"2-3", 6, "125", 4, "156"},   {"3-1", 6, "126", 4, "12"},    {"3-2", 5, "126", 7, "12"},
    {"3-3", 5, "12", 6, "12"},     {"4-1", 11, "146", 3, "16"},   {"4-2", 13, "146", 5, "14"},
    {"4-3", 8, "146", 7, "146"},   {"5-1", 4, "146", 16, "145"},  {"5-2", 6, "126", 7, "136"},
    {"5-3", 8, "13", 5, "13"},     {"6-1", 11, "1256", 4, "12"},  {"6-2", 5, "1236", 6, "123"},
    {"6-3", 10, "123", 10, "156"}, {"7-1", 19, "1256", 2, "13"},  {"7-2", 7, "1236", 4, "126"},
    {"7-3", 4, "12", 5, "126"},    {"8-1", 6, "12", 5, "1236"},   {"8-2", 4, "123", 4, "123"},
    {"8-3", 5, "146", 15, "146"},
};

// Takes one digit per id, so "1256" gives {1, 2, 5, 6} and an empty string gives no ids. An id of
// 10 or more would not fit this form.
std::set<int> speakerIds(const char* digits) {
    std::set<int> ids;
    for (const char* c = digits; *c; ++c) ids.insert(*c - '0');
    return ids;
}

// Both numbers are padded to two digits: speaker 2 with number 8 gives "aniMood0208". That is 11
// characters and the terminator, which fits the buffer of 16.
std::set<std::string> moodRange(int speaker, std::initializer_list<int> numbers) {
    std::set<std::string> moods;
    for (int number : numbers) {
        char name[16];
        std::snprintf(name, sizeof name, "aniMood%02d%02d", speaker, number);
        moods.insert(name);
    }
    return moods;
}

// The sets are read in two directions: a line may hold nothing outside them, and each value in
// them must occur in some line. The count runs over all groups together.
struct SpeakerValues {
    std::set<std::string> skins;
    std::set<std::string> moods;
    int lines;
};

// An empty string in a set stands for a row that leaves the field empty. The line counts add up to
// 130 + 59 + 22 + 22 + 40 + 69 = 342, the same as the lines in kGroups, so a line added to the
// talks changes both tables.
const std::map<int, SpeakerValues>& speakerValues() {
    static const std::map<int, SpeakerValues> values = {
        {1, {{""}, moodRange(1, {1, 2, 3, 4, 5, 6, 7}), 130}},
        {2, {{"a", "b", "c", "d"}, moodRange(2, {1, 2, 3, 4, 5, 6, 7, 8}), 59}},
        {3, {{"a", "b"}, moodRange(3, {1, 4, 5, 6}), 22}},
        {4, {{"b", "c", "d"}, moodRange(4, {1, 2, 4, 5}), 22}},
        {5, {{"a", "b", "d", "e"}, moodRange(5, {1, 2, 3, 4, 5, 6, 7}), 40}},
        {6, {{"", "cg001"}, {""}, 69}},
    };
    return values;
}

bool isLineKey(const std::string& key) {
    return key.size() < 2 || key.compare(key.size() - 2, 2, ":0") != 0;
}

/// Whether text is well-formed UTF-8: the decoder puts the replacement character for every bad byte.
bool isUtf8(const std::string& text) {
    // A text that really contained the replacement character would count as malformed too.
    return engine::utf8ToUtf32(text).find(engine::REPLACEMENT_CHARACTER) == std::u32string::npos;
}

/// Whether text holds a Han ideograph of the unified block.
bool hasHan(const std::string& text) {
    // One ideograph is enough, so Chinese lines may also hold Latin letters, digits and
    // punctuation.
    const std::u32string codePoints = engine::utf8ToUtf32(text);
    return std::any_of(codePoints.begin(), codePoints.end(),
                       [](char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; });
}

TEST_P(PeopleTalkVariantTest, EveryGroupHasItsHeaderAndItsLinesWithoutGaps) {
    size_t rows = 0;
    for (const GroupShape& group : kGroups) {
        for (const char* side : {"front", "back"}) {
            const bool front = std::string(side) == "front";
            const int lines = front ? group.frontLines : group.backLines;
            const std::string where = std::string(group.level) + " " + side;
            const PeopleTalkConfig* header = row(PeopleTalkConfig::talkKey(group.level, side, 0));
            if (lines == 0) {
                // Applies to the back side of 0-0, where even the header must be absent, not
                // present with a count of 0.
                EXPECT_EQ(header, nullptr) << where << " has no talk";
                continue;
            }
            ASSERT_NE(header, nullptr) << where << ": no header row";
            EXPECT_EQ(header->key, PeopleTalkConfig::talkKey(group.level, side, 0));
            EXPECT_EQ(header->lineCount, lines) << where;
            EXPECT_EQ(header->speaker, 0) << where;
            EXPECT_TRUE(header->speakerName.empty() && header->skinOrPicture.empty() &&
                        header->mood.empty() && header->text.empty())
                << where << ": a header row holds only its line count";

            std::set<int> speakers;
            for (int n = 1; n <= lines; ++n) {
                const PeopleTalkConfig* line = row(PeopleTalkConfig::talkKey(group.level, side, n));
                ASSERT_NE(line, nullptr) << where << ": no line " << n;
                EXPECT_EQ(line->lineCount, 0) << line->key;
                speakers.insert(line->speaker);
            }
            // The lookup one past the end catches a line that the header does not count.
            EXPECT_EQ(row(PeopleTalkConfig::talkKey(group.level, side, lines + 1)), nullptr)
                << where << ": a line after the last";
            EXPECT_EQ(speakers, speakerIds(front ? group.frontSpeakers : group.backSpeakers)) << where;
            rows += 1 + lines;
        }
    }
    // 25 levels with two sides, less the missing back of 0-0, give 49 headers, and 49 + 342 lines
    // = 391. The fixed number also guards kGroups against losing an entry unnoticed.
    EXPECT_EQ(rows, 391u);
    // The loop looks up only keys it expects, so a row under some other key shows up solely as a
    // difference in size.
    EXPECT_EQ(Talk::mapdata.size(), rows) << "every row belongs to a group above";
    EXPECT_TRUE(Talk::arr.empty());
}

TEST_P(PeopleTalkVariantTest, LinesKeepTheirSpeakersSkinsMoodsAndTextLimits) {
    // The mood of one narration line is eleven blanks in the non-Chinese variant; narration plays no
    // mood either way.
    const std::string blankNarrationMood = "3-1:front:1";
    const std::set<std::string> pictureLines = {"8-3:back:12", "8-3:back:13", "8-3:back:14", "8-3:back:15"};

    std::map<int, int> lines;
    std::map<int, std::set<std::string>> skins, moods, names;
    std::set<std::string> minorNames, shownPictures;
    int namedMinorLines = 0, narrationLines = 0;
    for (const auto& [key, line] : Talk::mapdata) {
        if (!isLineKey(key)) continue;
        // This has to be fatal, since at() below throws for a speaker that is not in the map.
        ASSERT_TRUE(speakerValues().count(line->speaker)) << key << ": speaker " << line->speaker;
        const SpeakerValues& allowed = speakerValues().at(line->speaker);
        ++lines[line->speaker];

        EXPECT_TRUE(allowed.skins.count(line->skinOrPicture)) << key << ": skin " << line->skinOrPicture;
        skins[line->speaker].insert(line->skinOrPicture);
        // The blank mood is checked here and kept out of the collected set, so that the moods of
        // speaker 6 still come to exactly the empty string in both variants.
        if (!chinese() && key == blankNarrationMood) {
            EXPECT_EQ(line->mood, std::string(11, ' ')) << key;
        } else {
            EXPECT_TRUE(allowed.moods.count(line->mood)) << key << ": mood \"" << line->mood << "\"";
            moods[line->speaker].insert(line->mood);
        }

        // Speaker 6 covers two kinds of line, told apart by the name: empty for narration, filled
        // for a minor role. The two counts below, 41 and 28, make up its 69 lines.
        if (line->speaker == 6) {
            if (line->speakerName.empty()) {
                ++narrationLines;
            } else {
                ++namedMinorLines;
                minorNames.insert(line->speakerName);
            }
            if (!line->skinOrPicture.empty()) {
                shownPictures.insert(key);
                EXPECT_TRUE(line->speakerName.empty()) << key << ": a picture goes with plain narration";
            }
        } else {
            EXPECT_FALSE(line->speakerName.empty()) << key;
            names[line->speaker].insert(line->speakerName);
        }

        EXPECT_FALSE(line->text.empty()) << key;
        // The limit is in bytes. An ideograph of the unified block takes three in UTF-8, so 264
        // bytes hold at most 88 of them.
        EXPECT_LE(line->text.size(), 264u) << key;
        // Three line breaks make at most four rows of text.
        EXPECT_LE(std::count(line->text.begin(), line->text.end(), '\n'), 3) << key;
        EXPECT_TRUE(isUtf8(line->text)) << key;
        if (chinese()) {
            EXPECT_TRUE(hasHan(line->text)) << key << ": " << line->text;
        } else {
            // The cast matters where char is signed: a byte from 0x80 up would be negative there
            // and pass the comparison.
            EXPECT_TRUE(std::all_of(line->text.begin(), line->text.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
                << key << ": " << line->text;
        }
    }

    // The loop above showed that nothing outside the allowed values occurs; this one shows that
    // each of them is used. For a speaker without lines, operator[] gives 0 and empty sets, so the
    // checks fail cleanly.
    for (const auto& [speaker, allowed] : speakerValues()) {
        EXPECT_EQ(lines[speaker], allowed.lines) << "lines of speaker " << speaker;
        EXPECT_EQ(skins[speaker], allowed.skins) << "every skin of speaker " << speaker << " is worn";
        EXPECT_EQ(moods[speaker], allowed.moods) << "every mood of speaker " << speaker << " plays";
    }
    EXPECT_EQ(narrationLines, 41);
    EXPECT_EQ(namedMinorLines, 28);
    // The variants differ here: the 28 named minor lines share 16 names in Chinese and 6 in the
    // other variant.
    EXPECT_EQ(minorNames.size(), chinese() ? 16u : 6u);
    EXPECT_EQ(shownPictures, pictureLines);
    for (const std::string& key : pictureLines) {
        EXPECT_EQ(row(key)->skinOrPicture, "cg001") << key;
    }
    EXPECT_TRUE(row("8-3:back:11")->skinOrPicture.empty());

    std::set<std::string> mainNames;
    for (int speaker = 1; speaker <= 5; ++speaker) {
        // Fatal because the next line dereferences begin(), which an empty set does not allow.
        ASSERT_EQ(names[speaker].size(), 1u) << "speaker " << speaker << " keeps one name";
        mainNames.insert(*names[speaker].begin());
    }
    // Five names after one from each speaker means that no two main speakers share a name.
    EXPECT_EQ(mainNames.size(), 5u);
    for (const std::string& name : minorNames) {
        EXPECT_FALSE(mainNames.count(name)) << name;
    }
}

TEST_P(PeopleTalkVariantTest, OpeningStoryIsNarrationThenTheGirlsFiveMoods) {
    const PeopleTalkConfig* narration = row("0-0:front:1");
    ASSERT_NE(narration, nullptr);
    EXPECT_EQ(narration->speaker, 6);
    EXPECT_TRUE(narration->speakerName.empty());
    EXPECT_TRUE(narration->mood.empty());

    const char* const moods[] = {"aniMood0101", "aniMood0102", "aniMood0107", "aniMood0105", "aniMood0102"};
    for (int n = 2; n <= 6; ++n) {
        char key[16];
        // The key is spelled out here, not made by talkKey, so the test also pins the written
        // form, such as "0-0:front:2".
        std::snprintf(key, sizeof key, "0-0:front:%01i", n);
        const PeopleTalkConfig* line = row(key);
        ASSERT_NE(line, nullptr) << key;
        EXPECT_EQ(line->speaker, 1) << key;
        EXPECT_EQ(line->mood, moods[n - 2]) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(BothVariants, PeopleTalkVariantTest, ::testing::Values(kChinese, kEnglish),
                         [](const ::testing::TestParamInfo<int>& variant) {
                             // The result becomes part of the test's name, where GoogleTest allows
                             // only letters, digits and underscores.
                             return variant.param == kChinese ? "Chinese" : "English";
                         });

// Copies the rows by value, because building the next language replaces those in the table.
// InitData is called outright since the loop reads mapdata directly and no lookup would build it.
std::map<std::string, PeopleTalkConfig> snapshot() {
    PeopleTalkConfig::InitData();
    std::map<std::string, PeopleTalkConfig> rows;
    for (const auto& [key, line] : Talk::mapdata) rows.emplace(key, *line);
    return rows;
}

TEST_F(PeopleTalkConfigTest, VariantsDifferInNamesTextsAndTwoMoodsOnly) {
    useLanguage(kChinese);
    const auto chinese = snapshot();
    useLanguage(kEnglish);
    const auto english = snapshot();

    // Equal sizes, together with finding each Chinese key among the English ones, mean that both
    // variants have the same keys.
    ASSERT_EQ(chinese.size(), english.size());
    // Each pair holds the Chinese mood first and the English one second.
    const std::map<std::string, std::pair<std::string, std::string>> moodDifferences = {
        {"1-2:back:9", {"aniMood0101", "aniMood0107"}},
        {"3-1:front:1", {"", std::string(11, ' ')}},
    };
    for (const auto& [key, zh] : chinese) {
        ASSERT_TRUE(english.count(key)) << key;
        const PeopleTalkConfig& en = english.at(key);
        EXPECT_EQ(zh.lineCount, en.lineCount) << key;
        EXPECT_EQ(zh.speaker, en.speaker) << key;
        EXPECT_EQ(zh.skinOrPicture, en.skinOrPicture) << key;
        const auto difference = moodDifferences.find(key);
        if (difference == moodDifferences.end()) {
            EXPECT_EQ(zh.mood, en.mood) << key;
        } else {
            EXPECT_EQ(zh.mood, difference->second.first) << key;
            EXPECT_EQ(en.mood, difference->second.second) << key;
        }
        // Header rows have empty texts in both variants, so the check for different texts below
        // would fail on them.
        if (!isLineKey(key)) continue;
        EXPECT_NE(zh.text, en.text) << key;
        // A line must be narration in both variants or in neither; only then does comparing the
        // names make sense.
        EXPECT_EQ(zh.speakerName.empty(), en.speakerName.empty()) << key;
        if (!zh.speakerName.empty()) {
            EXPECT_NE(zh.speakerName, en.speakerName) << key;
        }
    }
}

TEST_F(PeopleTalkConfigTest, LookupsByTalkKeyFollowTheCurrentLanguage) {
    EXPECT_EQ(PeopleTalkConfig::talkKey("6-2", "back", 3), "6-2:back:3");
    EXPECT_EQ(PeopleTalkConfig::talkKey("0-0", "front", 0), "0-0:front:0");

    useLanguage(kChinese);
    // No InitData comes before this, so the lookup itself has to build the rows.
    const PeopleTalkConfig* first = row("1-1:front:1");
    ASSERT_NE(first, nullptr);
    // Copied, because the switch of language further down replaces the row that first points to.
    const std::string chinese = first->text;
    EXPECT_TRUE(hasHan(chinese)) << chinese;
    EXPECT_EQ(first->speaker, 1);
    PeopleTalkConfig::InitData();
    // Compares the pointers, not the contents: as long as the language stays the same, the rows
    // must not be built again.
    EXPECT_EQ(row("1-1:front:1"), first) << "a second InitData keeps the rows";

    struct Header {
        const char* key;
        int lineCount;
    };
    for (int language : {kChinese, kEnglish, kFrench}) {
        useLanguage(language);
        SCOPED_TRACE(ConfigLanguageSetting::instance()->getCurLanguageName());
        for (const Header& header :
             {Header{"1-1:front:0", 1}, Header{"7-1:front:0", 19}, Header{"5-1:back:0", 16},
              Header{"0-0:front:0", 6}, Header{"8-3:back:0", 15}}) {
            const PeopleTalkConfig* found = row(header.key);
            ASSERT_NE(found, nullptr) << header.key;
            EXPECT_EQ(found->lineCount, header.lineCount) << header.key;
        }
        // In order: a line after the last, a side without a talk, an unknown level, a wrong
        // capital, a padded number and an empty key. Keys match only letter for letter.
        for (const char* absent :
             {"1-1:front:2", "0-0:back:0", "9-1:front:0", "1-1:Front:1", "1-1:front:01", ""}) {
            EXPECT_EQ(row(absent), nullptr) << absent;
        }
        // Both lines belong to speaker 6, the first as plain narration and the second as a named
        // role, and this has to hold in each language.
        const PeopleTalkConfig* named = row("1-2:front:2");
        const PeopleTalkConfig* narration = row("1-2:front:1");
        ASSERT_TRUE(named && narration);
        EXPECT_EQ(named->speaker, 6);
        EXPECT_FALSE(named->speakerName.empty());
        EXPECT_EQ(narration->speaker, 6);
        EXPECT_TRUE(narration->speakerName.empty());
    }

    // English and French share the rows of the one non-Chinese variant.
    useLanguage(kEnglish);
    // Kept as a copy for the comparison after the switch to French.
    const std::string english = row("1-1:front:1")->text;
    EXPECT_NE(english, chinese);
    EXPECT_NE(english.find("school show"), std::string::npos) << english;
    EXPECT_EQ(Talk::lastLoadLanguage, "English");
    useLanguage(kFrench);
    EXPECT_EQ(row("1-1:front:1")->text, english);
    // The name changes although the texts are the same, so the table keeps track of the language
    // itself and not of the variant.
    EXPECT_EQ(Talk::lastLoadLanguage, "French");

    useLanguage(kChinese);
    EXPECT_TRUE(hasHan(row("1-1:front:1")->text)) << "switching back builds the Chinese rows again";
}

}  // namespace
