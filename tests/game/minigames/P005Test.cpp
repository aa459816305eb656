// The music and dance game from its level's start: the opening talk, the how-to-play dialog, the target
// show and the countdown, the settings each level reads, the back key and the road to the map.
#include "game/minigames/P005.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQLayer.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/minigames/P002.h"
#include "game/shell/DataAccess.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/RewardShowDialog.h"
#include "tests/game/minigames/MusicGameTest.h"

namespace {

using musictest::MusicGameTest;

// Drives the music game through its stages in order: opening talk, how-to-play dialog, target
// show, countdown, play, and then the end with or without a dance show. The helpers read what the
// player sees from named nodes, and the tests compare it with the game's own counts, stars and
// timer. Stages follow each other on delays, so the tests add up the seconds they have run and
// look shortly before and after each change. Sound ids taken before and after a wait show whether
// a stage ran once, twice or not at all. Two further fixtures below reuse the same steps with the
// real town map and with broken layouts.
class P005Test : public MusicGameTest {
protected:
    std::string textOf(const char* name) { return static_cast<engine::Label*>(node(name))->getString(); }
    std::string pictureOf(const char* name) {
        return static_cast<KQSprite*>(node(name))->getSpriteFileName();
    }
    std::string timerDigits() { return textOf("tenNumber") + textOf("oneNumber"); }
    static float scaleOf(const char* name) { return gameNode(name)->getScale(); }
    static bool touchLayerEnabled() { return static_cast<KQLayer*>(gameNode("touchLayer"))->isEnabled(); }
};

TEST_F(P005Test, TheOpeningTalkComesASecondAfterEnteringAndItsEndStartsThePlayMusicAndTheHowToPlayDialog) {
    ASSERT_TRUE(enterLevel("2-1"));
    P005* game = music();
    ASSERT_TRUE(game);
    EXPECT_EQ(musicFile(), "sound/bgm_011.mp3");  // BGM:011
    EXPECT_EQ(textOf("music_title"), "舞会");
    EXPECT_FALSE(isShown("musicLabel"));
    EXPECT_FALSE(isShown("countdown"));
    EXPECT_FALSE(isShown("muiceModel01"));
    EXPECT_FALSE(static_cast<KQLayer*>(gameNode("touchLayer"))->isEnabled());
    // Only the timer and the pause button of the progress bar show, and the timer stands.
    EXPECT_FALSE(isShown("pregressBar"));
    EXPECT_FALSE(isShown("pregressBar002"));
    EXPECT_TRUE(isShown("timerFrame"));
    EXPECT_TRUE(isShown("stop_1"));
    EXPECT_EQ(timerDigits(), "60");

    ASSERT_TRUE(talk());
    runFor(0.9);
    EXPECT_EQ(talk()->getCurrentLine(), 0);
    runFor(0.2);
    EXPECT_EQ(talk()->getCurrentLine(), 1);
    ASSERT_TRUE(tap("skipButton"));
    ASSERT_TRUE(runUntilShown("off", 60));
    EXPECT_EQ(musicFile(), "sound/bgm_009.mp3");  // BGM:009
    EXPECT_TRUE(isShown("finger"));
    EXPECT_FALSE(isShown("fingerMove"));
    // Three seconds is less than the 5 s after which the dialog closes itself, so the timer is
    // seen standing while the dialog is open and the target panel still hidden.
    runFor(3);
    EXPECT_EQ(timerDigits(), "60");
    EXPECT_FALSE(isShown("musicLabel"));
}

TEST_F(P005Test, AfterTheHowToPlayDialogTheTargetsGrowInOneByOneAndTheCountdownLeadsIntoPlay) {
    ASSERT_TRUE(enterLevel("2-1"));
    ASSERT_TRUE(skipTalk());
    ASSERT_TRUE(runUntilShown("off", 60));
    // The demonstration: the finger strokes from its place to its goal in 1 s, lighting the button.
    auto* finger = static_cast<KQSprite*>(node("finger"));
    const engine::Vec2 home = finger->getSavedPosition();
    const engine::Vec2 goal = node("fingerMove")->getPosition();
    runFor(0.5);
    EXPECT_NEAR(finger->getPositionX(), (home.x + goal.x) / 2, 5);
    EXPECT_GT(node("winBg")->getChildrenCount(), 4u) << "no light on the demonstration button";
    // At 1.05 s the stroke is over: the finger has been hidden and put back on its place, and it
    // shows again by 1.32 s.
    runFor(0.55);
    EXPECT_FALSE(finger->isVisible());
    EXPECT_EQ(finger->getPosition(), home);
    runFor(0.27);
    EXPECT_TRUE(finger->isVisible());

    // Nobody closes it: it closes itself 5 s after it opened, and the targets show.
    const int closeSound = lastSoundId("Common:006");
    const int targetSound = lastSoundId("Music:005");
    ASSERT_TRUE(runUntil([] { return gameNode("musicLabel")->isVisible(); }, "the target panel", 300));
    EXPECT_GT(lastSoundId("Common:006"), closeSound);
    std::vector<int> pictures = music()->getTargetPictures();
    for (int i = 1; i <= 3; ++i) {
        auto* icon = static_cast<KQSprite*>(gameNode(kq::format("danceThumIcon%03i", i).c_str()));
        // The number is padded to three digits, so picture 7 would be 007thum.png. Icons count
        // from 1 and the vector from 0.
        EXPECT_EQ(icon->getSpriteFileName(), kq::format("game/04_music/%03ithum.png", pictures[i - 1])) << i;
        EXPECT_EQ(icon->getTag(), pictures[i - 1]);
        EXPECT_EQ(icon->getScale(), 0) << i;
    }
    // The first icon starts at 0.3 s, so nothing has happened at 0.27 s and the sound has played
    // by 0.32 s.
    runFor(0.27);
    EXPECT_EQ(lastSoundId("Music:005"), targetSound);
    EXPECT_EQ(scaleOf("danceThumIcon001"), 0);
    runFor(0.05);
    EXPECT_GT(lastSoundId("Music:005"), targetSound);
    // At 0.60 s the first icon is full and the second has just begun. The next two steps of 0.3 s
    // reach the full size of the second at 0.90 s and of the third at 1.20 s.
    runFor(0.28);
    EXPECT_NEAR(scaleOf("danceThumIcon001"), 1, 0.01);
    EXPECT_GT(scaleOf("danceThumIcon002"), 0);
    EXPECT_LT(scaleOf("danceThumIcon003"), 0.01);
    runFor(0.3);
    EXPECT_NEAR(scaleOf("danceThumIcon002"), 1, 0.01);
    runFor(0.3);
    EXPECT_NEAR(scaleOf("danceThumIcon003"), 1, 0.01);

    // The countdown begins 2 s after the targets: 3, 2, 1 and "go", a second each.
    EXPECT_FALSE(gameNode("countdown")->isVisible());
    // The steps since the targets appeared add up to 1.20 s, so this wait of 0.81 s puts the clock
    // at 2.01 s, just after the countdown's first picture comes up.
    runFor(2.0 - 1.21 + 0.02);
    auto* countdown = static_cast<KQSprite*>(gameNode("countdown"));
    const struct {
        const char* picture;
        const char* sound;
        float peak;
    } steps[] = {{"game/04_music/number003.png", "Common:036", 1.0f},
                 {"game/04_music/number002.png", "Common:037", 1.0f},
                 {"game/04_music/number001.png", "Common:038", 1.0f},
                 {"game/04_music/go.png", "Common:039", 1.3f}};
    // Each round runs 0.45 + 0.45 + 0.1 = 1.0 s, so every picture is met at the same point of its
    // second: the peak near the middle, then back at 0.5 shortly before the change.
    for (const auto& step : steps) {
        EXPECT_TRUE(countdown->isVisible()) << step.picture;
        EXPECT_EQ(countdown->getSpriteFileName(), step.picture);
        EXPECT_NE(lastSoundId(step.sound), -1) << step.sound;
        runFor(0.45);
        EXPECT_NEAR(countdown->getScale(), step.peak, 0.02) << step.picture;
        runFor(0.45);
        EXPECT_NEAR(countdown->getScale(), 0.5f, 0.02) << step.picture;
        EXPECT_FALSE(touchLayerEnabled()) << "play before the countdown's end";
        runFor(0.1);
    }
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_TRUE(touchLayerEnabled());
    EXPECT_EQ(music()->getLiveDanceButtons().size(), 1u);
    EXPECT_EQ(timerDigits(), "60");
    runFor(1.0);
    EXPECT_EQ(timerDigits(), "59");
}

TEST_F(P005Test, OffClosesTheHowToPlayDialogAtOnceAndTheSelfCloseAfterwardsDoesNothing) {
    ASSERT_TRUE(enterLevel("2-1"));
    ASSERT_TRUE(skipTalk());
    ASSERT_TRUE(runUntilShown("off", 60));
    runFor(1.0);
    ASSERT_TRUE(tap("off"));
    EXPECT_TRUE(gameNode("musicLabel")->isVisible());
    runFor(2.1);
    const int targetSound = lastSoundId("Music:005");
    const int countdownSound = lastSoundId("Common:036");
    // If these sounds had never played, the ids would be -1 before and after the wait, and
    // comparing them would prove nothing.
    ASSERT_NE(targetSound, -1);
    ASSERT_NE(countdownSound, -1) << "the countdown does not follow 2 s after the targets";
    // The dialog opened 1.0 + 2.1 + 3.0 = 6.1 s ago by the end of this wait, which is past the 5 s
    // of its self-close.
    runFor(3.0);  // past the dialog's own close
    EXPECT_EQ(lastSoundId("Music:005"), targetSound) << "a second target show";
    EXPECT_EQ(lastSoundId("Common:036"), countdownSound) << "a second countdown";
    EXPECT_FALSE(findNode("off"));
}

TEST_F(P005Test, EachLevelReadsItsHitsAndTimeAndTheSettingsAreTruncated) {
    const struct {
        const char* level;
        const char* counts[3];
        const char* time;
    } levels[] = {{"2-2", {"8", "12", "17"}, "55"},
                  {"2-3", {"10", "14", "15"}, "50"},
                  {"1-1", {"4", "10", "15"}, "60"},  // any other level reads the first rows
                  {"2-1", {"4", "10", "15"}, "60"}};
    // 4.9 has to read as 4 and 60.5 as 60; rounding would give 5 hits. The changed rows start with
    // 001, the ones that 2-1 reads and that 1-1 falls back to.
    setSetting("001willGetDance001Count", 4.9f);
    setSetting("001levelTime", 60.5f);
    for (const auto& level : levels) {
        ASSERT_TRUE(enterLevel(level.level)) << level.level;
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(textOf(kq::format("willGetDanceNo%03i", i).c_str()), level.counts[i - 1])
                << level.level;
            EXPECT_EQ(textOf(kq::format("nowGetDanceNo%03i", i).c_str()), "0") << level.level;
        }
        EXPECT_EQ(timerDigits(), level.time) << level.level;
        EXPECT_EQ(music()->getProgressBar()->getTotalTime(), std::stoi(level.time)) << level.level;
    }
}

TEST_F(P005Test, TheBackKeyLeadsToTheTownMapDuringPlay) {
    ASSERT_TRUE(openUntilPlay());
    runFor(1.0);
    pressBack();
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_EQ(mapArrivals, 1);
}

TEST_F(P005Test, WhenTheTimeRunsOutWithoutAStarTheGameEndDialogComesASecondLaterWithoutDanceOrTalk) {
    // Nobody touches a button in these 3 s, so the counts stay at 0 and no star can be won.
    setLevel21(6, 10, 15, 3);
    ASSERT_TRUE(openUntilPlay());
    ASSERT_TRUE(runUntil([] { return music()->isGameFinished(); }, "the time-out", 240));
    EXPECT_TRUE(logged("TQ : time is end!!!!!"));
    EXPECT_FALSE(touchLayerEnabled());
    EXPECT_FALSE(static_cast<KQLayer*>(gameNode("touchLayer"))->isMoveAble());
    const size_t flying = music()->getLiveDanceButtons().size();
    runFor(0.95);
    EXPECT_TRUE(endDialogs().empty());
    EXPECT_LE(music()->getLiveDanceButtons().size(), flying) << "a wave after the time-out";
    ASSERT_TRUE(runUntilEndDialog(6));
    EXPECT_EQ(endDialogs().front()->getStarCount(), 0);
    EXPECT_FALSE(talk()) << "a closing talk without a star";
    EXPECT_FALSE(gameNode("danceBg")->isVisible());
    EXPECT_FALSE(gameNode("muiceModel01")->isVisible());
    EXPECT_EQ(lastSoundId("Music:006"), -1);
    // 0.95 + 3.0 s is more than the longest life of a button, 0.8 + 2.4 + 0.5 = 3.7 s, so the last
    // one thrown has to be gone as well.
    runFor(3.0);
    EXPECT_TRUE(music()->getLiveDanceButtons().empty()) << "the buttons in flight do not finish their flight";

    // Again: the same level from the start.
    const engine::WeakPtr<P005> first(music());
    ASSERT_TRUE(tapPoppedIn("again"));
    // Until the scene changes, the weak pointer still equals the running game. Holding the old
    // game weakly does not keep it alive, so the test leaves the change of scene undisturbed.
    ASSERT_TRUE(runUntil([first] { return music() && music() != first.get(); }, "the game again", 1200));
    EXPECT_EQ(g_playerLevelString, "2-1");
}

TEST_F(P005Test, WithAStarAtTheTimeOutTheDancersPerformThenTheClosingTalkThenTheGameEndDialog) {
    // One hit on a target lights its star; the other two targets stay open, so the game runs on to
    // the time-out at 10 s.
    setLevel21(1, 1, 1, 10);
    ASSERT_TRUE(openUntilPlay());
    ASSERT_TRUE(hitTarget(0, 1));
    ASSERT_TRUE(runUntil([] { return music()->isGameFinished(); }, "the time-out", 900));
    EXPECT_EQ(music()->getPlayerWinStarCount(), 1);
    const int backdrop = lastSoundId("Music:003");
    // The show is due 1 s after the time-out: at 0.95 s its sound must not have played yet, and
    // the backdrop must come within a few frames of 1.00 s.
    runFor(0.95);
    EXPECT_EQ(lastSoundId("Music:003"), backdrop);
    runFor(0.05);
    // The show: the backdrop and the streamers at once, the dancers, the light and its sound 1 s later.
    ASSERT_TRUE(runUntil([] { return gameNode("danceBg")->isVisible(); }, "the dance show", 3));
    EXPECT_GT(lastSoundId("Music:003"), backdrop);
    EXPECT_NE(lastSoundId("Music:006"), -1);
    const int showMusic = lastSoundId("Music:006");
    EXPECT_TRUE(static_cast<engine::ParticleSystem*>(gameNode("caidai001"))->isActive());
    EXPECT_TRUE(static_cast<engine::ParticleSystem*>(gameNode("caidai103"))->isActive());
    EXPECT_FALSE(static_cast<engine::ParticleSystem*>(gameNode("light001"))->isActive());
    EXPECT_FALSE(gameNode("muiceModel02")->isVisible());
    runFor(1.02);
    for (const char* dancer : {"muiceModel01", "muiceModel02", "muiceModel03"}) {
        EXPECT_TRUE(gameNode(dancer)->isVisible()) << dancer;
        EXPECT_EQ(static_cast<KQSkeletonAnimation*>(gameNode(dancer))->getAnimationName(0), "aniIdle")
            << dancer;
    }
    EXPECT_NE(lastSoundId("Music:004"), -1);
    EXPECT_TRUE(static_cast<engine::ParticleSystem*>(gameNode("light001"))->isActive());
    EXPECT_TRUE(gameNode("musicLabel")->isVisible());
    EXPECT_FALSE(talk());

    // It lasts one turn of the dance and 2 s more, then the closing talk.
    const float dance =
        static_cast<KQSkeletonAnimation*>(gameNode("muiceModel03"))->getAnimation("aniIdle")->getDuration();
    // 1.02 s of the show have run, so this leads to 0.05 s before its end, and the next 0.1 s to
    // 0.05 s after it. The length is read from the animation, so a changed dance needs no new
    // number here.
    runFor(dance + 2 - 1.02 - 0.05);
    EXPECT_TRUE(gameNode("muiceModel01")->isVisible());
    runFor(0.1);
    EXPECT_FALSE(gameNode("muiceModel01")->isVisible());
    EXPECT_FALSE(gameNode("danceBg")->isVisible());
    EXPECT_FALSE(static_cast<engine::ParticleSystem*>(gameNode("light001"))->isActive());
    EXPECT_FALSE(gameNode("musicLabel")->isVisible());
    ASSERT_TRUE(talk());
    // The progress bar is gone by the time of the closing talk. From here on the game returns null
    // for it, so the timer can no longer be read.
    EXPECT_EQ(music()->getProgressBar(), nullptr);
    EXPECT_FALSE(findNode("stop_1")) << "the timer stays over the closing talk";
    EXPECT_TRUE(endDialogs().empty());
    EXPECT_EQ(lastSoundId("Music:006"), showMusic);

    ASSERT_TRUE(skipTalk());
    ASSERT_TRUE(runUntilEndDialog(60));
    EXPECT_EQ(endDialogs().front()->getStarCount(), 1);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "2-1"), 1);
    // One star has no reward to show: start goes to the town map.
    ASSERT_TRUE(tapPoppedIn("start"));
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_EQ(mapArrivals, 1);
}

TEST_F(P005Test, TheThirdStarStopsTheTimerAtOnceAndTheDanceFollowsASecondLaterOnlyOnceThroughAPause) {
    setLevel21(1, 1, 1, 60);
    ASSERT_TRUE(openUntilPlay());
    ASSERT_TRUE(hitUntilStars(2));
    // The third star: the frame its count is made the timer stops and play ends.
    engine::RefPtr<KQSprite> last = waitForButton(
        [](const KQSprite* b) {
            // With every needed count set to 1, the open target is the one whose count is still 0.
            // Counts are indexed from 0, so target 3 is at index 2.
            const int target = targetOf(b);
            return target && !music()->getCurrentCounts()[target - 1];
        },
        "the third target's button", 1200);
    ASSERT_TRUE(last);
    swipeAcross(last.get());
    ASSERT_TRUE(runUntil([] { return music()->getPlayerWinStarCount() == 3; }, "the third star", 60));
    EXPECT_TRUE(music()->isGameFinished());
    EXPECT_FALSE(touchLayerEnabled());
    const int left = music()->getProgressBar()->getRemainingTime();
    // More than 30 of the 60 s are left, so it was the star and not the clock that ended the game.
    EXPECT_GT(left, 30);

    // A pause during the end and a resume: the timer stays stopped, the show comes once.
    ASSERT_TRUE(tap("stop_1"));
    ASSERT_TRUE(runUntilShown("playButton", 60));
    // The pause lasts longer than the 1 s between the end of play and the show, so a delay that
    // ran on during it would start the music.
    runFor(2.0);
    EXPECT_EQ(lastSoundId("Music:006"), -1) << "the dance show during the pause";
    ASSERT_TRUE(tap("playButton"));
    ASSERT_TRUE(runUntil([] { return gameNode("danceBg")->isVisible(); }, "the dance show", 90));
    const int showMusic = lastSoundId("Music:006");
    runFor(2.0);
    EXPECT_EQ(music()->getProgressBar()->getRemainingTime(), left)
        << "the timer runs again after the third star";
    ASSERT_TRUE(runUntil([] { return talk() != nullptr; }, "the closing talk", 240));
    ASSERT_TRUE(skipTalk());
    ASSERT_TRUE(runUntilEndDialog(60));
    runFor(5.0);
    EXPECT_EQ(endDialogs().size(), 1u);
    EXPECT_EQ(endDialogs().front()->getStarCount(), 3);
    EXPECT_EQ(lastSoundId("Music:006"), showMusic) << "a second dance show";
}

TEST_F(P005Test, AHitThatLightsTheThirdStarAfterTheTimeOutDoesNotEndTheGameASecondTime) {
    setLevel21(1, 1, 1, 32);
    ASSERT_TRUE(openUntilPlay());
    ASSERT_TRUE(hitTarget(1, 1));
    ASSERT_TRUE(hitTarget(2, 1));
    // In the last second, a little after its tick: the hit's count comes 0.8 s later, after the end.
    ASSERT_TRUE(
        runUntil([] { return music()->getProgressBar()->getRemainingTime() == 1; }, "the last second", 2400));
    // 0.25 s after the tick, 0.75 s are left. A hit now counts 0.8 s later, which is 0.05 s after
    // the time-out, as long as targetButton finds its button without a long wait.
    runFor(0.25);
    engine::RefPtr<KQSprite> late = targetButton(3);
    ASSERT_TRUE(late);
    // Guards the set-up: had the time already run out, the swipe would meet a disabled touch layer
    // and no late count would come.
    ASSERT_FALSE(music()->isGameFinished());
    swipeAcross(late.get());
    ASSERT_TRUE(runUntil([] { return music()->isGameFinished(); }, "the time-out", 60));
    EXPECT_LT(music()->getPlayerWinStarCount(), 3);
    ASSERT_TRUE(runUntil([] { return music()->getPlayerWinStarCount() == 3; }, "the late third star", 60));
    ASSERT_TRUE(runUntil([] { return gameNode("danceBg")->isVisible(); }, "the dance show", 90));
    const int showMusic = lastSoundId("Music:006");
    ASSERT_TRUE(runUntil([] { return talk() != nullptr; }, "the closing talk", 300));
    runFor(1.5);
    EXPECT_FALSE(gameNode("danceBg")->isVisible()) << "a second dance show";
    EXPECT_EQ(lastSoundId("Music:006"), showMusic) << "a second dance show";
    ASSERT_TRUE(skipTalk());
    ASSERT_TRUE(runUntilEndDialog(60));
    runFor(3.0);
    EXPECT_EQ(endDialogs().size(), 1u);
    EXPECT_EQ(endDialogs().front()->getStarCount(), 3);
}

/// The music game between the game's own town map and its level dialogs.
class MusicRoadTest : public MusicGameTest {
protected:
    // Set in the constructor, because gtest runs a fixture's SetUp after it; the game's own town
    // map then takes part.
    MusicRoadTest() { standInMap = false; }

    static P002* townMap() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* map = dynamic_cast<P002*>(child)) return map;
        return nullptr;
    }
    std::string levelPicture(const char* level) {
        return static_cast<KQSprite*>(node(std::string("levelImg") + level))->getSpriteFileName();
    }
};

TEST_F(MusicRoadTest, AMusicLevelPlaysFromTheMapsLevelDialogToTheRewardsAndBackToTheMapWhereTheNextOpens) {
    // Chapter 1 won: the map starts on level 2-1, the next to play.
    for (const char* level : {"1-1", "1-2", "1-3"}) DataAccess::savedPlayerArchiveStar(1, level, 2);
    setLevel21(1, 1, 1, 60);
    store().setBoolForKey(P002::kFirstShowKey, false);
    Loading::gotoScene(kGameMain, nullptr, false);
    ASSERT_TRUE(runUntilScene(kGameMain));
    ASSERT_TRUE(townMap());
    runFor(1.0);
    // Read before the level is won, so that the opposite result at the end shows that the win
    // opened 2-2.
    EXPECT_NE(levelPicture("2-2"), P002::kOpenPicture);
    ASSERT_TRUE(tap("levelImg2-1"));
    ASSERT_TRUE(runUntilShown("archiveRewardFrame001"));
    runFor(0.5);
    ASSERT_TRUE(tap("archiveRewardFrame001"));
    ASSERT_TRUE(runUntilScene(kGameMusic));
    EXPECT_EQ(g_playerLevelString, "2-1");

    ASSERT_TRUE(openUntilTargets());
    ASSERT_TRUE(runUntil([] { return music()->getCountdownValue() < 0; }, "play", 600));
    ASSERT_TRUE(hitUntilStars(3));
    ASSERT_TRUE(runUntil([] { return talk() != nullptr; }, "the closing talk", 400));
    ASSERT_TRUE(skipTalk());
    ASSERT_TRUE(runUntilEndDialog(60));
    EXPECT_EQ(endDialogs().front()->getStarCount(), 3);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "2-1"), 3);
    // Three stars on a level not won before bring the two-star and the three-star reward together,
    // so two reveals have to be tapped through below.
    EXPECT_EQ(g_showRewardThingVector.size(), 2u);

    // Start: the two rewards one tap each, then the map.
    ASSERT_TRUE(tapPoppedIn("start"));
    ASSERT_TRUE(tapThroughRewardReveal(music(), 2));
    EXPECT_TRUE(DataAccess::isGetStar2RewardByThisLevel(1, "2-1")) << "the two-star reward is not granted";
    EXPECT_TRUE(DataAccess::isGetStar3RewardByThisLevel(1, "2-1")) << "the three-star reward is not granted";
    // The first win of 2-1 opens 2-2 a second after the map is entered.
    runFor(1.2);
    EXPECT_EQ(levelPicture("2-2"), P002::kOpenPicture);
    EXPECT_FALSE(DataAccess::isShowUnlockLevelAni(1));
}

/// The game over a layout of the pack replaced by a file of the test's own.
struct BrokenLayout {
    const char* name;
    const char* text;
};

class P005BrokenLayoutTest : public MusicGameTest, public ::testing::WithParamInterface<BrokenLayout> {
protected:
    // Writes the layout before the game starts, so it is in place when first read. The parent
    // folder is made before its child, and the writable path becomes a search path so that this
    // copy is found in place of the packed one.
    void beforeLaunch() override {
        MusicGameTest::beforeLaunch();
        engine::FileUtils& files = engine::FileUtils::instance();
        files.addSearchPath(writablePath(), true);
        files.createDirectory(writablePath() + "game");
        files.createDirectory(writablePath() + "game/json");
        ASSERT_TRUE(files.writeStringToFile(GetParam().text, writablePath() + P005::kLayoutFile));
    }
};

TEST_P(P005BrokenLayoutTest, TheGameWithoutItsNodesPlaysOnLogsWhatItLacksAndTheBackKeyLeadsToTheMap) {
    ASSERT_TRUE(enterLevel("2-1"));
    runFor(1.5);
    // The talk may or may not appear with a broken layout, so its steps are walked through only if
    // it is there.
    if (talk()) {
        ASSERT_TRUE(skipTalk());
        ASSERT_TRUE(runUntilShown("off", 60));
        runFor(0.5);
        ASSERT_TRUE(tap("off"));
    }
    // Long enough for play to have begun: 2 s to the countdown and 4 s for its four pictures make
    // 6 s, which leaves 2 s in which a button would show.
    runFor(8.0);
    EXPECT_TRUE(music()->getLiveDanceButtons().empty());
    EXPECT_TRUE(logged("music.json")) << "nothing says what the layout lacks";
    pressBack();
    ASSERT_TRUE(runUntilScene(kGameMain));
}

// The first text is valid JSON whose layer has no children; the second breaks off in the middle
// and cannot be parsed. The lambda puts the layout's name into the test's name, where gtest
// accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, P005BrokenLayoutTest,
    ::testing::Values(BrokenLayout{"WithoutNodes", R"({"Content": {"Content": {"ObjectData": {
                          "ctype": "LayerObjectData", "Name": "music", "Size": {"X": 768, "Y": 1363},
                          "Children": []}}}})"},
                      BrokenLayout{"Unreadable", "{\"Content\": {\"Content\": "}),
    [](const ::testing::TestParamInfo<BrokenLayout>& layout) { return std::string(layout.param.name); });

}  // namespace
