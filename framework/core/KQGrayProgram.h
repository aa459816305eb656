#pragma once

namespace engine {
class GLProgram;
class Renderer;
}  // namespace engine

/// The fragment program of the "gray" effect: with T = vertex colour x texel, the output is
/// (g, g, g, T.a) with g = 0.299 T.r + 0.587 T.g + 0.114 T.b.
extern const char* const kqshader_sprite_gray_frag;

/// The "gray" program that gray mode gives framework nodes: the engine's textured, coloured quads
/// without model-view transform, drawn in their luminance.
class KQGrayProgram {
public:
    static constexpr const char* kName = "gray";

    /// The program of the renderer's context, built and cached under kName on first use (a GL
    /// context must be current then); null, with a log line, when it does not build.
    static engine::GLProgram* get(engine::Renderer& renderer);
    /// The same for the director's renderer; null when the director has none.
    static engine::GLProgram* get();
};
