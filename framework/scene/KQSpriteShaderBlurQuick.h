#pragma once

#include <string>

#include "framework/scene/KQSpriteShader.h"

/// "blurQuick": the default blur (radius 5, 5 x 5 samples 5/3 texels apart) with fixed offsets and
/// weights. Its one uniform, "resolution", is the size of a texel in texture coordinates; sprites of
/// this class set it from their texture, users of the bare program set it themselves.
class KQSpriteShaderBlurQuick : public KQSpriteShader {
public:
    static KQSpriteShaderBlurQuick* create(const std::string& file);
    /// The "blurQuick" program, built on first request.
    static engine::GLProgram* getShader();

    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "blurQuick"; }

protected:
    void onDrawBindParameters(engine::GLProgramState* state) override;
};
