#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Color.h"
#include "engine/events/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQBase.h"
#include "tests/support/SceneRenderTest.h"

namespace kqtest {

/// A drawing engine test for the framework's nodes: a running scene, the writable folder on the
/// search paths for generated pictures, and touches injected at world points.
class KQNodeFixture : public enginetest::SceneRenderTest {
protected:
    using SceneRenderTest::SceneRenderTest;

    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::FileUtils::instance().addSearchPath(writablePath());
        _scene = runScene();
    }
    void TearDown() override {
        KQBase::globalMovingTouchId = -1;
        SceneRenderTest::TearDown();
    }

    /// A width x height picture of one colour in the writable folder; returns its name.
    std::string png(const std::string& name, int width, int height, engine::Color4B color) {
        EXPECT_TRUE(enginetest::writeTestPng(
            writablePath() + name, width, height,
            std::vector<engine::Color4B>(static_cast<size_t>(width * height), color)));
        return name;
    }

    /// Frames (with real time for the texture loader) until pred holds, for at most about 2 s.
    template <typename Pred>
    bool runUntil(Pred pred) {
        for (int i = 0; i < 2000 && !pred(); ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }

    /// A tap at a world point: began, then ended, each followed by a frame.
    void tap(engine::Vec2 point) {
        touches.touchBegan(1, point);
        frame();
        touches.touchEnded(1, point);
        frame();
    }

    engine::Scene* scene() const { return _scene; }

    engine::InputInjector touches;

private:
    engine::Scene* _scene = nullptr;
};

}  // namespace kqtest
