/*
 * Gives a test its own clock, writable folder, key-value store and view, then drops the
 * process-wide engine state afterwards. Time is driven by hand: the advancing helpers all end in
 * the director's main loop, called once per frame.
 */
#include "tests/support/EngineTest.h"

#include <cmath>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/render/GLView.h"

namespace enginetest {

void EngineTest::SetUp() {
    // A failed ASSERT leaves only this function, so a derived SetUp has to check HasFatalFailure
    // itself.
    ASSERT_FALSE(writablePath().empty());
    restartClock();

    engine::FileUtils& files = engine::FileUtils::instance();
    const char* resources = std::getenv("FS_RESOURCES");
    if (resources) files.setResourceRoot(resources);
    files.setSearchPaths({});
    files.setWritablePath(writablePath());
    engine::KeyValueStore::resetInstance();  // reopens lazily in the new writable folder
    engine::Log::clearCaptured();

    engine::GLView* view = engine::GLView::createWithFrameSize("test", engine::Size(768, 1363));
    view->setDesignResolutionSize(768, 1363, engine::ResolutionPolicy::NoBorder);
    director()->setOpenGLView(view);
}

void EngineTest::restartClock() {
    auto clock = std::make_unique<engine::VirtualClock>();
    // The pointer is taken before the move, which empties the unique_ptr; the engine then owns the
    // clock.
    _clock = clock.get();
    engine::Clock::setInstance(std::move(clock));
}

void EngineTest::TearDown() {
    engine::Director::destroyInstance();
    engine::AutoreleasePool::instance().drain();
    engine::KeyValueStore::resetInstance();
    engine::Clock::setInstance(nullptr);
}

void EngineTest::advance(int frames, float dt) {
    for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
}

void EngineTest::advanceSeconds(double seconds, float dt) {
    // The small subtraction absorbs rounding: a quotient of 60.0000001 gives 60 frames, not 61,
    // while 0.02 s at 1/60 (1.2) gives 2.
    advance(static_cast<int>(std::ceil(seconds / dt - 1e-6)), dt);
}

engine::Scene* EngineTest::runScene(engine::Scene* scene) {
    if (!scene) scene = engine::Scene::create();
    director()->runWithScene(scene);
    advance(1);
    return scene;
}

}  // namespace enginetest
