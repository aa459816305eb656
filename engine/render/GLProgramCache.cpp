/*
 * Holds the built-in shader texts and keeps compiled programs by name. loadDefaultGLPrograms()
 * compiles each row of the table and files it through addGLProgram(), while
 * getOrAddTexturedProgram() compiles on first request and answers from the map afterwards. The
 * texts use CC_ uniforms without declaring them, since GLProgram inserts those declarations when
 * it compiles. After a lost context the cached objects are rebuilt in place, so pointers to them
 * stay valid.
 */
#include "engine/render/GLProgramCache.h"

namespace engine {

namespace {

const char* const kPositionTextureColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kPositionTextureColorNoMvpVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = CC_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The varyings must match the names and types that both textured vertex texts write, or linking
// fails.
const char* const kPositionTextureColorFragment = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

const char* const kPositionColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const kPositionColorNoMvpVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = CC_PMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const kPositionColorFragment = R"(
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// One row of the built-in table; the pointers refer to string constants, so nothing is owned.
struct BuiltinProgram {
    const char* name;
    const char* vertex;
    const char* fragment;
};

const BuiltinProgram kBuiltins[] = {
    {GLProgramCache::SHADER_POSITION_TEXTURE_COLOR, kPositionTextureColorVertex,
     kPositionTextureColorFragment},
    {GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP, kPositionTextureColorNoMvpVertex,
     kPositionTextureColorFragment},
    {GLProgramCache::SHADER_POSITION_COLOR, kPositionColorVertex, kPositionColorFragment},
    {GLProgramCache::SHADER_POSITION_COLOR_NO_MVP, kPositionColorNoMvpVertex, kPositionColorFragment},
};

}  // namespace

const char* GLProgramCache::positionTextureColorNoMvpVertexSource() {
    return kPositionTextureColorNoMvpVertex;
}

bool GLProgramCache::loadDefaultGLPrograms() {
    bool ok = true;
    // A failed program is skipped and the rest still load, so a false result can leave the cache
    // partly filled.
    for (const BuiltinProgram& builtin : kBuiltins) {
        GLProgram* program = GLProgram::createWithSources(builtin.vertex, builtin.fragment);
        if (program)
            addGLProgram(program, builtin.name);
        else
            ok = false;
    }
    return ok;
}

bool GLProgramCache::reloadAllGLPrograms() {
    bool ok = true;
    // reload() stands left of && so that it runs for each program even after one has failed.
    for (auto& [name, program] : _programs) ok = program->reload() && ok;
    return ok;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
    auto it = _programs.find(name);
    return it == _programs.end() ? nullptr : it->second.get();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    if (program)
        _programs[name] = program;
    else
        _programs.erase(name);
}

GLProgram* GLProgramCache::getOrAddTexturedProgram(const std::string& name, const char* fragmentSource) {
    // The name alone decides a hit: with a cached entry, fragmentSource is not looked at.
    if (GLProgram* cached = getGLProgram(name)) return cached;
    GLProgram* program =
        GLProgram::createWithSources(positionTextureColorNoMvpVertexSource(), fragmentSource ? fragmentSource : "");
    // A failure is not cached, so the next request under this name compiles again.
    if (program) addGLProgram(program, name);
    return program;
}

}  // namespace engine
