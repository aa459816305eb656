/*
 * Draws a sprite with the fixed-offset blur program, which needs just the size of one texel from
 * the sprite's texture.
 */
#include "framework/scene/KQSpriteShaderBlurQuick.h"

#include "framework/scene/KQSpriteShaderPrograms.h"

KQSpriteShaderBlurQuick* KQSpriteShaderBlurQuick::create(const std::string& file) {
    return createEffect<KQSpriteShaderBlurQuick>(file);
}

engine::GLProgram* KQSpriteShaderBlurQuick::getShader() {
    return addShader("blurQuick", kqshader_sprite_blurquick_frag);
}

const char* KQSpriteShaderBlurQuick::getShaderFrag() const {
    return kqshader_sprite_blurquick_frag;
}

void KQSpriteShaderBlurQuick::onDrawBindParameters(engine::GLProgramState* state) {
    const engine::Vec2 size = texturePixelSize();
    // A 256 x 128 texture gives (0.0039, 0.0078), the step from one texel to the next.
    state->setUniformVec2("resolution", engine::Vec2(1 / size.x, 1 / size.y));
}
