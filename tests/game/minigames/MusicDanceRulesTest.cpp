// The music game's rules as tables: the settings rows of each level, the difficulty steps, the
// countdown's steps and the sounds of successive hits.
#include "game/minigames/MusicDanceRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The level must match as a whole: "2-22" begins like "2-2" but reads the first rows, as does an
// empty level. An unknown level therefore still gets usable keys.
TEST(MusicDanceRulesTest, LevelsTwoTwoAndTwoThreeReadRowsOfTheirOwnAndEveryOtherLevelTheFirst) {
    const struct {
        const char* level;
        const char* target2;
        const char* time;
    } cases[] = {{"2-1", "001willGetDance002Count", "001levelTime"},
                 {"2-2", "002willGetDance002Count", "002levelTime"},
                 {"2-3", "003willGetDance002Count", "003levelTime"},
                 {"1-1", "001willGetDance002Count", "001levelTime"},
                 {"2-22", "001willGetDance002Count", "001levelTime"},
                 {"", "001willGetDance002Count", "001levelTime"}};
    for (const auto& c : cases) {
        EXPECT_EQ(musicTargetCountKey(c.level, 2), c.target2) << '"' << c.level << '"';
        EXPECT_EQ(musicLevelTimeKey(c.level), c.time) << '"' << c.level << '"';
    }
    // The two numbers in a key are independent: the level sets the leading one and the target the
    // one in the middle, so level 2-2 with target 1 gives 002 and then 001.
    EXPECT_EQ(musicTargetCountKey("2-2", 1), "002willGetDance001Count");
    EXPECT_EQ(musicTargetCountKey("2-3", 3), "003willGetDance003Count");
}

TEST(MusicDanceRulesTest,
     EverySevenSecondsAWaveThrowsOneButtonMoreUpToFiveAndComesATenthLaterUpToOnePointEight) {
    // The difficulty after each step from the start of play (1 button every 1.3 s).
    const struct {
        // Used only in the failure messages. The rule has no clock of its own; each pass of the
        // loop stands for one step of seven seconds.
        float seconds;
        int buttons;
        float interval;
    } steps[] = {{0, 1, 1.3f},  {7, 2, 1.4f},  {14, 3, 1.5f}, {21, 4, 1.6f},
                 {28, 5, 1.7f}, {35, 5, 1.8f}, {42, 5, 1.8f}, {49, 5, 1.8f}};
    // The default value is itself under test: the first row is checked before any step is taken,
    // and expects 1 button and 1.3 s.
    DanceDifficulty difficulty;
    for (const auto& step : steps) {
        EXPECT_EQ(difficulty.buttonsPerWave, step.buttons) << "after " << step.seconds << " s";
        EXPECT_NEAR(difficulty.waveInterval, step.interval, 1e-5) << "after " << step.seconds << " s";
        // Both values rise together but stop separately: the buttons reach 5 after four steps, the
        // interval reaches 1.8 s one step later.
        difficulty = nextDanceDifficulty(difficulty);
    }
    // Once at the limit it stays exactly there.
    EXPECT_EQ(difficulty.waveInterval, kMaxWaveInterval);
    // A step that would overshoot is cut to the limit: 1.75 + 0.1 would be 1.85. The exact
    // comparison works because the result is the limit itself and not a rounded sum near it.
    EXPECT_EQ(nextDanceDifficulty({5, 1.75f}).waveInterval, 1.8f);
}

// The value counts down to 0, which is the go and no longer a number; it alone grows past its
// normal size, to 1.3.
TEST(MusicDanceRulesTest, TheCountdownShowsThreeTwoOneAndAGoThatGrowsLarger) {
    const struct {
        int value;
        const char* picture;
        const char* sound;
        float peak;
    } steps[] = {{3, "game/04_music/number003.png", "Common:036", 1.0f},
                 {2, "game/04_music/number002.png", "Common:037", 1.0f},
                 {1, "game/04_music/number001.png", "Common:038", 1.0f},
                 {0, "game/04_music/go.png", "Common:039", 1.3f}};
    for (const auto& step : steps) {
        const CountdownStep shown = countdownStep(step.value);
        EXPECT_EQ(shown.picture, step.picture) << step.value;
        EXPECT_STREQ(shown.sound, step.sound) << step.value;
        EXPECT_FLOAT_EQ(shown.peakScale, step.peak) << step.value;
    }
    // Below 0 the countdown is over: the picture is an empty string and the sound a null pointer,
    // so a caller has to check for both before using them.
    EXPECT_EQ(countdownStep(-1).picture, "");
    EXPECT_EQ(countdownStep(-1).sound, nullptr);
}

// The tune repeats every six hits: up through 001, 007, 008 and 011, then back through 008 and
// 007. The top and bottom notes are not doubled at the turns, so hit 7 plays 001 again. Cheers run
// on their own count of four and fall on hits 4, 8 and 12, whatever the note.
TEST(MusicDanceRulesTest, HitsPlayTheTuneUpAndDownAndEveryFourthACheer) {
    // Hits 1 to 13 from a fresh game.
    const char* const notes[] = {"Music:001", "Music:007", "Music:008", "Music:011", "Music:008",
                                 "Music:007", "Music:001", "Music:007", "Music:008", "Music:011",
                                 "Music:008", "Music:007", "Music:001"};
    int noteIndex = 0, cheerCount = 0;
    for (int hit = 1; hit <= 13; ++hit) {
        const DanceHitSound sound = danceHitSound(noteIndex, cheerCount);
        EXPECT_STREQ(sound.note, notes[hit - 1]) << "hit " << hit;
        EXPECT_EQ(sound.cheer, hit % 4 == 0) << "hit " << hit;
        // The function keeps no state between hits; it returns the next values, and the caller
        // must pass them back in. Without this, every hit would play the first note and no cheer
        // would come.
        noteIndex = sound.noteIndex;
        cheerCount = sound.cheerCount;
    }
}

}  // namespace
