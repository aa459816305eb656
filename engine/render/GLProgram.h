#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"

namespace engine {

/// A linked vertex + fragment shader pair. The engine prepends its prelude to both sources:
/// uniforms CC_PMatrix, CC_MVMatrix, CC_MVPMatrix (mat4) and sampler CC_Texture0, and for the
/// fragment shader `precision mediump float;`. Attributes a_position, a_color and a_texCoord are
/// bound to locations 0, 1 and 2 before linking.
class GLProgram : public Ref {
  public:
    enum Attribute : GLuint {
        VERTEX_ATTRIB_POSITION = 0,
        VERTEX_ATTRIB_COLOR = 1,
        VERTEX_ATTRIB_TEX_COORD = 2
    };

    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* UNIFORM_NAME_P_MATRIX = "CC_PMatrix";
    static constexpr const char* UNIFORM_NAME_MV_MATRIX = "CC_MVMatrix";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "CC_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER0 = "CC_Texture0";

    /// Compiles and links; an autoreleased program, or null (errors logged) when either fails.
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    ~GLProgram() override;

    /// Compiles and links; false (errors logged) when a shader does not compile or the program does not link.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    /// Compiles and links again from the kept sources after the GL context was lost (the old
    /// program name is not deleted: it belonged to the lost context).
    bool reload();

    GLuint getProgram() const { return _program; }
    /// Location of an active uniform; -1 when the program has none of that name.
    GLint getUniformLocation(const std::string& name) const;

    /// Sets CC_PMatrix, CC_MVMatrix and CC_MVPMatrix (those the shaders use); the program must be in use.
    void setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView) const;

    /// The text the engine puts before a shader's own source.
    static std::string withPrelude(const std::string& source, bool fragment);

  private:
    bool build();
    void deleteProgram();

    std::string _vertexSource, _fragmentSource;
    GLuint _program = 0;
    GLint _builtinP = -1, _builtinMV = -1, _builtinMVP = -1;
    mutable std::unordered_map<std::string, GLint> _uniformLocations;
};

}  // namespace engine
