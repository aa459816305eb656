#pragma once

#include <string>

#include "framework/core/KQSprite.h"

namespace engine {
class GLProgram;
}

/// A framework sprite shown in gray: onInit (run by create) turns the mix-in's gray mode on, which
/// draws it and its sprite children with the "gray" program (KQGrayProgram).
class KQSpriteShaderGray : public KQSprite {
public:
    /// Null (logged) when the file cannot be read.
    static KQSpriteShaderGray* create(const std::string& file);
    /// The "gray" program of the director's renderer, built on first request.
    static engine::GLProgram* getShader();

    virtual void onInit();
};
