#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "framework/scene/KQSpriteShader.h"

/// "colorhsl": tints the sprite in HSL space with a mask colour Q: the hue of Q, saturation
/// Q x sprite x saturation scale, lightness sprite x Q x luminosity scale. The mask texture is not
/// read; Q is black (so the sprite shows black) until set.
class KQSpriteShaderColorHSL : public KQSpriteShader {
public:
    static KQSpriteShaderColorHSL* create(const std::string& file);

    void setSaturationScale(float scale) { _saturationScale = scale; }
    float getSaturationScale() const { return _saturationScale; }
    void setLuminosityScale(float scale) { _luminosityScale = scale; }
    float getLuminosityScale() const { return _luminosityScale; }
    void setMaskColor(const engine::Color3B& color);
    /// Red, green and blue from 0 to 1.
    const engine::Vec3& getMaskColor() const { return _maskColor; }

    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "colorhsl"; }

protected:
    void onDrawBindParameters(engine::GLProgramState* state) override;

private:
    float _saturationScale = 1, _luminosityScale = 1;
    engine::Vec3 _maskColor{0, 0, 0};
};
