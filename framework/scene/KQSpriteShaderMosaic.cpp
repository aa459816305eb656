/*
 * Draws a sprite as blocks of one colour, passing the texture size and the block size before each
 * draw.
 */
#include "framework/scene/KQSpriteShaderMosaic.h"

#include "framework/scene/KQSpriteShaderPrograms.h"

KQSpriteShaderMosaic* KQSpriteShaderMosaic::create(const std::string& file) {
    return createEffect<KQSpriteShaderMosaic>(file);
}

engine::GLProgram* KQSpriteShaderMosaic::getShader() {
    // The key must equal getShaderName, so that this and the sprites share one program.
    return addShader("mosaic", kqshader_sprite_mosaic_frag);
}

void KQSpriteShaderMosaic::setMosaic(float size) {
    // The program divides by the block size, so 0 must not reach it.
    if (size > 0) _mosaic = size;
}

const char* KQSpriteShaderMosaic::getShaderFrag() const {
    return kqshader_sprite_mosaic_frag;
}

void KQSpriteShaderMosaic::onDrawBindParameters(engine::GLProgramState* state) {
    // Whole pixels, not texel sizes.
    state->setUniformVec2("resolution", texturePixelSize());
    state->setUniformFloat("mosaic", _mosaic);
}
