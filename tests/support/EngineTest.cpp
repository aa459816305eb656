#include "tests/support/EngineTest.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Ref.h"
#include "engine/render/GLView.h"

namespace enginetest {

void EngineTest::SetUp() {
    auto clock = std::make_unique<engine::VirtualClock>();
    _clock = clock.get();
    engine::Clock::setInstance(std::move(clock));

    char pattern[] = "/tmp/fs-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    _writablePath = std::string(dir) + "/";

    engine::Director* d = director();
    engine::GLView* view = engine::GLView::createWithFrameSize("test", engine::Size(768, 1363));
    view->setDesignResolutionSize(768, 1363, engine::ResolutionPolicy::NoBorder);
    d->setOpenGLView(view);
}

void EngineTest::TearDown() {
    engine::Director::destroyInstance();
    engine::AutoreleasePool::instance().drain();
    engine::Clock::setInstance(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(_writablePath, ignored);
}

void EngineTest::advance(int frames, float dt) {
    for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
}

void EngineTest::advanceSeconds(double seconds, float dt) {
    advance(static_cast<int>(std::ceil(seconds / dt - 1e-6)), dt);
}

engine::Scene* EngineTest::runScene(engine::Scene* scene) {
    if (!scene) scene = engine::Scene::create();
    director()->runWithScene(scene);
    advance(1);
    return scene;
}

}  // namespace enginetest
