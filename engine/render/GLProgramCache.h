#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"

namespace engine {

/// Named GL programs of one GL context, with the engine's built-in programs.
class GLProgramCache {
  public:
    /// Textured and coloured vertices, positioned by CC_MVPMatrix.
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    /// Textured and coloured vertices already in world space, positioned by CC_PMatrix.
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* SHADER_POSITION_COLOR = "ShaderPositionColor";
    static constexpr const char* SHADER_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";

    /// The vertex text (without the prelude) of SHADER_POSITION_TEXTURE_COLOR_NO_MVP, for programs
    /// that draw the renderer's batched textured vertices with a fragment text of their own. It
    /// passes v_fragmentColor (lowp vec4) and v_texCoord (mediump vec2) on.
    static const char* positionTextureColorNoMvpVertexSource();

    /// Compiles the built-in programs (a context must be current); false when one fails.
    bool loadDefaultGLPrograms();
    /// Recompiles every cached program after the GL context was lost; false when one fails.
    bool reloadAllGLPrograms();

    /// The program cached under name, or null.
    GLProgram* getGLProgram(const std::string& name) const;
    /// Caches program under name, replacing any program of that name; null removes the name.
    void addGLProgram(GLProgram* program, const std::string& name);
    /// The program cached under name, else one made of the no-MVP position-texture-colour vertex
    /// text and fragmentSource, cached under name; null (logged by the compiler) when it fails.
    GLProgram* getOrAddTexturedProgram(const std::string& name, const char* fragmentSource);
    void removeAllGLPrograms() { _programs.clear(); }

  private:
    std::map<std::string, RefPtr<GLProgram>> _programs;
};

}  // namespace engine
