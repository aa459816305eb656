#pragma once

#include "engine/render/TrianglesCommand.h"

namespace engine {

/// Triangles made of whole quads: each quad becomes two triangles. The renderer draws at most
/// Renderer::MAX_VERTICES / 4 quads from one command.
class QuadCommand : public TrianglesCommand {
  public:
    /// Copies the quads; see TrianglesCommand::init for the other arguments.
    void init(float globalZOrder, GLuint textureName, GLProgramState* programState, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, size_t quadCount, const Mat4& modelView);

    size_t getQuadCount() const { return _vertices.size() / 4; }
};

}  // namespace engine
