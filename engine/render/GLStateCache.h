#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/GL.h"

namespace engine {

/// Remembers the program, texture bindings and blend state last set through it, so repeated
/// requests cost no GL call. Code that changes these with raw GL must call invalidate().
class GLStateCache {
  public:
    static constexpr int MAX_TEXTURE_UNITS = 16;

    GLStateCache() { invalidate(); }

    void useProgram(GLuint program);
    /// Binds a 2D texture on a unit (and leaves that unit active).
    void bindTexture2D(int unit, GLuint texture);
    void activeTexture(int unit);
    /// {GL_ONE, GL_ZERO} disables blending; anything else enables it with these factors.
    void blendFunc(const BlendFunc& blend);
    /// Forgets all remembered state: the next request of each kind reaches GL.
    void invalidate();

  private:
    static constexpr GLuint UNKNOWN = ~0u;

    GLuint _program = UNKNOWN;
    GLuint _textures[MAX_TEXTURE_UNITS] = {};
    int _activeUnit = -1;
    int _blendEnabled = -1;
    BlendFunc _blend{UNKNOWN, UNKNOWN};
};

}  // namespace engine
