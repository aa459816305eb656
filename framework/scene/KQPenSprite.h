#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramState.h"

/// One brush print of a pen. In the canvas's queue mode (KQCanvas::isUseRenderQueueMode) it draws
/// as the engine's queued quad; otherwise at once, with direct GL calls into whatever frame buffer
/// is bound, under the renderer's current projection and the position-texture-colour program that
/// applies the model-view-projection matrix.
class KQPenSprite : public engine::Sprite {
public:
    /// Null (logged) when the file cannot be read.
    static KQPenSprite* create(const std::string& file);
    /// Null when texture is null.
    static KQPenSprite* createWithTexture(engine::Texture2D* texture);

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

private:
    /// Draws the quad as a 4-vertex triangle strip straight from the sprite's vertices.
    void drawNow(engine::Renderer& renderer, const engine::Mat4& transform);

    /// The state of the immediate drawing, made on first use.
    engine::RefPtr<engine::GLProgramState> _immediateState;
};
