/*
 * Expands each quad into four vertices and six indices, so that the renderer can batch quads like
 * other triangles.
 */
#include "engine/render/QuadCommand.h"

namespace engine {

void QuadCommand::init(float globalZOrder, GLuint textureName, GLProgramState* programState,
                       const BlendFunc& blend, const V3F_C4B_T2F_Quad* quads, size_t quadCount,
                       const Mat4& modelView) {
    setCommon(globalZOrder, textureName, programState, blend, modelView);
    _vertices.resize(quadCount * 4);
    _indices.resize(quadCount * 6);
    for (size_t i = 0; i < quadCount; ++i) {
        V3F_C4B_T2F* v = &_vertices[i * 4];
        v[0] = quads[i].tl;
        v[1] = quads[i].bl;
        v[2] = quads[i].tr;
        v[3] = quads[i].br;
        // Quad 2 has base 8 and gives the indices 8, 9, 10 and 11, 10, 9. The last base that fits
        // 16 bits is 65532, for quad 16383; the renderer rejects longer commands by their vertex
        // count.
        auto base = static_cast<uint16_t>(i * 4);
        uint16_t* q = &_indices[i * 6];
        // Corner order within a quad: tl 0, bl 1, tr 2, br 3.
        q[0] = base;
        q[1] = static_cast<uint16_t>(base + 1);
        q[2] = static_cast<uint16_t>(base + 2);
        q[3] = static_cast<uint16_t>(base + 3);
        q[4] = static_cast<uint16_t>(base + 2);
        q[5] = static_cast<uint16_t>(base + 1);
    }
}

}  // namespace engine
