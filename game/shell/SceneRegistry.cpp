// The scene registry's one list of the game's scenes: the only file of the shell that includes scene
// headers. A scene is listed once it is built, one line each, in GameNumber order:
//     PLoader(kGameWelcome, &P001::createSceneNode, &P001::asyncLoadSceneResource);
#include "game/shell/PLoader.h"

void PLoader::registerGameScenes() {}
