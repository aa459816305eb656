#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Color.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/InputInjector.h"
#include "engine/jni/JavaBridge.h"
#include "engine/jni/JavaSideSimulator.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQUtils.h"
#include "kit/ZDToolbar.h"
#include "tests/support/SceneRenderTest.h"

namespace kittest {

/// A drawing engine test for the UI kit: the game's design size 768 x 1363 on a small frame, a running
/// scene, fresh KQUtils platform state with the recording Java side, fresh toolbar key stamps, the
/// writable folder on the search paths for generated pictures, and injected touches and keys.
class KitTest : public enginetest::SceneRenderTest {
protected:
    static constexpr float kWidth = 768, kHeight = 1363;

    KitTest()
        : SceneRenderTest(engine::Size(64, 114), engine::Size(kWidth, kHeight),
                          engine::ResolutionPolicy::ExactFit) {}

    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::AudioEngine::destroyInstance();
        KQUtils::resetPlatformState();
        engine::JavaBridge::setSimulator(_java);
        ZDToolbar::resetKeyTimes();
        ZDToolbar::setBackKeyEnabled(true);
        engine::FileUtils::instance().addSearchPath(writablePath());
        _scene = runScene();
    }

    void TearDown() override {
        KQBase::globalMovingTouchId = -1;
        ZDToolbar::resetKeyTimes();
        ZDToolbar::setBackKeyEnabled(true);
        engine::JavaBridge::setSimulator(nullptr);
        engine::JavaBridge::setAnswerHandler(nullptr);
        KQUtils::resetPlatformState();
        engine::AudioEngine::destroyInstance();
        SceneRenderTest::TearDown();
    }

    engine::Scene* scene() const { return _scene; }
    engine::JavaSideSimulator& java() { return *_java; }

    /// A width x height picture of one colour in the writable folder; returns its name.
    std::string png(const std::string& name, int width, int height,
                    engine::Color4B color = engine::Color4B(200, 80, 80, 255)) {
        engine::FileUtils::instance().createDirectory(writablePath() + name.substr(0, name.rfind('/') + 1));
        EXPECT_TRUE(enginetest::writeTestPng(
            writablePath() + name, width, height,
            std::vector<engine::Color4B>(static_cast<size_t>(width * height), color)));
        return name;
    }

    /// A framework layer of the size at the position (bottom-left corner), added to parent when given.
    static KQLayer* panel(float x, float y, float width, float height, engine::Node* parent = nullptr,
                          int z = 0) {
        KQLayer* layer = KQLayer::create();
        layer->setContentSize(engine::Size(width, height));
        layer->setPosition(x, y);
        if (parent) parent->addChild(layer, z);
        return layer;
    }

    /// A tap at a world point: began, then ended, each followed by a frame.
    void tap(engine::Vec2 point) {
        input.touchBegan(1, point);
        frame();
        input.touchEnded(1, point);
        frame();
    }
    /// Releases the key, then runs a frame.
    void release(int keyCode) {
        input.keyReleased(keyCode);
        frame();
    }
    void pressBack() { release(engine::KeyCode::BACK); }

    engine::InputInjector input;

private:
    std::shared_ptr<engine::JavaSideSimulator> _java = std::make_shared<engine::JavaSideSimulator>();
    engine::Scene* _scene = nullptr;
};

}  // namespace kittest
