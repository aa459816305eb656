/*
 * Drives two brushes with one set of calls: each overridden drawing or brush method runs the KQPen
 * version for the outer brush, then makes the same call on the inner pen. Each pen keeps its own
 * stamp pool, last point and nesting depth, so a call sent to one alone would leave them out of
 * step. The forwarding methods rely on the inner pen, which exists once init has succeeded.
 */
#include "framework/scene/KQPenDouble.h"

#include "engine/nodes/RenderTexture.h"

KQPenDouble* KQPenDouble::create(const std::string& outerFile, uint8_t outerOpacity,
                                 const std::string& innerFile) {
    return engine::createAutoreleased<KQPenDouble>(outerFile, outerOpacity, innerFile);
}

bool KQPenDouble::init(const std::string& outerFile, uint8_t outerOpacity, const std::string& innerFile) {
    if (!KQPen::init(outerFile)) return false;
    setPenOpacity(outerOpacity);
    _innerPen = KQPen::create(innerFile);
    if (!_innerPen) return false;
    addChild(_innerPen.get(), 1);
    return true;
}

void KQPenDouble::setPenRender(engine::RenderTexture* outer, engine::RenderTexture* inner) {
    setDrawContinuousLineRender(outer);
    _innerPen->setDrawContinuousLineRender(inner);
}

void KQPenDouble::beginDrawContinuousLine() {
    KQPen::beginDrawContinuousLine();
    _innerPen->beginDrawContinuousLine();
}

void KQPenDouble::endDrawContinuousLine() {
    KQPen::endDrawContinuousLine();
    _innerPen->endDrawContinuousLine();
}

// The outer pen finishes its whole line before the inner one starts, so within one call the inner
// stamps come on top.
void KQPenDouble::drawLine(const engine::Vec2& from, const engine::Vec2& to) {
    KQPen::drawLine(from, to);
    _innerPen->drawLine(from, to);
}

// The base version stamps through non-virtual steps, so the inner pen gets the curve just once,
// from here. drawSmoothLine needs no override because it calls these virtual methods.
void KQPenDouble::drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                             const engine::Vec2& p3) {
    KQPen::drawBezier(p0, p1, p2, p3);
    _innerPen->drawBezier(p0, p1, p2, p3);
}

void KQPenDouble::drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control,
                                      const engine::Vec2& p2) {
    KQPen::drawQuadraticBezier(p0, control, p2);
    _innerPen->drawQuadraticBezier(p0, control, p2);
}

void KQPenDouble::setPenSize(float size) {
    KQPen::setPenSize(size);
    _innerPen->setPenSize(size);
}

void KQPenDouble::setDrawStep(int step) {
    KQPen::setDrawStep(step);
    _innerPen->setDrawStep(step);
}

void KQPenDouble::resetBatchIndex() {
    KQPen::resetBatchIndex();
    _innerPen->resetBatchIndex();
}
