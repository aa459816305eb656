#pragma once

#include <string>
#include <vector>

/// The number of a scene in the scene registry.
using GameNumber = int;

constexpr GameNumber kGameWelcome = 1;
constexpr GameNumber kGameMain = 2;
constexpr GameNumber kGameCloth = 3;
constexpr GameNumber kGameIcecream = 4;
constexpr GameNumber kGameMusic = 5;
constexpr GameNumber kGameDressUp = 6;
constexpr GameNumber kGameShowGym = 7;
constexpr GameNumber kGameShowPark = 8;
constexpr GameNumber kGameShowGame = 9;
constexpr GameNumber kGameShowSchool = 10;
constexpr GameNumber kGameShowEvening = 11;
constexpr GameNumber kGameTalkOp = 12;

/// Build switches, all off in this build: the welcome scene's developer menu, the China audit build
/// (notice labels, plain logo, fewer toolbar buttons), and a build without adverts. The game only
/// reads DEBUG_APP; tests turn it on to reach the developer menu (resetGameGlobals turns it off).
extern bool DEBUG_APP;
constexpr bool DEBUG_CHINA_ANDROID_AUDIT = false;
constexpr bool DEBUG_NO_ADS = false;

/// The design resolution (portrait) every layout is made for.
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1363;

/// Visible size divided by design size, horizontally and vertically; 1 until the launch sets them.
extern float TO_SCALE_WIDTH;
extern float TO_SCALE_HEIGHT;

/// The save slot every per-player key carries; 1, and nothing changes it.
extern int g_selectArchiveNo;
/// The level being played, such as "6-2"; "1-1" at program start (the first visit dresses up for it).
extern std::string g_playerLevelString;
/// What follows the dress-up scene: the GameNumber of a show scene (7 to 11), or 2 when none does.
extern int g_gotoNextSceneWithDressFinished;
/// The stars of a show level, carried from the dress-up scene into its show scene.
extern int g_showSceneGetStarCount;
/// The thumbnail files of the reward items the last game-end dialog grants and the player did not
/// own yet, in reveal order (two at most).
extern std::vector<std::string> g_showRewardThingVector;

/// Puts every global above back to its value at process start (for tests that restart the game
/// within one process; the game never calls it).
void resetGameGlobals();
