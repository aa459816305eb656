#pragma once

namespace engine {

class GLProgram;
class Renderer;

/// Name under which alphaMaskProgram keeps its program in a renderer's program cache.
inline constexpr const char* SHADER_ALPHA_MASK_TEXTURE_COLOR_NO_MVP = "ShaderAlphaMaskTextureColor_noMVP";

/// The program that draws 8-bit coverage textures (glyph pages): each fragment is the vertex colour
/// times the texel's alpha, so premultiplied vertex colours give premultiplied output. Compiled on
/// first use in the renderer's context and kept in its program cache; null (logged) when it fails.
GLProgram* alphaMaskProgram(Renderer& renderer);

}  // namespace engine
