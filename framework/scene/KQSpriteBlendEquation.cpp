#include "framework/scene/KQSpriteBlendEquation.h"

#include "engine/render/Renderer.h"

KQSpriteBlendEquation* KQSpriteBlendEquation::create(const std::string& file) {
    return createFromFile<KQSpriteBlendEquation>(file);
}

void KQSpriteBlendEquation::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                                  uint32_t parentFlags) {
    // In add mode there is nothing to switch, and nothing to keep the subtree from batching.
    if (!renderer || !isVisible() || _blendEquationMode == kAdd) {
        KQSprite::visit(renderer, parentTransform, parentFlags);
        return;
    }
    _beforeCommand.init(_globalZOrder, [this] { onBeforeVisitScissor(); });
    renderer->addCommand(&_beforeCommand);
    KQSprite::visit(renderer, parentTransform, parentFlags);
    _afterCommand.init(_globalZOrder, [this] { onAfterVisitScissor(); });
    renderer->addCommand(&_afterCommand);
}

void KQSpriteBlendEquation::onBeforeVisitScissor() {
    if (_blendEquationMode == kSubtract)
        glBlendEquation(GL_FUNC_SUBTRACT);
    else if (_blendEquationMode == kReverseSubtract)
        glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
}

void KQSpriteBlendEquation::onAfterVisitScissor() {
    // Only queued in another mode; back to add even when the mode changed since.
    glBlendEquation(GL_FUNC_ADD);
}
