#include "framework/core/KQGrayProgram.h"

#include "engine/nodes/GrayProgram.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

// The engine's luminance program, kept under the framework's own name.
const char* const kqshader_sprite_gray_frag = engine::grayFragmentSource();

engine::GLProgram* KQGrayProgram::get(engine::Renderer& renderer) {
    engine::GLProgramCache& cache = renderer.getGLProgramCache();
    if (engine::GLProgram* cached = cache.getGLProgram(kName)) return cached;
    engine::GLProgram* program = engine::GLProgram::createWithSources(
        engine::GLProgramCache::positionTextureColorNoMvpVertexSource(), kqshader_sprite_gray_frag);
    if (program) cache.addGLProgram(program, kName);
    return program;
}

engine::GLProgram* KQGrayProgram::get() {
    engine::Director* director = engine::Director::getInstanceIfAlive();
    engine::Renderer* renderer = director ? director->getRenderer() : nullptr;
    return renderer ? get(*renderer) : nullptr;
}
