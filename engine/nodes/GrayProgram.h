#pragma once

namespace engine {

class GLProgram;
class Renderer;

/// Name under which grayProgram keeps its program in a renderer's program cache.
inline constexpr const char* SHADER_GRAY_TEXTURE_COLOR_NO_MVP = "ShaderGrayTextureColor_noMVP";

/// The program that draws the renderer's textured, coloured vertices in their luminance: with
/// T = vertex colour x texel, each fragment is (g, g, g, T.a), g = 0.299 T.r + 0.587 T.g + 0.114 T.b
/// (premultiplied input gives premultiplied output). Compiled on first use in the renderer's context
/// and kept in its program cache; null (logged) when it fails.
GLProgram* grayProgram(Renderer& renderer);
/// The fragment text of that program, for programs of the same effect kept under other names.
const char* grayFragmentSource();

}  // namespace engine
