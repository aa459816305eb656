#pragma once

#include <string>
#include <vector>

// The dress-up score of an outfit against the style a level asks for. Every worn item adds its own
// score (its base score weighted by where its styles meet the level's, less its base score when it
// clashes with the level's style), three of the level's reward items add a bonus when worn, and the
// sum is held within 1 to 100; the level's three thresholds turn the score into 0 to 3 stars.
//
// The rows come from the item table (IapAndGetFreeCount, keyed by item key) and the level table
// (LevelConfig, keyed by level string). The dress-up scene keeps the running total and calls these
// with it. Main thread only; every step writes the engine log as the scene's diagnostics expect.

/// Bonuses for wearing the level's first and second suggested items and its special item.
constexpr int kSuggestedItemBonus1 = 5;
constexpr int kSuggestedItemBonus2 = 10;
constexpr int kSpecialItemBonus = 15;
/// The range a final score is held in.
constexpr int kLowestScore = 1;
constexpr int kHighestScore = 100;

/// The item's score for meeting the level's style: the base score times the weight of the first
/// position of trueStyles whose id the level asks for; the whole base score when that walk first
/// meets the id 0 (an item without a style); 0 when no position meets the level or the match has no
/// weight.
float getDressTrueScore(const std::string& itemKey, const std::vector<int>& trueStyles,
                        const std::vector<int>& levelStyles, const std::vector<float>& weights,
                        int baseScore);

/// Minus the base score when any id of falseStyles is one the level asks for (0 compares like any
/// other id), else 0.
float getDressFalseScore(const std::string& itemKey, const std::vector<int>& falseStyles,
                         const std::vector<int>& levelStyles, int baseScore);

/// Whether the outfit wears the item of the key: the category between "DressUp_" and the last three
/// characters, the item number in those three. False for a key too short to hold both, a category
/// that the outfit has no entry for, or an entry that wears nothing.
bool isDressSpecialThing(const std::string& itemKey, const std::vector<int>& dress);

/// The level's style ids (its style list cut at ","); {0} for a level without a row (logged).
std::vector<int> levelStyleIds(const std::string& level);

/// total with one worn item's score added (true score, then false score, in float), truncated
/// toward zero. An item without a row in the item table adds nothing (logged).
int scoreCalc(int total, const std::string& itemKey, const std::vector<int>& levelStyles);

/// total with the outfit scored on the level: every worn category's item in category order, then
/// the bonuses of the level's reward keys 3, 4 and 5 when worn, the result held within 1 to 100.
int totalGetScoreCount(int total, const std::vector<int>& dress, const std::string& level);

/// The stars a score earns on the level: 1 from its first threshold, 2 from its second, 3 from its
/// third (a score equal to a threshold reaches it), 0 below the first. A level without a row has
/// thresholds 0 (logged).
int getWinStarCount(int score, const std::string& level);
