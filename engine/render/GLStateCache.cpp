/*
 * Filters GL state changes by comparing each request with the last value sent and calling GL only
 * on a difference. invalidate() stores sentinels in place of real values, so the next requests go
 * through.
 */
#include "engine/render/GLStateCache.h"

namespace engine {

void GLStateCache::useProgram(GLuint program) {
    if (program == _program) return;
    _program = program;
    glUseProgram(program);
}

void GLStateCache::activeTexture(int unit) {
    if (unit == _activeUnit) return;
    _activeUnit = unit;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
}

void GLStateCache::bindTexture2D(int unit, GLuint texture) {
    if (unit < 0 || unit >= MAX_TEXTURE_UNITS) return;
    activeTexture(unit);
    if (_textures[unit] == texture) return;
    _textures[unit] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::blendFunc(const BlendFunc& blend) {
    bool enable = blend != BlendFunc::DISABLE;
    // The unknown state -1 matches neither 0 nor 1.
    if (static_cast<int>(enable) != _blendEnabled) {
        _blendEnabled = enable;
        if (enable)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    // Factors are left alone while blending is off, so going from ADDITIVE to DISABLE and back
    // costs only the two switches.
    if (enable && blend != _blend) {
        _blend = blend;
        glBlendFunc(blend.src, blend.dst);
    }
}

void GLStateCache::invalidate() {
    _program = UNKNOWN;
    for (GLuint& texture : _textures) texture = UNKNOWN;
    _activeUnit = -1;
    _blendEnabled = -1;
    _blend = BlendFunc{UNKNOWN, UNKNOWN};
}

}  // namespace engine
