/*
 * Turns a pair of shader texts into a linked GL program and sets its matrix uniforms. Both the
 * first build and a reload go through build(), which drops the current program, compiles each text
 * with the prelude inserted, binds the attribute locations, links, and then looks up the built-in
 * uniforms. The sources are kept in the object so that a reload needs nothing from the caller.
 * Uniform locations belong to one link, so they are cleared whenever the program is dropped.
 */
#include "engine/render/GLProgram.h"

#include <string_view>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/GLContext.h"

namespace engine {

namespace {

const char* const kCommonPrelude =
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "uniform sampler2D CC_Texture0;\n";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so 1 means an empty log and 0 means none at
    // all.
    if (length <= 1) return {};
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns a shader object the caller must delete, or 0 after logging the compiler's message and
// deleting the failed object.
GLuint compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    std::string full = GLProgram::withPrelude(source, type == GL_FRAGMENT_SHADER);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logPrint(LogPriority::Error, "engine", "GLProgram: %s shader failed to compile: %s",
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Lines at the very start that GLSL wants before any declaration: #version and #extension
// directives (blank and comment lines among them are skipped).
size_t directivesEnd(const std::string& source) {
    // The end moves only past a directive, so comments after the last one stay in the body: for a
    // line #version 100 followed by a comment line and code, the result is 13, twelve characters
    // plus the newline.
    size_t position = 0, end = 0;
    while (position < source.size()) {
        size_t lineEnd = source.find('\n', position);
        size_t next = lineEnd == std::string::npos ? source.size() : lineEnd + 1;
        std::string_view line(source.data() + position, next - position);
        position = next;
        size_t first = line.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos || line.substr(first, 2) == "//") continue;
        std::string_view text = line.substr(first);
        if (text.substr(0, 8) != "#version" && text.substr(0, 10) != "#extension") break;
        end = next;
    }
    return end;
}

}  // namespace

std::string GLProgram::withPrelude(const std::string& source, bool fragment) {
    size_t split = directivesEnd(source);
    std::string result = source.substr(0, split);
    // A text that ends in a directive without a newline would otherwise run into the prelude;
    // testing split first keeps back() off an empty string.
    if (split > 0 && result.back() != '\n') result += '\n';
    // GLSL ES gives fragment shaders no default float precision, so this must come before the
    // prelude's mat4 uniforms.
    if (fragment) result += "precision mediump float;\n";
    result += kCommonPrelude;
    result += source.substr(split);
    return result;
}

GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new GLProgram();
    if (!program->initWithSources(vertexSource, fragmentSource)) {
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

GLProgram::~GLProgram() {
    deleteProgram();
}

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    return build();
}

// Clearing the name first makes deleteProgram() skip the GL delete, which could otherwise hit an
// unrelated program given the same number in the new context.
bool GLProgram::reload() {
    _program = 0;  // the old name died with the lost context
    return build();
}

void GLProgram::deleteProgram() {
    if (_program && isGLContextCurrent()) glDeleteProgram(_program);
    _program = 0;
    _uniformLocations.clear();
    _builtinP = _builtinMV = _builtinMVP = -1;
}

bool GLProgram::build() {
    // Done first, so a failed build leaves the name at 0 and no cached locations, not the earlier
    // program.
    deleteProgram();
    GLuint vertex = compile(GL_VERTEX_SHADER, _vertexSource);
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, _fragmentSource) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect at the next link, so they have to precede glLinkProgram.
    glBindAttribLocation(program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    glLinkProgram(program);
    // The program keeps the compiled code; the shader objects go once linking is done.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        logPrint(LogPriority::Error, "engine", "GLProgram: link failed: %s", infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    _builtinP = glGetUniformLocation(program, UNIFORM_NAME_P_MATRIX);
    _builtinMV = glGetUniformLocation(program, UNIFORM_NAME_MV_MATRIX);
    _builtinMVP = glGetUniformLocation(program, UNIFORM_NAME_MVP_MATRIX);
    GLint sampler = glGetUniformLocation(program, UNIFORM_NAME_SAMPLER0);
    if (sampler >= 0) {
        // glUniform1i writes to the program in use, so this one is made current briefly; putting
        // the previous one back keeps the program remembered by a GLStateCache true.
        GLint previous = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(program);
        glUniform1i(sampler, 0);
        glUseProgram(static_cast<GLuint>(previous));
    }
    return true;
}

GLint GLProgram::getUniformLocation(const std::string& name) const {
    if (!_program) return -1;
    auto it = _uniformLocations.find(name);
    if (it != _uniformLocations.end()) return it->second;
    GLint location = glGetUniformLocation(_program, name.c_str());
    // A result of -1 is cached too, so a missing name asks GL once per link.
    _uniformLocations.emplace(name, location);
    return location;
}

void GLProgram::setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView) const {
    if (_builtinP >= 0) glUniformMatrix4fv(_builtinP, 1, GL_FALSE, projection.m);
    if (_builtinMV >= 0) glUniformMatrix4fv(_builtinMV, 1, GL_FALSE, modelView.m);
    if (_builtinMVP >= 0) {
        Mat4 mvp = projection * modelView;
        glUniformMatrix4fv(_builtinMVP, 1, GL_FALSE, mvp.m);
    }
}

}  // namespace engine
