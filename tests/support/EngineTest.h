#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDirectory.h"

namespace enginetest {

/// A fresh director on a 768 x 1363 design view, a virtual clock, a temporary
/// writable folder with its own key-value store, search paths reset to the sample
/// pack, and an empty log capture. Frames advance by a fixed 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    /// Runs n frames of dt seconds each.
    void advance(int frames, float dt = kFrame);
    /// Runs frames until `seconds` have passed (rounded up to whole frames).
    void advanceSeconds(double seconds, float dt = kFrame);
    /// Makes `scene` the running scene (entered after one frame).
    engine::Scene* runScene(engine::Scene* scene = nullptr);

    engine::Director* director() const { return engine::Director::getInstance(); }
    const std::string& writablePath() const { return _writable.path(); }
    engine::VirtualClock& clock() const { return *_clock; }
    /// A new virtual clock at its start time in place of the current one.
    void restartClock();

private:
    TempDirectory _writable{"fs-engine"};
    engine::VirtualClock* _clock = nullptr;
};

}  // namespace enginetest
