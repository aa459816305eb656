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

    /// From the entering transition until the opening's list has slid in, waited and glided.
    static constexpr double kPickerOpenSeconds = PBase::kShowPickerOpenDelay + Picker::kSlideSeconds +
                                                 Picker::kSlideInWaitSeconds +
                                                 Picker::kFirstShowGlideSeconds + 0.05;
    /// A slide in with its wait and the first-show glide.
    static constexpr double kSlideInSeconds =
        Picker::kSlideSeconds + Picker::kSlideInWaitSeconds + Picker::kFirstShowGlideSeconds + 0.05;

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
        ASSERT_TRUE(scene()) << "no show scene";
        ASSERT_TRUE(picker()) << screenName() << ": the show has no picker layer";
    }

    /// enterShow, then the wait until the picker has opened on the girl's moods.
    void enterOpenShow(GameNumber show = kGameShowGym, int stars = 2, const std::string& level = "3-1") {
        ASSERT_NO_FATAL_FAILURE(enterShow(show, stars, level));
        runFor(kPickerOpenSeconds);
        ASSERT_EQ(picker()->getPanelState(), Picker::kPanelShown)
            << screenName() << ": the picker did not open";
    }

    /// The running show scene, or null.
    static ShowScene* scene() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* show = dynamic_cast<ShowScene*>(child)) return show;
        return nullptr;
    }
    static Picker* picker() {
        ShowScene* show = scene();
        return show ? show->selectFriendLayer.get() : nullptr;
    }
    static ModelLayer* girl() { return picker() ? picker()->getModelLayer() : nullptr; }
    static KQSkeletonAnimation* girlBody() { return girl() ? girl()->getModelSkeleton() : nullptr; }
    /// The talk overlay on the show, or null.
    static PeopleTalkLayer* talk() {
        ShowScene* show = scene();
        return show ? dynamic_cast<PeopleTalkLayer*>(show->getChildByTag(PeopleTalkLayer::kPeopleTalkTag))
                    : nullptr;
    }

    /// A tap on the category's icon and the wait for its list (slid in when the panel was out).
    void tapCategory(int category) {
        ASSERT_TRUE(tap(iconName(category)));
        runFor(kSlideInSeconds);
        ASSERT_EQ(picker()->getFirstIconSelectInt(), category);
    }
    static std::string iconName(int category) { return "iconType00" + std::to_string(category); }

    /// The thumbnail at place p of the list; a failure naming it when there is none.
    KQSprite* item(int place) {
        KQSprite* found = picker()->getSecondScrollThumSprite(place);
        if (!found)
            ADD_FAILURE() << screenName() << ": the list of category " << picker()->getFirstIconSelectInt()
                          << " has no item " << place;
        return found;
    }
    /// A tap on item number n (from 1) of the list.
    void tapItem(int number) {
        KQSprite* found = item(number - 1);
        ASSERT_TRUE(found);
        tap(GameDriver::touchPoint(found));
    }

    /// A tap on a character's middle (its touch area).
    void tapCharacter(KQSkeletonAnimation* character) {
        ASSERT_TRUE(character);
        tap(GameDriver::touchPoint(character));
    }

    /// The stage away from the characters and the panel, where a tap slides the panel out.
    static engine::Vec2 onTheEmptyStage() { return engine::Vec2(60, 900); }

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

    /// Skips the back talk once its first line shows, and waits until the game-end dialog is up.
    void skipBackTalk() {
        ASSERT_TRUE(
            runUntil([] { return talk() && talk()->getCurrentLine() >= 1; }, "the back talk's first line"));
        ASSERT_TRUE(tap("skipButton"));
        ASSERT_TRUE(runUntilShown("start")) << screenName() << ": no game-end dialog after the back talk";
    }

    int dressUpArrivals = 0;
};

}  // namespace showtest
