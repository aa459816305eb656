/*
 * Installs an effect's fragment program on a sprite and feeds it before each draw. initWithTexture
 * fetches the program by the subclass's name and text and keeps a program state for it; draw
 * writes the mask and the parameters into that state, and applyGrayProgram swaps the state out and
 * back in. _effectState is null until an initialisation has got its program, so draw and
 * applyGrayProgram test it first.
 */
#include "framework/scene/KQSpriteShader.h"

#include "engine/platform/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace {

// Null when there is no live director or it has no renderer; both callers check for that.
engine::GLProgramCache* programCache() {
    engine::Director* director = engine::Director::getInstanceIfAlive();
    engine::Renderer* renderer = director ? director->getRenderer() : nullptr;
    return renderer ? &renderer->getGLProgramCache() : nullptr;
}

}  // namespace

engine::GLProgram* KQSpriteShader::addShader(const std::string& name, const char* fragmentSource) {
    engine::GLProgramCache* cache = programCache();
    if (!cache) {
        engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: %s %s", "addShader", "no renderer for",
                         name.c_str());
        return nullptr;
    }
    // The name is the key: once it is built, another source passed under it is not used, so each
    // effect needs a name of its own.
    engine::GLProgram* program = cache->getOrAddTexturedProgram(name, fragmentSource);
    if (!program)
        engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: %s %s", "addShader", "cannot build",
                         name.c_str());
    return program;
}

engine::GLProgram* KQSpriteShader::getShader(const std::string& name) {
    engine::GLProgramCache* cache = programCache();
    return cache ? cache->getGLProgram(name) : nullptr;
}

bool KQSpriteShader::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!KQSpriteBlendEquation::initWithTexture(texture, rect, rotated)) return false;
    engine::GLProgram* program = addShader(getShaderName(), getShaderFrag());
    if (!program) return false;
    _maskLocation = program->getUniformLocation("u_mask");
    _effectState = engine::GLProgramState::create(program);
    // In gray mode the gray program stays; applyGrayProgram installs the kept state when gray
    // ends.
    if (!isGrayEnabled()) setGLProgramState(_effectState.get());
    onInitShaderEnded();
    return true;
}

void KQSpriteShader::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    // The state carries the values to the batch that draws the quad.
    if (_effectState && _glProgramState.get() == _effectState.get()) {
        // A location of -1 means the program has no u_mask to set.
        if (_maskTexture && _maskLocation != -1)
            _effectState->setUniformTexture("u_mask", _maskTexture.get());
        onDrawBindParameters(_effectState.get());
    }
    KQSpriteBlendEquation::draw(renderer, transform, flags);
}

void KQSpriteShader::applyGrayProgram(bool gray) {
    if (gray || !_effectState)
        KQSpriteBlendEquation::applyGrayProgram(gray);
    else
        setGLProgramState(_effectState.get());
}

engine::Vec2 KQSpriteShader::texturePixelSize() const {
    // Effects divide by this size, so the fallback is 1 and not 0.
    if (!_texture) return engine::Vec2(1, 1);
    return engine::Vec2(static_cast<float>(_texture->getPixelsWide()),
                        static_cast<float>(_texture->getPixelsHigh()));
}
