/*
 * Defines the changeable state the scenes share; each starting value is written twice, here and in
 * resetGameGlobals, so both places must be edited together.
 */
#include "game/shell/GameGlobals.h"

bool DEBUG_APP = false;
float TO_SCALE_WIDTH = 1.0f;
float TO_SCALE_HEIGHT = 1.0f;
int g_selectArchiveNo = 1;
std::string g_playerLevelString = "1-1";
int g_gotoNextSceneWithDressFinished = 2;
int g_showSceneGetStarCount = 0;
std::vector<std::string> g_showRewardThingVector;

void resetGameGlobals() {
    DEBUG_APP = false;
    TO_SCALE_WIDTH = 1.0f;
    TO_SCALE_HEIGHT = 1.0f;
    g_selectArchiveNo = 1;
    g_playerLevelString = "1-1";
    g_gotoNextSceneWithDressFinished = 2;
    g_showSceneGetStarCount = 0;
    g_showRewardThingVector.clear();
}
