/*
 * Plays sounds through AudioEngine on simulated frames and checks ids, states, positions, volumes,
 * callbacks and caching. The tests move time with advance() and advanceSeconds(), so the end of a
 * sound can be pinned to a single frame. Each test gets a new engine and newly written WAV files,
 * because ids, cached decodes and the volume factor live in the one AudioEngine instance.
 * RecordingSink takes the place of the output and turns each call into a line of text, which lets
 * whole call sequences be compared.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class AudioEngineTest : public enginetest::EngineTest {
protected:
    // Destroying the instance makes ids start at 1 again and drops cached decodes. The search path
    // lets names such as sound/half.wav resolve to the files written here. text.mp3 has the name
    // of a sound but plain text inside, for the decode failure.
    void SetUp() override {
        EngineTest::SetUp();
        AudioEngine::destroyInstance();
        FileUtils& files = FileUtils::instance();
        files.addSearchPath(writablePath());
        files.createDirectory(writablePath() + "sound");
        writeSound("sound/half.wav", 0.5);
        writeSound("sound/tenth.wav", 0.1);
        files.writeStringToFile("not a sound", writablePath() + "sound/text.mp3");
    }

    // The engine goes first, before the base class undoes its own set-up.
    void TearDown() override {
        AudioEngine::destroyInstance();
        EngineTest::TearDown();
    }

    // When the write fails, ASSERT_TRUE leaves this helper but not the test that called it.
    void writeSound(const std::string& name, double seconds) {
        ASSERT_TRUE(FileUtils::instance().writeDataToFile(enginetest::makeWavOfLength(seconds),
                                                          writablePath() + name));
    }

    /// Frames of kFrame seconds until a sound of `seconds` has played to its end.
    static int framesFor(double seconds) { return static_cast<int>(std::ceil(seconds / kFrame - 1e-6)); }

    // Asks for the instance on every call, so no reference is kept across destroyInstance().
    AudioEngine& audio() { return *AudioEngine::getInstance(); }
};

TEST_F(AudioEngineTest, IdsStartAtOneAndOnlyGrowAndFailuresGiveMinusOne) {
    EXPECT_EQ(audio().play("sound/half.wav"), 1);
    EXPECT_EQ(audio().play("sound/tenth.wav", true), 2);

    EXPECT_EQ(audio().play("sound/missing.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(Log::contains("sound file not found: sound/missing.wav"));
    EXPECT_EQ(audio().play("sound/text.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(Log::contains("cannot decode"));

    audio().stopAll();
    // The two failed calls used up no id, and stopAll() does not restart the count.
    EXPECT_EQ(audio().play("sound/half.wav"), 3);
    EXPECT_EQ(audio().getIds(), std::vector<int>{3});
}

TEST_F(AudioEngineTest, NonLoopingSoundFinishesAfterItsLengthOnce) {
    const struct {
        const char* file;
        double length;
    } cases[] = {{"sound/half.wav", 0.5}, {"sound/tenth.wav", 0.1}, {"sound/beep.mp3", 0.5}};
    for (const auto& c : cases) {
        // The callback refers to this vector, which works because each sound ends within its own
        // pass of the loop.
        std::vector<std::pair<int, std::string>> finished;
        const int id = audio().play(c.file);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID) << c.file;
        audio().setFinishCallback(
            id, [&finished](int soundId, const std::string& file) { finished.emplace_back(soundId, file); });
        // A sound counts as Starting until the first frame is advanced.
        EXPECT_EQ(audio().getState(id), AudioState::Starting) << c.file;
        EXPECT_EQ(audio().getFile(id), c.file);
        EXPECT_FALSE(audio().isLoop(id));
        // The MP3's length is known to within one MP3 frame, so the frame count below is taken
        // from the reported duration and not from c.length.
        EXPECT_NEAR(audio().getDuration(id), c.length, 576.0 / 22050) << c.file;

        const int frames = framesFor(audio().getDuration(id));
        // For 0.5 s this is 29 of 30 frames, the last point at which the sound must still be
        // playing.
        advance(frames - 1);
        EXPECT_EQ(audio().getState(id), AudioState::Playing) << c.file;
        EXPECT_NEAR(audio().getPosition(id), (frames - 1) * kFrame, 1e-4) << c.file;
        EXPECT_TRUE(finished.empty()) << c.file;

        advance(1);
        // A finished sound is forgotten, so its id now answers like an unknown one.
        EXPECT_EQ(audio().getState(id), AudioState::Unknown) << c.file;
        EXPECT_EQ(audio().getPosition(id), -1) << c.file;
        // Another half second gives a wrongly repeated callback the time to show up.
        advance(30);
        EXPECT_EQ(finished, (std::vector<std::pair<int, std::string>>{{id, c.file}})) << c.file;
    }
}

TEST_F(AudioEngineTest, PausedTimeDoesNotCount) {
    const int id = audio().play("sound/half.wav");
    bool finished = false;
    audio().setFinishCallback(id, [&finished](int, const std::string&) { finished = true; });
    advance(10);
    audio().pause(id);
    EXPECT_EQ(audio().getState(id), AudioState::Paused);
    // Two seconds, four times the length of the sound, so a clock that ran on would have ended it.
    advance(120);
    EXPECT_EQ(audio().getState(id), AudioState::Paused);
    EXPECT_NEAR(audio().getPosition(id), 10 * kFrame, 1e-4);

    audio().resume(id);
    EXPECT_EQ(audio().getState(id), AudioState::Playing);
    // 30 - 10 - 1 = 19 frames lead to one frame before the end, however long the pause was.
    advance(framesFor(0.5) - 10 - 1);
    EXPECT_FALSE(finished);
    advance(1);
    EXPECT_TRUE(finished);
}

TEST_F(AudioEngineTest, LoopingSoundNeverFinishesAndItsPositionWraps) {
    const int id = audio().play("sound/tenth.wav", true);
    bool finished = false;
    audio().setFinishCallback(id, [&finished](int, const std::string&) { finished = true; });
    EXPECT_TRUE(audio().isLoop(id));
    for (int second = 0; second < 3; ++second) {
        // The sound lasts 6 frames and 37 = 6 * 6 + 1, so the passes stop at 1, 2 and 3 frames
        // into it, each time at a new place.
        advance(37);
        EXPECT_EQ(audio().getState(id), AudioState::Playing);
        EXPECT_GE(audio().getPosition(id), 0.0);
        EXPECT_LT(audio().getPosition(id), 0.1);
    }
    // 111 frames are 1.85 s: 18 full rounds and 0.05 s.
    EXPECT_NEAR(audio().getPosition(id), std::fmod(111 * kFrame, 0.1), 1e-4);
    EXPECT_FALSE(finished);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndTheFactorScalesAllButExactSounds) {
    const int loud = audio().play("sound/half.wav", true, 1.7f);
    const int negative = audio().play("sound/half.wav", true, -0.5f);
    EXPECT_FLOAT_EQ(audio().getVolume(loud), 1.0f);
    EXPECT_FLOAT_EQ(audio().getVolume(negative), 0.0f);

    audio().setEffectVolumeFactor(0.5f);
    EXPECT_FLOAT_EQ(audio().getEffectiveVolume(loud), 1.0f) << "the factor alone leaves playing sounds";
    // New sounds pick the factor up at once, 0.8 * 0.5 = 0.4. The last argument of the next call
    // marks music as exact, which keeps the factor off it.
    const int effect = audio().play("sound/half.wav", true, 0.8f);
    const int music = audio().play("sound/half.wav", true, 0.8f, true);
    EXPECT_FLOAT_EQ(audio().getEffectiveVolume(effect), 0.4f);
    EXPECT_FLOAT_EQ(audio().getEffectiveVolume(music), 0.8f);
    EXPECT_TRUE(audio().isExactVolume(music));

    // Setting a volume brings in the current factor as well: 0.6 * 0.5 = 0.3.
    audio().setVolume(effect, 0.6f);
    EXPECT_FLOAT_EQ(audio().getVolume(effect), 0.6f);
    EXPECT_FLOAT_EQ(audio().getEffectiveVolume(effect), 0.3f);
    // 2.0 is clamped to 1, and being exact the sound then plays at 1 instead of 0.5.
    audio().setVolume(effect, 2.0f, true);
    EXPECT_FLOAT_EQ(audio().getVolume(effect), 1.0f);
    EXPECT_FLOAT_EQ(audio().getEffectiveVolume(effect), 1.0f);
    // NaN is neither below 0 nor above 1, so a plain range check would let it through; it has to
    // count as 0.
    audio().setVolume(effect, std::nanf(""));
    EXPECT_FLOAT_EQ(audio().getVolume(effect), 0.0f);
    // Makes effect exact again, so that the next step can show the flag being cleared.
    audio().setVolume(effect, 0.6f, true);

    // Unlike setEffectVolumeFactor(), this reaches sounds that are already playing and ends their
    // exactness, except for the id passed.
    audio().applyEffectVolumeFactor(0.0f, music);
    EXPECT_FLOAT_EQ(audio().getEffectVolumeFactor(), 0.0f);
    for (int id : {loud, negative, effect}) {
        EXPECT_FLOAT_EQ(audio().getEffectiveVolume(id), 0.0f) << id;
        EXPECT_FALSE(audio().isExactVolume(id)) << id;
    }
    EXPECT_FLOAT_EQ(audio().getVolume(effect), 0.6f) << "the own volume stays";
    EXPECT_FLOAT_EQ(audio().getEffectiveVolume(music), 0.8f);

    // The factor is clamped to 1. With no id passed, music is included and loses its exactness,
    // and effect returns to 0.6 because its own volume was kept.
    audio().applyEffectVolumeFactor(3.0f);
    EXPECT_FLOAT_EQ(audio().getEffectVolumeFactor(), 1.0f);
    EXPECT_FLOAT_EQ(audio().getEffectiveVolume(effect), 0.6f);
    EXPECT_FALSE(audio().isExactVolume(music));
    EXPECT_FLOAT_EQ(audio().getVolume(AudioEngine::INVALID_AUDIO_ID), 0.0f);
}

TEST_F(AudioEngineTest, AllOperationsKeepTheExceptedIds) {
    int finishCalls = 0;
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(audio().play("sound/half.wav"));
        audio().setFinishCallback(ids.back(), [&finishCalls](int, const std::string&) { ++finishCalls; });
    }
    advance(1);
    // Pauses 1, 2 and 3; the resumeAll() below then wakes 2 and 3, which leaves 1 as the one
    // paused sound.
    audio().pauseAll({ids[0]});
    EXPECT_EQ(audio().getState(ids[0]), AudioState::Playing);
    EXPECT_EQ(audio().getState(ids[3]), AudioState::Paused);
    audio().resumeAll({ids[1]});
    EXPECT_EQ(audio().getState(ids[1]), AudioState::Paused);
    EXPECT_EQ(audio().getState(ids[2]), AudioState::Playing);

    // 0 belongs to no sound, since ids start at 1, and does no harm in the list.
    audio().stopAll({ids[1], ids[3], 0});
    EXPECT_EQ(audio().getIds(), (std::vector<int>{ids[1], ids[3]}));
    EXPECT_EQ(audio().getState(ids[0]), AudioState::Unknown);
    EXPECT_EQ(audio().getState(ids[1]), AudioState::Paused);
    EXPECT_EQ(audio().getState(ids[3]), AudioState::Playing);
    advanceSeconds(1);
    EXPECT_EQ(finishCalls, 1) << "stopped sounds do not call back; the paused one waits";
}

TEST_F(AudioEngineTest, FinishCallbackMayPlayAndStopSounds) {
    const int first = audio().play("sound/tenth.wav");
    const int other = audio().play("sound/half.wav", true);
    int next = AudioEngine::INVALID_AUDIO_ID;
    // Runs from inside a frame, so the engine must cope with sounds being removed and added while
    // it is finishing another.
    audio().setFinishCallback(first, [&](int, const std::string&) {
        audio().stop(other);
        next = audio().play("sound/tenth.wav");
    });
    advanceSeconds(0.1);
    EXPECT_EQ(next, 3);
    EXPECT_EQ(audio().getIds(), std::vector<int>{next});
    // The new sound gets its full 6 frames, counted from the frame in which the first one ended.
    advanceSeconds(0.1);
    EXPECT_EQ(audio().getState(next), AudioState::Unknown);
}

TEST_F(AudioEngineTest, DecodedFilesAreCachedUntilUncached) {
    std::vector<bool> results;
    auto record = [&results](bool loaded) { results.push_back(loaded); };
    // results is read straight after these calls, so record must have run before preload()
    // returns, on failure too.
    EXPECT_TRUE(audio().preload("sound/half.wav", record));
    EXPECT_FALSE(audio().preload("sound/missing.wav", record));
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    // The same file now holds a shorter sound: the cached decode is still used until it is dropped.
    writeSound("sound/half.wav", 0.25);
    const int cached = audio().play("sound/half.wav");
    EXPECT_DOUBLE_EQ(audio().getDuration(cached), 0.5);
    audio().uncache("sound/half.wav");
    // 0.25 s and 0.125 s are exact in binary and whole numbers of frames at 8000 Hz, so these
    // lengths can be compared without a margin.
    EXPECT_DOUBLE_EQ(audio().getFileDuration("sound/half.wav"), 0.25);
    EXPECT_DOUBLE_EQ(audio().getDuration(cached), 0.5) << "a playing sound keeps its samples";

    writeSound("sound/half.wav", 0.125);
    audio().uncacheAll();
    EXPECT_DOUBLE_EQ(audio().getFileDuration("sound/half.wav"), 0.125);
    EXPECT_EQ(audio().getFileDuration("sound/missing.wav"), -1);
}

/// Writes what the engine tells its output, one line per call.
class RecordingSink final : public AudioSink {
public:
    // Keeps a reference, so the vector has to outlive the sink.
    explicit RecordingSink(std::vector<std::string>& lines) : _lines(lines) {}
    void start(int id, std::shared_ptr<const PcmBuffer> pcm, bool loop, float gain,
               size_t startFrame) override {
        // The position after at= counts frames of the sound, not frames of the game.
        _lines.push_back("start " + std::to_string(id) + " frames=" + std::to_string(pcm->frameCount()) +
                         (loop ? " loop" : "") + " gain=" + gainText(gain) +
                         " at=" + std::to_string(startFrame));
    }
    void setGain(int id, float gain) override {
        _lines.push_back("gain " + std::to_string(id) + " " + gainText(gain));
    }
    void setPaused(int id, bool paused) override {
        _lines.push_back((paused ? "pause " : "resume ") + std::to_string(id));
    }
    void stop(int id) override { _lines.push_back("stop " + std::to_string(id)); }

private:
    static std::string gainText(float gain) {
        // Whole percent hides float error: 0.8 * 0.5 is written as 40.
        return std::to_string(static_cast<int>(std::lround(gain * 100)));
    }
    std::vector<std::string>& _lines;
};

TEST_F(AudioEngineTest, TheSinkHearsWhatTheEngineDecides) {
    std::vector<std::string> first;
    audio().setSink(std::make_unique<RecordingSink>(first));
    audio().setEffectVolumeFactor(0.5f);
    audio().play("sound/tenth.wav", false, 0.8f);
    const int music = audio().play("sound/half.wav", true, 0.8f, true);
    // Already paused, so this second call must not reach the sink; one "pause 2" is expected.
    audio().pause(music);
    audio().pause(music);
    // Three frames are 0.05 s, or 400 of the sound's 800 sample frames, which is where the next
    // sink has to take it up.
    advance(3);
    audio().applyEffectVolumeFactor(1.0f, music);

    // A new sink takes the sounds over where they are.
    std::vector<std::string> second;
    // The old sink is told to stop both sounds, and the new one gets them with their present gain
    // and position. Music was paused before a frame had passed, so it starts at 0 and its pause is
    // repeated right after the start.
    audio().setSink(std::make_unique<RecordingSink>(second));
    // Sound 1 has 0.05 s left and ends here, so its "stop 1" comes from the engine and not from a
    // call in the test.
    advanceSeconds(0.1);
    audio().resume(music);
    audio().stop(music);

    EXPECT_EQ(first, (std::vector<std::string>{"start 1 frames=800 gain=40 at=0",
                                               "start 2 frames=4000 loop gain=80 at=0", "pause 2",
                                               "gain 1 80", "stop 1", "stop 2"}));
    EXPECT_EQ(second, (std::vector<std::string>{"start 1 frames=800 gain=80 at=400",
                                                "start 2 frames=4000 loop gain=80 at=0", "pause 2", "stop 1",
                                                "resume 2", "stop 2"}));
    // Takes the sink away while second still exists; otherwise the engine would keep a sink that
    // refers to a local of a finished test.
    audio().setSink(nullptr);
}

}  // namespace
}  // namespace engine
