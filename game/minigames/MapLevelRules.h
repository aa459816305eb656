#pragma once

#include <string>

// The town map's rules on plain numbers: level numbers and strings, where the map starts, and which
// levels are open, locked or behind a star gate.

/// The look of a level picture on the map.
enum LevelIconStyle : int {
    /// The picture as loaded, no glow.
    kLevelIconLocked = 0,
    /// Open and not yet played: the open picture and a pulsing glow.
    kLevelIconOpen = 1,
    /// Played: the played picture, no glow.
    kLevelIconPlayed = 2,
};

/// The lock states a level's hidden lock node keeps as its user string; the first two block the
/// level, and a lock without a state counts as open.
constexpr const char* kLevelLocked = "locked";
constexpr const char* kLevelLockedWithStar = "lockedWithStar";
constexpr const char* kLevelUnlocked = "unlocked";

/// The level string of level number n (1 to 24): chapter n / 3 + 1 and level n % 3, or chapter n / 3
/// and level 3 when n % 3 is 0 ("3-1" for 7).
std::string mapLevelString(int n);

/// The level string of the level before the one whose holder carries tag (its level number):
/// with a = tag - 2, chapter a / 3 + 1 and level a - 3 (a / 3) + 1.
std::string mapPreLevelString(int tag);

/// The strip position that brings a level holder at world x holderX (on the map at its left end)
/// 50 points right of the window's centre, held within [-(mapWidth - windowWidth), 0].
float mapStartOffsetX(float holderX, float windowWidth, float mapWidth);

/// The state a level at or beyond the level to play next takes: its look (kLevelIconLocked or
/// kLevelIconOpen) and the lock state it is given first (null: none).
struct MapUnlockState {
    LevelIconStyle style;
    const char* lockState;
};
/// A gate level (7, 13, 19) is "lockedWithStar" and opens only as the level to play next with
/// starsSoFar at least its gate's need; the level to play next is open; every other level is
/// "locked".
MapUnlockState mapUnlockState(int level, int starsSoFar, int openLevel);

/// Whether the unlock animation of the level to play next may play with totalStars: not while a
/// gate before it lacks stars.
bool mapMayPlayUnlockAnimation(int openLevel, int totalStars);
