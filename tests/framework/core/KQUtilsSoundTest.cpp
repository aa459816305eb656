// Sound bookkeeping of KQUtils over the engine's audio engine, on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "framework/core/KQUtils.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/framework/core/KQPlatformTest.h"

namespace {

using engine::AudioState;

class KQUtilsSoundTest : public kqtest::KQPlatformTest {
protected:
    // The base SetUp has to run before anything else here. Adding the writable folder as a search
    // path lets the tests name files relatively, as in "sound/click.wav".
    void SetUp() override {
        KQPlatformTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::instance();
        files.addSearchPath(writablePath());
        files.createDirectory(writablePath() + "sound");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a file
        // that could not be written.
        for (const auto& [name, seconds] :
             {std::make_pair("sound/click.wav", 0.5), std::make_pair("sound/long.wav", 30.0),
              std::make_pair("sound/music.wav", 30.0)})
            ASSERT_TRUE(files.writeDataToFile(enginetest::makeWavOfLength(seconds), writablePath() + name));
    }

    engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
    // The effective volume is what is left after the mutes and the effect factor: an effect played
    // at 0.5 gives 0 here while effects are muted, and 0.5 again afterwards.
    float heard(int id) { return audio().getEffectiveVolume(id); }
    /// Registers long.wav and plays it looping at volume v.
    int playLong(float v = 1.0f) {
        // addEffectOnce keeps repeated calls from piling up registrations, which plain addEffect
        // would do. The key "long" comes from the file name. Each call still starts a new sound
        // with its own id.
        KQUtils::addEffectOnce("sound/long.wav");
        return KQUtils::playEffect("long", true, v);
    }
};

// The id of the current track decides what happens: the same file returns that id untouched, a
// different file replaces the track, and a stop resets the id to -1 so that the same file starts
// again.
TEST_F(KQUtilsSoundTest, TheSameMusicIsNotRestartedUntilItIsStopped) {
    const int id = KQUtils::playBackgroundMusic("sound/music.wav", 0.7f);
    ASSERT_NE(id, -1);
    EXPECT_TRUE(audio().isLoop(id));
    EXPECT_TRUE(audio().isExactVolume(id));
    EXPECT_FLOAT_EQ(heard(id), 0.7f);
    // One second of play makes a restart visible, since a restarted track would stand near 0
    // instead of above 0.9.
    advanceSeconds(1);
    EXPECT_EQ(KQUtils::playBackgroundMusic("sound/music.wav", 0.1f), id);
    EXPECT_GT(audio().getPosition(id), 0.9) << "not restarted";
    EXPECT_FLOAT_EQ(heard(id), 0.7f) << "the volume argument is ignored";
    KQUtils::pauseBackgroundMusic();
    EXPECT_EQ(KQUtils::playBackgroundMusic("sound/music.wav", 0.1f), id) << "paused counts as playing";
    KQUtils::resumeBackgroundMusic();
    EXPECT_EQ(audio().getState(id), AudioState::Playing);

    const int other = KQUtils::playBackgroundMusic("sound/long.wav", 0.4f);
    EXPECT_NE(other, id);
    EXPECT_EQ(audio().getState(id), AudioState::Unknown) << "the old track is stopped";

    KQUtils::stopBackgroundMusic();
    EXPECT_EQ(KQUtils::getBackgroundMusicId(), -1);
    EXPECT_EQ(audio().getState(other), AudioState::Unknown);
    // Same path as the track just stopped, yet a new id is expected, because the stop forgot the
    // file along with the sound.
    const int again = KQUtils::playBackgroundMusic("sound/long.wav", 0.4f);
    EXPECT_NE(again, other) << "started anew after stop";
}

// While muted, the requested volume is remembered separately from the one heard. The track asks
// for 0.6, then 0.8 is set in silence, and unmuting brings back 0.8, the latest request.
TEST_F(KQUtilsSoundTest, MutedMusicStartsSilentAndUnmutingRestoresTheRequestedVolume) {
    KQUtils::setIsBGMusicMute(true);
    const int id = KQUtils::playBackgroundMusic("sound/music.wav", 0.6f);
    EXPECT_FLOAT_EQ(heard(id), 0.0f);
    KQUtils::setBackgroundMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(heard(id), 0.0f);
    // The getter reports the request, not the silence, so code that reads the volume and sets it
    // back during a mute loses nothing.
    EXPECT_FLOAT_EQ(KQUtils::getBackgroundMusicVolume(), 0.8f);
    KQUtils::setIsBGMusicMute(false);
    EXPECT_FLOAT_EQ(heard(id), 0.8f);
    KQUtils::setBackgroundMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(heard(id), 0.3f);
}

// The store outlives a run and the copy in memory does not. The two are made to disagree on
// purpose, to show which one the getters and setters consult.
TEST_F(KQUtilsSoundTest, MutesPersistInTheStoreAndAreReadOnce) {
    EXPECT_FALSE(KQUtils::getIsBGMusicMute());
    EXPECT_FALSE(KQUtils::getIsEffectMute());
    KQUtils::setIsBGMusicMute(true);
    KQUtils::setIsEffectMute(true);
    EXPECT_EQ(store().getIntegerForKey("isBGMusicMute"), 1);
    EXPECT_EQ(store().getIntegerForKey("isEffectMute"), 1);

    KQUtils::resetPlatformState();  // the next run of the app
    EXPECT_TRUE(KQUtils::getIsBGMusicMute());
    EXPECT_TRUE(KQUtils::getIsEffectMute());
    // Writing to the store directly bypasses KQUtils, so its copy in memory still says muted.
    store().setIntegerForKey("isEffectMute", 0);
    EXPECT_TRUE(KQUtils::getIsEffectMute()) << "kept in memory once read";

    // An unchanged mute writes nothing.
    store().deleteValueForKey("isBGMusicMute");
    // The setter compares with memory, which already holds the mute. With the key deleted
    // beforehand, any write would bring it back and be seen.
    KQUtils::setIsBGMusicMute(true);
    EXPECT_FALSE(store().hasKey("isBGMusicMute"));
}

TEST_F(KQUtilsSoundTest, UnmutingEffectsOnAFreshInstallWritesZeroAndAppliesFullVolume) {
    // Starting from a factor of 0 proves that the setter itself applies 1.0; otherwise the check
    // below could pass on a value that was there all along.
    audio().applyEffectVolumeFactor(0.0f);
    KQUtils::setIsEffectMute(false);  // the mute was never read: memory holds -1
    EXPECT_TRUE(store().hasKey("isEffectMute"));
    // The default of 7 tells a stored 0 from a missing key, which would return 7.
    EXPECT_EQ(store().getIntegerForKey("isEffectMute", 7), 0);
    EXPECT_FLOAT_EQ(audio().getEffectVolumeFactor(), 1.0f);
    EXPECT_FLOAT_EQ(heard(playLong(0.5f)), 0.5f);
}

// Effects are muted through a shared factor, so each keeps its own volume: 0.5 and 0.9 are both
// heard as 0 and both come back unchanged. The music does not follow that factor.
TEST_F(KQUtilsSoundTest, EffectMuteSilencesEffectsButNotTheMusic) {
    const int music = KQUtils::playBackgroundMusic("sound/music.wav", 0.6f);
    const int effect = playLong(0.5f);
    KQUtils::setIsEffectMute(true);
    EXPECT_FLOAT_EQ(heard(effect), 0.0f);
    EXPECT_FLOAT_EQ(heard(music), 0.6f);
    // Started during the mute, this effect must still remember 0.9 for the moment the mute ends.
    const int muted = KQUtils::playEffect("long", true, 0.9f);
    EXPECT_FLOAT_EQ(heard(muted), 0.0f) << "a new effect starts silent";
    KQUtils::setIsEffectMute(false);
    EXPECT_FLOAT_EQ(heard(effect), 0.5f);
    EXPECT_FLOAT_EQ(heard(muted), 0.9f);
}

// Pausing the game sound takes volumes to 0 but leaves the sounds running, so their positions move
// on. An effect started in between is silent too and gets its requested 0.7 on resume.
TEST_F(KQUtilsSoundTest, PausedGameSoundSilencesEverythingUntilResumed) {
    const int music = KQUtils::playBackgroundMusic("sound/music.wav", 0.6f);
    const int effect = playLong(0.5f);
    KQUtils::pauseGameSound();
    EXPECT_FLOAT_EQ(heard(music), 0.0f);
    EXPECT_FLOAT_EQ(heard(effect), 0.0f);
    EXPECT_TRUE(KQUtils::isEffectPlaying(music)) << "silent, not paused";
    const int later = playLong(0.7f);
    EXPECT_FLOAT_EQ(heard(later), 0.0f);

    KQUtils::resumeGameSound();
    EXPECT_FLOAT_EQ(heard(music), 0.6f);
    EXPECT_FLOAT_EQ(heard(effect), 0.5f);
    EXPECT_FLOAT_EQ(heard(later), 0.7f);
}

// Resuming must not simply restore every volume, since the player's mutes still hold. Each row
// mutes the music, the effects or both; the row with neither is the test above.
TEST_F(KQUtilsSoundTest, ResumingGameSoundKeepsAMutedSideSilent) {
    const struct { bool musicMuted, effectsMuted; } cases[] = {{false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        // The mutes and the music id would otherwise carry over from the previous row. The reset
        // clears what KQUtils remembers, stopAll ends the sounds in the engine, and the factor is
        // set back because a muted row leaves it at 0.
        KQUtils::resetPlatformState();
        audio().stopAll();
        audio().applyEffectVolumeFactor(1.0f);
        KQUtils::setIsBGMusicMute(c.musicMuted);
        KQUtils::setIsEffectMute(c.effectsMuted);
        const int music = KQUtils::playBackgroundMusic("sound/music.wav", 0.6f);
        const int effect = playLong(0.5f);
        KQUtils::pauseGameSound();
        KQUtils::resumeGameSound();
        EXPECT_FLOAT_EQ(heard(music), c.musicMuted ? 0.0f : 0.6f) << c.musicMuted << c.effectsMuted;
        EXPECT_FLOAT_EQ(heard(effect), c.effectsMuted ? 0.0f : 0.5f) << c.musicMuted << c.effectsMuted;
    }
}

// Unlike pauseGameSound, this pair changes the state of the sounds in the engine, for music and
// effects alike.
TEST_F(KQUtilsSoundTest, BackgroundPauseAndResumeReachEverySound) {
    const int music = KQUtils::playBackgroundMusic("sound/music.wav", 0.6f);
    const int effect = playLong();
    KQUtils::pauseSound3x();
    EXPECT_EQ(audio().getState(music), AudioState::Paused);
    EXPECT_EQ(audio().getState(effect), AudioState::Paused);
    KQUtils::resumeSound();
    EXPECT_EQ(audio().getState(music), AudioState::Playing);
    EXPECT_EQ(audio().getState(effect), AudioState::Playing);
}

// The folder goes first, up to the last slash, then the extension from the last dot: "a/b/c.d.wav"
// becomes "c.d.wav" and then "c.d". In that order the dot in "folder.v2/name" is not taken for an
// extension. A name that starts with its only dot, such as ".hidden", leaves an empty key.
TEST_F(KQUtilsSoundTest, EffectKeyIsTheFileNameWithoutFolderAndExtension) {
    const struct {
        const char* path;
        const char* key;
    } cases[] = {
        {"sound/click.mp3", "click"},
        {"click", "click"},
        {"a/b/c.d.wav", "c.d"},
        {"folder.v2/name", "name"},
        {"folder.v2/", ""},
        {".hidden", ""},
        {"", ""},
        {"x/y/click.mp3", "click"},
    };
    for (const auto& c : cases) EXPECT_EQ(KQUtils::getEffectKeyByFileName(c.path), c.key) << c.path;
}

// The registry is an ordered list of key and file. Lookups by key return the first match, and
// removing an entry shifts the index of those behind it, so an index must not be kept across a
// clear.
TEST_F(KQUtilsSoundTest, RegistryAddsPlaysAndClears) {
    // A file that is not found is logged and not registered, so its key stays unknown and playing
    // it returns -1.
    KQUtils::addEffect("sound/none.wav");
    EXPECT_TRUE(engine::Log::contains("WARNING addEffect: Not found sound file: sound/none.wav"));
    EXPECT_EQ(KQUtils::getEffectIndexByKey("none"), -1);
    EXPECT_EQ(KQUtils::playEffect("none"), -1);

    KQUtils::addEffect("sound/click.wav");
    KQUtils::addEffectOnce("sound/click.wav");
    KQUtils::addEffect("custom", "sound/long.wav");
    KQUtils::addEffect("sound/click.wav");  // no duplicate check: the first stays the one found
    EXPECT_EQ(KQUtils::getEffectIndexByKey("click"), 0);
    EXPECT_EQ(KQUtils::getEffectIndexByKey("custom"), 1);
    EXPECT_EQ(KQUtils::getEffectFileNameByKey("custom"), "sound/long.wav");
    EXPECT_EQ(KQUtils::getEffectFileNameByKey("long"), "");
    // The list now reads click, custom, click: addEffectOnce added nothing and the last addEffect
    // appended. Index 2 is therefore valid, while 3 and -1 are out of range and return -1.
    const int first = KQUtils::playEffectForceByIndex(2);
    EXPECT_NE(first, -1);
    EXPECT_EQ(KQUtils::playEffectForceByIndex(2), first + 1) << "a fresh id for every play";
    EXPECT_EQ(KQUtils::playEffectByIndex(3), -1);
    EXPECT_EQ(KQUtils::playEffectForceByIndex(-1), -1);

    const int id = KQUtils::playEffect("custom", false, 0.25f);
    EXPECT_EQ(audio().getFile(id), "sound/long.wav");
    EXPECT_FALSE(audio().isLoop(id));
    EXPECT_FLOAT_EQ(audio().getVolume(id), 0.25f);
    EXPECT_FALSE(audio().isExactVolume(id));
    EXPECT_NE(KQUtils::playEffectForce("click", true), -1);

    KQUtils::releaseEffectByKey("custom");
    EXPECT_EQ(KQUtils::getEffectIndexByKey("custom"), 1) << "released files stay registered";

    // Entries are kept by file, not by key: "custom" survives because it stands for long.wav, and
    // moves from index 1 to 0. Both click entries go.
    KQUtils::clearAllEffectExcept("sound/long.wav", nullptr);
    EXPECT_EQ(KQUtils::getEffectIndexByKey("click"), -1) << "every registration of the file goes";
    EXPECT_EQ(KQUtils::getEffectIndexByKey("custom"), 0);
    // An empty list of exceptions keeps nothing, so this clears the registry.
    KQUtils::clearAllEffectExcept(std::vector<std::string>{});
    EXPECT_EQ(KQUtils::getEffectIndexByKey("custom"), -1);
    EXPECT_EQ(KQUtils::playEffect("custom"), -1);
}

// The calls for all effects must leave the music alone although it lives in the same engine and is
// checked through the same id-based queries.
TEST_F(KQUtilsSoundTest, EffectStatesAndStopsSpareTheMusic) {
    const int music = KQUtils::playBackgroundMusic("sound/music.wav", 1.0f);
    KQUtils::addEffect("sound/click.wav");
    const int a = playLong();
    const int b = playLong();
    const int c = KQUtils::playEffect("click");
    EXPECT_TRUE(KQUtils::isEffectPlaying(c));
    // 0.6 s is just past the 0.5 s of click.wav; the looping sounds a and b carry on.
    advanceSeconds(0.6);
    EXPECT_FALSE(KQUtils::isEffectPlayingOrPaused(c)) << "a non-looping effect ends after its length";

    KQUtils::pauseEffect(a);
    EXPECT_TRUE(KQUtils::isEffectPaused(a));
    EXPECT_FALSE(KQUtils::isEffectPlaying(a));
    EXPECT_TRUE(KQUtils::isEffectPlayingOrPaused(a));
    KQUtils::resumeEffect(a);
    EXPECT_TRUE(KQUtils::isEffectPlaying(a));

    KQUtils::pauseAllEffect();
    EXPECT_TRUE(KQUtils::isEffectPaused(a) && KQUtils::isEffectPaused(b));
    EXPECT_TRUE(KQUtils::isEffectPlaying(music));
    KQUtils::resumeAllEffect();
    EXPECT_TRUE(KQUtils::isEffectPlaying(a) && KQUtils::isEffectPlaying(b));

    const int d = playLong();
    // The trailing 0 closes the argument list; only b is spared, and the music without being
    // named.
    KQUtils::stopAllEffectExcept(b, 0);
    EXPECT_FALSE(KQUtils::isEffectPlayingOrPaused(a));
    EXPECT_FALSE(KQUtils::isEffectPlayingOrPaused(d));
    EXPECT_TRUE(KQUtils::isEffectPlaying(b));
    EXPECT_TRUE(KQUtils::isEffectPlaying(music));

    const int e = playLong();
    const int f = playLong();
    // The vector form takes several ids. This time b is not among them and stops.
    KQUtils::stopAllEffectExcept(std::vector<int>{e, f});
    EXPECT_FALSE(KQUtils::isEffectPlayingOrPaused(b));
    EXPECT_TRUE(KQUtils::isEffectPlaying(e) && KQUtils::isEffectPlaying(f));

    KQUtils::stopEffect(e);
    EXPECT_FALSE(KQUtils::isEffectPlayingOrPaused(e));
    KQUtils::stopAllEffect();
    EXPECT_FALSE(KQUtils::isEffectPlayingOrPaused(f));
    EXPECT_TRUE(KQUtils::isEffectPlaying(music));
}

// The fade runs 1 s towards 0.2 with no delay and no stop at the end. The clock moves 60 ticks a
// second, so 30 ticks after the start the volume is halfway: 1.0 - 0.8 / 2 = 0.6.
TEST_F(KQUtilsSoundTest, FadeMovesTheVolumeLinearlyFromWhereItStands) {
    const int id = playLong(1.0f);
    int done = 0;
    const std::string key = KQUtils::setEffectVolumeFadeTo(id, 1.0f, 0.2f, 0, false, [&] { ++done; });
    // This second fade exists only to obtain the next key, and is broken at once.
    const std::string next = KQUtils::stopEffectFadeOut(playLong(), 5);
    KQUtils::breakEffectVolumeFade(next);
    // An assertion that ends the test, because std::stoi below would throw on a key without a
    // number. The prefix is 12 characters long, hence substr(12).
    ASSERT_TRUE(KQUtils::startWith(key, "_effectTimer"));
    EXPECT_EQ(std::stoi(next.substr(12)), std::stoi(key.substr(12)) + 1) << "keys are numbered";

    advance(1);  // the first tick reads the start volume
    EXPECT_FLOAT_EQ(audio().getVolume(id), 1.0f);
    advance(30);
    EXPECT_NEAR(audio().getVolume(id), 0.6f, 1e-4);
    EXPECT_FALSE(audio().isExactVolume(id));
    // One tick more than the remaining half, so rounding in the summed time cannot leave the fade
    // unfinished.
    advance(31);
    EXPECT_FLOAT_EQ(audio().getVolume(id), 0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(KQUtils::isEffectPlaying(id)) << "no stop asked";
    // Further ticks must not call the callback again: a finished fade is gone.
    advance(30);
    EXPECT_EQ(done, 1);
}

TEST_F(KQUtilsSoundTest, FadeOutWaitsForItsDelayAndStopsAtTheEnd) {
    const int id = playLong(0.8f);
    bool done = false;
    KQUtils::stopEffectFadeOut(id, 0.5f, 1.0f, [&] { done = true; });
    advanceSeconds(0.9);
    EXPECT_FLOAT_EQ(audio().getVolume(id), 0.8f);
    advanceSeconds(0.4);
    EXPECT_GT(audio().getVolume(id), 0.0f);
    EXPECT_LT(audio().getVolume(id), 0.8f);
    advanceSeconds(0.4);
    EXPECT_TRUE(done);
    EXPECT_FALSE(KQUtils::isEffectPlayingOrPaused(id));
}

// When the faded id is the music's, the remembered music volume follows the target. Otherwise a
// later unmute or resume would bring back the volume from before the fade.
TEST_F(KQUtilsSoundTest, MusicFadeStoresItsTargetAndStopsTheTrack) {
    const int music = KQUtils::playBackgroundMusic("sound/music.wav", 1.0f);
    KQUtils::setEffectVolumeFadeTo(music, 0, 0.4f);
    advance(1);  // a duration of 0 ends on the first tick
    EXPECT_FLOAT_EQ(KQUtils::getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio().getVolume(music), 0.4f);
    // Ending this fade goes through the music's own bookkeeping: the id returns to -1, so the same
    // file can be started again, and the remembered volume is left at 0.
    KQUtils::stopEffectFadeOut(music, 0.1f);
    advanceSeconds(0.3);
    EXPECT_EQ(KQUtils::getBackgroundMusicId(), -1);
    EXPECT_FALSE(KQUtils::isEffectPlayingOrPaused(music));
    EXPECT_FLOAT_EQ(KQUtils::getBackgroundMusicVolume(), 0.0f);
}

// Breaking a fade cancels everything it still had to do, the stop and the callback included. A
// fade whose sound has gone does finish, so code waiting for the callback is not left hanging.
TEST_F(KQUtilsSoundTest, BrokenFadeStaysWhereItIsAndAFadeOfAGoneSoundStillEnds) {
    const int id = playLong(1.0f);
    bool brokenDone = false;
    const std::string key =
        KQUtils::setEffectVolumeFadeTo(id, 1.0f, 0.0f, 0, true, [&] { brokenDone = true; });
    advance(31);
    KQUtils::breakEffectVolumeFade(key);
    const float stood = audio().getVolume(id);
    // Two seconds are longer than the half second the fade had left, so a timer still alive would
    // have silenced and stopped the sound by now.
    advanceSeconds(2);
    EXPECT_FLOAT_EQ(audio().getVolume(id), stood);
    EXPECT_FALSE(brokenDone);
    EXPECT_TRUE(KQUtils::isEffectPlaying(id));

    // The sound is stopped before the fade is asked for, so the timer runs its 0.2 s on an id that
    // no longer plays.
    KQUtils::stopEffect(id);
    bool goneDone = false;
    KQUtils::setEffectVolumeFadeTo(id, 0.2f, 1.0f, 0, true, [&] { goneDone = true; });
    advanceSeconds(0.4);
    EXPECT_TRUE(goneDone);
}

}  // namespace
