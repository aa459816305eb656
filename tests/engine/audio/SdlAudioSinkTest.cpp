#include "engine/audio/sdl/SdlAudioSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

/// Selects SDL's dummy audio driver, which runs the device thread without any hardware.
class DummyAudioDriver {
public:
    DummyAudioDriver() {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        if (old) _old = old;
        _hadOld = old != nullptr;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DummyAudioDriver() {
        if (_hadOld) {
            setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::string _old;
    bool _hadOld = false;
};

TEST(SdlAudioSinkTest, DeviceThreadPlaysASoundToItsEnd) {
    DummyAudioDriver driver;
    std::unique_ptr<SdlAudioSink> sink = SdlAudioSink::open();
    ASSERT_NE(sink, nullptr);
    EXPECT_GT(sink->getOutputRate(), 0);

    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sampleRate = 22050;
    pcm->channels = 1;
    pcm->samples.assign(1100, 1000);  // 0.05 s
    sink->start(1, pcm, false, 1.0f, 0);
    sink->start(2, pcm, true, 1.0f, 0);
    sink->setPaused(2, true);
    EXPECT_EQ(sink->getVoiceCount(), 2u);

    // The device consumes the sound in real time; give it far more than its length.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sink->getVoiceCount() > 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(sink->getVoiceCount(), 1u) << "the paused loop stays";
    sink->stop(2);
    EXPECT_EQ(sink->getVoiceCount(), 0u);
}

}  // namespace
}  // namespace engine
