/*
 * Keeps a picture in an off-screen layer and lets a pen, or other nodes, draw into it. Setting the
 * size builds the layers, and a later resize carries the old picture over into a new main layer.
 * For pen drawing, beginDraw picks one target and remembers it, the draw calls are handed to the
 * pen, and endDraw closes that same target and flushes it. A static switch shared by all canvases
 * decides whether drawing waits in the renderer's queue, so the code that reads the picture back
 * flushes the queue first.
 */
#include "framework/scene/KQCanvas.h"

#include "engine/base/Mat4.h"
#include "engine/image/Image.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"

namespace {

engine::Renderer* renderer() {
    return engine::Director::getInstance()->getRenderer();
}

/// Draws everything queued so far.
void renderNow() {
    if (engine::Renderer* r = renderer()) r->render();
}

/// Draws node into the target that is begun, from the target's bottom-left corner.
void visitInto(engine::Node* node) {
    // The identity transform makes node's own position count from the layer's corner, wherever the
    // canvas stands in the scene.
    if (engine::Renderer* r = renderer()) node->visit(r, engine::Mat4::IDENTITY, 0);
}

}  // namespace

// beginDraw and endDraw each read this switch, so change it only between such pairs.
bool KQCanvas::s_useRenderQueueMode = true;

// Fractions are cut off before the size check: 640.9 becomes 640, while 0.5 becomes 0, which
// setCanvasSize refuses, leaving no main layer and a null result.
KQCanvas* KQCanvas::create(float width, float height) {
    KQCanvas* canvas = engine::createAutoreleased<KQCanvas>();
    if (!canvas) return nullptr;
    KQUtils::randomize();
    canvas->setCanvasSize(static_cast<int>(width), static_cast<int>(height));
    // A canvas without a picture is dropped with the autorelease pool.
    return canvas->_mainRender ? canvas : nullptr;
}

KQCanvas::KQCanvas() {
    setTouchSwallowsTouches(true);
}

KQCanvas::~KQCanvas() = default;

// ---- size and layers

void KQCanvas::setCanvasSize(int width, int height) {
    // An unchanged size returns here, so the touch rectangle and the undo stack survive.
    if (width == _width && height == _height) return;
    if (width < 1 || height < 1) {
        engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: %s %d x %d", "setCanvasSize",
                         "no canvas of", width, height);
        return;
    }
    // The fields are set before recreateRender because createRender takes its dimensions from
    // them.
    _width = width;
    _height = height;
    _touchRect = engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    recreateRender(true);
    // Snapshots of the old size cannot go back into the new picture.
    clearUndo(true);
}

engine::RefPtr<engine::RenderTexture> KQCanvas::createRender(int localZ, bool visible) {
    engine::RefPtr<engine::RenderTexture> render = engine::RenderTexture::create(_width, _height);
    if (!render) return render;
    // A new render texture starts transparent.
    render->getTexture()->setAntiAliasTexParameters();
    // The position below has to mean the layer's centre: at 640 x 480 it is (320, 240), so the
    // layer starts at (0, 0).
    render->setIgnoreAnchorPointForPosition(false);
    render->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    render->setPosition(engine::Vec2(static_cast<float>(_width / 2), static_cast<float>(_height / 2)));
    render->setVisible(visible);
    addChild(render.get(), localZ);
    return render;
}

void KQCanvas::clearRender(engine::RenderTexture* render, float r, float g, float b, float a) {
    if (!render) return;
    // The switch applies to this clear alone; between uses a layer rests in queued mode, as
    // endDraw also leaves it.
    render->setQueueRenderMode(s_useRenderQueueMode);
    render->clear(r, g, b, a);
    render->setQueueRenderMode(true);
}

void KQCanvas::recreateRender(bool flip) {
    // This reference keeps the old texture alive after its layer is removed and _mainRender is
    // replaced, since the copy below reads from it. On the first call there is no old layer and
    // the new one stays transparent.
    const engine::RefPtr<engine::RenderTexture> old = _mainRender;
    if (old) removeChild(old.get());
    _mainRender = createRender(0, true);
    engine::Sprite* picture =
        old && _mainRender ? engine::Sprite::createWithTexture(old->getTexture()) : nullptr;
    if (picture) {
        // The old texture holds its rows bottom first: a sprite shows it upside down unless flipped.
        picture->setPosition(engine::Vec2(static_cast<float>(_width / 2), static_cast<float>(_height / 2)));
        if (flip) picture->setScaleY(-1);
        _mainRender->begin();
        visitInto(picture);
        _mainRender->end();
        // Rendering happens before old goes out of scope, while the texture that the queued copy
        // needs still exists.
        renderNow();
    }
    recreateTempRender();
    // The double pen's layers are remade only if they already exist, so a canvas that has not used
    // them gets none.
    if (_outerPenRender || _innerPenRender) recreatePenRender();
}

void KQCanvas::createTempRender() {
    if (!_tempRender) _tempRender = createRender(10, false);
}

void KQCanvas::recreateTempRender() {
    if (_tempRender) removeChild(_tempRender.get());
    _tempRender = createRender(10, false);
}

void KQCanvas::createPenRender() {
    // If either layer is missing both are remade, which drops whatever the other one held.
    if (!_outerPenRender || !_innerPenRender) recreatePenRender();
}

void KQCanvas::recreatePenRender() {
    if (_outerPenRender) removeChild(_outerPenRender.get());
    if (_innerPenRender) removeChild(_innerPenRender.get());
    _outerPenRender = createRender(98, false);
    _innerPenRender = createRender(99, false);
}

engine::Sprite* KQCanvas::getCanvasSprite() const {
    return _mainRender ? _mainRender->getSprite() : nullptr;
}

// ---- pen and drawing

void KQCanvas::setPen(KQPen* pen) {
    if (pen == _pen.get()) return;
    if (_pen) removeChild(_pen.get());
    _pen = pen;
    if (pen) addChild(pen, 100);
}

void KQCanvas::drawLine(const engine::Vec2& from, const engine::Vec2& to) {
    if (_pen) _pen->drawLine(from, to);
}

void KQCanvas::drawPoint(const engine::Vec2& point) {
    if (_pen) _pen->drawLine(point, point);
}

void KQCanvas::drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                          const engine::Vec2& p3) {
    if (_pen) _pen->drawBezier(p0, p1, p2, p3);
}

void KQCanvas::drawSmoothLine(const std::vector<engine::Vec2>& points, float tension) {
    if (_pen) _pen->drawSmoothLine(points, tension);
}

void KQCanvas::beginDraw() {
    // A second call before endDraw is ignored, so the target already begun stays the current one.
    if (!_pen || _drawingRender || _drawingPenRenders) return;
    if (_pen->isDoublePen() && _pen->isDrawContinuousLine()) {
        // The two pens begin their own layers.
        if (!_outerPenRender || !_innerPenRender) return;
        _outerPenRender->setVisible(true);
        _innerPenRender->setVisible(true);
        _drawingPenRenders = true;
        return;
    }
    // With keep or smooth mode on, a stroke inside a continuous line goes to the temporary layer,
    // while a single drawLine outside one still goes to the picture.
    engine::RenderTexture* target =
        (_keepOnTemporary || _smooth) && _pen->isDrawContinuousLine() ? _tempRender.get() : _mainRender.get();
    if (!target) return;
    target->setQueueRenderMode(s_useRenderQueueMode);
    target->begin();
    // Held until endDraw, so the layer that was begun is the one ended even if the pen or the
    // modes change in between.
    _drawingRender = target;
}

void KQCanvas::endDraw() {
    if (!_drawingRender && !_drawingPenRenders) return;
    bool composed = false;
    if (_drawingPenRenders) {
        _drawingPenRenders = false;
        // The temporary layer is cleared and composed afresh each time, so earlier compositions of
        // the same stroke do not build up under the new one.
        if (_tempRender) {
            // The stroke so far: the outer brush with the inner one on top.
            _tempRender->clear(0, 0, 0, 0);
            _tempRender->begin();
            visitInto(_outerPenRender.get());
            visitInto(_innerPenRender.get());
            _tempRender->end();
            composed = true;
        }
        // The layers are hidden only after they were visited above, because a hidden node would
        // not be drawn.
        _outerPenRender->setVisible(false);
        _innerPenRender->setVisible(false);
    } else {
        _drawingRender->end();
        _drawingRender->setQueueRenderMode(true);
        _drawingRender.reset();
    }
    // The composition is queued in either mode.
    if (s_useRenderQueueMode || composed) renderNow();
    // The pool is reset after rendering, so stamps still waiting in the queue are not reused
    // before they are drawn.
    if (s_useRenderQueueMode && _pen) _pen->resetBatchIndex();
}

void KQCanvas::beginDrawWithClear(float r, float g, float b, float a) {
    // Clearing comes first because it works on the main layer by itself, outside the begin and end
    // pair; it clears the picture even when beginDraw then picks another layer.
    clear(r, g, b, a);
    beginDraw();
}

void KQCanvas::clear(float r, float g, float b, float a) {
    // An immediate clear would overtake drawing still in the queue, which would then land on the
    // cleared picture.
    if (!s_useRenderQueueMode) renderNow();
    clearRender(_mainRender.get(), r, g, b, a);
}

void KQCanvas::clearWithRandomColor() {
    if (!_palette.empty()) {
        const engine::Color3B& c =
            _palette[static_cast<size_t>(KQUtils::randomInt(static_cast<int>(_palette.size())))];
        // Colour bytes are scaled to the 0 to 1 range that clear takes: 51 becomes 0.2 and 255
        // becomes 1.
        clear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
        return;
    }
    // Three values of [0, 1) as rand() / 2^31 gives them.
    auto channel = [] { return static_cast<float>((engine::Random::instance().next() >> 1) / 2147483648.0); };
    // Separate variables fix the order of the draws as red, green, blue; as arguments of one call
    // their order would be unspecified.
    const float r = channel(), g = channel(), b = channel();
    clear(r, g, b, 1);
}

void KQCanvas::drawSprite(engine::Node* node, const engine::Vec2& position) {
    if (!node || !_mainRender) return;
    // The node keeps this position afterwards.
    node->setPosition(position);
    _mainRender->begin();
    visitInto(node);
    _mainRender->end();
    renderNow();
}

void KQCanvas::beginRenderVisit() {
    if (_mainRender) _mainRender->begin();
}

// Nothing is rendered here, so in queue mode the drawing waits for the next render or for a read
// of the picture.
void KQCanvas::endRenderVisit() {
    if (_mainRender) _mainRender->end();
}

engine::RefPtr<engine::Image> KQCanvas::getCanvasImageNew() const {
    if (!_mainRender) return engine::RefPtr<engine::Image>();
    // Queued drawing belongs to the picture that is read.
    if (s_useRenderQueueMode) renderNow();
    // The flag turns the rows over to give the top row first, unlike readCanvasImage, which keeps
    // the texture's order.
    return _mainRender->newImage(true);
}

bool KQCanvas::readCanvasImage(engine::Image* image) const {
    if (!_mainRender) return false;
    if (s_useRenderQueueMode) renderNow();
    return _mainRender->readImage(image);
}
