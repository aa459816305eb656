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
#include "tests/game/dressup/SelectUILayerTestScene.h"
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
    /// From the start of the dressing until the chooser has slid in.
    static constexpr float kOpenChooserSeconds =
        P006::kChooserOpenDelay + SelectUILayer::kSlideSeconds + 0.05f;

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
        ASSERT_TRUE(dressUp()) << "no dress-up scene";
    }

    /// The running dress-up scene, or null.
    static P006* dressUp() { return runningLayer<P006>(); }

    /// The talk overlay on the running scene, or null.
    static PeopleTalkLayer* talk() {
        P006* scene = dressUp();
        return scene ? dynamic_cast<PeopleTalkLayer*>(scene->getChildByTag(PeopleTalkLayer::kPeopleTalkTag))
                     : nullptr;
    }

    /// Skips the front talk once its first line shows, and waits until the dressing has faded in.
    void skipFrontTalk() {
        ASSERT_TRUE(
            runUntil([] { return talk() && talk()->getCurrentLine() == 1; }, "the front talk's first line"));
        ASSERT_TRUE(tap("skipButton"));
        runFor(PeopleTalkLayer::kCloseCallbackDelay + PBase::kShowAfterTalkSeconds + 0.05);
    }

    /// The front talk skipped and the chooser open on the hair list.
    void startDressing() {
        ASSERT_NO_FATAL_FAILURE(skipFrontTalk());
        runFor(kOpenChooserSeconds);
        ASSERT_EQ(chooser().getPanelState(), SelectUILayer::kShowScroll) << "the chooser did not open";
    }

    SelectUILayer& chooser() { return *dressUp()->getSelectUILayer(); }
    ModelLayer& girl() { return *dressUp()->getModelLayer(); }
    std::vector<int> outfit() { return girl().getModelDressIntVector(); }

    /// The category's list, settled (the second page of icons turned to when the category is there).
    void openCategory(const std::string& category) {
        if (chooser().getSelectFirstNameKey() == category) return;
        const bool onSecondPage = category == "tiara" || category == "earrings" || category == "necklace" ||
                                  category == "bracelet" || category == "bag";
        if (onSecondPage != chooser().isShowPage002()) {
            ASSERT_TRUE(tap(onSecondPage ? "page001/next" : "page002/last"));
            runFor(SelectUILayer::kIntroGlideSeconds + SelectUILayer::kSlideSeconds + 0.1);
            if (chooser().getSelectFirstNameKey() == category) return;
        }
        ASSERT_TRUE(tap((onSecondPage ? "page002/" : "page001/") + category));
        runFor(SelectUILayer::kIntroGlideSeconds + SelectUILayer::kSlideSeconds + 0.1);
        ASSERT_EQ(chooser().getSelectFirstNameKey(), category);
    }

    KQSprite* thumb(int p) { return choosertest::listThumb(chooser(), p); }
    engine::Vec2 onThumb(int p) { return choosertest::onListThumb(chooser(), p); }

    /// A tap on thumbnail p of the category's list.
    void tapItem(const std::string& category, int p) {
        ASSERT_NO_FATAL_FAILURE(openCategory(category));
        ASSERT_TRUE(thumb(p));
        tap(onThumb(p));
    }

    /// Thumbnail p pulled 30 points out of the list to the left and dragged to a point; lifted there.
    void dragItem(const std::string& category, int p, engine::Vec2 to) {
        ASSERT_NO_FATAL_FAILURE(openCategory(category));
        ASSERT_TRUE(thumb(p));
        const engine::Vec2 start = onThumb(p);
        driver().drag({start, start - engine::Vec2(30, 0), to});
    }

    /// A point on the girl, inside the drop zone.
    static engine::Vec2 onTheGirl() { return engine::Vec2(240, 600); }

    /// A tap on the item and the wait until the girl has it on; a drop lands after its flight.
    void dropOnTheGirl(const std::string& category, int p) {
        ASSERT_NO_FATAL_FAILURE(dragItem(category, p, onTheGirl()));
        runFor(SelectUILayer::kThumbFlightSeconds + SelectUILayer::kAfterFlightSeconds + 0.05);
    }

    /// "next" offered after two taps on a hair (the outfit stays as saved but for that hair).
    void offerNext(int hair = 2) {
        ASSERT_NO_FATAL_FAILURE(tapItem("hair", hair));
        ASSERT_NO_FATAL_FAILURE(tapItem("hair", hair));
        ASSERT_TRUE(isShown("next")) << "\"next\" was not offered";
    }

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
