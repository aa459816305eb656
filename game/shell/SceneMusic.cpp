/*
 * Picks a scene's background music key with a single switch that keeps no state. The default case
 * means the result is never empty, so a new GameNumber without its own case gets "BGM:001".
 */
#include "game/shell/SceneMusic.h"

std::string gameBgMusicKey(GameNumber number) {
    switch (number) {
        case kGameCloth:
            return "BGM:008";
        case kGameIcecream:
            return "BGM:007";
        case kGameMusic:
            return "BGM:011";
        case kGameDressUp:
            return "BGM:002";
        case kGameShowGym:
            return "BGM:004";
        case kGameShowPark:
            return "BGM:005";
        case kGameShowGame:
            return "BGM:006";
        case kGameShowSchool:
            return "BGM:003";
        case kGameShowEvening:
            return "BGM:010";
        default:
            return "BGM:001";  // welcome, main map, opening talk and any other
    }
}
