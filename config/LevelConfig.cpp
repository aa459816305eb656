/*
 * Holds the levels as constant rows and copies them into the shared holder when InitData() finds
 * no table for the current language name. The texts do not depend on the language, yet a new
 * language name still replaces the rows, so a row pointer must not be kept across such a change. A
 * lookup with the empty key finds a row of empty texts and zeros, while an unknown key such as
 * "9-1" finds none.
 */
#include "config/LevelConfig.h"

#include "config/ConfigDataTemplate.h"

namespace {

// Holds pointers to literals and plain numbers, so the array needs no allocation; the strings of
// LevelConfig are made in InitData(). Rows are written by position, so the field order here and
// the columns below have to change together.
struct LevelSource {
    const char* key;
    const char* styleWords;
    const char* styleIds;
    // In "1-1" the steps are 24, 50 and 73: a score of 23 earns no star, 50 and 72 earn two, and
    // 73 earns three.
    int star1Score;
    int star2Score;
    int star3Score;
    const char* star2Reward;
    const char* star3Reward;
    // A tip can be an earlier prize: "1-3" suggests DressUp_bag004, the three-star reward of
    // "1-1".
    const char* tipItem1;
    const char* tipItem2;
    const char* tipItem3;
    // The three levels of a chapter share one game.
    const char* gameName;
};

// mapdata holds the rows in key order, with the empty key first. Byte order would put a new key
// "10-1" between "1-3" and "2-1".
const LevelSource kRows[] = {
    {"1-1", "Refreshing, Simple", "1,", 24, 50, 73, "DressUp_earrings003", "DressUp_bag004",
     "DressUp_coat004", "DressUp_pants005", "DressUp_dress046", "showSchool"},
    {"1-2", "Mature, Elegant", "3,", 25, 58, 81, "DressUp_bag005", "DressUp_earrings004",
     "DressUp_necklace001", "DressUp_pants014", "DressUp_dress052", "showSchool"},
    {"1-3", "Elegant, Simple", "2,", 25, 58, 81, "DressUp_necklace003", "DressUp_tiara003", "DressUp_bag004",
     "DressUp_pants011", "DressUp_coat015", "showSchool"},
    {"2-1", "", "", 0, 0, 0, "DressUp_earrings006", "DressUp_tiara004", "", "", "", "music"},
    {"2-2", "", "", 0, 0, 0, "DressUp_bag006", "DressUp_necklace004", "", "", "", "music"},
    {"2-3", "", "", 0, 0, 0, "DressUp_necklace005", "DressUp_bracelet003", "", "", "", "music"},
    {"3-1", "Light, Casual", "6,", 25, 58, 91, "DressUp_necklace006", "DressUp_earrings007",
     "DressUp_tiara004", "DressUp_coat005", "DressUp_dress049", "showGym"},
    {"3-2", "Casual, Simple", "4,", 25, 58, 91, "DressUp_bracelet004", "DressUp_bracelet006",
     "DressUp_earrings004", "DressUp_coat019", "DressUp_pants018", "showGym"},
    {"3-3", "Sport, Light", "5,", 25, 58, 91, "DressUp_bag007", "DressUp_necklace007", "DressUp_bracelet003",
     "DressUp_dress048", "DressUp_coat020", "showGym"},
    {"4-1", "Simple, Light", "7,", 25, 58, 91, "DressUp_bag008", "DressUp_bag009", "DressUp_earrings007",
     "DressUp_coat023", "DressUp_dress073", "showPark"},
    {"4-2", "Elegant, Modern", "9,", 25, 58, 91, "DressUp_earrings008", "DressUp_bag010",
     "DressUp_bracelet006", "DressUp_pants025", "DressUp_dress071", "showPark"},
    {"4-3", "Sweet, Cute", "8,", 25, 58, 91, "DressUp_bag011", "DressUp_earrings009", "DressUp_necklace007",
     "DressUp_coat029", "DressUp_dress058", "showPark"},
    {"5-1", "", "", 0, 0, 0, "DressUp_bag012", "DressUp_tiara005", "", "", "", "icecream"},
    {"5-2", "", "", 0, 0, 0, "DressUp_tiara006", "DressUp_earrings010", "", "", "", "icecream"},
    {"5-3", "", "", 0, 0, 0, "DressUp_earrings011", "DressUp_bag013", "", "", "", "icecream"},
    {"6-1", "", "", 0, 0, 0, "DressUp_tiara008", "DressUp_tiara007", "", "", "", "cloth"},
    {"6-2", "", "", 0, 0, 0, "DressUp_bracelet007", "DressUp_earrings012", "", "", "", "cloth"},
    {"6-3", "", "", 0, 0, 0, "DressUp_necklace008", "DressUp_tiara009", "", "", "", "cloth"},
    {"7-1", "Lively, Modern", "1,", 25, 58, 100, "DressUp_earrings013", "DressUp_bag014", "DressUp_tiara007",
     "DressUp_coat008", "DressUp_dress055", "showGame"},
    {"7-2", "Active, Modern", "12,", 25, 58, 100, "DressUp_earrings014", "DressUp_bag015",
     "DressUp_bracelet007", "DressUp_pants033", "DressUp_dress069", "showGame"},
    {"7-3", "Lively, Active", "11,", 25, 58, 100, "DressUp_bracelet008", "DressUp_necklace009",
     "DressUp_tiara009", "DressUp_pants032", "DressUp_dress075", "showGame"},
    {"8-1", "Prom, Sweet", "13,", 25, 58, 100, "DressUp_tiara010", "DressUp_tiara011", "DressUp_bag015",
     "DressUp_coat040", "DressUp_dress081", "showEvening"},
    {"8-2", "Glamor, Sexy", "14,", 25, 58, 100, "DressUp_earrings015", "DressUp_bracelet009",
     "DressUp_necklace009", "DressUp_pants037", "DressUp_dress083", "showEvening"},
    {"8-3", "Elegant, Glamor", "15,", 25, 58, 100, "DressUp_bracelet010", "DressUp_necklace010",
     "DressUp_tiara011", "DressUp_pants043", "DressUp_dress080", "showEvening"},
    {"", "", "", 0, 0, 0, "", "", "", "", "", ""},
};

}  // namespace

void LevelConfig::InitData() {
    using Holder = ConfigDataTemplate<LevelConfig>;
    if (!Holder::beginBuild()) return;
    for (const LevelSource& s : kRows) {
        // The initialiser goes by position, and neighbours such as star2Reward and star3Reward
        // have the same type, so swapped fields would still compile. A second row with the same
        // key would be dropped.
        Holder::insert(s.key,
                       std::make_unique<LevelConfig>(LevelConfig{
                           s.key, s.styleWords, s.styleIds, s.star1Score, s.star2Score, s.star3Score,
                           s.star2Reward, s.star3Reward, s.tipItem1, s.tipItem2, s.tipItem3, s.gameName}));
    }
}
