/*
 * Fetches the gray program from a renderer's program cache, either for a given renderer or for the
 * director's current one.
 */
#include "framework/core/KQGrayProgram.h"

#include "engine/nodes/GrayProgram.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

// The engine's luminance program, kept under the framework's own name.
const char* const kqshader_sprite_gray_frag = engine::grayFragmentSource();

engine::GLProgram* KQGrayProgram::get(engine::Renderer& renderer) {
    return renderer.getGLProgramCache().getOrAddTexturedProgram(kName, kqshader_sprite_gray_frag);
}

engine::GLProgram* KQGrayProgram::get() {
    // Without a director or a renderer the result is null, so callers have to check it.
    engine::Director* director = engine::Director::getInstanceIfAlive();
    engine::Renderer* renderer = director ? director->getRenderer() : nullptr;
    return renderer ? get(*renderer) : nullptr;
}
