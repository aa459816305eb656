// The audio controller over the sound table, the sound bookkeeping and the audio engine, on the
// virtual clock: sound files are generated with known lengths, so effects end when real ones would.
#include "kit/ZDAudioControllerT.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigLanguageSetting.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/framework/core/KQPlatformTest.h"

namespace {

using engine::AudioState;
using Controller = ZDAudioControllerT<SoundTemplate>;
using Sounds = ConfigDataTemplate<SoundTemplate>;

// A known generator state: by comparing the next number with that of a fresh Random(kSeed), a test
// sees whether a play drew or seeded.
constexpr uint32_t kSeed = 7;

/// A row of this test's own, handed to the full play in place of a table row.
SoundTemplate row(const char* files, const char* mode, const char* blockKeys = "") {
    // Fields not set here keep their defaults. The key is not in the table, so it plays only when
    // this row is passed along.
    SoundTemplate r;
    r.key = "Test:row";
    r.files = files;
    r.playMode = mode;
    r.blockKeys = blockKeys;
    return r;
}

// The tests look at a play on three levels: the controller's record for the key, the file
// registration in KQUtils and the effect in the audio engine. The record's state is 0 after a
// preload, 1 while a start delay runs, 2 while a stop time runs and 3 when nothing is left to
// time. State 3 does not mean silence: an untimed effect has it from its first moment.
class ZDAudioControllerTest : public kqtest::KQPlatformTest {
protected:
    void SetUp() override {
        KQPlatformTest::SetUp();
        // The language setting and the sound table are static and outlive a test, so they are
        // released on both sides of it.
        ConfigLanguageSetting::release();
        Sounds::Release();
        engine::Random::instance().seed(kSeed);
        // The table names ".mp3" files; the audio engine tells WAV data by its content.
        engine::FileUtils& files = engine::FileUtils::instance();
        // Lets the table's relative "sound/..." names find the files generated below.
        files.addSearchPath(writablePath());
        files.createDirectory(writablePath() + "sound");
        // The timing tests lean on these lengths: cloth_005 (0.3 s) ends before its row's stop
        // time of 0.7 s, the lunette files (0.2 s) end within a 0.3 s wait, and music_006 (2 s)
        // outlasts the fades. "button" is the file of "Common:002".
        const std::pair<const char*, double> lengths[] = {
            {"Common_001", 0.5},  {"button", 0.5},      {"Common_002", 0.5}, {"Common_004", 0.5},
            {"Common_008", 0.5},  {"Common_030", 1.0},  {"cloth_005", 0.3},  {"drinks_007", 0.5},
            {"lunette_003", 0.2}, {"lunette_005", 0.2}, {"bgm_001", 1.0},    {"music_006", 2.0},
        };
        for (const auto& [name, seconds] : lengths) {
            ASSERT_TRUE(files.writeDataToFile(enginetest::makeWavOfLength(seconds),
                                              writablePath() + "sound/" + name + ".mp3"));
        }
    }

    void TearDown() override {
        Sounds::Release();
        ConfigLanguageSetting::release();
        KQPlatformTest::TearDown();
    }

    AudioState stateOf(int id) { return audio().getState(id); }
    // A paused effect counts as sounding, just as it does for blocking.
    bool sounding(int id) { return KQUtils::isEffectPlayingOrPaused(id); }
    bool tickScheduled(const Controller& c) {
        // The tick is found by its key together with the controller's address, so several
        // controllers can each have their own.
        return director()->getScheduler()->isScheduled(Controller::kTickKey, &c);
    }
    int recordState(const std::string& key) {
        // -1 stands for no record at all, which differs from state 0, a record that was only
        // preloaded.
        const ConParam* record = sound.findConParam(key);
        return record ? record->state : -1;
    }

    /// Runs frames until done() holds; the seconds that took, or -1 when limit seconds passed first.
    double secondsUntil(const std::function<bool()>& done, double limit = 3.0) {
        // The small tolerance keeps rounding in frame * kFrame from dropping the last frame. A
        // frame runs before the first check, so a success is at least kFrame; that is why callers
        // test for a result above 0.
        for (int frame = 1; frame * kFrame <= limit + 1e-9; ++frame) {
            advance(1);
            if (done()) return frame * kFrame;
        }
        return -1;
    }

    /// Lives past the director, as the game's one controller does.
    Controller sound;
};

TEST_F(ZDAudioControllerTest, FirstPlaySeedsTheGeneratorAndStartsTheTickOnce) {
    ASSERT_EQ(sound.play("Nope:001"), -1);
    EXPECT_FALSE(tickScheduled(sound)) << "an unknown key does not start the tick";
    // Equal numbers mean that the refused play neither seeded the generator nor drew from it.
    EXPECT_EQ(engine::Random::instance().next(), engine::Random(kSeed).next()) << "nor seed";

    // The seed is the clock in whole seconds. No frame runs between this reading and the play, so
    // both see the same second.
    const auto clockSeed = static_cast<uint32_t>(KQUtils::millisecond() / 1000);
    ASSERT_NE(sound.play("Common:001"), -1);
    EXPECT_TRUE(tickScheduled(sound));
    engine::Random seeded(clockSeed);
    seeded.next();  // the file choice draws once, even with one file
    EXPECT_EQ(engine::Random::instance().next(), seeded.next());

    // Seeded by hand after the first play: if the second play seeded again, the sequence from 11
    // would be lost.
    engine::Random::instance().seed(11);
    ASSERT_NE(sound.play("Common:001"), -1);
    engine::Random unseeded(11);
    unseeded.next();
    EXPECT_EQ(engine::Random::instance().next(), unseeded.next()) << "seeded only by the first play";
}

TEST_F(ZDAudioControllerTest, KeysWithoutARowDoNothing) {
    // Wrong case, a missing row and an empty key must leave no trace through any entry point: no
    // record, no effect, no tick and no music.
    for (const char* key : {"Nope:001", "common:028", "common:001", "Common:", ""}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(hasSoundKey(key));
        EXPECT_EQ(sound.play(key), -1);
        EXPECT_EQ(sound.play(key, 0.7f, 0.0f, true, nullptr, 1.0f), -1);
        sound.preloadOne(key);
        sound.stop(key);
        EXPECT_EQ(sound.getSoundFilePath(key, nullptr), "");
        sound.playBackgroundMusic(key, -1);
        EXPECT_EQ(sound.findConParam(key), nullptr);
    }
    EXPECT_FALSE(tickScheduled(sound));
    EXPECT_TRUE(audio().getIds().empty());
    EXPECT_EQ(KQUtils::getBackgroundMusicId(), -1);

    int done = 0;
    // The callback must run even though there is nothing to fade, or a caller waiting for it would
    // wait forever.
    sound.setVolumeFadeTo("Nope:001", 0.2f, 0.0f, 0.0f, true, [&done] { ++done; });
    advanceSeconds(0.3);
    EXPECT_EQ(done, 1) << "a fade of no effect still ends";
}

TEST_F(ZDAudioControllerTest, KeysAreTableRowsExactly) {
    const std::pair<const char*, bool> cases[] = {
        {"Common:001", true},  {"BGM:001", true},     {"Drinks:Lunette_003", true},
        {"common:001", false}, {"Common:028", false}, {"Common:001 ", false},
        {"Common", false},
    };
    for (const auto& [key, known] : cases) EXPECT_EQ(hasSoundKey(key), known) << key;
}

TEST_F(ZDAudioControllerTest, PlayRegistersTheFileAndRecordsTheEffect) {
    const int id = sound.play("Common:001");
    ASSERT_NE(id, -1);
    EXPECT_EQ(audio().getFile(id), "sound/Common_001.mp3");
    EXPECT_FALSE(audio().isLoop(id));
    // Registration goes by the file's bare name, not by the row's key, so rows that share a file
    // share its registration.
    EXPECT_EQ(KQUtils::getEffectFileNameByKey("Common_001"), "sound/Common_001.mp3");
    const ConParam* record = sound.findConParam("Common:001");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->effectId, id);
    EXPECT_EQ(record->effectKey, "Common_001");
    // With no delay and no stop time there is nothing to count down, so the state is 3 although
    // the effect has just begun.
    EXPECT_EQ(record->state, 3);
    EXPECT_FALSE(record->loop);

    // Its blocker "common:028" names no row and never blocks; a second effect joins the first.
    advanceSeconds(0.2);
    const int second = sound.play("Common:001");
    ASSERT_NE(second, -1);
    EXPECT_NE(second, id);
    EXPECT_TRUE(sounding(id));
    // The record follows the newest effect alone. The first one plays on, but the key no longer
    // leads to it.
    EXPECT_EQ(sound.findConParam("Common:001")->effectId, second);
    EXPECT_EQ(stateOf(id), AudioState::Playing);
    // The file lasts 0.5 s and 0.2 s have passed, which leaves 0.3 s.
    EXPECT_NEAR(secondsUntil([&] { return !sounding(id); }), 0.3, 2 * kFrame) << "ends with its file";
}

TEST_F(ZDAudioControllerTest, AKeyThatBlocksItselfWaitsForItsEffectToEnd) {
    const int id = sound.play("Common:004");
    ASSERT_NE(id, -1);
    advanceSeconds(0.2);
    EXPECT_EQ(sound.play("Common:004"), -1);
    KQUtils::pauseEffect(id);
    // Longer than the whole 0.5 s file, so the effect would be over by now if the pause had not
    // held it.
    advanceSeconds(1.0);
    EXPECT_EQ(sound.play("Common:004"), -1) << "a paused effect blocks";
    EXPECT_EQ(sound.findConParam("Common:004")->effectId, id) << "a refused play changes nothing";
    KQUtils::resumeEffect(id);
    EXPECT_GT(secondsUntil([&] { return !sounding(id); }), 0.0);
    const int again = sound.play("Common:004");
    EXPECT_NE(again, -1);
    EXPECT_NE(again, id);
}

TEST_F(ZDAudioControllerTest, AnyListedBlockerThatSoundsRefusesTheRow) {
    // Blockers are separated by commas. The first names no row, and the search must pass over it
    // to reach the others.
    const SoundTemplate blocked = row("sound/Common_001.mp3", "", "Nope:001,Common:004,Common:030");
    const auto playBlocked = [&] { return sound.play("Test:row", 0, 0, false, &blocked, 1.0f); };
    // "Common:030" loops, so it blocks until it is stopped, while "Common:004" below ends by
    // itself.
    const int loop = sound.play("Common:030");
    EXPECT_EQ(playBlocked(), -1) << "the last blocker sounds";
    sound.stop("Common:030");
    const int blocker = sound.play("Common:004");
    EXPECT_EQ(playBlocked(), -1) << "the middle blocker sounds";
    // The blockers are checked before a record is created, so a refused key leaves none behind.
    EXPECT_EQ(sound.findConParam("Test:row"), nullptr) << "refused before anything was made";
    ASSERT_GT(secondsUntil([&] { return !sounding(blocker); }), 0.0);
    EXPECT_FALSE(sounding(loop));
    EXPECT_NE(playBlocked(), -1);
}

TEST_F(ZDAudioControllerTest, ADelayedStartWaitsForTheTickThatUsesUpTheDelay) {
    // "Drinks:007": a start delay of 0.5 s.
    EXPECT_EQ(sound.play("Drinks:007"), -1) << "a new record has no effect yet";
    EXPECT_EQ(recordState("Drinks:007"), 1);
    EXPECT_TRUE(audio().getIds().empty());
    const double started = secondsUntil([&] { return !audio().getIds().empty(); });
    // The delay is used up in ticks of 0.1 s, so the start falls between 0.5 s and the following
    // tick at 0.6 s, with a few frames of slack.
    EXPECT_GE(started, 0.5 - kFrame / 2);
    EXPECT_LE(started, 0.6 + 2 * kFrame);
    const int first = audio().getIds().front();
    EXPECT_EQ(audio().getFile(first), "sound/drinks_007.mp3");
    EXPECT_EQ(recordState("Drinks:007"), 3);

    // A second play while the first still sounds returns the record's id and restarts the wait;
    // the first goes on.
    EXPECT_EQ(sound.play("Drinks:007"), first);
    // The state is that of the waiting start, not of the sound: it is 1 again while the record
    // still holds the first effect's id.
    EXPECT_EQ(recordState("Drinks:007"), 1);
    advanceSeconds(0.3);
    EXPECT_EQ(sound.play("Drinks:007"), first) << "the wait starts again";
    // The tick counts whole 0.1 s steps, the first of which may come right after this play.
    const double restarted =
        secondsUntil([&] { return sound.findConParam("Drinks:007")->effectId != first; });
    // This bound proves the restart. Of the 0.5 s delay one 0.1 s step may be counted at once,
    // which leaves 0.4 s; had the earlier wait gone on, the effect would have come after about 0.2
    // s.
    EXPECT_GE(restarted, 0.4);
    EXPECT_LE(restarted, 0.6 + 2 * kFrame);
    EXPECT_TRUE(sounding(sound.findConParam("Drinks:007")->effectId));
}

TEST_F(ZDAudioControllerTest, ATimedEffectIsStoppedAtTheTickPastItsStopTime) {
    // "Cloth:005" stops after 0.7 s; played looping here, only the controller can end it.
    const int id = sound.play("Cloth:005", 0.7f, 0.0f, true, nullptr, 1.0f);
    ASSERT_NE(id, -1);
    // The call gave a stop time of 0.7 s, so the record counts it down in state 2.
    EXPECT_EQ(recordState("Cloth:005"), 2);
    const double stopped = secondsUntil([&] { return !sounding(id); });
    EXPECT_GT(stopped, 0.7 - kFrame / 2);
    // As with the delay, the stop comes at a tick, so the effect may last up to one 0.1 s step
    // longer than asked.
    EXPECT_LE(stopped, 0.8 + 2 * kFrame);
    EXPECT_EQ(recordState("Cloth:005"), 3);
}

TEST_F(ZDAudioControllerTest, ATimedKeyBlocksItselfForItsWholeStopTime) {
    // The row's file lasts 0.3 s, its stop-after time 0.7 s.
    const int id = sound.play("Cloth:005");
    ASSERT_NE(id, -1);
    // Between the end of the file at 0.3 s and the stop time at 0.7 s: the effect is silent, so
    // the refusal below can only come from the record's state.
    advanceSeconds(0.5);
    ASSERT_FALSE(sounding(id));
    EXPECT_EQ(sound.play("Cloth:005"), -1) << "still in its stop-after time";
    // The tick that passes the stop time moves the record to 3, and that is what opens the key
    // again.
    ASSERT_GT(secondsUntil([&] { return recordState("Cloth:005") == 3; }), 0.0);
    EXPECT_NE(sound.play("Cloth:005"), -1);
}

TEST_F(ZDAudioControllerTest, ASecondPlayStopsOnlyALoopThatStillSounds) {
    struct Case {
        const char* key;
        bool pauseFirst;
        bool firstGoesOn;
    };
    const Case cases[] = {
        {"Common:030", false, false},  // looping, playing
        {"Common:030", true, false},   // looping, paused
        {"Common:002", false, true},   // not looping: both sound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.pauseFirst ? " paused" : ""));
        // A new controller for each case, so no record from an earlier one decides whether the
        // first effect is stopped.
        Controller controller;
        const int first = controller.play(c.key);
        ASSERT_NE(first, -1);
        if (c.pauseFirst) KQUtils::pauseEffect(first);
        advance(3);
        const int second = controller.play(c.key);
        ASSERT_NE(second, -1);
        EXPECT_NE(second, first);
        EXPECT_EQ(sounding(first), c.firstGoesOn);
        EXPECT_TRUE(sounding(second));
        // The engine is shared by the cases; a loop left sounding would reach into the next one.
        audio().stopAll();
    }
}

TEST_F(ZDAudioControllerTest, StopEndsTheKeysEffectAndMarksItFinished) {
    const int loop = sound.play("Common:030");
    const int other = sound.play("Common:002");
    sound.stop("Common:030");
    EXPECT_FALSE(sounding(loop));
    EXPECT_TRUE(sounding(other));
    EXPECT_EQ(recordState("Common:030"), 3);

    // A waiting start that is stopped never starts.
    EXPECT_EQ(sound.play("Drinks:007"), -1);
    sound.stop("Drinks:007");
    advanceSeconds(1.0);
    // The record stays, but its start was called off: after twice the 0.5 s delay it still has no
    // effect id.
    EXPECT_EQ(sound.findConParam("Drinks:007")->effectId, -1);
}

TEST_F(ZDAudioControllerTest, FileChoiceFollowsTheRowsMode) {
    struct Case {
        const char* mode;
        const char* files;
        bool repeats;  // whether one file follows itself
    };
    // A lone file has to follow itself even without repetition, since the choice must always give
    // a file. An empty mode picks at random, as "Random" does.
    const Case cases[] = {
        {"NoRepetitionRandom", "a:b", false},
        {"NoRepetitionRandom", "a:b:c:d", false},
        {"NoRepetitionRandom", "a", true},
        {"", "a:b:c", true},
        {"Random", "a:b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.files);
        Controller controller;
        const SoundTemplate r = row(c.files, c.mode);
        std::vector<std::string> files;
        Controller::split(c.files, ':', files);
        std::vector<std::string> chosen;
        // Sixty choices make it near certain that each of up to four files turns up and that a
        // repeat occurs where the mode allows one.
        for (int i = 0; i < 60; ++i) chosen.push_back(controller.getSoundFilePath("Test:row", &r));
        EXPECT_EQ(std::set<std::string>(chosen.begin(), chosen.end()),
                  std::set<std::string>(files.begin(), files.end()))
            << "every file, and only files of the row";
        bool repeated = false;
        for (size_t i = 1; i < chosen.size(); ++i) repeated = repeated || chosen[i] == chosen[i - 1];
        EXPECT_EQ(repeated, c.repeats);
    }
}

TEST_F(ZDAudioControllerTest, OrderModeCyclesFromTheFirstFileAndKeysKeepTheirOwnPosition) {
    const SoundTemplate r = row("a:b:c", "Order");
    std::vector<std::string> chosen;
    // The fourth choice wraps round to "a". "Test:two" then starts at "a" with the same row, and
    // "Test:one" goes on with "b": the position belongs to the key, not to the row.
    for (int i = 0; i < 4; ++i) chosen.push_back(sound.getSoundFilePath("Test:one", &r));
    chosen.push_back(sound.getSoundFilePath("Test:two", &r));
    chosen.push_back(sound.getSoundFilePath("Test:one", &r));
    EXPECT_EQ(chosen, (std::vector<std::string>{"a", "b", "c", "a", "a", "b"}));
}

TEST_F(ZDAudioControllerTest, TwoFilesWithoutRepetitionAlternateWhenPlayed) {
    // "Music:009" blocks itself: each play waits for the last 0.2 s file to end.
    std::vector<std::string> played;
    for (int i = 0; i < 6; ++i) {
        // The wait of 0.3 s at the end of each pass outlasts the 0.2 s file; without it the key
        // would refuse its own next play.
        const int id = sound.play("Music:009");
        ASSERT_NE(id, -1);
        played.push_back(audio().getFile(id));
        advanceSeconds(0.3);
    }
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
    // The two files take indices 0 and 1 in either order, so the sum is 1. An unregistered file
    // counts as -1 and would spoil it.
    EXPECT_EQ(KQUtils::getEffectIndexByKey("lunette_003") + KQUtils::getEffectIndexByKey("lunette_005"), 1)
        << "both files registered by the first play";
}

TEST_F(ZDAudioControllerTest, ACallersRowIsUsedForPreloadingAndFileChoice) {
    const SoundTemplate ordered =
        row("sound/lunette_003.mp3:sound/lunette_005.mp3:sound/Common_001.mp3", "Order");
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i)
        played.push_back(audio().getFile(sound.play("Test:row", 0, 0, false, &ordered, 0.5f)));
    // The fourth play is back at the first file, so the position carries over from call to call
    // although the row comes from the caller.
    EXPECT_EQ(played, (std::vector<std::string>{"sound/lunette_003.mp3", "sound/lunette_005.mp3",
                                                "sound/Common_001.mp3", "sound/lunette_003.mp3"}));

    // A key of the table plays the caller's file, at the caller's values.
    const SoundTemplate other = row("sound/Common_030.mp3", "");
    const int id = sound.play("Common:002", 0, 0, true, &other, 0.25f);
    // The caller's row wins over the table's row of the same key, while the key still names the
    // record.
    EXPECT_EQ(audio().getFile(id), "sound/Common_030.mp3");
    EXPECT_TRUE(audio().isLoop(id));
    EXPECT_FLOAT_EQ(audio().getVolume(id), 0.25f);
    EXPECT_EQ(KQUtils::getEffectIndexByKey("button"), -1) << "the table row's file is not registered";
}

TEST_F(ZDAudioControllerTest, EachFileIsRegisteredOnceByTheFirstPreloadOfAKey) {
    // "Common:003" and "Common:027" share "sound/Common_002.mp3".
    for (const char* key : {"Common:003", "Common:027", "Common:003", "Common:004"}) sound.preloadOne(key);
    // Indices follow the order of first registration. The second key that uses Common_002 adds
    // nothing, so Common_004 gets 1 and not 2.
    EXPECT_EQ(KQUtils::getEffectIndexByKey("Common_002"), 0);
    EXPECT_EQ(KQUtils::getEffectIndexByKey("Common_004"), 1);
    // Preloading creates the record too, in state 0 and without an effect.
    for (const char* key : {"Common:003", "Common:027", "Common:004"}) EXPECT_EQ(recordState(key), 0) << key;
    EXPECT_FALSE(tickScheduled(sound)) << "preloading plays nothing";

    // Start-up preloads the whole "Common" group.
    for (const SoundTemplate* r : Sounds::Lis("Common")) sound.preloadOne(r->key);
    for (const SoundTemplate* r : Sounds::Lis("Common"))
        EXPECT_NE(sound.findConParam(r->key), nullptr) << r->key;
    // Preloading the group again leaves files that are already registered at their old index.
    EXPECT_EQ(KQUtils::getEffectIndexByKey("Common_004"), 1);
    EXPECT_NE(sound.play("Common:002"), -1);
}

TEST_F(ZDAudioControllerTest, StopAllButTheListedKeysKeepsTheirEffectsStateAndTheMusic) {
    using Call = std::function<void(Controller&)>;
    // The variadic form takes its keys up to a closing nullptr. The braces list them in another
    // order, which must make no difference.
    const std::pair<const char*, Call> listed[] = {
        {"variadic", [](Controller& c) { c.stopAllExcept("Common:002", "Cloth:005", nullptr); }},
        {"braces",
         [](Controller& c) {
             c.stopAllExcept({"Cloth:005", "Common:002"});
         }},
        {"vector",
         [](Controller& c) {
             c.stopAllExcept(std::vector<std::string>{"Common:002", "Cloth:005"});
         }},
    };
    // With no keys to spare, both forms stop every effect of the controller.
    const std::pair<const char*, Call> none[] = {
        {"variadic", [](Controller& c) { c.stopAllExcept(nullptr); }},
        {"braces", [](Controller& c) { c.stopAllExcept({}); }},
    };
    const auto run = [&](const char* form, const Call& call, bool keepListed) {
        SCOPED_TRACE(std::string(form) + (keepListed ? " with keys" : " empty"));
        Controller controller;
        // The music is started through the other controller and is known to KQUtils as background
        // music, not as an effect, so no form of the call may end it.
        sound.playBackgroundMusic("BGM:001", -1);
        const int music = KQUtils::getBackgroundMusicId();
        const int button = controller.play("Common:002");
        const int timed = controller.play("Cloth:005");
        const int loop = controller.play("Common:030");
        call(controller);
        EXPECT_TRUE(sounding(music));
        EXPECT_EQ(sounding(button), keepListed);
        EXPECT_EQ(sounding(timed), keepListed);
        EXPECT_FALSE(sounding(loop));
        // A spared key keeps its countdown as well: in state 2 its stop time still runs. A stopped
        // one is set to 3, so no later tick acts on it.
        EXPECT_EQ(controller.findConParam("Cloth:005")->state, keepListed ? 2 : 3);
        EXPECT_EQ(controller.findConParam("Common:030")->state, 3) << "marked finished, not dropped";
        // Effects and music live outside the controller and would otherwise sound on into the next
        // form.
        audio().stopAll();
        KQUtils::stopBackgroundMusic();
    };
    for (const auto& [form, call] : listed) run(form, call, true);
    for (const auto& [form, call] : none) run(form, call, false);
}

TEST_F(ZDAudioControllerTest, ClearAllButTheListedKeysDropsRecordsAndRegistrations) {
    using Call = std::function<void(Controller&)>;
    // "Nope:001" has no row and no record; a spared key like that is passed over without harm.
    const std::pair<const char*, Call> listed[] = {
        {"variadic", [](Controller& c) { c.clearAllExcept("Common:002", "Nope:001", nullptr); }},
        {"braces",
         [](Controller& c) {
             c.clearAllExcept({"Common:002", "Nope:001"});
         }},
        {"vector",
         [](Controller& c) {
             c.clearAllExcept(std::vector<std::string>{"Common:002", "Nope:001"});
         }},
    };
    const std::pair<const char*, Call> none[] = {
        {"variadic", [](Controller& c) { c.clearAllExcept(nullptr); }},
        {"braces", [](Controller& c) { c.clearAllExcept({}); }},
    };
    const auto run = [&](const char* form, const Call& call, bool keepListed) {
        SCOPED_TRACE(std::string(form) + (keepListed ? " with keys" : " empty"));
        Controller controller;
        // The order fixes the indices checked below: "button" takes 0 and "Common_004" takes 1,
        // followed by the two files of "Music:009".
        for (const char* key : {"Common:002", "Common:004", "Music:009"})
            ASSERT_NE(controller.play(key), -1) << key;
        call(controller);
        EXPECT_EQ(controller.findConParam("Common:002") != nullptr, keepListed);
        EXPECT_EQ(controller.findConParam("Common:004"), nullptr);
        EXPECT_EQ(controller.findConParam("Music:009"), nullptr);
        // A spared key keeps its file registered at the old index; a dropped key's file is unknown
        // again, shown by -1.
        EXPECT_EQ(KQUtils::getEffectIndexByKey("button"), keepListed ? 0 : -1);
        EXPECT_EQ(KQUtils::getEffectIndexByKey("Common_004"), -1);
        EXPECT_EQ(KQUtils::getEffectIndexByKey("lunette_003"), -1);

        // Dropped keys register their files again; a kept key's files stayed registered.
        audio().stopAll();
        EXPECT_NE(controller.play("Common:002"), -1);
        EXPECT_NE(controller.play("Common:004"), -1);
        // Both passes end at 1. If "Common:002" was spared, "button" still holds 0; if it was
        // dropped, its play just above took 0 again. Registering a spared file twice would push
        // this to 2.
        EXPECT_EQ(KQUtils::getEffectIndexByKey("Common_004"), 1) << "\"button\" is registered once";
        // Registrations are kept in KQUtils and not in the controller, so they are emptied here
        // for the next pass to count from 0.
        controller.clearAllExcept(nullptr);
        audio().stopAll();
    };
    for (const auto& [form, call] : listed) run(form, call, true);
    for (const auto& [form, call] : none) run(form, call, false);
}

TEST_F(ZDAudioControllerTest, BackgroundMusicTakesTheRowsVolumeForMinusOne) {
    struct Case {
        const char* key;
        float volume;
        const char* file;
        float heard;
    };
    // A volume of -1 asks for the row's own and any other value is used as given. The last case
    // shows that a row's 0 is a real volume and is heard as silence.
    const Case cases[] = {
        {"BGM:001", -1.0f, "sound/bgm_001.mp3", 1.0f},
        {"BGM:001", 0.5f, "sound/bgm_001.mp3", 0.5f},
        {"Common:008", -1.0f, "sound/Common_008.mp3", 0.0f},  // a row of volume 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.volume));
        sound.playBackgroundMusic(c.key, c.volume);
        const int id = KQUtils::getBackgroundMusicId();
        ASSERT_NE(id, -1);
        EXPECT_EQ(audio().getFile(id), c.file);
        // Music loops whatever the row, even for "Common:008", which is not from the music group.
        EXPECT_TRUE(audio().isLoop(id));
        EXPECT_FLOAT_EQ(audio().getEffectiveVolume(id), c.heard);
        EXPECT_EQ(sound.findConParam(c.key), nullptr) << "music keeps no record";
        KQUtils::stopBackgroundMusic();
    }
    // Music has no delay or stop time to count, so it needs no tick.
    EXPECT_FALSE(tickScheduled(sound));
}

TEST_F(ZDAudioControllerTest, AFadeMovesTheKeysEffectToItsTargetThenMayStopIt) {
    for (const bool stopAtEnd : {true, false}) {
        SCOPED_TRACE(stopAtEnd ? "stop at end" : "keep playing");
        Controller controller;
        // The file outlasts the 0.7 s watched here, so if the sound ends it was the fade that
        // ended it.
        const int id = controller.play("Music:006");  // a 2 s file
        ASSERT_NE(id, -1);
        int done = 0;
        controller.setVolumeFadeTo("Music:006", 0.6f, 0.0f, 0.0f, stopAtEnd, [&done] { ++done; });
        advanceSeconds(0.3);
        // Halfway through the 0.6 s fade the volume is near the middle; the wide bounds allow for
        // the frame steps.
        EXPECT_GT(audio().getVolume(id), 0.3f);
        EXPECT_LT(audio().getVolume(id), 0.7f);
        EXPECT_EQ(done, 0);
        advanceSeconds(0.4);
        // The count also shows that the callback does not run again once the fade is over.
        EXPECT_EQ(done, 1);
        EXPECT_EQ(sounding(id), !stopAtEnd);
        if (!stopAtEnd) {
            EXPECT_FLOAT_EQ(audio().getVolume(id), 0.0f);
        }
        EXPECT_EQ(controller.findConParam("Music:006")->state, 3);
        audio().stopAll();
    }
}

TEST_F(ZDAudioControllerTest, AFadeEndsSafelyAfterItsControllerIsGone) {
    auto* controller = new Controller();
    const int id = controller->play("Music:006");
    int done = 0;
    controller->setVolumeFadeTo("Music:006", 0.3f, 0.0f, 0.1f, true, [&done] { ++done; });
    // The controller is gone from here on and the pointer must not be used; the fade has to finish
    // with what it holds itself.
    controller->release();
    // Time enough for the fade to end, yet far short of the 2 s file, so the silence checked below
    // is not the file running out.
    advanceSeconds(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(sounding(id)) << "the fade itself stops its sound";
}

TEST_F(ZDAudioControllerTest, AControllerOutlivesItsDirector) {
    auto* controller = new Controller();
    // The delayed start leaves a tick scheduled, so the controller still has an entry with the
    // director that is destroyed next.
    ASSERT_EQ(controller->play("Drinks:007"), -1);
    engine::Director::destroyInstance();
    controller->release();  // the scheduler is gone: nothing to unschedule

    // The game's one controller meets a new director: its tick is scheduled there on the next play.
    ASSERT_EQ(sound.play("Drinks:007"), -1);
    engine::Director::destroyInstance();
    engine::AudioEngine::destroyInstance();
    // A known state again, set after the controller's first play, so that a second seeding from
    // the clock would show below.
    engine::Random::instance().seed(kSeed);
    EXPECT_EQ(sound.play("Drinks:007"), -1);
    // The controller may not rely on having scheduled its tick once: that entry went with the old
    // director, and without a new one the delay would never run out.
    EXPECT_TRUE(tickScheduled(sound));
    EXPECT_EQ(engine::Random::instance().next(), [] {
        engine::Random unseeded(kSeed);
        unseeded.next();
        return unseeded.next();
    }()) << "the generator is seeded only once";
    // The effect does start, so the new tick is not just scheduled but counts the delay down.
    EXPECT_GT(secondsUntil([&] { return !audio().getIds().empty(); }), 0.0);
}

TEST_F(ZDAudioControllerTest, SplitAppendsEveryPieceEmptyOnesIncluded) {
    // The output starts with "x" to show that pieces are appended and nothing is cleared. A text
    // with n separators gives n + 1 pieces: "a::b" gives "a", "" and "b", and an empty text gives
    // one empty piece.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a:b", {"x", "a", "b"}},      {"", {"x", ""}},
        {"a:", {"x", "a", ""}},        {":a", {"x", "", "a"}},
        {"a::b", {"x", "a", "", "b"}}, {"sound/a.mp3", {"x", "sound/a.mp3"}},
    };
    for (const auto& [text, pieces] : cases) {
        std::vector<std::string> out{"x"};
        Controller::split(text, ':', out);
        EXPECT_EQ(out, pieces) << '"' << text << '"';
    }
}

}  // namespace
