#pragma once

#include <string>

#include "engine/render/GLContext.h"
#include "engine/render/GLView.h"

namespace engine {

/// An offscreen GL view through EGL: an OpenGL ES 2.0 context on Mesa's surfaceless platform,
/// drawing into a frame-sized frame buffer object that stands for the screen, or on the default
/// display with a pbuffer surface when surfaceless is unavailable.
class HeadlessGLView : public GLView {
  public:
    /// Creates the context and makes it current; null (and a log line) when no EGL display,
    /// config or context can be had.
    static HeadlessGLView* create(const std::string& viewName, Size frameSize,
                                  const GLContextAttributes& attributes = GLContextAttributes());
    ~HeadlessGLView() override;

    bool isOpenGLReady() const override;
    /// Resizes the offscreen frame buffer (or pbuffer) and recomputes the design mapping.
    void setFrameSize(float width, float height) override;
    void swapBuffers() override;
    /// Releases the context; the view is unusable afterwards.
    void end() override;
    unsigned getDefaultFramebuffer() const override { return _framebuffer; }

    /// Makes this view's context current on the calling thread again.
    bool makeCurrent();
    /// Whether the context draws into the offscreen frame buffer (surfaceless) or a pbuffer.
    bool isSurfaceless() const { return _surface == nullptr; }

  private:
    HeadlessGLView() = default;
    bool initContext(const GLContextAttributes& attributes);
    bool openDisplay();
    bool createPbuffer();
    bool createFramebuffer();
    void destroyFramebuffer();

    void* _display = nullptr;
    void* _config = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    bool _surfacelessPlatform = false;
    unsigned _framebuffer = 0;
    unsigned _colorTexture = 0;
    unsigned _depthStencil[2] = {0, 0};
};

}  // namespace engine
