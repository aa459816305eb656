#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/core/KQSprite.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/P006.h"
#include "game/dressup/SelectUILayer.h"
#include "game/shell/Common.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "host/GameDriver.h"
#include "tests/support/game/DressUpPlay.h"
#include "tests/support/game/GameTest.h"

namespace dressuptest {

/// A scene of the test's own on the scene base, standing in for a show scene or the town map.
template <GameNumber Number>
class StandInScene : public PBase {
public:
    GameNumber getGameNumber() const override { return Number; }
};

/// What the stand-in scenes saw: how often each was built, and the stars a show found waiting.
struct Arrivals {
    std::map<GameNumber, int> count;
    std::map<GameNumber, int> starsFound;
};

/// The dress-up game as the level reward dialog opens it: the level in g_playerLevelString, the show
/// to follow in g_gotoNextSceneWithDressFinished, and the girl in a saved outfit; then played by taps
/// and drags. The five show scenes and (unless the test asks for the game's own) the town map are
/// scenes of the test's own that count their arrivals.
class DressUpGameTest : public gametest::GameTest {
protected:
    /// An outfit with only hair entry 2 ("DressUp_hair003", 16 points on every level).
    static constexpr const char* kHairOnlyOutfit = "002!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!-01!";
    /// Whether the town map is the test's stand-in (true) or the game's own scene.
    virtual bool standInForTheMap() const { return true; }

    void beforeLaunch() override {
        registerShow<kGameShowGym>();
        registerShow<kGameShowPark>();
        registerShow<kGameShowGame>();
        registerShow<kGameShowSchool>();
        registerShow<kGameShowEvening>();
        if (standInForTheMap())
            registerScene(kGameMain, [this](void* param) {
                ++arrivals.count[kGameMain];
                return PBase::createSceneNode<StandInScene<kGameMain>>(param);
            });
    }

    /// Opens the dress-up game of level with show to follow, the saved outfit (when given) on the
    /// girl; runs until the scene has finished its entering transition.
    void enterDressUp(const std::string& level = "1-1", GameNumber show = kGameShowSchool,
                      const char* outfit = kHairOnlyOutfit) {
        if (outfit) {
            store().setStringForKey("modelDressUpState01", outfit);
            store().flush();
        }
        g_playerLevelString = level;
        g_gotoNextSceneWithDressFinished = show;
        g_showSceneGetStarCount = 0;
        Loading::gotoScene(kGameDressUp, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameDressUp));
        ASSERT_TRUE(Play::dressUp()) << "no dress-up scene";
    }

    /// How a child dresses the girl: the talk skipped, items tapped or dragged, "next".
    using Play = gametest::DressUpPlay;
    Play play{*this};

    /// The audio id of the last play of a sound key (ids only grow); -1 before any.
    static int soundId(const char* key) { return lastSoundId(key); }

    Arrivals arrivals;

private:
    template <GameNumber Number>
    void registerShow() {
        registerScene(Number, [this](void* param) {
            ++arrivals.count[Number];
            arrivals.starsFound[Number] = g_showSceneGetStarCount;
            return PBase::createSceneNode<StandInScene<Number>>(param);
        });
    }
};

}  // namespace dressuptest
