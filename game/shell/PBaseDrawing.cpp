// The scene base's lines drawn into a canvas's render texture.
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/scene/KQCanvas.h"
#include "game/shell/PBase.h"

namespace {

/// Renders what was queued at once, so that the lines are in the texture when the call returns.
void renderNow() {
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->render();
}

}  // namespace

void PBase::drawLine(KQCanvas* canvas, engine::RenderTexture* texture, engine::Vec2 from, engine::Vec2 to) {
    if (!canvas || !texture) return;
    texture->begin();
    canvas->drawLine(from, to);
    texture->end();
    renderNow();
}

std::vector<PBase::LineSegment> PBase::getDottedLinePonitVector(engine::Vec2, engine::Vec2, float) {
    return {};
}

void PBase::drawDottedLine(KQCanvas* canvas, engine::RenderTexture* texture, engine::Vec2 from,
                           engine::Vec2 to, float gap) {
    if (!canvas || !texture) return;
    for (const LineSegment& segment : getDottedLinePonitVector(from, to, gap)) {
        texture->begin();
        canvas->drawLine(segment[0], segment[1]);
        texture->end();
    }
    renderNow();
}
