#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLView.h"
#include "engine/render/GroupCommand.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ScissorStack.h"
#include "engine/render/TrianglesCommand.h"

namespace engine {

enum class MatrixStackType { MODELVIEW, PROJECTION };

/// Collects the frame's render commands and draws them: sorted by global z (stable for equal z),
/// with consecutive triangles of the same texture, program state and blend function drawn in
/// one call. Owns the GL caches of its context (programs, bound state) and the matrix stacks.
class Renderer {
  public:
    /// Vertices and indices one draw call can take (indices are 16-bit).
    static constexpr size_t MAX_VERTICES = 65536;
    static constexpr size_t MAX_INDICES = MAX_VERTICES * 3;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Prepares drawing into view, whose context must be current: compiles the built-in programs,
    /// creates the vertex buffers and loads the default projection. False (logged) on failure.
    bool init(GLView* view);
    GLView* getGLView() const { return _view.get(); }

    GLProgramCache& getGLProgramCache() { return _programCache; }
    GLStateCache& getStateCache() { return _stateCache; }
    ScissorStack& getScissorStack() { return _scissor; }

    /// Queues command into the current queue (the innermost open group, or the frame's queue).
    void addCommand(RenderCommand* command);
    /// Queues a function that the renderer keeps until it has run; for small state changes.
    void addCallback(float globalZOrder, std::function<void()> func);
    /// Queues group (after group->init(z)) and sends the following commands into its own queue.
    void beginGroup(GroupCommand* group);
    /// Closes the innermost open group.
    void endGroup();
    bool isInGroup() const { return _queueStack.size() > 1; }
    /// The shared state that commands without a program state draw with: textured (the
    /// position-texture-colour program without MVP) or untextured (position-colour); null before init.
    GLProgramState* getDefaultGLProgramState(bool textured) const {
        return textured ? _defaultTextured.get() : _defaultUntextured.get();
    }

    /// How design points map to pixels of a target other than the view's frame buffer:
    /// pixel = point * scale + offset.
    struct PixelMapping {
        Vec2 scale{1, 1};
        Vec2 offset;
    };
    /// Until the matching popPixelMapping, scissor rectangles queued map through mapping instead of
    /// the view (a render texture pushes its own while commands for it are queued).
    void pushPixelMapping(const PixelMapping& mapping) { _pixelMappings.push_back(mapping); }
    void popPixelMapping() {
        if (!_pixelMappings.empty()) _pixelMappings.pop_back();
    }

    /// Queues a scissor push for a rectangle in design points, mapped to frame-buffer pixels
    /// through the view (or the innermost pixel mapping); nested pushes clip to their intersection.
    void pushScissor(float globalZOrder, const Rect& designRect);
    /// Queues the matching scissor pop.
    void popScissor(float globalZOrder);

    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }
    /// Binds the view's frame buffer and viewport, turns scissoring off and clears colour, depth
    /// and stencil to the clear colour.
    void clear();
    /// Draws everything queued so far, in order, and empties the queues. May be called mid-frame,
    /// but not while a group is open or from inside a command.
    void render();
    /// Empties the queues without drawing.
    void discardCommands();

    void pushMatrix(MatrixStackType type) { stack(type).push(); }
    void popMatrix(MatrixStackType type) { stack(type).pop(); }
    void loadIdentityMatrix(MatrixStackType type) { stack(type).load(Mat4::IDENTITY); }
    void loadMatrix(MatrixStackType type, const Mat4& matrix) { stack(type).load(matrix); }
    /// current = current * matrix.
    void multiplyMatrix(MatrixStackType type, const Mat4& matrix) { stack(type).multiply(matrix); }
    const Mat4& getMatrix(MatrixStackType type) const;
    /// Resets both stacks: an orthographic projection over the design area (z from -1024 to
    /// 1024) and an identity model-view. Batches use the projection in effect when they draw.
    void setDefaultProjection();

    /// Draw calls and vertices drawn since the last clearDrawStats().
    unsigned getDrawnBatches() const { return _drawnBatches; }
    size_t getDrawnVertices() const { return _drawnVertices; }
    void clearDrawStats() { _drawnBatches = 0, _drawnVertices = 0; }
    /// Counts draw calls that a custom command made with raw GL.
    void addDrawnStats(unsigned batches, size_t vertices) {
        _drawnBatches += batches;
        _drawnVertices += vertices;
    }

  private:
    struct Batch {
        GLuint texture;
        GLProgramState* programState;
        BlendFunc blend;
        size_t firstIndex;
        size_t indexCount;
        size_t vertexCount;
    };

    MatrixStack& stack(MatrixStackType type) {
        return type == MatrixStackType::PROJECTION ? _projection : _modelView;
    }
    RenderQueue& currentQueue() { return _queues[static_cast<size_t>(_queueStack.back())]; }
    void drawQueue(int queueID);
    void appendTriangles(const TrianglesCommand& command);
    void flush();
    void resetQueues();

    RefPtr<GLView> _view;
    GLProgramCache _programCache;
    GLStateCache _stateCache;
    ScissorStack _scissor;
    MatrixStack _projection, _modelView;
    RefPtr<GLProgramState> _defaultTextured, _defaultUntextured;
    std::vector<PixelMapping> _pixelMappings;

    std::vector<RenderQueue> _queues;
    size_t _queuesUsed = 1;
    std::vector<int> _queueStack{0};
    std::deque<CustomCommand> _callbacks;
    size_t _callbacksUsed = 0;
    bool _rendering = false;

    std::vector<V3F_C4B_T2F> _batchVertices;
    std::vector<uint16_t> _batchIndices;
    std::vector<Batch> _batches;
    GLuint _vertexBuffer = 0, _indexBuffer = 0;

    Color4F _clearColor{0, 0, 0, 1};
    unsigned _drawnBatches = 0;
    size_t _drawnVertices = 0;
};

}  // namespace engine
