#pragma once

#include <array>
#include <string>

#include "game/shell/GameGlobals.h"

// The dress-up scene's rules that need no nodes: what the score display shows and when, which star a
// value lights, the level a locked cloth item is made in, and the scene a scored outfit leads to.

/// The displayed number is the value times this, shown as five digits.
constexpr int kScoreDisplayFactor = 987;

/// The five digits shown for a value, ten-thousands first: the value times kScoreDisplayFactor (1
/// shows 0, 0, 9, 8, 7).
std::array<int, 5> scoreDigits(int value);

/// The count-up's pace: one step (seconds between two shown values) and the hold (seconds from the
/// first value to the end of the count-up). A score of 1 or less shows at once: 0.2 s and 0.2 s;
/// every higher score takes 3 s in all, 3 / score per step.
struct CountUpTiming {
    float step;
    float hold;
};
CountUpTiming countUpTiming(int score);

/// Where the mark of a star threshold sits on the bar: its percentage of the top threshold,
/// truncated (24 of 73 gives 32). 100 when the top threshold is not above 0.
int starMarkPercent(int threshold, int topThreshold);

/// The bar's fill for a value: its percentage of the top threshold (not held to 100; the bar clamps).
/// 100 when the top threshold is not above 0.
float scoreBarPercent(int value, int topThreshold);

/// The star a shown value asks the bar to light: 1 from t1, 2 from t2, 3 from t3 (a value equal to a
/// threshold reaches it), 0 below t1.
int starToLight(int value, int t1, int t2, int t3);

/// The cloth level that makes the locked cloth item at list position p (counted from 0): "6-2" for
/// 3, "6-3" for 4, "6-1" for every other position.
std::string clothTipsLevel(int position);

/// Whether a GameNumber names one of the five show scenes (7 to 11).
bool isShowSceneNumber(GameNumber number);
