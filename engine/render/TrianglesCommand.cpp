#include "engine/render/TrianglesCommand.h"

namespace engine {

void TrianglesCommand::setCommon(float globalZOrder, GLuint textureName, GLProgramState* programState,
                                 const BlendFunc& blend, const Mat4& modelView) {
    _globalZOrder = globalZOrder;
    _textureName = textureName;
    if (_programState.get() != programState) _programState = programState;
    _blend = blend;
    _modelView = modelView;
}

void TrianglesCommand::init(float globalZOrder, GLuint textureName, GLProgramState* programState,
                            const BlendFunc& blend, const V3F_C4B_T2F* vertices, size_t vertexCount,
                            const uint16_t* indices, size_t indexCount, const Mat4& modelView) {
    setCommon(globalZOrder, textureName, programState, blend, modelView);
    _vertices.assign(vertices, vertices + vertexCount);
    _indices.assign(indices, indices + indexCount);
}

void TrianglesCommand::begin(float globalZOrder, GLuint textureName, GLProgramState* programState,
                             const BlendFunc& blend, const Mat4& modelView) {
    setCommon(globalZOrder, textureName, programState, blend, modelView);
    _vertices.clear();
    _indices.clear();
}

V3F_C4B_T2F* TrianglesCommand::appendTriangles(size_t vertexCount, const uint16_t* indices,
                                               size_t indexCount) {
    const size_t base = _vertices.size();
    _vertices.resize(base + vertexCount);
    const size_t first = _indices.size();
    _indices.resize(first + indexCount);
    for (size_t i = 0; i < indexCount; ++i) _indices[first + i] = static_cast<uint16_t>(base + indices[i]);
    return _vertices.data() + base;
}

}  // namespace engine
