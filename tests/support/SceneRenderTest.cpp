/*
 * Adds a headless GL view and a renderer to the engine fixture, so that the director's scenes draw
 * into a frame that can be read back.
 */
#include "tests/support/SceneRenderTest.h"

namespace enginetest {

void SceneRenderTest::SetUp() {
    EngineTest::SetUp();
    if (HasFatalFailure()) return;
    prepareGLDriverForTests();
    _view = engine::HeadlessGLView::create("test", _frameSize);
    if (!_view) {
        if (runningUnderCI()) FAIL() << "no EGL display for a headless GL context under CI";
        GTEST_SKIP() << "no EGL display for a headless GL context";
    }
    // A design width of zero or less means the design size equals the frame size.
    engine::Size design = _designSize.width > 0 ? _designSize : _frameSize;
    _view->setDesignResolutionSize(design.width, design.height, _policy);
    director()->setOpenGLView(_view.get());
    _renderer = std::make_unique<engine::Renderer>();
    ASSERT_TRUE(_renderer->init(_view.get()));
    director()->setRenderer(_renderer.get());
}

void SceneRenderTest::TearDown() {
    // The director's textures and the queued commands' nodes go while the context is current.
    EngineTest::TearDown();
    // The director held plain pointers to renderer and view, so it went first; the view goes after
    // the renderer initialised on it.
    _renderer.reset();
    engine::AutoreleasePool::instance().drain();
    _view.reset();
    engine::AutoreleasePool::instance().drain();
}

}  // namespace enginetest
