/*
 * Tints a sprite by a colour and two scales, all written to the program's uniforms before each
 * draw.
 */
#include "framework/scene/KQSpriteShaderColorHSL.h"

#include "framework/scene/KQSpriteShaderPrograms.h"

KQSpriteShaderColorHSL* KQSpriteShaderColorHSL::create(const std::string& file) {
    return createEffect<KQSpriteShaderColorHSL>(file);
}

void KQSpriteShaderColorHSL::setMaskColor(const engine::Color3B& color) {
    // 255, 128, 0 becomes 1, 0.502, 0, the range the program's HSL conversion works in.
    _maskColor = engine::Vec3(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f);
}

const char* KQSpriteShaderColorHSL::getShaderFrag() const {
    return kqshader_sprite_color_hsl_frag;
}

void KQSpriteShaderColorHSL::onDrawBindParameters(engine::GLProgramState* state) {
    state->setUniformFloat("s_scale", _saturationScale);
    state->setUniformFloat("l_scale", _luminosityScale);
    state->setUniformVec3("c_mask", _maskColor);
}
