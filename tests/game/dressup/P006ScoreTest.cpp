// The end of a dress-up game: "next" slides the score banner in, the outfit's score counts up on the
// digits (987 times the value) and on the side bar with its three stars, and then the waiting show
// scene opens with the stars, or the back talk and the game-end dialog follow, or with no star the
// game-end dialog opens at once, its start button leading through the tips dialog to the town map
// and its again button to a new dress-up game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/platform/Clock.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/DressCategory.h"
#include "game/dressup/P006.h"
#include "game/shell/DataAccess.h"
#include "game/shell/DressTipsDialog.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/ShowRewardAniLayer.h"
#include "tests/game/dressup/DressUpGameTest.h"

namespace dressuptest {
namespace {

/// From "next" until the banner has arrived and the count-up starts.
constexpr double kBannerSeconds = P006::kScoreSlideDelay + P006::kSlideSeconds;
/// The precision of the timings measured here: each new action of the engine starts stepping on the
/// frame after it was run, which a chain of actions adds up.
constexpr int64_t kTimingMs = 67;
/// From "next" until the result of a score of 2 or more.
constexpr double kResultSeconds = kBannerSeconds + 3.0 + P006::kResultDelay;

class P006ScoreTest : public DressUpGameTest {
protected:
    /// The virtual clock.
    static int64_t now() { return engine::Clock::instance().nowMilliseconds(); }

    /// The five digits shown.
    std::string digits() {
        std::string shown;
        for (const char* name : {"scoreOne", "scoreTwo", "scoreThree", "scoreFour", "scoreFive"}) {
            auto* label = dynamic_cast<engine::Label*>(node(name));
            shown += label ? label->getString() : "?";
        }
        return shown;
    }

    template <class T>
    static T* childOfScene() {
        for (engine::Node* child : Play::dressUp()->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    static bool starLit(int n) {
        auto* star = dynamic_cast<KQSprite*>(findNode("star00" + std::to_string(n) + "_02"));
        return star && star->getUserString() == "show";
    }

    /// Hair entry 2 and dress entry 2 on 1-1: 16 + 48 and the special item's 15: 79, three stars.
    void dressForThreeStars() {
        ASSERT_NO_FATAL_FAILURE(play.startDressing());
        ASSERT_NO_FATAL_FAILURE(play.tapItem("hair", 2));
        ASSERT_NO_FATAL_FAILURE(play.tapItem("dress", 2));
        ASSERT_TRUE(isShown("next"));
    }

    /// The game-end dialog of the result has popped in its buttons.
    GameEndDialog* waitForGameEnd() {
        if (!runUntil([] { return childOfScene<GameEndDialog>() != nullptr; }, "the game-end dialog"))
            return nullptr;
        runFor(GameEndDialog::kStartButtonDelay + 0.4);
        return childOfScene<GameEndDialog>();
    }
};

TEST_F(P006ScoreTest, ThreeStarsCountUpOnTheBannerAndTheBarAndGoToTheWaitingShow) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp("1-1", kGameShowSchool));
    ASSERT_NO_FATAL_FAILURE(dressForThreeStars());
    P006& scene = *Play::dressUp();
    KQSprite* banner = dynamic_cast<KQSprite*>(node("score"));
    ASSERT_TRUE(banner);
    const engine::Vec2 home = banner->getSavedPosition();
    EXPECT_EQ(home, point(384, 1363 - P006::kScoreBelowTop));
    const int whoosh = soundId("Common:042");
    runFor(1.0);  // the effect at "next" under way
    engine::WeakPtr<engine::ParticleSystemQuad> effect(Play::dressUp()->getNextButtonParticle());
    ASSERT_TRUE(effect);

    ASSERT_TRUE(tap("next"));
    EXPECT_EQ(scene.getTotalScore(), 79);
    EXPECT_TRUE(logged("TQ : scrore end finish scroe : 79"));
    EXPECT_GT(soundId("Common:042"), whoosh);
    EXPECT_TRUE(isShown("scoreLayer"));
    for (const char* name : {"home", "next", "camera", "reset", "tips", "dressupTips"})
        EXPECT_FALSE(isShown(name)) << "\"" << name << "\" stayed for the score";
    EXPECT_FALSE(scene.getSelectUILayer()->isVisible());
    EXPECT_FALSE(scene.topUiLayer->isVisible());
    ASSERT_TRUE(effect) << "the effect went before its particles";
    EXPECT_FALSE(effect->isVisible());
    EXPECT_FALSE(effect->isActive());
    ASSERT_TRUE(isShown("score"));
    EXPECT_NEAR(banner->getPositionX(), home.x - P006::kScoreSlideDistance, 1);
    EXPECT_EQ(digits(), "00000");

    // The banner waits 0.4 s and slides in; then the bar, the sounds and the first value.
    runFor(P006::kScoreSlideDelay - 0.05);
    EXPECT_NEAR(banner->getPositionX(), home.x - P006::kScoreSlideDistance, 1);
    EXPECT_FALSE(childOfScene<ProgressBarLayer>());
    ASSERT_TRUE(runUntil([this] { return digits() == "00987"; }, "the count-up's first value", 30));
    const int64_t countUpBegan = now();
    EXPECT_EQ(banner->getPosition(), home);
    ProgressBarLayer* bar = childOfScene<ProgressBarLayer>();
    ASSERT_TRUE(bar) << "no bar for the count-up";
    EXPECT_EQ(bar->getLocalZOrder(), P006::kOverlayZOrder);
    EXPECT_FALSE(isShown("timerFrame"));
    EXPECT_FALSE(isShown("stop_1"));
    EXPECT_FALSE(isShown("pregressBar002"));
    EXPECT_TRUE(isShown("pregressBar"));
    const float barHeight = bar->getProgressBar()->getContentSize().height;
    const struct {
        const char* mark;
        int percent;
    } marks[] = {{"scoreBar001", 32}, {"scoreBar002", 68}, {"scoreBar003", 100}};
    for (const auto& m : marks)
        EXPECT_FLOAT_EQ(node(m.mark)->getPositionY(), barHeight * m.percent / 100.0f - 15) << m.mark;
    const int ticking = soundId("Dressup:003");
    const int rising = soundId("Common:030");
    ASSERT_GT(ticking, 0);
    ASSERT_GT(rising, 0);

    // The stars light as the count reaches 24, 50 and 73.
    ASSERT_TRUE(runUntil([&] { return scene.getShowScore() >= 30; }, "the count to reach 30"));
    EXPECT_TRUE(starLit(1));
    EXPECT_FALSE(starLit(2));
    EXPECT_NE(engine::AudioEngine::getInstance()->getState(ticking), engine::AudioState::Unknown);
    EXPECT_NE(engine::AudioEngine::getInstance()->getState(rising), engine::AudioState::Unknown);
    ASSERT_TRUE(runUntil([&] { return scene.getShowScore() >= 60; }, "the count to reach 60"));
    EXPECT_TRUE(starLit(2));
    EXPECT_FALSE(starLit(3));
    ASSERT_TRUE(runUntil([&] { return scene.getShowScore() >= 79; }, "the count to reach 79"));
    EXPECT_TRUE(starLit(3));
    EXPECT_EQ(digits(), "77973");
    runFor(0.1);
    EXPECT_FLOAT_EQ(bar->getSideProgressTimer()->getPercentage(), 100) << "79 is beyond 73: the bar is full";

    // The sounds stop when the count-up's 3 s end, the show opens 1 s later.
    ASSERT_TRUE(
        runUntil([&] { return !scene.getActionByTag(P006::kCountUpActionTag); }, "the count-up's end", 60));
    EXPECT_NEAR(now() - countUpBegan, 3000, kTimingMs);
    runFrames(1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getState(ticking), engine::AudioState::Unknown);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getState(rising), engine::AudioState::Unknown);
    EXPECT_EQ(scene.getShowScore(), 79);
    ASSERT_TRUE(runUntil([] { return screenName() != "P006DressUp"; }, "the dress-up game to end"));
    EXPECT_NEAR(now() - countUpBegan, 4000, kTimingMs);
    ASSERT_TRUE(runUntilScene(kGameShowSchool));
    EXPECT_EQ(arrivals.starsFound[kGameShowSchool], 3);
    EXPECT_EQ(g_showSceneGetStarCount, 3);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 0) << "the show records the stars";
    EXPECT_EQ(DataAccess::getModelDressUpState(1)[kDressDress], 2) << "the outfit was not saved";
}

TEST_F(P006ScoreTest, TwoStarsGoToTheShowTheLevelDialogNamed) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp("1-1", kGameShowPark));
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    // Hair 16, coat 4 24 (a suggested item: 5 more), pants 4 21 x 0.58: 57.
    ASSERT_NO_FATAL_FAILURE(play.tapItem("coat", 3));
    ASSERT_NO_FATAL_FAILURE(play.tapItem("pants", 3));
    ASSERT_TRUE(tap("next"));
    EXPECT_EQ(Play::dressUp()->getTotalScore(), 57);
    runFor(kResultSeconds - 0.1);
    EXPECT_TRUE(starLit(2));
    EXPECT_FALSE(starLit(3));
    EXPECT_NEAR(childOfScene<ProgressBarLayer>()->getSideProgressTimer()->getPercentage(), 57 * 100.0f / 73,
                0.01);
    ASSERT_TRUE(runUntilScene(kGameShowPark));
    EXPECT_EQ(arrivals.starsFound[kGameShowPark], 2);
    EXPECT_EQ(arrivals.count[kGameShowSchool], 0);
}

TEST_F(P006ScoreTest, NoStarEndsWithTheGameEndDialogWhoseStartLeadsThroughTheTipsToTheMap) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp("1-1", kGameShowSchool));
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    ASSERT_NO_FATAL_FAILURE(play.offerNext());
    ASSERT_TRUE(tap("next"));
    EXPECT_EQ(Play::dressUp()->getTotalScore(), 16);
    runFor(kResultSeconds - 0.1);
    EXPECT_FALSE(starLit(1));
    EXPECT_TRUE(isShown("mainModel"));
    runFor(0.2);
    for (const char* name : {"mainModel", "home", "next", "score", "camera", "reset", "tips"})
        EXPECT_FALSE(isShown(name)) << "\"" << name << "\" stayed for the 0-star end";
    EXPECT_FALSE(Play::dressUp()->topUiLayer->isVisible());
    EXPECT_FALSE(childOfScene<ProgressBarLayer>()) << "the bar stayed";
    GameEndDialog* end = waitForGameEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->getStarCount(), 0);
    EXPECT_EQ(arrivals.count[kGameShowSchool], 0);
    EXPECT_FALSE(isShown("end/home"));

    ASSERT_TRUE(tap("start"));
    DressTipsDialog* tips = childOfScene<DressTipsDialog>();
    ASSERT_TRUE(tips) << "no tips dialog after a game without a star";
    EXPECT_TRUE(tips->isClosedGotoMainScene());
    runFor(0.6);
    ASSERT_TRUE(tap("close"));
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_EQ(arrivals.count[kGameMain], 1);
}

TEST_F(P006ScoreTest, AgainBuildsTheDressUpGameAnewInTheOutfitLastWorn) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp("1-1", kGameShowSchool));
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    ASSERT_NO_FATAL_FAILURE(play.offerNext(2));
    ASSERT_NO_FATAL_FAILURE(play.tapItem("socks", 1));
    ASSERT_TRUE(tap("next"));
    const engine::WeakPtr<P006> first(Play::dressUp());  // weak: the new game may be made where it was
    ASSERT_TRUE(waitForGameEnd());
    ASSERT_TRUE(tap("again"));
    ASSERT_TRUE(runUntil(
        [&first] {
            return Play::dressUp() && Play::dressUp() != first.get() && runningGameNumber() == kGameDressUp;
        },
        "a new dress-up game"));
    P006& again = *Play::dressUp();
    EXPECT_EQ(again.getDressChangeCount(), 0);
    EXPECT_EQ(again.getTotalScore(), 0);
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameShowSchool);
    ASSERT_TRUE(Play::talk()) << "the front talk does not play again";
    EXPECT_EQ(Play::talk()->getSide(), FrontOrBackTalk::Front);
    EXPECT_EQ(Play::outfit()[kDressHair], 2);
    EXPECT_EQ(Play::outfit()[kDressSocks], 1) << "the girl is not in the outfit she wore";
}

TEST_F(P006ScoreTest, WithNoShowWaitingTheBackTalkPlaysAndTheGameEndRecordsTheStars) {
    // 2 is the map's number (no show); 4 names no scene a dress-up game leads to and counts as 2.
    for (GameNumber waiting : {kGameMain, kGameIcecream}) {
        ASSERT_NO_FATAL_FAILURE(enterDressUp("1-1", waiting));
        ASSERT_NO_FATAL_FAILURE(dressForThreeStars());
        ASSERT_TRUE(tap("next"));
        runFor(kResultSeconds + 0.05);
        EXPECT_EQ(runningGameNumber(), kGameDressUp) << "scene " << waiting;
        EXPECT_EQ(logged("no scene 4 follows a dress-up game"), waiting == kGameIcecream);
        PeopleTalkLayer* back = Play::talk();
        ASSERT_TRUE(back) << "no back talk";
        EXPECT_EQ(back->getSide(), FrontOrBackTalk::Back);
        EXPECT_EQ(back->getLocalZOrder(), P006::kBackTalkZOrder);
        for (const char* name : {"mainModel", "home", "next", "score"}) EXPECT_FALSE(isShown(name)) << name;
        EXPECT_EQ(DataAccess::getModelDressUpState(1)[kDressDress], 2) << "the outfit was not saved";
        EXPECT_FALSE(childOfScene<GameEndDialog>());

        ASSERT_TRUE(
            runUntil([] { return Play::talk() && Play::talk()->getCurrentLine() == 1; }, "the back talk"));
        ASSERT_TRUE(tap("skipButton"));
        GameEndDialog* end = waitForGameEnd();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->getStarCount(), 3);
        EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-1"), 3);
        ASSERT_TRUE(tap("start"));
        if (waiting == kGameMain) {
            EXPECT_TRUE(childOfScene<ShowRewardAniLayer>())
                << "no reward reveal after a first win of 3 stars";
        } else {
            // The first round won both rewards: the map follows at once.
            ASSERT_TRUE(runUntilScene(kGameMain));
        }
    }
}

TEST_F(P006ScoreTest, AScoreOfOneShowsAtOnceAndEndsSooner) {
    // The first outfit clashes with 1-1's style: 14 - 18 - 18 + 2 + 9 is held at 1.
    ASSERT_NO_FATAL_FAILURE(enterDressUp("1-1", kGameShowSchool, nullptr));
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    ASSERT_NO_FATAL_FAILURE(play.offerNext(0));
    ASSERT_TRUE(tap("next"));
    EXPECT_EQ(Play::dressUp()->getTotalScore(), 1);
    runFor(kBannerSeconds + 0.05);
    EXPECT_EQ(digits(), "00987");
    const int ticking = soundId("Dressup:003");
    runFor(0.2);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getState(ticking), engine::AudioState::Unknown)
        << "the tick did not stop after 0.2 s";
    EXPECT_FALSE(childOfScene<GameEndDialog>());
    runFor(P006::kResultDelay);
    ASSERT_TRUE(childOfScene<GameEndDialog>()) << "the result did not come 1.9 s after \"next\"";
    EXPECT_EQ(childOfScene<GameEndDialog>()->getStarCount(), 0);
}

}  // namespace
}  // namespace dressuptest
