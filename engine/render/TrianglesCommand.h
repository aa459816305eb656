#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"

namespace engine {

/// Indexed triangles with one texture, program state and blend function. The renderer transforms
/// the vertices by the model-view matrix on the CPU and batches consecutive commands that share
/// texture, program state and blend function into one draw call.
class TrianglesCommand : public RenderCommand {
public:
    TrianglesCommand() : RenderCommand(Type::Triangles) {}

    /// Copies the vertices and indices. textureName 0 draws untextured; a null programState draws
    /// with the renderer's default program for textured or untextured vertices.
    void init(float globalZOrder, GLuint textureName, GLProgramState* programState, const BlendFunc& blend,
              const V3F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
              const Mat4& modelView);
    /// Starts a command without triangles, filled by appendTriangles and then finish (which the renderer
    /// needs before it reads the command). The storage of earlier triangles is kept and written over.
    void begin(float globalZOrder, GLuint textureName, GLProgramState* programState, const BlendFunc& blend,
               const Mat4& modelView);
    /// Adds triangles whose indices count from the first of the vertexCount vertices added with them
    /// (the command's vertices stay within 65,536); returns where the caller writes those vertices.
    V3F_C4B_T2F* appendTriangles(size_t vertexCount, const uint16_t* indices, size_t indexCount) {
        // The lists only grow here (finish cuts them to what was appended): a command filled alike
        // frame after frame writes over its storage without resizing it.
        const size_t base = _appendedVertices, first = _appendedIndices;
        _appendedVertices += vertexCount;
        _appendedIndices += indexCount;
        if (_vertices.size() < _appendedVertices || _indices.size() < _appendedIndices) growToAppended();
        uint16_t* out = _indices.data() + first;
        for (size_t i = 0; i < indexCount; ++i) out[i] = static_cast<uint16_t>(base + indices[i]);
        return _vertices.data() + base;
    }
    /// The vertices and indices appended since begin.
    size_t getAppendedVertexCount() const { return _appendedVertices; }
    size_t getAppendedIndexCount() const { return _appendedIndices; }
    /// Ends the appending: the command holds just the appended triangles.
    void finish();

    GLuint getTextureName() const { return _textureName; }
    GLProgramState* getGLProgramState() const { return _programState.get(); }
    const BlendFunc& getBlendFunc() const { return _blend; }
    const std::vector<V3F_C4B_T2F>& getVertices() const { return _vertices; }
    const std::vector<uint16_t>& getIndices() const { return _indices; }
    const Mat4& getModelView() const { return _modelView; }

protected:
    void setCommon(float globalZOrder, GLuint textureName, GLProgramState* programState,
                   const BlendFunc& blend, const Mat4& modelView);
    /// Makes the lists hold at least what was appended.
    void growToAppended();

    GLuint _textureName = 0;
    RefPtr<GLProgramState> _programState;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<V3F_C4B_T2F> _vertices;
    std::vector<uint16_t> _indices;
    size_t _appendedVertices = 0, _appendedIndices = 0;
    Mat4 _modelView;
};

}  // namespace engine
