#pragma once

#include <string>
#include <vector>

// The cloth game's rules that need no nodes: its settings, the points of each step, the stars of a
// score, the cloths a level offers, the sewing layout of a cloth, the thread line a sewn dot shows and
// the hint after wrong tries.

/// Points of the steps, on the score's scale of 0 to 100 (the progress bar's percentage).
constexpr int kClothCutPiecePoints = 10;
constexpr int kClothSeamPoints = 10;
constexpr int kClothDyePoints = 20;
constexpr int kClothBowknotPoints = 20;

/// The number of dots of the sewing step; the first seam ends with dot kClothFirstSeamLastDot.
constexpr int kClothSewDotCount = 8;
constexpr int kClothFirstSeamLastDot = 5;

/// The settings row of a key in the cloth game's table ("configXml/ClothSceneConfig.xml"), its number
/// or its text; a key without a row is logged and reads as 0 or "".
float clothSettingNumber(const char* key);
std::string clothSettingText(const char* key);

/// The settings key of a level's time limit: "gameTotalTime002" for "6-2", "gameTotalTime003" for
/// "6-3", "gameTotalTime001" for every other level.
const char* clothTimeLimitKey(const std::string& level);
/// The settings key of a level's cloths: "level002ClothNo", "level003ClothNo" or "level001ClothNo", as
/// for the time limit.
const char* clothListKey(const std::string& level);

/// The stars of a score against the one-, two- and three-star thresholds: 3 at or above the third, 2
/// at or above the second, 1 at or above the first, else 0.
int clothStarCount(float score, float star1, float star2, float star3);
/// The same with the thresholds read afresh from the settings ("star001Score" to "star003Score").
int clothStarCount(float score);

/// The three cloths offered on the choice buttons, in order: the first three numbers of a settings
/// list ("5!3!4!"). A list of fewer than three numbers is logged and gives cloths 1, 2 and 3.
std::vector<int> clothChoiceList(const std::string& listText);

/// The sewing layout of a cloth: "game/json/cloth02.json" for cloth 1, "game/json/cloth02_<n - 1>.json"
/// for cloth n otherwise.
std::string clothSewingLayoutFile(int cloth);

/// The thread line shown when a dot of the second dot on is sewn and nextDot is the dot to sew next:
/// nextDot - 2 up to the end of the first seam, nextDot - 3 after it (no line joins the two seams).
int clothSewingLineAfterDot(int nextDot);

/// Whether cloth n (from 1) is owned by the saved obtained flags of the cloth category (entry n - 1 is
/// 1 for an owned cloth). A cloth number beyond the list is not owned.
bool clothIsOwned(const std::vector<int>& obtainedFlags, int cloth);

/// What a wrong try does to a step's count of wrong tries: the count after it, and whether the hint
/// on the right item starts now. The hint starts at the second wrong try of a step (count 1), after
/// which the count stays at -1 and later tries change nothing.
struct ClothWrongTry {
    int count;
    bool startHint;
};
ClothWrongTry clothWrongTry(int count);
