/*
 * Keeps uniform values for one program and replays them when drawing. The setters find or create
 * an entry through uniform(), which resolves the location once, and only store the value there; no
 * value reaches GL until apply(). apply() goes through the GLStateCache for the program and
 * textures but sends the uniforms anew each time, because several states may share one program and
 * overwrite each other's values.
 */
#include "engine/render/GLProgramState.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/GLStateCache.h"

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) {
    return createAutoreleased<GLProgramState>(program);
}

bool GLProgramState::init(GLProgram* program) {
    if (!program) return false;
    _program = program;
    _uniforms.clear();
    _nextTextureUnit = 1;
    return true;
}

GLProgramState::Uniform* GLProgramState::uniform(const std::string& name, Type type) {
    auto it =
        std::find_if(_uniforms.begin(), _uniforms.end(), [&](const Uniform& u) { return u.name == name; });
    if (it != _uniforms.end()) {
        // The latest setter decides the type, and with it which GL call apply() makes for this
        // name.
        it->type = type;
        return &*it;
    }
    GLint location = _program ? _program->getUniformLocation(name) : -1;
    if (location < 0) {
        logPrint(LogPriority::Warn, "engine", "GLProgramState: the program has no uniform '%s'",
                 name.c_str());
        // No entry is stored, so the value is dropped and each further set of this name warns
        // again.
        return nullptr;
    }
    Uniform entry;
    entry.name = name;
    entry.location = location;
    entry.type = type;
    _uniforms.push_back(std::move(entry));
    // The pointer holds only until a later push_back moves the vector, so the setters write
    // through it at once.
    return &_uniforms.back();
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    if (Uniform* u = uniform(name, Type::Float)) u->values[0] = value;
}

void GLProgramState::setUniformVec2(const std::string& name, Vec2 value) {
    if (Uniform* u = uniform(name, Type::Vec2)) {
        u->values[0] = value.x;
        u->values[1] = value.y;
    }
}

void GLProgramState::setUniformVec3(const std::string& name, Vec3 value) {
    if (Uniform* u = uniform(name, Type::Vec3)) {
        u->values[0] = value.x;
        u->values[1] = value.y;
        u->values[2] = value.z;
    }
}

void GLProgramState::setUniformVec4(const std::string& name, Vec4 value) {
    if (Uniform* u = uniform(name, Type::Vec4)) {
        u->values[0] = value.x;
        u->values[1] = value.y;
        u->values[2] = value.z;
        u->values[3] = value.w;
    }
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    if (Uniform* u = uniform(name, Type::Mat4)) std::copy(value.m, value.m + 16, u->values);
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    if (Uniform* u = uniform(name, Type::Int)) u->intValue = value;
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    if (Uniform* u = uniform(name, Type::Texture)) {
        // Unit 0 marks an entry without a unit yet. If u_a and then u_b are set, they get 1 and 2;
        // setting u_a again swaps its texture but keeps unit 1.
        if (u->textureUnit == 0) u->textureUnit = _nextTextureUnit++;
        u->texture = texture;
    }
}

void GLProgramState::apply(const Mat4& projection, const Mat4& modelView, GLStateCache& cache) const {
    if (!_program || !_program->getProgram()) return;
    // The program must be in use before the glUniform calls below, as those write to the current
    // program.
    cache.useProgram(_program->getProgram());
    _program->setUniformsForBuiltins(projection, modelView);
    for (const Uniform& u : _uniforms) {
        switch (u.type) {
            case Type::Float:
                glUniform1f(u.location, u.values[0]);
                break;
            case Type::Vec2:
                glUniform2fv(u.location, 1, u.values);
                break;
            case Type::Vec3:
                glUniform3fv(u.location, 1, u.values);
                break;
            case Type::Vec4:
                glUniform4fv(u.location, 1, u.values);
                break;
            case Type::Mat4:
                glUniformMatrix4fv(u.location, 1, GL_FALSE, u.values);
                break;
            case Type::Int:
                glUniform1i(u.location, u.intValue);
                break;
            case Type::Texture:
                glUniform1i(u.location, u.textureUnit);
                // An entry whose texture is null binds name 0, so the unit does not keep an
                // earlier texture.
                cache.bindTexture2D(u.textureUnit, u.texture ? u.texture->getName() : 0);
                break;
        }
    }
}

}  // namespace engine
