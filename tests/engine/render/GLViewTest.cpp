/*
 * Checks two things a GLView must do without a GL context: stop returning an input sink that has
 * been destroyed, and give back no pixels.
 */
#include "engine/render/GLView.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace enginetest {
namespace {

class NullSink : public engine::InputSink {
public:
    void touchBegan(int, engine::Vec2) override {}
    void touchMoved(int, engine::Vec2) override {}
    void touchEnded(int, engine::Vec2) override {}
    void keyReleased(int) override {}
};

TEST(GLViewTest, InputSinkReadsAsNullOnceDestroyed) {
    engine::RefPtr<engine::GLView> view = engine::GLView::createWithFrameSize("sink", engine::Size(4, 4));
    {
        // The sink dies with this block and is never unregistered by the test. The view has to
        // notice by itself, or getInputSink would return a dangling pointer.
        NullSink sink;
        view->setInputSink(&sink);
        EXPECT_EQ(view->getInputSink(), &sink);
    }
    EXPECT_EQ(view->getInputSink(), nullptr);
    NullSink other;
    view->setInputSink(&other);
    view->setInputSink(nullptr);
    EXPECT_EQ(view->getInputSink(), nullptr);
    engine::AutoreleasePool::instance().drain();
}

TEST(GLViewTest, ViewWithoutContextReadsNoPixels) {
    engine::RefPtr<engine::GLView> view = engine::GLView::createWithFrameSize("geometry", engine::Size(4, 4));
    EXPECT_FALSE(view->isOpenGLReady());
    EXPECT_TRUE(view->readPixels(0, 0, 1, 1).empty());
    engine::AutoreleasePool::instance().drain();
}

}  // namespace
}  // namespace enginetest
