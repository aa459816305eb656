#include "engine/render/GLErrorCheck.h"

#include "engine/platform/Log.h"
#include "engine/render/GL.h"

namespace engine {

bool checkGLError(const char* file, int line) {
    bool any = false;
    // GL keeps one flag per error kind; a bounded loop guards against a lost context that never clears.
    for (int i = 0; i < 16; ++i) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        any = true;
        logPrint(LogPriority::Error, "engine", "GL error 0x%04X at %s:%d", error, file, line);
    }
    return any;
}

}  // namespace engine
