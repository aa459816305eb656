// The music game played: the waves of dance buttons and their rising difficulty, swipes and taps that
// hit, misses that lock the game, the counts and stars, the trail under the finger, and pausing.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/nodes/Label.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQLayer.h"
#include "game/minigames/P005.h"
#include "game/shell/MotionStreakEx.h"
#include "game/shell/PauseLayer.h"
#include "game/shell/ProgressBarLayer.h"
#include "tests/game/minigames/MusicGameTest.h"

namespace {

using musictest::MusicGameTest;

// Each test opens the music game, advances it frame by frame and reads its state back from the
// list of live dance buttons, the nodes in the scene and the ids of the last sounds. Touches go in
// through the driver's input at a button's present world position, so that position has to be read
// again once frames have run. Checks on time often come in pairs, one just before an event is due
// and one just after. Buttons are held in RefPtr, because a button can leave the live list while
// its node is still being watched.
class P005DanceTest : public MusicGameTest {
protected:
    // Reads the count as the player sees it: target 1 gives the label nowGetDanceNo001. The cast
    // is unchecked, so the node has to be there and be a label.
    static std::string countOf(int target) {
        return static_cast<engine::Label*>(gameNode(kq::format("nowGetDanceNo%03i", target).c_str()))
            ->getString();
    }
    static bool touchLayerEnabled() { return static_cast<KQLayer*>(gameNode("touchLayer"))->isEnabled(); }
    static bool starShown(int star) { return gameNode(kq::format("star%03i", star).c_str())->isVisible(); }
    // Compares addresses, so the caller must keep the button alive. False means the game no longer
    // counts the button as live, not that its node has left the scene.
    static bool listed(const KQSprite* button) {
        for (const engine::RefPtr<KQSprite>& live : music()->getLiveDanceButtons())
            if (live.get() == button) return true;
        return false;
    }
    /// The trail nodes in the scene.
    static int trailNodes() {
        int count = 0;
        for (engine::Node* child : music()->getChildren())
            if (dynamic_cast<MotionStreakEx*>(child)) ++count;
        return count;
    }
};

TEST_F(P005DanceTest,
       WavesThrowMoreButtonsLessOftenEverySevenSecondsFromDifferentSpotsWithDifferentPictures) {
    // The last number is the level's time: 45 s outlasts the 38.5 s that are watched, so the
    // time-out cannot cut off the waves.
    setLevel21(6, 10, 15, 45);
    ASSERT_TRUE(openUntilPlay());
    // Every frame, the buttons that came since the last: one wave (all of a frame's new buttons).
    struct Wave {
        double at;
        std::vector<engine::RefPtr<KQSprite>> buttons;
    };
    std::vector<Wave> waves;
    std::set<const KQSprite*> seen;
    std::vector<engine::RefPtr<KQSprite>> kept;  // so no address is reused while watched
    double elapsed = 0;
    // insert reports true just for an address not seen before, so a button that stays listed for
    // many frames goes into the wave of its first frame alone.
    const auto watch = [&] {
        Wave wave{elapsed, {}};
        for (const engine::RefPtr<KQSprite>& button : music()->getLiveDanceButtons())
            if (seen.insert(button.get()).second) {
                wave.buttons.push_back(button);
                kept.push_back(button);
            }
        if (!wave.buttons.empty()) waves.push_back(wave);
    };
    watch();  // the first wave comes with the start of play
    while (elapsed < 38.5) {
        runFrames(1);
        elapsed += GameDriver::kFrameSeconds;
        watch();
    }

    // From the Part: 1 button every 1.3 s for 7 s, then one more and a tenth of a second later each
    // 7 s, five from 28 s on, and from 35 s on every 1.8 s.
    const struct {
        // The ranges leave out the moments around each change, such as 7 to 7.5 s, so a wave in
        // such a gap is not checked.
        double from, to;
        size_t buttons;
        double interval;
    } phases[] = {{0, 7, 1, 1.3},   {7.5, 14, 2, 1.4}, {15, 21, 3, 1.5},
                  {22, 28, 4, 1.6}, {29, 35, 5, 1.7},  {36.5, 38.5, 5, 1.8}};
    for (const auto& phase : phases) {
        int inPhase = 0;
        for (size_t w = 0; w < waves.size(); ++w) {
            if (waves[w].at < phase.from || waves[w].at > phase.to) continue;
            ++inPhase;
            EXPECT_EQ(waves[w].buttons.size(), phase.buttons) << "the wave at " << waves[w].at << " s";
            // The interval is measured only when both waves lie in the same phase: at 1.3 s apart,
            // the wave at 6.5 s is followed by one past 7 s, so that pair is left out.
            if (w + 1 < waves.size() && waves[w + 1].at <= phase.to) {
                EXPECT_NEAR(waves[w + 1].at - waves[w].at, phase.interval, 0.02)
                    << "after the wave at " << waves[w].at;
            }
            // A button keeps the x of its spot through its flight.
            std::set<int> pictures, spots;
            for (const engine::RefPtr<KQSprite>& button : waves[w].buttons) {
                pictures.insert(button->getTag());
                spots.insert(static_cast<int>(button->getPositionX()));
            }
            EXPECT_EQ(pictures.size(), phase.buttons) << "pictures of the wave at " << waves[w].at << " s";
            EXPECT_EQ(spots.size(), phase.buttons) << "spots of the wave at " << waves[w].at << " s";
        }
        // Without this a phase with no waves would pass unchecked. Even the shortest range, 36.5
        // to 38.5 s, is longer than its 1.8 s interval.
        EXPECT_GE(inPhase, 1) << "no wave between " << phase.from << " and " << phase.to << " s";
    }
    // Five changes have passed by 38.5 s: the interval has grown from 1.3 by 5 times 0.1 to 1.8,
    // while the buttons stop at five instead of reaching six.
    EXPECT_EQ(music()->getButtonsPerWave(), 5);
    EXPECT_FLOAT_EQ(music()->getWaveInterval(), 1.8f);
}

TEST_F(P005DanceTest, AButtonNobodyTouchesRisesFallsAndGoesHalfASecondAfterItCameBackDown) {
    ASSERT_TRUE(openUntilPlay());
    engine::RefPtr<KQSprite> button = music()->getLiveDanceButtons().front();
    const engine::Vec2 spot = worldOf(button.get());
    EXPECT_LT(spot.y, 0) << "the spots lie below the window";
    // It waits 0.3 to 0.8 s on its spot, then rises about 900 points in 1.2 s and falls in 1.2 s.
    runFor(0.29);
    EXPECT_EQ(worldOf(button.get()), spot);
    // The wait differs between buttons, so the clock for the flight starts at the first frame that
    // shows this one above its spot.
    ASSERT_TRUE(runUntil([&] { return worldOf(button.get()).y > spot.y; }, "the button's rise", 40));
    runFor(1.2);
    EXPECT_NEAR(worldOf(button.get()).y, spot.y + 905, 30);
    runFor(1.2);
    EXPECT_NEAR(worldOf(button.get()).y, spot.y, 30);
    EXPECT_TRUE(listed(button.get()));
    // Counted from the rise, the button is due to go at 1.2 + 1.2 + 0.5 = 2.9 s. The checks fall
    // at 2.85 s, still in the scene, and at 2.95 s, gone.
    runFor(0.45);
    EXPECT_TRUE(button->getParent());
    runFor(0.1);
    EXPECT_FALSE(listed(button.get()));
    EXPECT_FALSE(button->getParent()) << "the button stays after its flight";
}

TEST_F(P005DanceTest, ASwipeAcrossATargetButtonPlaysANoteStarsTheButtonAndFliesItIntoItsIconToCount) {
    ASSERT_TRUE(openUntilPlay());
    engine::RefPtr<KQSprite> button = targetButton();
    ASSERT_TRUE(button);
    const int target = targetOf(button.get());
    // The test relies on sound ids growing: a larger id after the swipe means the note was played
    // since.
    const int note = lastSoundId("Music:001");
    swipeAcross(button.get());
    EXPECT_GT(lastSoundId("Music:001"), note);
    // The hit takes the button off the live list at once, but its node stays in the scene as a
    // star until it reaches the icon.
    EXPECT_FALSE(listed(button.get()));
    EXPECT_EQ(button->getSpriteFileName(), "game/04_music/star1.png");
    EXPECT_EQ(button->getRotation(), 0);
    ASSERT_EQ(button->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<KQSprite*>(button->getChildren().front())->getSpriteFileName(),
              "game/04_music/star1_s.png");
    EXPECT_EQ(countOf(target), "0");
    // It shines for 0.5 s where it was hit, then flies 0.3 s into its icon.
    const engine::Vec2 hitAt = worldOf(button.get());
    runFor(0.45);
    EXPECT_EQ(worldOf(button.get()), hitAt);
    // From hit to count takes 0.5 + 0.3 = 0.8 s, and 0.45 + 0.4 = 0.85 s is just past it.
    runFor(0.4);
    EXPECT_FALSE(button->getParent());
    EXPECT_EQ(countOf(target), "1");
    // Targets are numbered from 1 and the counts from 0, so target 1 is read at index 0.
    EXPECT_EQ(music()->getCurrentCounts()[target - 1], 1);

    // The next three hits play the tune on; the fourth adds the cheer.
    const int cheer = lastSoundId("Music:009");
    const char* const notes[] = {"Music:007", "Music:008", "Music:011"};
    for (const char* key : notes) {
        const int before = lastSoundId(key);
        engine::RefPtr<KQSprite> next = targetButton();
        ASSERT_TRUE(next);
        swipeAcross(next.get());
        EXPECT_GT(lastSoundId(key), before) << key;
    }
    // The cheer's earlier id was read after the first hit, so a larger one means it has played by
    // the fourth.
    EXPECT_GT(lastSoundId("Music:009"), cheer);
}

TEST_F(P005DanceTest, ATapOnATargetButtonCountsWhenTheFingerIsLiftedAndASwipeHitsTwoButtonsOneAfterTheOther) {
    ASSERT_TRUE(openUntilPlay());
    engine::RefPtr<KQSprite> button = targetButton();
    ASSERT_TRUE(button);
    driver().input().touchBegan(GameDriver::kTouchId, worldOf(button.get()));
    runFrames(2);
    EXPECT_TRUE(listed(button.get())) << "a tap counts only when the finger is lifted";
    driver().input().touchEnded(GameDriver::kTouchId, worldOf(button.get()));
    runFrames(1);
    EXPECT_FALSE(listed(button.get()));
    EXPECT_EQ(button->getSpriteFileName(), "game/04_music/star1.png");

    // Two target buttons in view at once: one stroke over both.
    engine::RefPtr<KQSprite> first, second;
    ASSERT_TRUE(runUntil(
        [&] {
            // Both are cleared in each frame, since a button found earlier may have flown out of
            // the range by now.
            first = second = nullptr;
            for (const engine::RefPtr<KQSprite>& live : music()->getLiveDanceButtons()) {
                const engine::Vec2 at = worldOf(live.get());
                if (!live->isEnabled() || !targetOf(live.get()) || at.y < 200 || at.y > 1000) continue;
                (first ? second : first) = live;
                if (second) return true;
            }
            return false;
        },
        "two target buttons in view", 1800));
    auto& input = driver().input();
    // The stroke starts 100 points below the button, so that the move and not the first touch is
    // what reaches it.
    input.touchBegan(GameDriver::kTouchId, worldOf(first.get()) + engine::Vec2(0, -100));
    runFrames(1);
    input.touchMoved(GameDriver::kTouchId, worldOf(first.get()));
    runFrames(1);
    EXPECT_FALSE(listed(first.get()));
    EXPECT_TRUE(listed(second.get())) << "one move hits one button";
    input.touchMoved(GameDriver::kTouchId, worldOf(second.get()));
    runFrames(1);
    input.touchEnded(GameDriver::kTouchId, worldOf(second.get()));
    runFrames(1);
    EXPECT_FALSE(listed(second.get()));
}

TEST_F(P005DanceTest, AMissFadesTheButtonAndLocksTheGameForOneAndAHalfSecondsWithASignAndAShake) {
    ASSERT_TRUE(openUntilPlay());
    // A button of another picture and a target button in view together.
    engine::RefPtr<KQSprite> wrong, target;
    ASSERT_TRUE(runUntil(
        [&] {
            wrong = target = nullptr;
            for (const engine::RefPtr<KQSprite>& live : music()->getLiveDanceButtons()) {
                const engine::Vec2 at = worldOf(live.get());
                if (at.y < 300 || at.y > 1000) continue;
                (targetOf(live.get()) ? target : wrong) = live;
            }
            return wrong && target;
        },
        "a target button and another in view", 1800));
    const int missSound = lastSoundId("Music:002");
    const engine::Vec2 layoutHome = music()->sceneJson->getSavedPosition();
    swipeAcross(wrong.get());
    EXPECT_GT(lastSoundId("Music:002"), missSound);
    EXPECT_FALSE(listed(wrong.get()));
    EXPECT_FALSE(touchLayerEnabled());
    EXPECT_FALSE(music()->isEnabled());
    KQSprite* sign = nullptr;
    for (engine::Node* child : music()->getChildren())
        if (auto* sprite = dynamic_cast<KQSprite*>(child))
            if (sprite->getSpriteFileName() == "game/04_music/noTouch.png") sign = sprite;
    ASSERT_TRUE(sign) << "no lock-out sign";
    EXPECT_EQ(worldOf(sign), point(384, 681.5f));
    EXPECT_NE(music()->sceneJson->getPosition(), layoutHome) << "the layout does not shake";

    // Locked: the finger that stays down goes over the target button in vain.
    auto& input = driver().input();
    // The finger goes down away from the target button, so that the move across it is what the
    // lock has to ignore.
    input.touchBegan(GameDriver::kTouchId, point(20, 20));
    runFrames(1);
    input.touchMoved(GameDriver::kTouchId, worldOf(target.get()));
    runFrames(1);
    input.touchEnded(GameDriver::kTouchId, worldOf(target.get()));
    runFrames(1);
    EXPECT_TRUE(listed(target.get())) << "a hit during the lock-out";
    EXPECT_NE(target->getSpriteFileName(), "game/04_music/star1.png");

    // Together with the few frames above this stays short of 1.5 s: the shake is over, the lock is
    // not.
    runFor(1.1);
    EXPECT_EQ(music()->sceneJson->getPosition(), layoutHome) << "the shake does not end where it began";
    EXPECT_FALSE(touchLayerEnabled());
    ASSERT_TRUE(runUntil([] { return touchLayerEnabled(); }, "the end of the lock-out", 30));
    EXPECT_TRUE(music()->isEnabled());
    EXPECT_FALSE(wrong->getParent()) << "the missed button stays after its fade";
    engine::RefPtr<KQSprite> after = targetButton();
    ASSERT_TRUE(after);
    swipeAcross(after.get());
    EXPECT_FALSE(listed(after.get()));
    EXPECT_EQ(after->getSpriteFileName(), "game/04_music/star1.png");
}

TEST_F(P005DanceTest, ATargetLightsItsStarOnceWhenItsCountIsReachedAndCountsOnAfterwards) {
    // Target 1 needs two hits, while 40 keeps the other two out of reach, so a third star cannot
    // end the game here.
    setLevel21(2, 40, 40, 60);
    ASSERT_TRUE(openUntilPlay());
    ASSERT_TRUE(hitTarget(1, 1));
    runFor(0.9);
    EXPECT_EQ(countOf(1), "1");
    EXPECT_FALSE(starShown(1));
    ASSERT_TRUE(hitTarget(1, 1));
    runFor(0.85);
    EXPECT_EQ(countOf(1), "2");
    EXPECT_TRUE(starShown(1));
    EXPECT_EQ(music()->getPlayerWinStarCount(), 1);
    runFor(0.5);
    auto* star = static_cast<KQSprite*>(gameNode("star001"));
    EXPECT_FLOAT_EQ(star->getScale(), star->getSavedScale());
    ASSERT_TRUE(hitTarget(1, 1));
    runFor(0.85);
    EXPECT_EQ(countOf(1), "3");
    EXPECT_EQ(star->getNumberOfRunningActions(), 0u) << "the star's animation played again";
    EXPECT_EQ(music()->getPlayerWinStarCount(), 1);
    EXPECT_FALSE(music()->isGameFinished());
}

TEST_F(P005DanceTest, EachTouchLeavesATrailUnderTheFingerAndThePreviousTrailGoesOnceItHasFaded) {
    ASSERT_TRUE(openUntilPlay());
    auto& input = driver().input();
    for (int stroke = 0; stroke < 4; ++stroke) {
        input.touchBegan(GameDriver::kTouchId, point(100, 300));
        runFrames(1);
        MotionStreakEx* streak = music()->getStreak();
        ASSERT_TRUE(streak && streak->getTrail());
        for (int step = 1; step <= 5; ++step) {
            input.touchMoved(GameDriver::kTouchId, point(100 + 40 * step, 300 + 10 * step));
            runFrames(1);
            EXPECT_EQ(streak->getTrail()->getPosition(), point(100 + 40 * step, 300 + 10 * step));
        }
        input.touchEnded(GameDriver::kTouchId, point(300, 350));
        runFor(0.3);
        // The trail of the stroke before may still be fading, so two are allowed here.
        EXPECT_LE(trailNodes(), 2) << "stroke " << stroke;
    }
    runFor(0.3);
    // The latest trail stays although its finger is lifted; it is the earlier ones that have to be
    // gone.
    EXPECT_EQ(trailNodes(), 1) << "the earlier trails stay in the scene";
}

TEST_F(P005DanceTest, APauseFreezesTheWavesTheButtonsAndTheTimerAndResumingGoesOn) {
    ASSERT_TRUE(openUntilPlay());
    runFor(1.0);
    ASSERT_TRUE(tap("stop_1"));
    ASSERT_TRUE(runUntilShown("playButton", 60));
    const size_t buttons = music()->getLiveDanceButtons().size();
    std::vector<engine::Vec2> places;
    for (const engine::RefPtr<KQSprite>& button : music()->getLiveDanceButtons())
        places.push_back(worldOf(button.get()));
    const int left = music()->getProgressBar()->getRemainingTime();
    // Five seconds cover three wave intervals of 1.3 s and a whole button life of at most 0.8 +
    // 2.4 + 0.5 = 3.7 s, so anything still running would show.
    runFor(5);
    // This has to be fatal, because the loop below indexes the live list up to the old size.
    ASSERT_EQ(music()->getLiveDanceButtons().size(), buttons) << "buttons came or went during the pause";
    for (size_t i = 0; i < buttons; ++i)
        EXPECT_EQ(worldOf(music()->getLiveDanceButtons()[i].get()), places[i]);
    EXPECT_EQ(music()->getProgressBar()->getRemainingTime(), left);
    ASSERT_TRUE(tap("playButton"));
    runFor(2.0);
    EXPECT_LT(music()->getProgressBar()->getRemainingTime(), left);
    EXPECT_NE(worldOf(music()->getLiveDanceButtons().front().get()), places.front());
}

}  // namespace
