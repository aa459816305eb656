#pragma once

#include <string>

#include "framework/scene/KQSpriteShader.h"

/// "blur": a tent-weighted blur of blurRadius texels (5 at setup) with blurSampleNum samples per
/// half axis (3 at setup), so 2 x 3 - 1 = 5 offsets per axis by default.
class KQSpriteShaderBlur : public KQSpriteShader {
public:
    static KQSpriteShaderBlur* create(const std::string& file);
    /// The "blur" program, built on first request.
    static engine::GLProgram* getShader();

    /// Taken only when greater than 0.
    void setBlurRadius(float radius);
    float getBlurRadius() const { return _blurRadius; }
    /// Taken only when greater than 1.
    void setBlurSampleNum(float count);
    float getBlurSampleNum() const { return _sampleNum; }

    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "blur"; }

protected:
    void onInitShaderEnded() override;
    void onDrawBindParameters(engine::GLProgramState* state) override;

private:
    float _blurRadius = 5, _sampleNum = 3;
};
