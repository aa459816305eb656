#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/jni/JavaBridge.h"
#include "engine/jni/JavaSideSimulator.h"
#include "framework/core/KQUtils.h"
#include "tests/support/EngineTest.h"

namespace engine {

inline void PrintTo(const JavaCall& call, std::ostream* os) {
    *os << call.method << "(" << call.code << ", " << call.extra << ", \"" << call.parameter << "\")";
}

}  // namespace engine

namespace kqtest {

/// One engine custom event as a listener saw it: its name, the frame it came in and its Value payload.
struct PostedEvent {
    std::string name;
    uint64_t frame;
    engine::Value value;
};

/// An engine test with fresh KQUtils platform state, a fresh audio engine and the recording Java side.
class KQPlatformTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioEngine::destroyInstance();
        KQUtils::resetPlatformState();
        engine::JavaBridge::setSimulator(_java);
    }

    void TearDown() override {
        engine::JavaBridge::setSimulator(nullptr);
        engine::JavaBridge::setAnswerHandler(nullptr);
        KQUtils::resetPlatformState();
        engine::AudioEngine::destroyInstance();
        EngineTest::TearDown();
    }

    engine::JavaSideSimulator& java() { return *_java; }
    engine::AudioEngine& audio() { return *engine::AudioEngine::getInstance(); }

    /// The calls that reached the Java side since the last clear.
    const std::vector<engine::JavaCall>& calls() const { return _java->getCalls(); }

    /// Records every event of these names into events().
    void listen(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            director()->getEventDispatcher()->addCustomEventListener(
                name, [this](engine::EventCustom* event) {
                    auto* value = static_cast<engine::Value*>(event->getUserData());
                    _events.push_back({event->getEventName(), director()->getTotalFrames(),
                                       value ? *value : engine::Value()});
                });
        }
    }
    const std::vector<PostedEvent>& events() const { return _events; }

private:
    std::shared_ptr<engine::JavaSideSimulator> _java = std::make_shared<engine::JavaSideSimulator>();
    std::vector<PostedEvent> _events;
};

}  // namespace kqtest
