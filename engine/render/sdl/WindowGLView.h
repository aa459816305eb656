#pragma once

#include <string>

#include "engine/render/GLContext.h"
#include "engine/render/GLView.h"
#include "engine/render/sdl/SdlInputTranslator.h"

namespace engine {

/// A desktop window with an OpenGL ES 2.0 context through SDL2; the window title is the view name.
class WindowGLView : public GLView {
  public:
    /// Opens the window and makes its context current; null (and a log line) when SDL cannot.
    static WindowGLView* create(const std::string& viewName, Size windowSize,
                                const GLContextAttributes& attributes = GLContextAttributes());
    ~WindowGLView() override;

    bool isOpenGLReady() const override;
    void swapBuffers() override;
    /// Forwards pending window input to the input sink; false once the window is asked to close.
    bool pollEvents() override;
    /// Closes the window and releases the context.
    void end() override;

  private:
    WindowGLView() = default;
    bool open(Size windowSize, const GLContextAttributes& attributes);
    /// Takes the drawable size as the frame size, and the drawable/window ratio for input.
    void updateFrameFromDrawable();

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _videoInitialized = false;
    SdlInputTranslator _input;
};

}  // namespace engine
