/*
 * Runs the headless view through its life: clearing, reading pixels back, resizing and ending.
 * Drawing goes straight through GL or clearFrame, and readPixels or pixelAt then confirms what the
 * frame holds.
 */
#include "engine/render/egl/HeadlessGLView.h"

#include <gtest/gtest.h>

#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "tests/support/HeadlessGLTest.h"

namespace enginetest {
namespace {

using engine::Color4B;

class HeadlessGLViewTest : public HeadlessGLTest {};

TEST_F(HeadlessGLViewTest, ClearedFrameReadsBackEverywhere) {
    EXPECT_TRUE(view().isOpenGLReady());
    EXPECT_TRUE(engine::isGLContextCurrent());
    clearFrame(Color4B(10, 200, 30, 255));
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {31, 17}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B(10, 200, 30, 255))) << x << "," << y;
}

TEST_F(HeadlessGLViewTest, ReadPixelsReturnsBottomRowFirstAndRejectsOutsideRects) {
    clearFrame(Color4B::BLACK);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 64, 1);  // only the bottom row turns red
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Two pixels of four bytes each give 8 bytes. Index 0 is the red of row 0, and index 4 the red
    // of row 1, which the scissor kept black.
    std::vector<uint8_t> column = view().readPixels(5, 0, 1, 2);
    ASSERT_EQ(column.size(), 8u);
    EXPECT_EQ(column[0], 255);  // row 0 = bottom = red
    EXPECT_EQ(column[4], 0);
    // Columns 60 to 64 would be needed, one past the last column, 63. A rectangle that is partly
    // outside is refused, not clipped.
    EXPECT_TRUE(view().readPixels(60, 60, 5, 1).empty());
    EXPECT_TRUE(view().readPixels(-1, 0, 1, 1).empty());
    EXPECT_TRUE(view().readPixels(0, 0, 0, 1).empty());
}

TEST_F(HeadlessGLViewTest, DefaultFramebufferHasDepthAndStencil) {
    GLint depthBits = 0, stencilBits = 0;
    // The depth and stencil queries describe the framebuffer bound at the time, so the view's own
    // has to be bound first.
    glBindFramebuffer(GL_FRAMEBUFFER, view().getDefaultFramebuffer());
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_GE(depthBits, 16);
    EXPECT_EQ(stencilBits, 8);
}

TEST_F(HeadlessGLViewTest, ResizingKeepsTheFrameDrawable) {
    view().setFrameSize(32, 16);
    EXPECT_EQ(view().getFrameSize(), engine::Size(32, 16));
    // The projection was set up for the old size and has to be rebuilt after a resize.
    renderer().setDefaultProjection();
    clearFrame(Color4B::BLUE);
    EXPECT_TRUE(colorNear(pixelAt(31, 15), Color4B::BLUE));
    EXPECT_TRUE(view().readPixels(32, 0, 1, 1).empty());
}

TEST_F(HeadlessGLViewTest, EndReleasesTheContext) {
    view().end();
    EXPECT_FALSE(view().isOpenGLReady());
    EXPECT_FALSE(engine::isGLContextCurrent());
    EXPECT_TRUE(view().readPixels(0, 0, 1, 1).empty());
}

}  // namespace
}  // namespace enginetest
