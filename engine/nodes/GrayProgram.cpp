/*
 * Hands the luminance shader's text to the renderer's program cache and also gives out the text
 * itself.
 */
#include "engine/nodes/GrayProgram.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The weights add up to 1, so opaque white stays white, while pure red becomes a gray of 0.299.
const char* const kFragment = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    vec4 color = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    float gray = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(gray, gray, gray, color.a);
}
)";

}  // namespace

const char* grayFragmentSource() { return kFragment; }

GLProgram* grayProgram(Renderer& renderer) {
    return renderer.getGLProgramCache().getOrAddTexturedProgram(SHADER_GRAY_TEXTURE_COLOR_NO_MVP, kFragment);
}

}  // namespace engine
