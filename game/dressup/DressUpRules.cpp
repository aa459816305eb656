/*
 * Works out the dress-up scene's score display, star marks and cloth levels from plain numbers;
 * each function depends on its arguments alone and keeps no state.
 */
#include "game/dressup/DressUpRules.h"

namespace {

constexpr float kCountUpSeconds = 3.0f;
constexpr float kSingleValueSeconds = 0.2f;

}  // namespace

// 73 becomes 72051 and so 7, 2, 0, 5, 1. Each entry is a single digit only for values from 0 to
// 101: 102 gives 100674, whose first entry is 10.
std::array<int, 5> scoreDigits(int value) {
    const int n = value * kScoreDisplayFactor;
    return {n / 10000, n % 10000 / 1000, n % 1000 / 100, n % 100 / 10, n % 10};
}

CountUpTiming countUpTiming(int score) {
    // Also keeps a score of 0 away from the division below.
    if (score <= 1) return {kSingleValueSeconds, kSingleValueSeconds};
    return {kCountUpSeconds / static_cast<float>(score), kCountUpSeconds};
}

int starMarkPercent(int threshold, int topThreshold) {
    if (topThreshold <= 0) return 100;
    return static_cast<int>(static_cast<float>(threshold) / static_cast<float>(topThreshold) * 100.0f);
}

float scoreBarPercent(int value, int topThreshold) {
    if (topThreshold <= 0) return 100.0f;
    return static_cast<float>(value) / static_cast<float>(topThreshold) * 100.0f;
}

// Counts on t1 <= t2 <= t3.
int starToLight(int value, int t1, int t2, int t3) {
    if (t1 <= value && value < t2) return 1;
    if (t2 <= value && value < t3) return 2;
    if (value >= t3) return 3;
    return 0;
}

std::string clothTipsLevel(int position) {
    if (position == 3) return "6-2";
    if (position == 4) return "6-3";
    return "6-1";
}

// Counts on the enum keeping the show scenes together between these two.
bool isShowSceneNumber(GameNumber number) {
    return number >= kGameShowGym && number <= kGameShowEvening;
}
