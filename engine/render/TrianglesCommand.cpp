/*
 * Fills a triangle command either by copying complete lists in one call, or by begin, appends and
 * finish. The second way reuses the vectors' storage, with the appended counts marking how much of
 * it is current.
 */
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
    // Only the counts restart; the old elements stay to be overwritten.
    _appendedVertices = _appendedIndices = 0;
}

void TrianglesCommand::growToAppended() {
    // Never shrinks, so a list that is already long enough is left alone.
    if (_vertices.size() < _appendedVertices) _vertices.resize(_appendedVertices);
    if (_indices.size() < _appendedIndices) _indices.resize(_appendedIndices);
}

void TrianglesCommand::finish() {
    // Cuts off leftovers: after 8 vertices last time and 4 now, the last 4 old ones would
    // otherwise still be in the list.
    _vertices.resize(_appendedVertices);
    _indices.resize(_appendedIndices);
}

}  // namespace engine
