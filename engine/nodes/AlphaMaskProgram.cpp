/*
 * Hands the coverage shader's text to the renderer's program cache, which returns the program kept
 * under the shader's name.
 */
#include "engine/nodes/AlphaMaskProgram.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// CC_Texture0 is not declared here, so getOrAddTexturedProgram has to supply the declaration.
const char* const kFragment = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord).a;
}
)";

}  // namespace

GLProgram* alphaMaskProgram(Renderer& renderer) {
    return renderer.getGLProgramCache().getOrAddTexturedProgram(SHADER_ALPHA_MASK_TEXTURE_COLOR_NO_MVP, kFragment);
}

}  // namespace engine
