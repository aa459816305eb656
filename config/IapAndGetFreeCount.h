#pragma once

#include <string>

/// One item the dressed character can wear, keyed by its item key ("DressUp_coat001"): its styles and
/// fits, its clashes, its points in the dress-up score and how it is unlocked.
struct IapAndGetFreeCount {
    std::string key;
    /// The designer's name of the item; not read by the game.
    std::string designLabel;
    /// "0" (no style) or a style family: "1,2,3", "4,5,6", "7,8,9", "10,11,12" or "13,14,15".
    std::string styleIds;
    /// How well the item fits the first, second and third id of styleIds (0 without a style).
    float styleFit1 = 0.0f;
    float styleFit2 = 0.0f;
    float styleFit3 = 0.0f;
    /// Style ids the item clashes with, joined by ","; "0" for none.
    std::string wrongStyleIds;
    int scoreWeight = 0;
    /// 1 available from the start, 4 a level reward, 5 won in the cloth game, 0 no unlock data.
    int unlockKind = 0;
    /// For kinds 4 and 5 the level or levels that give the item ("1-3", "6-1 or 6-2"); else empty
    /// ("0" for the glasses).
    std::string rewardLevel;
    /// For kinds 4 and 5 the stars needed in that level; else 0.
    int rewardStars = 0;

    /// Builds the 274 rows in ConfigDataTemplate<IapAndGetFreeCount>, the same in every language.
    static void InitData();
};

/// The same table under the name the game's dress-up code uses.
using DressItemConfig = IapAndGetFreeCount;
