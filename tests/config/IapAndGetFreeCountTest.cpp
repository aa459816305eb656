/*
 * Checks the item table by itself, against the level table, and through a small scorer defined
 * here. parseIds splits the id columns, itemPoints rates one item for a level's styles, and
 * scoreIn adds up an outfit; the last two tests compare such scores with expected values and with
 * the levels' three-star limits. The fixture builds both tables before each test, and scoreIn
 * relies on its level and item keys being present in them.
 */
#include "config/IapAndGetFreeCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

#include "config/ConfigDataTemplate.h"
#include "config/LevelConfig.h"
#include "tests/config/ConfigTest.h"

namespace configtest {
namespace {

using Items = ConfigDataTemplate<IapAndGetFreeCount>;
using Levels = ConfigDataTemplate<LevelConfig>;

// "4,5,6" gives three ids, an empty text gives none, and "0" gives a single 0, which itemPoints
// treats as fitting any level.
std::vector<int> parseIds(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    while (start < text.size()) {
        // For the last id find returns npos; clamping it to the size makes start pass the end,
        // whereas npos + 1 would wrap to 0 and loop forever.
        const size_t end = std::min(text.find(',', start), text.size());
        ids.push_back(std::atoi(text.substr(start, end - start).c_str()));
        start = end + 1;
    }
    return ids;
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// The dress-up score's reading of one worn item: fit points plus clash points.
float itemPoints(const IapAndGetFreeCount& item, const std::vector<int>& levelIds) {
    // Fits run parallel to the style ids: the second id uses the second fit.
    const float fits[] = {item.styleFit1, item.styleFit2, item.styleFit3};
    float points = 0;
    const std::vector<int> styles = parseIds(item.styleIds);
    for (size_t i = 0; i < styles.size(); ++i) {
        // Style 0 earns the full weight whatever the level asks.
        if (styles[i] == 0) {
            points = static_cast<float>(item.scoreWeight);
            break;
        }
        if (contains(levelIds, styles[i])) {
            // The first style the level asks for decides, and later ones are not tried. An id
            // beyond the third has no fit column and earns 0.
            points = item.scoreWeight * (i < 3 ? fits[i] : 0.0f);
            break;
        }
    }
    for (int id : parseIds(item.wrongStyleIds)) {
        // One clash costs the whole weight, and the return stops a second clash from costing more.
        // An item of weight 21 without a fitting style ends at -21; one with style 0 ends at 0.
        if (contains(levelIds, id)) return points - item.scoreWeight;
    }
    return points;
}

int scoreIn(const std::string& level, const std::vector<std::string>& keys) {
    const std::vector<int> levelIds = parseIds(Levels::find(level)->styleIds);
    int score = 0;
    for (const std::string& key : keys) {
        // The sum is cut to a whole number after each item, not once at the end: two items of 19.6
        // give 19, then 38, while a single cut of 39.2 would give 39.
        score = static_cast<int>(score + itemPoints(*Items::find(key), levelIds));
    }
    return score;
}

// One kind of item: the word in its key, its first and last number, both included, and the score
// weights its rows may have.
struct Category {
    const char* word;
    int first;
    int last;
    std::set<int> weights;
};

// Dresses continue the numbering where coats and pants stop, at 43. A dress stands in for a coat
// and pants together, so its weights are double: 36 is 18 + 18.
const Category kCategories[] = {
    {"coat", 1, 43, {18, 21, 24}},  {"pants", 1, 43, {18, 21, 24}}, {"dress", 44, 83, {36, 42, 48}},
    {"shoe", 1, 16, {9, 10, 11}},   {"hair", 1, 40, {14, 15, 16}},  {"tiara", 1, 11, {3, 4, 5}},
    {"glasses", 1, 10, {0}},        {"earrings", 1, 15, {3, 4, 5}}, {"necklace", 1, 10, {3, 4, 5}},
    {"bracelet", 1, 10, {3, 4, 5}}, {"bag", 1, 16, {3, 4, 5}},      {"cloth", 1, 5, {37}},
    {"socks", 1, 15, {2, 3, 4}},
};

// Pads to three digits: "coat" and 1 give "DressUp_coat001". The buffer is ample for the numbers
// used here, 0 to 84.
std::string itemKey(const std::string& word, int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return "DressUp_" + word + digits;
}

/// "coat" of "DressUp_coat012".
std::string categoryOf(const std::string& key) {
    // 8 is the length of "DressUp_". Digits are stripped from the end only.
    std::string word = key.substr(8);
    while (!word.empty() && std::isdigit(static_cast<unsigned char>(word.back()))) word.pop_back();
    return word;
}

class IapAndGetFreeCountTest : public ConfigTest {
protected:
    // The base call comes first because it releases the language and the tables; after the builds
    // it would throw them away. The language is set before the tables are built.
    void SetUp() override {
        ConfigTest::SetUp();
        useLanguage(1);
        IapAndGetFreeCount::InitData();
        LevelConfig::InitData();
    }
};

TEST_F(IapAndGetFreeCountTest, CategoriesHoldTheirNumbersAndWeights) {
    size_t total = 0;
    for (const Category& category : kCategories) {
        SCOPED_TRACE(category.word);
        // The neighbours on both sides must be absent, which makes each range exact: for coats,
        // 000 and 044.
        EXPECT_EQ(Items::find(itemKey(category.word, category.first - 1)), nullptr);
        EXPECT_EQ(Items::find(itemKey(category.word, category.last + 1)), nullptr);
        for (int number = category.first; number <= category.last; ++number) {
            const IapAndGetFreeCount* item = Items::find(itemKey(category.word, number));
            ASSERT_NE(item, nullptr) << number;
            EXPECT_EQ(category.weights.count(item->scoreWeight), 1u) << item->key << " " << item->scoreWeight;
            EXPECT_FALSE(item->designLabel.empty());
            ++total;
        }
    }
    EXPECT_EQ(total, 274u);
    // As many rows as were found by category means that no row lies outside the categories.
    EXPECT_EQ(Items::mapdata.size(), 274u);
    // 001 lies below the dress range, which starts at 44, and "coat1" shows that the padding is
    // part of the key.
    EXPECT_EQ(Items::find("DressUp_dress001"), nullptr);
    EXPECT_EQ(Items::find("DressUp_coat1"), nullptr);
}

TEST_F(IapAndGetFreeCountTest, StylesFitsAndClashesStayWithinTheirLimits) {
    // The styles 1 to 15 fall into five groups of three, and a styled item must name exactly one
    // whole group.
    const std::set<std::string> families = {"1,2,3", "4,5,6", "7,8,9", "10,11,12", "13,14,15"};
    const std::set<std::string> styledWords = {"coat", "pants", "dress", "cloth"};
    const std::set<std::string> styledShoes = {"DressUp_shoe006", "DressUp_shoe009", "DressUp_shoe012",
                                               "DressUp_shoe013", "DressUp_shoe014", "DressUp_shoe015",
                                               "DressUp_shoe016"};
    int styled = 0;
    int fullFit = 0;
    for (const auto& [key, item] : Items::mapdata) {
        SCOPED_TRACE(key);
        // Most shoes carry no style, so the styled ones are listed by key instead of by category.
        const bool shouldBeStyled = styledWords.count(categoryOf(key)) || styledShoes.count(key);
        const float fits[] = {item->styleFit1, item->styleFit2, item->styleFit3};
        if (shouldBeStyled) {
            ++styled;
            EXPECT_EQ(families.count(item->styleIds), 1u) << item->styleIds;
            for (float fit : fits) {
                EXPECT_GE(fit, 0.41f);
                EXPECT_LE(fit, 1.0f);
            }
            // Counts an item once however many of its fits are 1; DressUp_cloth003 has three.
            if (std::count(std::begin(fits), std::end(fits), 1.0f) > 0) ++fullFit;
        } else {
            EXPECT_EQ(item->styleIds, "0");
            for (float fit : fits) EXPECT_EQ(fit, 0.0f);
        }
        const std::vector<int> own = parseIds(item->styleIds);
        // "0" means no clash and is skipped, as it would fail the range check below.
        if (item->wrongStyleIds != "0") {
            for (int id : parseIds(item->wrongStyleIds)) {
                EXPECT_TRUE(id >= 1 && id <= 15) << item->wrongStyleIds;
                // A clash with its own style would cancel the points the item earns for that
                // style.
                EXPECT_FALSE(contains(own, id)) << "clashes with its own style " << id;
            }
        }
    }
    // 43 coats, 43 pants, 40 dresses, 5 cloth items and the 7 listed shoes.
    EXPECT_EQ(styled, 138);
    EXPECT_EQ(fullFit, 118);
}

TEST_F(IapAndGetFreeCountTest, UnlockColumnsMatchTheLevelTable) {
    const std::set<std::string> rewardWords = {"tiara", "earrings", "necklace", "bracelet", "bag"};
    std::set<std::string> rewards;
    for (const auto& [key, level] : Levels::mapdata) {
        if (key.empty()) continue;
        // Each level names a two-star and a three-star reward, and the item's row must point back
        // to that same level and star count.
        for (const auto& [rewardKey, stars] :
             {std::pair(level->star2Reward, 2), std::pair(level->star3Reward, 3)}) {
            const IapAndGetFreeCount* item = Items::find(rewardKey);
            ASSERT_NE(item, nullptr) << rewardKey;
            EXPECT_EQ(item->unlockKind, 4) << rewardKey;
            EXPECT_EQ(item->rewardLevel, key) << rewardKey;
            EXPECT_EQ(item->rewardStars, stars) << rewardKey;
            rewards.insert(rewardKey);
        }
    }
    // The set drops duplicates, so 48 means distinct items: two for each of 24 levels.
    EXPECT_EQ(rewards.size(), 48u);

    for (const auto& [key, item] : Items::mapdata) {
        SCOPED_TRACE(key);
        const std::string word = categoryOf(key);
        // The reverse direction: the loop above went from levels to items, and this one finds
        // items that claim a reward no level lists.
        switch (item->unlockKind) {
            case 4:
                EXPECT_EQ(rewards.count(key), 1u) << "a level reward that no level gives";
                EXPECT_EQ(rewardWords.count(word), 1u);
                break;
            case 5:
                EXPECT_EQ(word, "cloth");
                // Only the start is tested, because this column can name several levels, as in
                // "6-1 or 6-2 or 6-3".
                EXPECT_EQ(item->rewardLevel.rfind("6-", 0), 0u) << item->rewardLevel;
                EXPECT_EQ(item->rewardStars, 3);
                break;
            case 0:
                EXPECT_EQ(word, "glasses");
                // Here "0" stands for no level, while items of kind 1 leave the column empty.
                EXPECT_EQ(item->rewardLevel, "0");
                EXPECT_EQ(item->wrongStyleIds, "0");
                EXPECT_EQ(item->scoreWeight, 0);
                EXPECT_EQ(item->rewardStars, 0);
                break;
            default:
                // Any kind other than 0, 1, 4 and 5 lands here and fails.
                EXPECT_EQ(item->unlockKind, 1);
                EXPECT_NE(word, "cloth");
                EXPECT_NE(word, "glasses");
                EXPECT_EQ(item->rewardLevel, "");
                EXPECT_EQ(item->rewardStars, 0);
        }
    }
}

TEST_F(IapAndGetFreeCountTest, ChosenRowsAsGiven) {
    struct Case {
        const char* key;
        const char* styleIds;
        float fit1, fit2, fit3;
        const char* wrongStyleIds;
        int weight;
        int kind;
        const char* level;
        int stars;
    };
    // Every style from 1 to 15 except 10, 11 and 12, the item's own group.
    const char* clothClash = "1,2,3,4,5,6,7,8,9,13,14,15";
    const Case cases[] = {
        {"DressUp_coat001", "4,5,6", 0.98f, 0.86f, 0.98f, "1,2,3,8,9,10,11,12,13,14,15", 18, 1, "", 0},
        {"DressUp_coat003", "7,8,9", 0.49f, 1.0f, 0.41f, "1,2,3,10,11,12,14,15", 24, 1, "", 0},
        {"DressUp_dress044", "4,5,6", 1.0f, 0.84f, 0.98f, "1,2,3,7,8,9,10,11,12,13,14,15", 36, 1, "", 0},
        {"DressUp_shoe001", "0", 0, 0, 0, "13,14,15", 9, 1, "", 0},
        {"DressUp_socks001", "0", 0, 0, 0, "0", 2, 1, "", 0},
        {"DressUp_tiara005", "0", 0, 0, 0, "13,14,15", 4, 4, "5-1", 3},
        {"DressUp_bag009", "0", 0, 0, 0, "10,11,12,13,14,15", 5, 4, "4-1", 3},
        {"DressUp_cloth003", "10,11,12", 1.0f, 1.0f, 1.0f, clothClash, 37, 5, "6-1 or 6-2 or 6-3", 3},
        {"DressUp_glasses010", "0", 0, 0, 0, "0", 0, 0, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const IapAndGetFreeCount* item = Items::find(c.key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->styleIds, c.styleIds);
        EXPECT_FLOAT_EQ(item->styleFit1, c.fit1);
        EXPECT_FLOAT_EQ(item->styleFit2, c.fit2);
        EXPECT_FLOAT_EQ(item->styleFit3, c.fit3);
        EXPECT_EQ(item->wrongStyleIds, c.wrongStyleIds);
        EXPECT_EQ(item->scoreWeight, c.weight);
        EXPECT_EQ(item->unlockKind, c.kind);
        EXPECT_EQ(item->rewardLevel, c.level);
        EXPECT_EQ(item->rewardStars, c.stars);
    }
}

TEST_F(IapAndGetFreeCountTest, DressUpScoreReadsTheRowsAsIntended) {
    EXPECT_EQ(scoreIn("1-1", {"DressUp_coat002"}), 21);
    EXPECT_EQ(scoreIn("1-3", {"DressUp_coat002"}), 19);  // 21 x 0.91
    // No style fits and one clashes, so the whole weight of 21 is lost.
    EXPECT_EQ(scoreIn("3-1", {"DressUp_coat002"}), -21);
    // Style 0 earns the bag's weight and the clash takes it back.
    EXPECT_EQ(scoreIn("8-1", {"DressUp_bag004"}), 0);
    for (const auto& [key, level] : Levels::mapdata) {
        if (level->styleIds.empty()) continue;
        // Holds on every styled level because this hair has style 0 and clashes with none of them;
        // glasses weigh 0.
        EXPECT_EQ(scoreIn(key, {"DressUp_hair001"}), 14) << key;
        EXPECT_EQ(scoreIn(key, {"DressUp_glasses003"}), 0) << key;
    }
}

/// Content check of this project's rows: a level's suggested clothes fit its style and clash with
/// nothing it asks, and the best items of the table reach three stars on every dress-up level.
TEST_F(IapAndGetFreeCountTest, EveryDressUpLevelCanBeWonWithThreeStars) {
    const char* const worn[] = {"hair", "socks", "shoe", "tiara", "earrings", "necklace", "bracelet", "bag"};
    for (const auto& [key, level] : Levels::mapdata) {
        if (level->styleIds.empty()) continue;
        SCOPED_TRACE(key);
        const std::vector<int> levelIds = parseIds(level->styleIds);
        for (const std::string& tip : {level->tipItem1, level->tipItem2, level->tipItem3}) {
            const IapAndGetFreeCount* item = Items::find(tip);
            ASSERT_NE(item, nullptr) << tip;
            // Demands a fit of at least 0.9 and no clash: 0.91 passes, 0.86 fails, and a clash
            // leaves at most 0.
            EXPECT_GE(itemPoints(*item, levelIds), 0.9f * item->scoreWeight) << tip;
        }

        // Items score independently of each other, so the best of each category can be picked on
        // its own. On equal points the first key in map order stays.
        auto best = [&](const std::string& word) {
            std::string bestKey;
            // Below the worst possible item, a clashing dress at -48, so a category with rows
            // always yields a key, even when all of them clash.
            float bestPoints = -1000;
            for (const auto& [itemKeyText, item] : Items::mapdata) {
                const float points = itemPoints(*item, levelIds);
                if (categoryOf(itemKeyText) == word && points > bestPoints) {
                    bestPoints = points;
                    bestKey = itemKeyText;
                }
            }
            return bestKey;
        };
        std::vector<std::string> outfit;
        for (const char* word : worn) outfit.push_back(best(word));
        // The body is covered in one of three ways, by a dress, a coat with pants, or a cloth
        // item, and the best of them counts.
        int bestBody = 0;
        for (const std::vector<std::string>& body :
             {std::vector<std::string>{best("dress")}, std::vector<std::string>{best("coat"), best("pants")},
              std::vector<std::string>{best("cloth")}}) {
            // A new copy for each choice, so that the bodies do not add up.
            std::vector<std::string> all = outfit;
            all.insert(all.end(), body.begin(), body.end());
            bestBody = std::max(bestBody, scoreIn(key, all));
        }
        EXPECT_GE(bestBody, level->star3Score);
    }
}

}  // namespace
}  // namespace configtest
