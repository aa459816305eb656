// The opening talk reached as a child reaches it, from the welcome scene's play button: the story
// line by line with its pictures, books and the girl's moods, the tap guard, the hint to go on, skip
// and the back key, and where it leads at the first and at later visits.
#include "game/dialogue/P012.h"

#include <gtest/gtest.h>

#include <string>

#include "config/ConfigDataTemplate.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQLayer.h"
#include "game/dialogue/PeopleTalkConfig.h"
#include "game/shell/Common.h"
#include "game/shell/GameGlobals.h"
#include "tests/support/game/GameTest.h"

namespace {

/// The game from a fresh install to the opening talk, with scenes of the test's own under the
/// dress-up scene and the town map that count how often they are built.
class P012Test : public gametest::GameTest {
protected:
    // Both loaders capture the fixture, so the counts start at 0 for each test and survive a
    // relaunch within it. A bare KQLayer is enough as a target, because these tests check only
    // that the story leads there.
    void beforeLaunch() override {
        registerScene(kGameDressUp, [this](void*) -> engine::Node* {
            ++dressUpBuilt;
            return KQLayer::create();
        });
        registerScene(kGameMain, [this](void*) -> engine::Node* {
            ++mapBuilt;
            return KQLayer::create();
        });
    }

    // A fatal failure or a skip in the base SetUp does not end this function by itself. It returns
    // early so that no taps are sent to a game that may not be running.
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(enterFromTheWelcomeScene());
    }

    // An ASSERT in here returns from this function only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. It ends on the story scene before its first line
    // has come.
    void enterFromTheWelcomeScene() {
        ASSERT_TRUE(runUntilScene(kGameWelcome));
        runFor(1.0);
        ASSERT_TRUE(tap("play"));
        ASSERT_TRUE(runUntilScene(kGameTalkOp));
    }

    static P012* story() { return runningLayer<P012>(); }

    // Reads the expected text from the talk table, so the tests hold no copy of it. A missing row
    // gives a text with its number, which then turns up in the failure message.
    static std::string line(int n) {
        const PeopleTalkConfig* row =
            ConfigDataTemplate<PeopleTalkConfig>::find(PeopleTalkConfig::talkKey("0-0", "front", n));
        return row ? row->text : "(no row " + std::to_string(n) + ")";
    }

    // An empty result can mean a missing row as well as a row without a mood.
    static std::string mood(int n) {
        const PeopleTalkConfig* row =
            ConfigDataTemplate<PeopleTalkConfig>::find(PeopleTalkConfig::talkKey("0-0", "front", n));
        return row ? row->mood : "";
    }

    std::string shownText() {
        auto* label = dynamic_cast<engine::Label*>(node("talkLabel001"));
        return label ? label->getString() : "";
    }

    /// A tap on the story, after the tap guard's second has passed.
    bool tapOn() {
        // The extra 0.05 s keeps the tap clear of the limit itself. Tests of the guard call tap
        // directly instead, since this wait would hide it.
        runFor(1.05);
        return tap("touchLayer");
    }

    int dressUpBuilt = 0;
    int mapBuilt = 0;
};

TEST_F(P012Test, TheStoryPlaysLineByLineWithItsPicturesBooksAndMoodsThenLeadsIntoTheFirstDressUpGame) {
    // The pointer is weak because the story is destroyed on the way to the next scene, and the
    // checks after the last tap must not touch a freed object.
    engine::WeakPtr<P012> scene(story());
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->getLineCount(), 6);
    EXPECT_FALSE(isShown("talk_op001"));
    EXPECT_TRUE(isShown("talk_op02_2"));
    EXPECT_FALSE(isShown("talk_op03_3"));
    EXPECT_FALSE(isShown("book"));

    runFor(P012::kStartDelaySeconds + 0.05);
    ASSERT_TRUE(isShown("talk_op001"));
    EXPECT_EQ(shownText(), line(1));
    EXPECT_EQ(playingAnimation("mainModel"), "aniIdle01") << "P012TalkOp: the narration leaves the girl idle";

    const int pageSound = lastSoundId("Common:041");
    ASSERT_TRUE(tapOn());
    EXPECT_EQ(shownText(), line(2));
    EXPECT_EQ(playingAnimation("mainModel"), mood(2));
    EXPECT_EQ(lastSoundId("Common:041"), pageSound);

    ASSERT_TRUE(tapOn());
    EXPECT_EQ(shownText(), line(3));
    EXPECT_EQ(playingAnimation("mainModel"), mood(3));
    EXPECT_FALSE(isShown("talk_op02_2"));
    EXPECT_TRUE(isShown("talk_op03_3"));
    EXPECT_TRUE(isShown("book"));
    EXPECT_NE(lastSoundId("Common:041"), pageSound);
    EXPECT_EQ(playingAnimation("book001"), "");

    int bookSound = lastSoundId("Common:040");
    ASSERT_TRUE(tapOn());
    EXPECT_EQ(shownText(), line(4));
    EXPECT_EQ(playingAnimation("book001"), "aniIdle");
    EXPECT_EQ(playingAnimation("book002"), "");
    EXPECT_NE(lastSoundId("Common:040"), bookSound);

    bookSound = lastSoundId("Common:040");
    ASSERT_TRUE(tapOn());
    EXPECT_EQ(shownText(), line(5));
    EXPECT_EQ(playingAnimation("book002"), "aniIdle");
    // The order is checked relative to book001, so it holds whatever value the layout gives that
    // book.
    EXPECT_EQ(node("book002")->getLocalZOrder(), node("book001")->getLocalZOrder() + 5);
    EXPECT_NE(lastSoundId("Common:040"), bookSound);

    ASSERT_TRUE(tapOn());
    EXPECT_EQ(shownText(), line(6));
    EXPECT_EQ(playingAnimation("mainModel"), mood(6));
    // The mood plays once; then she idles again.
    runFor(3.0);
    EXPECT_EQ(playingAnimation("mainModel"), "aniIdle01");
    EXPECT_EQ(runningGameNumber(), kGameTalkOp);

    // A value other than 0 is planted here, so the 0 expected below shows that leaving the story
    // resets it.
    g_showSceneGetStarCount = 2;
    engine::WeakPtr<engine::Label> label(dynamic_cast<engine::Label*>(node("talkLabel001")));
    ASSERT_TRUE(tapOn());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), line(6)) << "P012TalkOp: no seventh line";
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->isLeaving());
    ASSERT_TRUE(runUntilScene(kGameDressUp));
    EXPECT_EQ(dressUpBuilt, 1);
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameShowSchool);
    EXPECT_EQ(g_showSceneGetStarCount, 0);
    EXPECT_EQ(g_playerLevelString, "1-1");
    // The default passed is true, so false proves that the key was really written.
    EXPECT_FALSE(store().getBoolForKey(P012::kFirstShowKey, true));
}

TEST_F(P012Test, TapsAndSkipDoNothingUntilOneSecondAfterTheEntryAndTapsAreOneSecondApart) {
    // Both taps reach their nodes, yet neither the step, the line nor the leaving flag may change.
    ASSERT_TRUE(tap("touchLayer"));
    ASSERT_TRUE(tap("skipButton"));
    EXPECT_EQ(story()->getStoryStep(), 0);
    EXPECT_FALSE(story()->isLeaving());
    EXPECT_EQ(story()->getCurrentLine(), 0);

    runFor(P012::kStartDelaySeconds);
    ASSERT_EQ(story()->getCurrentLine(), 1);
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_EQ(story()->getCurrentLine(), 2);
    runFor(0.5);
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_EQ(story()->getCurrentLine(), 2) << "P012TalkOp: a tap 0.5 s after the last one";
    runFor(0.6);
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_EQ(story()->getCurrentLine(), 3) << "P012TalkOp: a tap 1.1 s after the last accepted one";
}

TEST_F(P012Test, TheHintToGoOnFadesInFiveSecondsAfterTheLastTap) {
    auto* hint = dynamic_cast<engine::Label*>(node("goOnButton"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->getOpacity(), 0);
    EXPECT_EQ(hint->getString(), Common::getMessageText("talkClick:tips"));
    // Still invisible at 4.9 s and fully shown at 5.6 s, so the fade has to begin and end between
    // the two.
    runFor(4.9);
    EXPECT_EQ(hint->getOpacity(), 0);
    runFor(0.7);
    EXPECT_EQ(hint->getOpacity(), 255);

    // The same two waits follow the tap, which shows that it starts the five seconds anew.
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_EQ(hint->getOpacity(), 0) << "P012TalkOp: a tap hides the hint";
    runFor(4.9);
    EXPECT_EQ(hint->getOpacity(), 0);
    runFor(0.7);
    EXPECT_EQ(hint->getOpacity(), 255);
}

TEST_F(P012Test, SkipAtTheFirstVisitGoesToTheDressUpGameAndLaterVisitsGoToTheTownMap) {
    EXPECT_EQ(dynamic_cast<engine::Label*>(node("skip"))->getString(),
              Common::getMessageText("talkSkip:skip"));
    runFor(P012::kStartDelaySeconds + 0.5);
    ASSERT_TRUE(tapOn());
    ASSERT_TRUE(tap("skipButton"));
    ASSERT_TRUE(runUntilScene(kGameDressUp));
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameShowSchool);
    EXPECT_EQ(g_showSceneGetStarCount, 0);

    // A later start: welcome, the story again, and skip leads to the town map.
    relaunch();
    ASSERT_NO_FATAL_FAILURE(enterFromTheWelcomeScene());
    runFor(P012::kStartDelaySeconds + 0.5);
    ASSERT_TRUE(tap("skipButton"));
    ASSERT_TRUE(runUntilScene(kGameMain));
    // Still 1 from the first visit, as the counts outlive the relaunch. The second skip built only
    // the map.
    EXPECT_EQ(dressUpBuilt, 1);
    EXPECT_EQ(mapBuilt, 1);
}

TEST_F(P012Test, TheBackKeyGoesToTheWelcomeSceneAndTheNextVisitLeadsToTheTownMap) {
    runFor(P012::kStartDelaySeconds + 0.5);
    pressBack();
    ASSERT_TRUE(runUntilScene(kGameWelcome));
    // Leaving by the back key uses up the first visit too, although the story was not played to
    // its end.
    EXPECT_FALSE(store().getBoolForKey(P012::kFirstShowKey, true));

    runFor(3.5);
    ASSERT_TRUE(tap("play"));
    ASSERT_TRUE(runUntilScene(kGameTalkOp));
    runFor(P012::kStartDelaySeconds + 0.05);
    for (int tapNumber = 1; tapNumber <= 6; ++tapNumber) ASSERT_TRUE(tapOn()) << tapNumber;
    ASSERT_TRUE(runUntilScene(kGameMain));
    EXPECT_EQ(dressUpBuilt, 0);
}

TEST_F(P012Test, TheSceneIsLeftOnceWhenSkipAndTheLastTapComeTogether) {
    runFor(P012::kStartDelaySeconds + 0.05);
    for (int tapNumber = 1; tapNumber <= 5; ++tapNumber) ASSERT_TRUE(tapOn()) << tapNumber;
    runFor(1.05);
    // The last tap and skip within two frames, while the story still shows.
    engine::WeakPtr<engine::Node> skip(node("skipButton"));
    ASSERT_TRUE(tap("touchLayer"));
    ASSERT_TRUE(skip);
    // Tapped by position and with the result unchecked: whether the leaving story still takes the
    // touch does not matter, only that it leads on once.
    tap(GameDriver::touchPoint(skip.get()));
    ASSERT_TRUE(runUntilScene(kGameDressUp));
    // Gives a second change of scene the time to happen, which would raise the count to 2.
    runFor(2.0);
    EXPECT_EQ(dressUpBuilt, 1);
    EXPECT_EQ(runningGameNumber(), kGameDressUp);
}

}  // namespace
