/*
 * Owns an SDL window and its OpenGL ES context from opening to teardown. Opening runs in stages,
 * and each stage leaves its result in a field that end() checks, so a view that failed halfway is
 * torn down by the same code as a working one. While it runs, pollEvents() keeps frame size and
 * input scale in step with the window and passes the events on to the translator.
 */
#include "engine/render/sdl/WindowGLView.h"

#include "engine/platform/Log.h"

namespace engine {

WindowGLView* WindowGLView::create(const std::string& viewName, Size windowSize,
                                   const GLContextAttributes& attributes) {
    auto* view = new WindowGLView();
    view->setViewName(viewName);
    if (!view->open(windowSize, attributes)) {
        delete view;
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the view to keep it past the next
    // pool drain.
    view->autorelease();
    return view;
}

WindowGLView::~WindowGLView() {
    end();
}

bool WindowGLView::open(Size windowSize, const GLContextAttributes& attributes) {
    if (windowSize.width < 1 || windowSize.height < 1) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logPrint(LogPriority::Error, "engine", "WindowGLView: SDL video init failed: %s", SDL_GetError());
        return false;
    }
    // SDL counts subsystem inits, so end() may quit only after an init that succeeded.
    _videoInitialized = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _window = SDL_CreateWindow(_viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(windowSize.width), static_cast<int>(windowSize.height),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        logPrint(LogPriority::Error, "engine", "WindowGLView: window creation failed: %s", SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context || SDL_GL_MakeCurrent(_window, _context) != 0) {
        logPrint(LogPriority::Error, "engine", "WindowGLView: GL context creation failed: %s",
                 SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    updateFrameFromDrawable();
    return true;
}

// An 800x600 window with a 1600x1200 drawable gives a ratio of 2 and a 1600x1200 frame. A zero
// size leaves the previous values in place, which also avoids dividing by zero.
void WindowGLView::updateFrameFromDrawable() {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(_window, &pixelWidth, &pixelHeight);
    if (windowWidth > 0 && windowHeight > 0)
        _input.setPixelRatio(static_cast<float>(pixelWidth) / windowWidth,
                             static_cast<float>(pixelHeight) / windowHeight);
    if (pixelWidth > 0 && pixelHeight > 0)
        setFrameSize(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
}

bool WindowGLView::isOpenGLReady() const {
    // SDL tracks the current context per thread, so another thread gets false here.
    return _context && SDL_GL_GetCurrentContext() == _context;
}

void WindowGLView::swapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

bool WindowGLView::pollEvents() {
    bool open = _window != nullptr;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The ratio is refreshed before the event is handled, so mouse events later in the queue
        // are scaled for the new size.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            updateFrameFromDrawable();
        // The loop goes on after a close request, so the queue is still emptied.
        if (!_input.handle(event, getInputSink())) open = false;
    }
    return open;
}

// The context goes before its window, and both before the video subsystem. Clearing the fields
// lets the destructor call this again after an explicit end().
void WindowGLView::end() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInitialized) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _context = nullptr;
    _window = nullptr;
    _videoInitialized = false;
}

}  // namespace engine
