#include "framework/core/KQGrayProgram.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

const char* const kqshader_sprite_gray_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    vec4 color = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    float gray = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(gray, gray, gray, color.a);
}
)";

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
