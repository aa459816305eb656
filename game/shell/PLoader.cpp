/*
 * Keeps one process-wide map from scene numbers to their functions: constructing a PLoader is what
 * registers it, and lookups hand out pointers into the map.
 */
#include "game/shell/PLoader.h"

#include <utility>

std::map<GameNumber, PLoader>* PLoader::s_loaderMap = nullptr;

PLoader::PLoader(GameNumber number, CreateSceneFunction createScene, AsyncLoadSceneFunction asyncLoadScene)
    : _gameNumber(number), _createScene(std::move(createScene)), _asyncLoadScene(std::move(asyncLoadScene)) {
    loaderMap().try_emplace(number, *this);
}

std::map<GameNumber, PLoader>& PLoader::loaderMap() {
    if (!s_loaderMap) {
        // Made on first use, so registration does not depend on the order of static initialisers;
        // never freed.
        s_loaderMap = new std::map<GameNumber, PLoader>();
        // s_loaderMap is set before this call because a PLoader built inside it comes back here
        // through its constructor.
        registerGameScenes();
    }
    return *s_loaderMap;
}

const PLoader* PLoader::getLoader(GameNumber number) {
    const std::map<GameNumber, PLoader>& loaders = loaderMap();
    auto found = loaders.find(number);
    // Map entries do not move, so the pointer holds until its entry is erased or the registry is
    // reset.
    return found == loaders.end() ? nullptr : &found->second;
}

void PLoader::unregisterLoader(GameNumber number) {
    loaderMap().erase(number);
}

void PLoader::resetRegistry() {
    loaderMap().clear();
    registerGameScenes();
}
