#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GLStateCache;

/// A program with the uniform values one node draws with. Values are kept by name and sent to GL
/// each time the state is applied; extra textures go on texture units 1, 2, ... in the order
/// their names were first set (unit 0 is the drawn texture, CC_Texture0).
class GLProgramState : public Ref {
  public:
    /// An autoreleased state for program; null when program is null.
    static GLProgramState* create(GLProgram* program);

    bool init(GLProgram* program);
    GLProgram* getGLProgram() const { return _program.get(); }

    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, Vec2 value);
    void setUniformVec3(const std::string& name, Vec3 value);
    void setUniformVec4(const std::string& name, Vec4 value);
    void setUniformMat4(const std::string& name, const Mat4& value);
    void setUniformInt(const std::string& name, int value);
    /// Binds texture to the sampler uniform name on its own unit (1 and up) while drawing.
    void setUniformTexture(const std::string& name, Texture2D* texture);

    /// Uses the program and sends the built-in matrices and every uniform value.
    void apply(const Mat4& projection, const Mat4& modelView, GLStateCache& cache) const;

  private:
    enum class Type { Float, Vec2, Vec3, Vec4, Mat4, Int, Texture };
    struct Uniform {
        std::string name;
        GLint location = -1;
        Type type = Type::Float;
        float values[16] = {};
        int intValue = 0;
        int textureUnit = 0;
        RefPtr<Texture2D> texture;
    };

    /// The entry for name, created on first use; null (and a log line) when the program lacks it.
    Uniform* uniform(const std::string& name, Type type);

    RefPtr<GLProgram> _program;
    std::vector<Uniform> _uniforms;
    int _nextTextureUnit = 1;
};

}  // namespace engine
