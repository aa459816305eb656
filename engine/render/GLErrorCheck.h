#pragma once

namespace engine {

/// Logs every pending GL error with the call site; true when there was at least one.
bool checkGLError(const char* file, int line);

}  // namespace engine

/// Reports pending GL errors in debug builds; compiled out in release builds.
#ifndef NDEBUG
#define CHECK_GL_ERROR_DEBUG() ::engine::checkGLError(__FILE__, __LINE__)
#else
#define CHECK_GL_ERROR_DEBUG() ((void)0)
#endif
