#include "engine/render/GLContext.h"

#include <EGL/egl.h>
#include <SDL.h>

namespace engine {

bool isGLContextCurrent() {
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) return true;
    // SDL may drive GLX underneath, which EGL does not see.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace engine
