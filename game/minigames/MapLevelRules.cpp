/*
 * Turns level numbers into chapter strings, places the map strip at its start, and decides from
 * star counts how a level is locked. Each function works from its arguments alone, and the gate
 * rules share getUnlockStarGateNeed, where a need above 0 marks a gate.
 */
#include "game/minigames/MapLevelRules.h"

#include "framework/core/KQFormat.h"
#include "game/shell/ShowUnlockLevelLayer.h"

namespace {

constexpr float kStartOffsetRightOfCentre = 50;

bool isGateLevel(int level) {
    return getUnlockStarGateNeed(level) > 0;
}

}  // namespace

std::string mapLevelString(int n) {
    const int chapter = n % 3 != 0 ? n / 3 + 1 : n / 3;
    const int level = n % 3 != 0 ? n % 3 : 3;
    return kq::format("%i-%i", chapter, level);
}

std::string mapPreLevelString(int tag) {
    // Tag 7 gives a = 5 and so "2-3". Tag 2, the lowest with a level before it, gives "1-1".
    const int a = tag - 2;
    return kq::format("%i-%i", a / 3 + 1, a - 3 * (a / 3) + 1);
}

float mapStartOffsetX(float holderX, float windowWidth, float mapWidth) {
    // With a window 1000 wide and a holder at 800, the offset is 50 - 300 = -250; a holder at 300
    // gives 250, held to 0.
    const float offset = kStartOffsetRightOfCentre - (holderX - windowWidth / 2);
    if (offset >= 0) return 0;
    if (offset <= -(mapWidth - windowWidth)) return -(mapWidth - windowWidth);
    return offset;
}

MapUnlockState mapUnlockState(int level, int starsSoFar, int openLevel) {
    // Gates are tested first because a gate keeps its star lock state even when it opens.
    if (isGateLevel(level)) {
        const bool opens = level == openLevel && starsSoFar >= getUnlockStarGateNeed(level);
        return {opens ? kLevelIconOpen : kLevelIconLocked, kLevelLockedWithStar};
    }
    if (level == openLevel) return {kLevelIconOpen, nullptr};
    return {kLevelIconLocked, kLevelLocked};
}

bool mapMayPlayUnlockAnimation(int openLevel, int totalStars) {
    return totalStars >= getUnlockStarGateNeed(openLevel);
}
