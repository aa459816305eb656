/*
 * Scores an outfit item by item against the styles a level asks for, then turns the result into
 * stars. totalGetScoreCount drives the work: it reads the level's styles once, passes each worn
 * item through scoreCalc, adds the bonuses and clamps the sum. scoreCalc combines a reward for a
 * matching style with a penalty for a clashing one, both worked out from the item's table row. No
 * state is kept between calls: the running total goes in as an argument and comes back as the
 * result. getWinStarCount is a separate last step that takes a finished score.
 */
#include "game/dressup/OutfitScoring.h"

#include <algorithm>
#include <cstdlib>

#include "config/ConfigDataTemplate.h"
#include "config/IapAndGetFreeCount.h"
#include "config/LevelConfig.h"
#include "engine/platform/Log.h"
#include "game/dressup/DressCategory.h"
#include "game/shell/TQUtils.h"

namespace {

/// "DressUp_" followed by at least one character of category and the three-digit item number.
constexpr size_t kItemKeyPrefixLength = 8;
constexpr size_t kItemNumberLength = 3;

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// The level's row; null, logged, when the table has none.
const LevelConfig* levelRow(const std::string& level) {
    const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(level);
    if (!row) engine::log("TQ : level %s has no row in the level table", level.c_str());
    return row;
}

}  // namespace

float getDressTrueScore(const std::string& itemKey, const std::vector<int>& trueStyles,
                        const std::vector<int>& levelStyles, const std::vector<float>& weights,
                        int baseScore) {
    // Position matters, because the index of the matching style picks the weight. With trueStyles
    // {4, 7}, levelStyles {7}, weights {1.0, 0.5, 0.2} and a base score of 10, style 4 is passed
    // over and style 7 at index 1 gives 10 * 0.5 = 5.
    for (size_t i = 0; i < trueStyles.size(); ++i) {
        const int style = trueStyles[i];
        // This test comes before the level lookup, so a 0 earns the full base score whatever the
        // level asks for. A match earlier in the list has already returned its weighted score.
        if (style == 0) {
            engine::log("TQ : %s is no dress style!", itemKey.c_str());
            return static_cast<float>(baseScore);
        }
        if (!contains(levelStyles, style)) continue;
        if (i >= weights.size()) {
            // The tables give three weights; a match further along the list has none to apply.
            engine::log("TQ : %s meets style %i at position %zu, which has no weight", itemKey.c_str(), style,
                        i + 1);
            return 0.0f;
        }
        const float score = static_cast<float>(baseScore) * weights[i];
        engine::log("TQ : %s is true dress, dress style : %i, score : %f", itemKey.c_str(), style,
                    static_cast<double>(score));
        return score;
    }
    engine::log("TQ : %s is not find in true dress", itemKey.c_str());
    return 0.0f;
}

float getDressFalseScore(const std::string& itemKey, const std::vector<int>& falseStyles,
                         const std::vector<int>& levelStyles, int baseScore) {
    // The first clash ends the walk, so an item with several clashing styles loses its base score
    // only once.
    for (int style : falseStyles) {
        if (!contains(levelStyles, style)) continue;
        const float score = -static_cast<float>(baseScore);
        engine::log("TQ : %s is wrong dress, dress style : %i, score : %f", itemKey.c_str(), style,
                    static_cast<double>(score));
        return score;
    }
    engine::log("TQ : %s is not find in false dress", itemKey.c_str());
    return 0.0f;
}

bool isDressSpecialThing(const std::string& itemKey, const std::vector<int>& dress) {
    if (itemKey.size() < kItemKeyPrefixLength + kItemNumberLength) return false;
    // For "DressUp_hair012", 15 characters long, this takes 15 - 8 - 3 = 4 characters from
    // position 8, "hair", and the number below is 12. Only the length of the prefix counts; its
    // text is not compared.
    const std::string category =
        itemKey.substr(kItemKeyPrefixLength, itemKey.size() - kItemKeyPrefixLength - kItemNumberLength);
    const int number = std::atoi(itemKey.c_str() + itemKey.size() - kItemNumberLength);
    const int index = dressCategoryIndex(category);
    if (index < 0 || index >= static_cast<int>(dress.size())) return false;
    // The outfit stores an entry per category, not the number in the key, so dressItemNumber has
    // to convert it before the two are compared.
    const int entry = dress[static_cast<size_t>(index)];
    return entry >= 0 && number == dressItemNumber(index, entry);
}

std::vector<int> levelStyleIds(const std::string& level) {
    const LevelConfig* row = levelRow(level);
    return TQUtils::getIntVertorByString(row ? row->styleIds : "", ",");
}

int scoreCalc(int total, const std::string& itemKey, const std::vector<int>& levelStyles) {
    const IapAndGetFreeCount* item = ConfigDataTemplate<IapAndGetFreeCount>::find(itemKey);
    if (!item) {
        engine::log("TQ : %s has no row in the item table; it scores nothing", itemKey.c_str());
        return total;
    }
    const std::vector<int> trueStyles = TQUtils::getIntVertorByString(item->styleIds, ",");
    const std::vector<int> falseStyles = TQUtils::getIntVertorByString(item->wrongStyleIds, ",");
    const std::vector<float> weights = {item->styleFit1, item->styleFit2, item->styleFit3};
    // Both scores are taken independently, so one item can earn and lose at once: with a base
    // score of 10 and a matching weight of 0.5 it adds 5 - 10 = -5.
    const float trueScore = getDressTrueScore(itemKey, trueStyles, levelStyles, weights, item->scoreWeight);
    const float falseScore = getDressFalseScore(itemKey, falseStyles, levelStyles, item->scoreWeight);
    // Single precision, the true score added to the total first, and the fraction dropped at once.
    const int next = static_cast<int>(falseScore + (trueScore + static_cast<float>(total)));
    engine::log("TQ : now total score : %i", next);
    return next;
}

int totalGetScoreCount(int total, const std::vector<int>& dress, const std::string& level) {
    const std::vector<int> levelStyles = levelStyleIds(level);
    for (size_t i = 0; i < dress.size() && i < static_cast<size_t>(kDressCategoryCount); ++i) {
        // A negative entry means nothing is worn in that category.
        if (dress[i] < 0) continue;
        total = scoreCalc(total, dressItemKey(static_cast<int>(i), dress[i]), levelStyles);
    }
    // A missing row skips all the bonuses. It is looked up without a log entry because
    // levelStyleIds has already logged it.
    if (const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(level)) {
        if (isDressSpecialThing(row->tipItem1, dress)) {
            total += kSuggestedItemBonus1;
            engine::log("scrore suggest001 : %i", total);
        }
        if (isDressSpecialThing(row->tipItem2, dress)) {
            total += kSuggestedItemBonus2;
            engine::log("scrore suggest002 : %i", total);
        }
        if (isDressSpecialThing(row->tipItem3, dress)) {
            total += kSpecialItemBonus;
            engine::log("scrore special : %i", total);
        }
    }
    // The clamp comes last, so the sum may leave the range on the way: items that add up to -20
    // with all three bonuses (5 + 10 + 15) still end at 10.
    total = std::clamp(total, kLowestScore, kHighestScore);
    engine::log("TQ : scrore end finish scroe : %i", total);
    return total;
}

int getWinStarCount(int score, const std::string& level) {
    const LevelConfig* row = levelRow(level);
    const int star1 = row ? row->star1Score : 0;
    const int star2 = row ? row->star2Score : 0;
    const int star3 = row ? row->star3Score : 0;
    // Each test covers one band, which relies on the thresholds rising. With 30, 60 and 90, a
    // score of 59 gives 1 star, 60 gives 2, 90 gives 3 and 29 falls through to 0.
    if (star1 <= score && score < star2) return 1;
    if (star2 <= score && score < star3) return 2;
    return score < star3 ? 0 : 3;
}
