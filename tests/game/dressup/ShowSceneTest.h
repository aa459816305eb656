#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/ShowScene.h"
#include "game/dressup/ShowSceneSelectFriendLayer.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "host/GameDriver.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/ShowPlay.h"

namespace showtest {

/// An empty scene of a number on the scene base, for the scenes around the shows.
template <GameNumber Number>
class AroundScene : public PBase {
public:
    GameNumber getGameNumber() const override { return Number; }
};

/// A show scene as the dress-up scene opens it: the level in g_playerLevelString, the show's number
/// in g_gotoNextSceneWithDressFinished and the stars won in g_showSceneGetStarCount; then played by
/// touches. The welcome scene and the dress-up scene are empty scenes of the test (the dress-up
/// scene counts its arrivals); the town map is the game's own.
class ShowSceneTest : public gametest::GameTest {
protected:
    using Picker = ShowSceneSelectFriendLayer;

    void beforeLaunch() override {
        registerScene(kGameWelcome, &PBase::createSceneNode<AroundScene<kGameWelcome>>);
        registerScene(kGameDressUp, [this](void* parameter) {
            ++dressUpArrivals;
            return PBase::createSceneNode<AroundScene<kGameDressUp>>(parameter);
        });
    }

    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    /// The show of number entered through the loading scene with the stars won for level; runs
    /// until its entering transition has finished.
    void enterShow(GameNumber show = kGameShowGym, int stars = 2, const std::string& level = "3-1") {
        g_playerLevelString = level;
        g_gotoNextSceneWithDressFinished = show;
        g_showSceneGetStarCount = stars;
        Loading::gotoScene(show, nullptr, false);
        ASSERT_TRUE(runUntilScene(show));
        ASSERT_TRUE(Play::scene()) << "no show scene";
        ASSERT_TRUE(Play::picker()) << screenName() << ": the show has no picker layer";
    }

    /// enterShow, then the wait until the picker has opened on the girl's moods.
    void enterOpenShow(GameNumber show = kGameShowGym, int stars = 2, const std::string& level = "3-1") {
        ASSERT_NO_FATAL_FAILURE(enterShow(show, stars, level));
        runFor(Play::kPickerOpenSeconds);
        ASSERT_EQ(Play::picker()->getPanelState(), Picker::kPanelShown)
            << screenName() << ": the picker did not open";
    }

    /// How a child plays the show: the picker's icons and items, the camera, "next" and the talk.
    using Play = gametest::ShowPlay;
    Play play{*this};

    static KQSkeletonAnimation* girlBody() {
        ModelLayer* girl = Play::girl();
        return girl ? girl->getModelSkeleton() : nullptr;
    }

    /// The name of the animation the skeleton plays on track 0; "" for none.
    static std::string playing(const KQSkeletonAnimation* skeleton) {
        const engine::skeleton::TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
        return entry ? entry->getAnimation().getName() : "";
    }
    /// The length of a skeleton's animation.
    static float length(const KQSkeletonAnimation* skeleton, const std::string& animation) {
        const engine::skeleton::Animation* found =
            skeleton ? skeleton->getAnimation(animation.c_str()) : nullptr;
        return found ? found->getDuration() : 0;
    }

    int dressUpArrivals = 0;
};

}  // namespace showtest
