#pragma once

#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/egl/HeadlessGLView.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FramePixels.h"
#include "tests/support/HeadlessGLTest.h"

namespace enginetest {

/// An engine test (see EngineTest) whose director draws every frame: a headless GL view (64 x 64
/// frame, design size = frame size, unless a fixture asks for others) is the director's view, and
/// a renderer on it is the director's renderer. Without an EGL display the test is skipped, except
/// under CI (CI=true), where it fails.
class SceneRenderTest : public EngineTest {
protected:
    static constexpr int kSize = 64;

    /// A design size of zero takes the frame size.
    explicit SceneRenderTest(engine::Size frame = engine::Size(kSize, kSize),
                             engine::Size design = engine::Size(),
                             engine::ResolutionPolicy policy = engine::ResolutionPolicy::ExactFit)
        : _frameSize(frame), _designSize(design), _policy(policy) {}

    void SetUp() override;
    void TearDown() override;

    /// Runs one frame (scene change, scheduler, draw).
    void frame() { advance(1); }
    /// The frame's pixel at (x, y) in frame-buffer pixels, origin bottom-left.
    engine::Color4B pixelAt(int x, int y) const { return framePixel(*_view, x, y); }

    engine::HeadlessGLView& view() const { return *_view; }
    engine::Renderer& renderer() const { return *_renderer; }

private:
    engine::Size _frameSize, _designSize;
    engine::ResolutionPolicy _policy;
    engine::RefPtr<engine::HeadlessGLView> _view;
    std::unique_ptr<engine::Renderer> _renderer;
};

}  // namespace enginetest
