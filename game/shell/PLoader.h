#pragma once

#include <functional>
#include <map>

#include "game/shell/GameGlobals.h"

namespace engine {
class Node;
}

/// One entry of the scene registry: a scene's GameNumber with the function that builds its root
/// node and the function that queues its files with the scene-file preloader. The loading scene
/// moves between scenes through the registry alone, knowing no scene class.
///
/// The game's own scenes are registered in SceneRegistry.cpp (the one file that includes scene
/// headers), before the first lookup. The first registration of a number wins; later ones are
/// ignored. A number whose scene is not built is not registered. Main thread only.
class PLoader {
public:
    /// Builds the scene's root node, autoreleased, from the start parameter given to
    /// Loading::gotoScene (not owned).
    using CreateSceneFunction = std::function<engine::Node*(void*)>;
    /// Queues the scene's files with KQLayerJsonPreload and returns at once.
    using AsyncLoadSceneFunction = std::function<void()>;

    /// Registers a copy of this entry under number unless the number is registered already.
    PLoader(GameNumber number, CreateSceneFunction createScene, AsyncLoadSceneFunction asyncLoadScene);

    /// The registered entry of number; null when none is.
    static const PLoader* getLoader(GameNumber number);

    GameNumber getGameNumber() const { return _gameNumber; }
    const CreateSceneFunction& getCreateSceneSelector() const { return _createScene; }
    const AsyncLoadSceneFunction& getAsyncLoadSceneSelector() const { return _asyncLoadScene; }

    /// Removes the entry of number (for tests that register scenes of their own).
    static void unregisterLoader(GameNumber number);
    /// Back to the game's own scenes only (for tests; the game never calls it).
    static void resetRegistry();

private:
    /// Registers the game's own scenes (defined in SceneRegistry.cpp).
    static void registerGameScenes();
    /// The registry, made (and given the game's scenes) on first use.
    static std::map<GameNumber, PLoader>& loaderMap();

    static std::map<GameNumber, PLoader>* s_loaderMap;

    GameNumber _gameNumber;
    CreateSceneFunction _createScene;
    AsyncLoadSceneFunction _asyncLoadScene;
};
