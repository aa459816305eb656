/*
 * Blurs a sprite by passing the texel size, the radius and the sample spacing to the blur program
 * before each draw.
 */
#include "framework/scene/KQSpriteShaderBlur.h"

#include "framework/scene/KQSpriteShaderPrograms.h"

KQSpriteShaderBlur* KQSpriteShaderBlur::create(const std::string& file) {
    return createEffect<KQSpriteShaderBlur>(file);
}

engine::GLProgram* KQSpriteShaderBlur::getShader() {
    return addShader("blur", kqshader_sprite_blur_frag);
}

void KQSpriteShaderBlur::setBlurRadius(float radius) {
    if (radius > 0) _blurRadius = radius;
}

void KQSpriteShaderBlur::setBlurSampleNum(float count) {
    // A count above 1 keeps the step below the radius, so the first offset lies inside the blur.
    if (count > 1) _sampleNum = count;
}

const char* KQSpriteShaderBlur::getShaderFrag() const {
    return kqshader_sprite_blur_frag;
}

void KQSpriteShaderBlur::onInitShaderEnded() {
    // Each successful texture initialisation ends here, so values set before it are lost.
    _blurRadius = 5;
    _sampleNum = 3;
}

void KQSpriteShaderBlur::onDrawBindParameters(engine::GLProgramState* state) {
    const engine::Vec2 size = texturePixelSize();
    state->setUniformVec2("resolution", engine::Vec2(1 / size.x, 1 / size.y));
    state->setUniformFloat("blurRadius", _blurRadius);
    // By default 5 / 3 = 1.667 texels.
    state->setUniformFloat("sampleStep", _blurRadius / _sampleNum);
}
