#pragma once

namespace engine {

/// The colour, depth and stencil bits the application asks of its GL context.
struct GLContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

/// True when the calling thread has a GL context current (from any backend), so GL objects
/// may be created or deleted.
bool isGLContextCurrent();

}  // namespace engine
