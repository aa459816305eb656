#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/egl/HeadlessGLView.h"

namespace enginetest {

/// A 64 x 64 headless GL view (design size = frame size) with an initialised renderer.
/// Without an EGL display the test is skipped, except under CI (CI=true), where it fails.
class HeadlessGLTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override;
    void TearDown() override;

    engine::HeadlessGLView& view() { return *_view; }
    engine::Renderer& renderer() { return *_renderer; }

    /// Clears the frame to color.
    void clearFrame(engine::Color4B color);
    /// The frame's pixel at (x, y), origin bottom-left.
    engine::Color4B pixelAt(int x, int y) const;

    /// A quad covering rect (design points) in one colour; texture coordinates span 0..1 with
    /// v = 0 at the top edge.
    static engine::V3F_C4B_T2F_Quad makeQuad(const engine::Rect& rect,
                                             engine::Color4B color = engine::Color4B::WHITE);
    /// An RGBA texture from width x height pixels listed top row first.
    static engine::RefPtr<engine::Texture2D> makeTexture(int width, int height,
                                                         const std::vector<engine::Color4B>& pixelsTopFirst);

private:
    engine::RefPtr<engine::HeadlessGLView> _view;
    std::unique_ptr<engine::Renderer> _renderer;
};

/// Settings for Mesa that every test drawing with GL needs; call before the first context is made.
void prepareGLDriverForTests();

/// Per-channel distance at most tolerance.
::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected, int tolerance = 0);

}  // namespace enginetest
