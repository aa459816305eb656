#pragma once

#include <string>

#include "framework/scene/KQSpriteShader.h"

/// "mosaic": blocks of mosaic x mosaic window pixels (12 at setup, at most 64) that each show one
/// average of the texture: drawn at one texel per pixel, the average of the block's lower-left
/// texel and those up to mosaic - 1 before it in either texture direction (a fractional size takes
/// the next whole number of texels). Without the vertex colour. It stays within one level of the
/// true average at medium precision, where that is half floats.
class KQSpriteShaderMosaic : public KQSpriteShader {
public:
    static KQSpriteShaderMosaic* create(const std::string& file);
    /// The "mosaic" program, built on first request.
    static engine::GLProgram* getShader();

    /// Taken only when greater than 0.
    void setMosaic(float size);
    float getMosaic() const { return _mosaic; }

    const char* getShaderFrag() const override;
    const char* getShaderName() const override { return "mosaic"; }

protected:
    void onInitShaderEnded() override { _mosaic = 12; }
    void onDrawBindParameters(engine::GLProgramState* state) override;

private:
    float _mosaic = 12;
};
