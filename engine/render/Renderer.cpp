/*
 * Turns a frame's queued commands into GL draw calls. Commands are first collected into numbered
 * queues; render() then sorts and walks queue 0, descending into a nested queue where its group
 * command stands. Triangles are transformed to world space on the CPU and gathered in shared
 * vertex and index arrays until flush() uploads and draws them. Custom commands and groups force a
 * flush first, so GL state they change cannot affect triangles drawn ahead of them. init() must
 * succeed before anything is drawn, and render() empties the queues after its last flush.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <cstddef>

#include "engine/platform/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLErrorCheck.h"

namespace engine {

// Queue 0 is the frame's own queue and exists from the start, matching the initial 0 on the queue
// stack.
Renderer::Renderer() : _queues(1) {}

Renderer::~Renderer() {
    discardCommands();
    // Deleting GL names needs a current context, so without one these calls are skipped.
    if (isGLContextCurrent()) {
        if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
        if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    }
}

bool Renderer::init(GLView* view) {
    if (!view || !view->isOpenGLReady()) {
        logPrint(LogPriority::Error, "engine", "Renderer: no GL view with a current context");
        return false;
    }
    _view = view;
    if (!_programCache.loadDefaultGLPrograms()) {
        logPrint(LogPriority::Error, "engine", "Renderer: the built-in GL programs failed to build");
        return false;
    }
    _defaultTextured = GLProgramState::create(
        _programCache.getGLProgram(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    _defaultUntextured =
        GLProgramState::create(_programCache.getGLProgram(GLProgramCache::SHADER_POSITION_COLOR_NO_MVP));
    // A repeated init() keeps the buffers it already has instead of overwriting their names.
    if (!_vertexBuffer) glGenBuffers(1, &_vertexBuffer);
    if (!_indexBuffer) glGenBuffers(1, &_indexBuffer);
    _batchVertices.reserve(MAX_VERTICES);
    _batchIndices.reserve(MAX_VERTICES * 3 / 2);
    // Overlap is decided by draw order, not depth; drawQueue turns the test on just for custom
    // commands that ask for it.
    glDisable(GL_DEPTH_TEST);
    _stateCache.invalidate();
    setDefaultProjection();
    CHECK_GL_ERROR_DEBUG();
    return true;
}

const Mat4& Renderer::getMatrix(MatrixStackType type) const {
    return type == MatrixStackType::PROJECTION ? _projection.top() : _modelView.top();
}

void Renderer::setDefaultProjection() {
    // The matrix is built from the design size as it is now; a later change is not picked up until
    // the projection is built again. Without a view, a 1 by 1 area keeps the orthographic extents
    // nonzero.
    Size design = _view ? _view->getDesignResolutionSize() : Size(1, 1);
    _projection.reset(Mat4::orthographic(0, design.width, 0, design.height, -1024, 1024));
    _modelView.reset(Mat4::IDENTITY);
}

void Renderer::addCommand(RenderCommand* command) {
    if (command) currentQueue().push(command);
}

void Renderer::addCallback(float globalZOrder, std::function<void()> func) {
    // Slots are reused from frame to frame. The queue stores the slot's address, which stays valid
    // because a deque does not move its elements when it grows at the end.
    if (_callbacksUsed == _callbacks.size()) _callbacks.emplace_back();
    CustomCommand& command = _callbacks[_callbacksUsed++];
    command.init(globalZOrder, std::move(func));
    addCommand(&command);
}

void Renderer::beginGroup(GroupCommand* group) {
    if (!group) return;
    if (_queuesUsed == _queues.size()) _queues.emplace_back();
    // The first group of a frame gets id 1, since 0 is the frame's queue. An id is kept rather
    // than a pointer because growing _queues can move the queues.
    group->_renderQueueID = static_cast<int>(_queuesUsed++);
    // Queued before the new id goes on the stack, so the group lands in its parent's queue and not
    // in its own.
    addCommand(group);
    _queueStack.push_back(group->_renderQueueID);
}

void Renderer::endGroup() {
    if (_queueStack.size() > 1)
        _queueStack.pop_back();
    else
        logPrint(LogPriority::Error, "engine", "Renderer: endGroup without an open group");
}

// The mapping is resolved while queuing and the finished pixel rectangle travels in the callback,
// so a mapping popped before render() still applies. The offset moves the origin but not the size:
// with scale 2 and offset 10, x 5 and width 30 become 20 and 60. With neither a mapping nor a
// view, the rectangle is taken as pixels.
void Renderer::pushScissor(float globalZOrder, const Rect& designRect) {
    Rect pixels = designRect;
    if (!_pixelMappings.empty()) {
        const PixelMapping& m = _pixelMappings.back();
        pixels = Rect(designRect.origin.x * m.scale.x + m.offset.x, designRect.origin.y * m.scale.y + m.offset.y,
                      designRect.size.width * m.scale.x, designRect.size.height * m.scale.y);
    } else if (_view) {
        pixels = _view->designRectToPixels(designRect);
    }
    addCallback(globalZOrder, [this, pixels] { _scissor.push(pixels); });
}

// Within one queue, give this the same z as its push: equal z keeps the queuing order, while a
// lower z would sort the pop ahead of the push.
void Renderer::popScissor(float globalZOrder) {
    addCallback(globalZOrder, [this] { _scissor.pop(); });
}

void Renderer::clear() {
    if (!_view) return;
    glBindFramebuffer(GL_FRAMEBUFFER, _view->getDefaultFramebuffer());
    Rect viewport = _view->getViewPortRect();
    glViewport(static_cast<GLint>(std::lround(viewport.origin.x)),
               static_cast<GLint>(std::lround(viewport.origin.y)),
               static_cast<GLsizei>(std::lround(viewport.size.width)),
               static_cast<GLsizei>(std::lround(viewport.size.height)));
    // glClear obeys the scissor box and the depth mask but not the viewport, so with both opened
    // up the whole frame buffer is cleared, including any bars around the design area.
    _scissor.reset();
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    CHECK_GL_ERROR_DEBUG();
}

void Renderer::render() {
    if (_rendering) {
        logPrint(LogPriority::Error, "engine", "Renderer: render() called from inside a command");
        return;
    }
    // Nothing is discarded here: the queued commands wait until the group is closed and render()
    // runs again.
    if (isInGroup()) {
        logPrint(LogPriority::Error, "engine", "Renderer: render() called while a group is open");
        return;
    }
    if (!_view) {
        discardCommands();
        return;
    }
    _rendering = true;
    // Textures may have been created or deleted since the last render: trust nothing remembered.
    _stateCache.invalidate();
    drawQueue(0);
    // Draws the triangles gathered since the last custom command or group, which nothing else has
    // flushed.
    flush();
    _rendering = false;
    resetQueues();
}

void Renderer::discardCommands() {
    // Abandons any open groups, so that later commands go to queue 0 again.
    _queueStack.assign(1, 0);
    resetQueues();
}

void Renderer::resetQueues() {
    for (size_t i = 0; i < _queuesUsed; ++i) _queues[i].clear();
    _queuesUsed = 1;
    // Drop the callbacks' captures now rather than when the slot is reused.
    for (size_t i = 0; i < _callbacksUsed; ++i) _callbacks[i].init(0, nullptr);
    _callbacksUsed = 0;
}

void Renderer::drawQueue(int queueID) {
    auto id = static_cast<size_t>(queueID);
    _queues[id].sort();
    // Indexes, not iterators: a callback may queue more commands while the queue is drawn.
    for (size_t i = 0; i < _queues[id].size(); ++i) {
        // Looked up afresh each round because beginGroup() inside a callback can move the queues.
        // Commands that a callback adds to the queue being drawn run after the sorted ones,
        // whatever their z.
        RenderCommand* command = _queues[id][i];
        switch (command->getType()) {
            case RenderCommand::Type::Triangles:
                appendTriangles(*static_cast<const TrianglesCommand*>(command));
                break;
            case RenderCommand::Type::Custom: {
                // Pending triangles must reach GL under the state in force before this command,
                // such as the scissor rectangle its function may change.
                flush();
                const auto* custom = static_cast<const CustomCommand*>(command);
                if (custom->isDepthTestEnabled()) {
                    glEnable(GL_DEPTH_TEST);
                    glDepthFunc(GL_LEQUAL);
                    glDepthMask(GL_TRUE);
                }
                custom->execute();
                if (custom->isDepthTestEnabled()) glDisable(GL_DEPTH_TEST);
                // The function may have used raw GL.
                _stateCache.invalidate();
                break;
            }
            case RenderCommand::Type::Group: {
                flush();
                int nested = static_cast<const GroupCommand*>(command)->getRenderQueueID();
                // Id 0 would draw the frame's queue inside itself without end, and -1 marks a
                // group that never went through beginGroup(). No flush follows, so the nested
                // queue's last triangles can share a batch with the parent's next ones.
                if (nested > 0 && static_cast<size_t>(nested) < _queuesUsed) drawQueue(nested);
                break;
            }
        }
    }
}

void Renderer::appendTriangles(const TrianglesCommand& command) {
    const std::vector<V3F_C4B_T2F>& vertices = command.getVertices();
    const std::vector<uint16_t>& indices = command.getIndices();
    if (vertices.empty() || indices.empty()) return;
    if (vertices.size() > MAX_VERTICES || indices.size() > MAX_INDICES) {
        logPrint(LogPriority::Error, "engine",
                 "Renderer: a command of %zu vertices and %zu indices is too big", vertices.size(),
                 indices.size());
        return;
    }
    // The whole command is checked before anything is appended, so a rejected one leaves the batch
    // arrays untouched.
    for (uint16_t index : indices)
        if (index >= vertices.size()) {
            logPrint(LogPriority::Error, "engine", "Renderer: index %u past the command's %zu vertices",
                     index, vertices.size());
            return;
        }
    // With 65000 vertices gathered, a command of 600 would make 65600, over the 65536 that 16-bit
    // indices reach, so the gathered ones are drawn first.
    if (_batchVertices.size() + vertices.size() > MAX_VERTICES ||
        _batchIndices.size() + indices.size() > MAX_INDICES)
        flush();

    GLProgramState* state = command.getGLProgramState();
    if (!state) state = command.getTextureName() ? _defaultTextured.get() : _defaultUntextured.get();

    size_t base = _batchVertices.size();
    const Mat4& mv = command.getModelView();
    if (mv.isIdentity()) {
        _batchVertices.insert(_batchVertices.end(), vertices.begin(), vertices.end());
    } else {
        for (const V3F_C4B_T2F& vertex : vertices) {
            _batchVertices.push_back(vertex);
            _batchVertices.back().vertices = mv.transformPoint(vertex.vertices);
        }
    }
    size_t firstIndex = _batchIndices.size();
    // Indices count from the command's own first vertex and are shifted to its place in the shared
    // array: with base 8, index 3 becomes 11. The flush above keeps the sum within 16 bits.
    for (uint16_t index : indices) _batchIndices.push_back(static_cast<uint16_t>(base + index));

    // Only the latest batch can grow, because joining an earlier one would change the draw order.
    // Textures A, B, A therefore take three draw calls.
    if (!_batches.empty()) {
        Batch& last = _batches.back();
        if (last.texture == command.getTextureName() && last.programState == state &&
            last.blend == command.getBlendFunc()) {
            last.indexCount += indices.size();
            last.vertexCount += vertices.size();
            return;
        }
    }
    _batches.push_back({command.getTextureName(), state, command.getBlendFunc(), firstIndex, indices.size(),
                        vertices.size()});
}

void Renderer::flush() {
    if (_batches.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batchVertices.size() * sizeof(V3F_C4B_T2F)),
                 _batchVertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batchIndices.size() * sizeof(uint16_t)),
                 _batchIndices.data(), GL_STREAM_DRAW);

    const auto stride = static_cast<GLsizei>(sizeof(V3F_C4B_T2F));
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // The attribute pointers refer to the buffer bound at this moment, so the vertex buffer has to
    // be bound before them; the last argument is a byte offset into it.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, vertices)));
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));

    // Vertices are already in world space: only the projection is left for the shaders.
    const Mat4& projection = _projection.top();
    for (const Batch& batch : _batches) {
        batch.programState->apply(projection, Mat4::IDENTITY, _stateCache);
        _stateCache.bindTexture2D(0, batch.texture);
        _stateCache.blendFunc(batch.blend);
        // GL wants the start in bytes: a batch whose first index is 6 starts at byte 12.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint16_t)));
        ++_drawnBatches;
        _drawnVertices += batch.vertexCount;
    }
    CHECK_GL_ERROR_DEBUG();
    _batches.clear();
    _batchVertices.clear();
    _batchIndices.clear();
}

}  // namespace engine
