/*
 * Collects line ends in memory and draws them later as one GL line list. Adding or clearing lines
 * only changes the array and sets _dirty; draw queues a command, and drawLines uploads the array
 * if it is dirty when the renderer runs that command. The buffer object can be missing at any time
 * before that, as it needs a current GL context, so drawLines makes it if necessary.
 */
#include "framework/scene/DrawNode3D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLErrorCheck.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

// The array is uploaded as raw bytes and read by GL with this stride, so the layout must hold no
// surprise padding.
static_assert(sizeof(DrawNode3D::Vertex) == 16, "a line vertex is three floats and four bytes");

namespace {

uint8_t toByte(float channel) {
    // Clamping comes first so that the scaled value fits a byte; 0.5 gives 127.5, rounded to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

engine::Color4B toColor4B(const engine::Color4F& color) {
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

}  // namespace

DrawNode3D* DrawNode3D::create() {
    return engine::createAutoreleased<DrawNode3D>();
}

DrawNode3D::~DrawNode3D() {
    // GL calls need a current context, so without one the buffer name is simply let go.
    if (_buffer && engine::isGLContextCurrent()) glDeleteBuffers(1, &_buffer);
    // The listener calls back into this node, so it goes with it.
    if (engine::Director* director = engine::Director::getInstanceIfAlive())
        director->getEventDispatcher()->removeEventListener(_foregroundListener.get());
}

bool DrawNode3D::init() {
    _blendFunc = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    ensureCapacity(kInitialCapacity);
    // A second initialisation keeps the buffer object it already has.
    if (!_buffer && engine::isGLContextCurrent()) createBuffer();
    _dirty = true;
    if (!_foregroundListener) {
        _foregroundListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            kForegroundEvent, [this](engine::EventCustom*) { recreateBuffer(); });
    }
    return true;
}

void DrawNode3D::recreateBuffer() {
    // The old name is forgotten, not deleted, since after a context loss it could name nothing or
    // another object. Zero also makes drawLines create the buffer if no context is current now.
    _buffer = 0;
    if (engine::isGLContextCurrent()) createBuffer();
    _dirty = true;
}

void DrawNode3D::createBuffer() {
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * _vertices.size()),
                 _vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    CHECK_GL_ERROR_DEBUG();
}

void DrawNode3D::ensureCapacity(int count) {
    if (_capacity >= _count + count) return;
    // Growing by at least count always makes enough room, as _count never exceeds _capacity: a
    // full 512 asked for 2 more becomes 1024. The resize may move the array, so pointers from
    // getVertices do not outlast it.
    _capacity += std::max(_capacity, count);
    _vertices.resize(static_cast<size_t>(_capacity));
}

void DrawNode3D::drawLine(const engine::Vec3& from, const engine::Vec3& to, const engine::Color4F& color) {
    ensureCapacity(2);
    const engine::Color4B bytes = toColor4B(color);
    _vertices[static_cast<size_t>(_count++)] = {from, bytes};
    _vertices[static_cast<size_t>(_count++)] = {to, bytes};
    _dirty = true;
}

void DrawNode3D::drawCube(const engine::Vec3 corners[8], const engine::Color4F& color) {
    // The last four edges join corners whose numbers add up to 7, because the second ring runs the
    // opposite way round. A cube adds 24 vertices.
    static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                          {6, 7}, {7, 4}, {0, 7}, {1, 6}, {2, 5}, {3, 4}};
    for (const auto& edge : kEdges) drawLine(corners[edge[0]], corners[edge[1]], color);
}

void DrawNode3D::clear() {
    _count = 0;
    _dirty = true;
}

void DrawNode3D::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t) {
    if (!renderer || _count == 0) return;
    // The transform is copied since the command runs after this call returns. The vertices are
    // not: lines added or cleared before then affect what is drawn.
    _command.init(_globalZOrder, [this, renderer, transform] { drawLines(*renderer, transform); });
    _command.setDepthTestEnabled(true);
    renderer->addCommand(&_command);
}

void DrawNode3D::drawLines(engine::Renderer& renderer, const engine::Mat4& modelView) {
    using engine::GLProgram;
    GLProgram* program =
        renderer.getGLProgramCache().getGLProgram(engine::GLProgramCache::SHADER_POSITION_COLOR);
    if (!program) return;
    if (!_buffer) createBuffer();
    engine::GLStateCache& cache = renderer.getStateCache();
    // The program must be in use before its uniforms are set, as GL writes them to the current
    // program.
    cache.useProgram(program->getProgram());
    program->setUniformsForBuiltins(renderer.getMatrix(engine::MatrixStackType::PROJECTION), modelView);
    cache.blendFunc(_blendFunc);

    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    if (_dirty) {
        // Uploads the whole capacity, unused entries included; glDrawArrays below reads only the
        // first _count.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * _vertices.size()),
                     _vertices.data(), GL_STREAM_DRAW);
        _dirty = false;
    }
    // GLES2 has no vertex array objects: the attributes are set up on every draw, all three arrays
    // enabled as the renderer's batches expect them.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glDrawArrays(GL_LINES, 0, _count);
    // With a buffer left bound, later attribute pointers into plain memory would be taken as
    // offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    renderer.addDrawnStats(1, static_cast<size_t>(_count));
    CHECK_GL_ERROR_DEBUG();
}
