/*
 * Draws one textured quad in one of two ways, chosen anew at each draw call. In queue mode the
 * base sprite handles it; otherwise drawNow sets program, texture, blend function and vertex
 * pointers and issues the draw before it returns, so the print lands in the frame buffer bound at
 * that moment. Both factories share a helper that deletes a sprite whose init fails.
 */
#include "framework/scene/KQPenSprite.h"

#include <cstddef>

#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "framework/scene/KQCanvas.h"

namespace {

template <typename Init>
KQPenSprite* createWith(Init init) {
    auto* sprite = new KQPenSprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

KQPenSprite* KQPenSprite::create(const std::string& file) {
    return createWith([&](KQPenSprite* s) { return s->initWithFile(file); });
}

KQPenSprite* KQPenSprite::createWithTexture(engine::Texture2D* texture) {
    if (!texture) return nullptr;
    return createWith([&](KQPenSprite* s) { return s->initWithTexture(texture); });
}

void KQPenSprite::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    if (KQCanvas::isUseRenderQueueMode()) {
        engine::Sprite::draw(renderer, transform, flags);
        return;
    }
    // An empty rectangle covers no pixels, so it is left out before any GL state is touched.
    if (renderer && _texture && _rect.size.width > 0 && _rect.size.height > 0) drawNow(*renderer, transform);
}

void KQPenSprite::drawNow(engine::Renderer& renderer, const engine::Mat4& transform) {
    // Built once per sprite and then kept. If the program is not available, nothing is drawn and
    // the state stays null, so the next draw tries again.
    if (!_immediateState) {
        engine::GLProgram* program =
            renderer.getGLProgramCache().getGLProgram(engine::GLProgramCache::SHADER_POSITION_TEXTURE_COLOR);
        if (!program) return;
        _immediateState = engine::GLProgramState::create(program);
    }
    updateColor();
    engine::GLStateCache& cache = renderer.getStateCache();
    _immediateState->apply(renderer.getMatrix(engine::MatrixStackType::PROJECTION), transform, cache);
    cache.bindTexture2D(0, _texture->getName());
    cache.blendFunc(_blendFunc);

    // Client-side vertices: no buffer object may be bound (the renderer binds its own again).
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Position (3 floats), colour (4 bytes) and texture coordinates (2 floats) are interleaved in
    // one struct: each pointer steps by the struct's size and starts at its own member's offset.
    constexpr auto stride = static_cast<GLsizei>(sizeof(engine::V3F_C4B_T2F));
    const auto* base = reinterpret_cast<const unsigned char*>(&_quad);
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(engine::V3F_C4B_T2F, vertices));
    // GL_TRUE scales the colour bytes to the range 0 to 1: 255 becomes 1.0 and 51 becomes 0.2.
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(engine::V3F_C4B_T2F, colors));
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(engine::V3F_C4B_T2F, texCoords));
    // The quad's corners tl, bl, tr, br are a triangle strip as stored.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    renderer.addDrawnStats(1, 4);
}
