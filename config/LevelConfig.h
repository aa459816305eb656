#pragma once

#include <string>

/// One level of the town map, keyed by its level string ("1-1" to "8-3"); the row with the empty key
/// answers for a level not chosen yet (zero thresholds, no items). Levels without a dress-up step
/// (chapters 2, 5 and 6) have empty style words, style ids and tip items and zero thresholds.
struct LevelConfig {
    std::string key;
    /// The two style words on the dress-up tips label.
    std::string styleWords;
    /// The style ids the dress-up score asks for, each followed by "," ("1,").
    std::string styleIds;
    /// The dress-up scores that earn one, two and three stars (a score equal to one earns it).
    int star1Score = 0;
    int star2Score = 0;
    int star3Score = 0;
    /// Item keys won with two and with three stars.
    std::string star2Reward;
    std::string star3Reward;
    /// Suggested item keys; the third is also the level's special item.
    std::string tipItem1;
    std::string tipItem2;
    std::string tipItem3;
    /// The game the level opens: "showSchool", "music", "showGym", "showPark", "icecream", "cloth",
    /// "showGame" or "showEvening".
    std::string gameName;

    /// Builds the 25 rows in ConfigDataTemplate<LevelConfig>.
    static void InitData();
};
