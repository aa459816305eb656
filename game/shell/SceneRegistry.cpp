// The scene registry's one list of the game's scenes: the only file of the shell that includes scene
// headers. A scene is listed once it is built, one line each, in GameNumber order.
#include "game/dialogue/P012.h"
#include "game/dressup/P006.h"
#include "game/dressup/ShowScene.h"
#include "game/minigames/P001.h"
#include "game/minigames/P002.h"
#include "game/minigames/P003.h"
#include "game/minigames/P004.h"
#include "game/minigames/P005.h"
#include "game/shell/PLoader.h"

void PLoader::registerGameScenes() {
    PLoader(kGameWelcome, &P001::createSceneNode, &P001::asyncLoadSceneResource);
    PLoader(kGameMain, &P002::createSceneNode, &P002::asyncLoadSceneResource);
    PLoader(kGameCloth, &P003::createSceneNode, &P003::asyncLoadSceneResource);
    PLoader(kGameIcecream, &P004::createSceneNode, &P004::asyncLoadSceneResource);
    PLoader(kGameMusic, &PBase::createSceneNode<P005>, &P005::asyncLoadSceneResource);
    PLoader(kGameDressUp, &P006::createSceneNode, &P006::asyncLoadSceneResource);
    PLoader(kGameShowGym, &PBase::createSceneNode<P007>, &P007::asyncLoadSceneResource);
    PLoader(kGameShowPark, &PBase::createSceneNode<P008>, &P008::asyncLoadSceneResource);
    PLoader(kGameShowGame, &PBase::createSceneNode<P009>, &P009::asyncLoadSceneResource);
    PLoader(kGameShowSchool, &PBase::createSceneNode<P010>, &P010::asyncLoadSceneResource);
    PLoader(kGameShowEvening, &PBase::createSceneNode<P011>, &P011::asyncLoadSceneResource);
    PLoader(kGameTalkOp, &P012::createSceneNode, &P012::asyncLoadSceneResource);
}
