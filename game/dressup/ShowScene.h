#pragma once

#include "game/shell/GameGlobals.h"
#include "game/shell/PBase.h"

/// A show scene: the stage of a show level after its dress-up game. The scene base does the show
/// itself for the GameNumbers 7 to 11 (the picker layer with friends, effects and the camera,
/// "next" into the back talk and the game-end dialog); a show scene only loads its layout and adds
/// the back key, which leads to the town map without a sound. The five scenes below differ only in
/// their number and layout (and so in the show scene key and the music).
class ShowScene : public PBase {
public:
    /// The scene base's build, then the layout.
    bool init() override;
    /// The scene base's load of the layout (and the picker layer), then the back key.
    void initSceneJson(const char* file) override;

protected:
    virtual const char* getLayoutFile() const = 0;
    /// Queues the layout, then the talk overlay's layout, with the scene-file preloader.
    static void preloadShowFiles(const char* layout);
};

/// The gym show.
class P007 final : public ShowScene {
public:
    static constexpr const char* kLayoutFile = "game/json/showGym.json";
    static void asyncLoadSceneResource() { preloadShowFiles(kLayoutFile); }
    GameNumber getGameNumber() const override { return kGameShowGym; }

protected:
    const char* getLayoutFile() const override { return kLayoutFile; }
};

/// The park show.
class P008 final : public ShowScene {
public:
    static constexpr const char* kLayoutFile = "game/json/showPark.json";
    static void asyncLoadSceneResource() { preloadShowFiles(kLayoutFile); }
    GameNumber getGameNumber() const override { return kGameShowPark; }

protected:
    const char* getLayoutFile() const override { return kLayoutFile; }
};

/// The game show.
class P009 final : public ShowScene {
public:
    static constexpr const char* kLayoutFile = "game/json/showGame.json";
    static void asyncLoadSceneResource() { preloadShowFiles(kLayoutFile); }
    GameNumber getGameNumber() const override { return kGameShowGame; }

protected:
    const char* getLayoutFile() const override { return kLayoutFile; }
};

/// The school show.
class P010 final : public ShowScene {
public:
    static constexpr const char* kLayoutFile = "game/json/showSchool.json";
    static void asyncLoadSceneResource() { preloadShowFiles(kLayoutFile); }
    GameNumber getGameNumber() const override { return kGameShowSchool; }

protected:
    const char* getLayoutFile() const override { return kLayoutFile; }
};

/// The evening show.
class P011 final : public ShowScene {
public:
    static constexpr const char* kLayoutFile = "game/json/showEvening.json";
    static void asyncLoadSceneResource() { preloadShowFiles(kLayoutFile); }
    GameNumber getGameNumber() const override { return kGameShowEvening; }

protected:
    const char* getLayoutFile() const override { return kLayoutFile; }
};
