/*
 * Draws brush strokes by stamping a brush sprite at even distances along a line. drawLine() puts
 * the stepping between beginDraw() and endDraw(); a stroke made of several such calls is enclosed
 * by beginDrawContinuousLine() and endDrawContinuousLine(), which lets the spacing carry over the
 * joins. Each stamp goes through visitSprite(), which takes a sprite from the pool, applies the
 * random, smooth or turning settings and visits it. The brush setters write to every pooled
 * sprite, so that those added for queued rendering keep the look of the main one.
 */
#include "framework/scene/KQPen.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Mat4.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQCanvas.h"

namespace {

/// Where a line starts while nothing has been stamped yet.
constexpr float kNoPoint = -99999;

/// A non-negative random int, as the C library's rand() gives, from the engine's generator.
int randomValue() {
    return static_cast<int>(engine::Random::instance().next() >> 1);
}

/// The direction from -> to in degrees.
float directionDegrees(const engine::Vec2& from, const engine::Vec2& to) {
    return KQUtils::radianToDegree(KQUtils::twoPointRadianNormal(to, from));
}

}  // namespace

KQPen* KQPen::create(const std::string& file) {
    return engine::createAutoreleased<KQPen>(file);
}

KQPen::~KQPen() = default;

bool KQPen::init(const std::string& file) {
    if (!engine::Node::init()) return false;
    KQPenSprite* sprite = KQPenSprite::create(file);
    if (!sprite) {
        engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: %s", "KQPen", "brush image not loaded.");
        return false;
    }
    _pool.assign(1, sprite);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Kept so that clone() can load the same brush.
    _penImageFileName = file;
    return true;
}

// ---- brush

void KQPen::setPenSize(float size) {
    // Equal limits turn random sizing off, so a fixed size replaces any range set before.
    _randomSizeMin = _randomSizeMax = size;
    for (auto& sprite : _pool) sprite->setScale(size);
}

float KQPen::getPenSize() const {
    return getMainSprite()->getScale();
}

void KQPen::setRandomPenSize(float minimum, float maximum) {
    _randomSizeMin = minimum;
    _randomSizeMax = maximum;
    // A real range changes no sprite yet: visitSprite() picks a scale for each stamp.
    if (minimum == maximum) setPenSize(minimum);
}

void KQPen::setPenColor(const engine::Color3B& color) {
    for (auto& sprite : _pool) sprite->setColor(color);
}

const engine::Color3B& KQPen::getPenColor() const {
    return getMainSprite()->getColor();
}

void KQPen::setPenOpacity(uint8_t opacity) {
    for (auto& sprite : _pool) sprite->setOpacity(opacity);
}

uint8_t KQPen::getPenOpacity() const {
    return getMainSprite()->getOpacity();
}

void KQPen::setPenRotate(float degrees) {
    for (auto& sprite : _pool) sprite->setRotation(degrees);
}

float KQPen::getPenRotation() const {
    return getMainSprite()->getRotation();
}

void KQPen::setPenBlendMode(const engine::BlendFunc& blend) {
    for (auto& sprite : _pool) sprite->setBlendFunc(blend);
}

const engine::BlendFunc& KQPen::getPenBlendMode() const {
    return getMainSprite()->getBlendFunc();
}

void KQPen::setPenEraserMode(bool on) {
    // The eraser adds nothing of its own and scales what is there by one minus the stamp's alpha:
    // alpha 0.25 leaves 75%. The normal mode adds the stamp's colour unscaled, as suits
    // premultiplied alpha.
    setPenBlendMode(on ? engine::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}
                       : engine::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
}

void KQPen::setDrawStep(int step) {
    // Zero and negative steps are ignored, since drawLineSteps() counts on a positive distance
    // between stamps.
    if (step > 0) _drawStep = step;
}

void KQPen::setRandomPenRotate(bool on, int range) {
    _randomRotate = on;
    _randomRotateRange = range;
}

void KQPen::setAntiAliasTexParameters() {
    if (engine::Texture2D* texture = getMainSprite()->getTexture()) texture->setAntiAliasTexParameters();
}

int KQPen::getPenTextureSize() const {
    const KQPenSprite* sprite = getMainSprite();
    const engine::Size size = sprite->getContentSize();
    // The longer side as scaled, cut to a whole number: a 32 x 48 brush at scale 0.5 gives 24.
    return static_cast<int>(std::max(size.width, size.height) * sprite->getScale());
}

// ---- colour runs

void KQPen::setSmoothPenColorEveryPoint(bool on, int steps) {
    // At least 1, because smoothColorAt() divides by it; set before the random start below, which
    // draws from it.
    _smoothSteps = std::max(steps, 1);
    _smoothColorEveryPoint = on;
    if (on) randomSmoothPenColor();
}

engine::Color3B KQPen::getPenRandomColor() const {
    if (!_palette.empty())
        return _palette[static_cast<size_t>(KQUtils::randomInt(static_cast<int>(_palette.size())))];
    const auto r = static_cast<uint8_t>(KQUtils::randomInt(256));
    const auto g = static_cast<uint8_t>(KQUtils::randomInt(256));
    const auto b = static_cast<uint8_t>(KQUtils::randomInt(256));
    return {r, g, b};
}

void KQPen::randomPenColor() {
    // In smooth mode only the place in the colour run is chosen; the sprites take their colour at
    // the next stamp.
    if (_smoothColorEveryPoint)
        randomSmoothPenColor();
    else
        setPenColor(getPenRandomColor());
}

void KQPen::randomSmoothPenColor() {
    _paletteIndex = KQUtils::randomInt(static_cast<int>(_palette.size()));
    _smoothStep = KQUtils::randomInt(_smoothSteps);
}

// Blends a palette entry towards the one after it, the last towards the first. With 10 steps, step
// 3 between channel values 100 and 200 gives 130, and between 200 and 100 gives 170. The index
// must lie inside a non-empty palette.
engine::Color3B KQPen::smoothColorAt(int index, int step) const {
    const int count = static_cast<int>(_palette.size());
    const engine::Color3B& from = _palette[static_cast<size_t>(index)];
    const engine::Color3B& next = _palette[static_cast<size_t>((index + 1) % count)];
    auto channel = [&](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(a + static_cast<double>(b - a) * step / _smoothSteps);
    };
    return {channel(from.r, next.r), channel(from.g, next.g), channel(from.b, next.b)};
}

engine::Color3B KQPen::getNextSmoothPenColor() {
    if (_palette.empty()) return engine::Color3B::WHITE;
    // The step moves on before the colour is taken, so the stamp after step 3 uses step 4. The
    // last step is the next entry's own colour, and the run then continues from that entry at step
    // 0.
    if (++_smoothStep > _smoothSteps) {
        _smoothStep = 0;
        _paletteIndex = (_paletteIndex + 1) % static_cast<int>(_palette.size());
    }
    return smoothColorAt(_paletteIndex, _smoothStep);
}

void KQPen::setSmoothPenColor(int index, int step) {
    if (_palette.empty()) return;
    const int count = static_cast<int>(_palette.size());
    // Steps beyond one blend move on through the palette: with 10 steps, index 1 and step 25
    // become index 3 and step 5, and in a palette of three colours index 3 wraps to 0.
    if (std::abs(step) > _smoothSteps) {
        index += step / _smoothSteps;
        step %= _smoothSteps;
        if (step <= 0) step += _smoothSteps;
    }
    // An index outside the palette wraps round it.
    index %= count;
    // The remainder keeps the sign of the index: -1 in a palette of three stays -1 and becomes 2
    // here.
    if (index < 0) index += count;
    _paletteIndex = index;
    _smoothStep = step;
    setPenColor(smoothColorAt(index, step));
}

// Saves the place in the colour run along with the colour; with the colour alone, smooth stamps
// after a restore would go on from a different place.
void KQPen::backupPenColor() {
    _backupColor = getPenColor();
    _backupPaletteIndex = _paletteIndex;
    _backupStep = _smoothStep;
}

void KQPen::restorePenColor() {
    setPenColor(_backupColor);
    _paletteIndex = _backupPaletteIndex;
    _smoothStep = _backupStep;
}

// Null when the brush image cannot be loaded again. The palette, the smooth colour run, the
// rotation modes and any line in progress are not carried over.
KQPen* KQPen::clone() {
    KQPen* copy = KQPen::create(_penImageFileName);
    if (!copy) return nullptr;
    copy->setPenSize(getPenSize());
    // Has to follow setPenSize(), which overwrites both limits.
    copy->setRandomPenSize(_randomSizeMin, _randomSizeMax);
    copy->setPenColor(getPenColor());
    copy->setPenOpacity(getPenOpacity());
    copy->setPenRotate(getPenRotation());
    copy->setPenBlendMode(getPenBlendMode());
    copy->setDrawStep(getDrawStep());
    return copy;
}

// ---- drawing

void KQPen::beginDraw() {
    // The render target is opened only inside a continuous line; otherwise the stamps go to
    // whatever target is current.
    if (_continuousLineRender && _drawingContinuousLine) {
        _continuousLineRender->setQueueRenderMode(KQCanvas::isUseRenderQueueMode());
        _continuousLineRender->begin();
    }
    beginDrawStep();
}

void KQPen::endDraw() {
    if (_continuousLineRender && _drawingContinuousLine) {
        _continuousLineRender->end();
        // Queue mode goes back on only after end(), so the whole begin/end pair runs in the mode
        // chosen in beginDraw().
        _continuousLineRender->setQueueRenderMode(true);
    }
    endDrawStep();
}

void KQPen::beginDrawStep() {
    // Only the outermost begin starts a new line. Inside a continuous line the depth is already 1,
    // so each drawLine() raises it to 2 and keeps the last point.
    if (++_drawDepth == 1) {
        _firstPointPending = true;
        _lastPoint = engine::Vec2(kNoPoint, kNoPoint);
    }
}

void KQPen::endDrawStep() {
    // An end without a begin leaves the depth at 0, so the next begin still counts as the
    // outermost.
    if (_drawDepth > 0) --_drawDepth;
}

void KQPen::beginDrawContinuousLine() {
    if (_autoRotate) _autoRotateFirstPending = true;
    _drawingContinuousLine = true;
    // Drops any begin left open, which would otherwise keep the new line from starting afresh.
    _drawDepth = 0;
    beginDrawStep();
}

void KQPen::endDrawContinuousLine() {
    if (_autoRotateFirstPending) {
        // The line never got far enough to have a direction: one stamp, turned at random.
        beginDraw();
        const engine::Vec2 towards = _lastPoint + engine::Vec2(static_cast<float>(KQUtils::randomInt(10)),
                                                               static_cast<float>(KQUtils::randomInt(10)));
        visitSprite(_lastPoint, _lastPoint, towards);
        endDraw();
        _autoRotateFirstPending = false;
    }
    // Cleared only after the late stamp above, because beginDraw() and endDraw() use the render
    // target only while it is set.
    _drawingContinuousLine = false;
    endDrawStep();
}

void KQPen::drawLine(const engine::Vec2& from, const engine::Vec2& to) {
    beginDraw();
    drawLineSteps(from, to);
    endDraw();
}

// Measures from the last stamp rather than from the given start, so a remainder counts towards the
// next line. With step 4, a line from 0 to 10 stamps at 0, 4 and 8; continuing to 13, the distance
// from 8 is 5 and the next stamp falls at 12.
void KQPen::drawLineSteps(const engine::Vec2& from, const engine::Vec2& to) {
    if (_firstPointPending) _lastPoint = from;
    const engine::Vec2 start = _lastPoint;
    const float distance = start.distance(to);
    const auto step = static_cast<float>(_drawStep);
    // With a positive step this also catches a distance of 0, which the loop below would divide
    // by.
    if (distance < step) {
        // Too short for a step: only a line's very first point is stamped, the rest carries over.
        if (_firstPointPending) {
            // With auto-rotation the point is only remembered, as it has no direction yet; in a
            // continuous line its stamp comes with the first full step or at the line's end.
            if (!_autoRotate) visitSprite(to, start, to);
            _lastPoint = to;
            _firstPointPending = false;
        }
        return;
    }
    // Stamps at whole steps from the start; the start itself at a line's first point.
    for (int k = _firstPointPending && !_autoRotate ? 0 : 1; static_cast<float>(k) * step <= distance; ++k) {
        const engine::Vec2 point = start + (to - start) * (static_cast<float>(k) * step / distance);
        if (_autoRotateFirstPending) {
            // The start of an auto-rotated line is stamped late, once the first step shows which
            // way to turn it.
            visitSprite(start, start, point);
            _autoRotateFirstPending = false;
        }
        visitSprite(point, _lastPoint, point);
        _lastPoint = point;
    }
    _firstPointPending = false;
}

// Outside queue mode the main sprite serves for all stamps. In queue mode a new sprite is made
// when the pool runs out, with the main sprite's present look; if that fails, the main sprite
// stands in.
KQPenSprite* KQPen::stampSprite() {
    KQPenSprite* main = getMainSprite();
    if (!KQCanvas::isUseRenderQueueMode()) return main;
    // A queued stamp keeps its sprite's quad until the renderer has drawn it: one sprite per stamp.
    const auto index = static_cast<size_t>(++_poolIndex);
    if (index < _pool.size()) return _pool[index].get();
    KQPenSprite* sprite = KQPenSprite::createWithTexture(main->getTexture());
    if (!sprite) return main;
    sprite->setScale(main->getScale());
    sprite->setOpacity(main->getOpacity());
    sprite->setColor(main->getColor());
    sprite->setRotation(main->getRotation());
    sprite->setBlendFunc(main->getBlendFunc());
    _pool.emplace_back(sprite);
    return sprite;
}

void KQPen::visitSprite(const engine::Vec2& position, const engine::Vec2& from, const engine::Vec2& to) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) return;
    KQPenSprite* sprite = stampSprite();
    // What is set from here on stays on the sprite. Outside queue mode that is the main sprite, so
    // getPenColor() and getPenSize() then report the last stamp's values.
    sprite->setPosition(position);
    if (_randomColorEveryPoint)
        sprite->setColor(getPenRandomColor());
    else if (_smoothColorEveryPoint)
        sprite->setColor(getNextSmoothPenColor());
    if (_randomRotate) {
        const int64_t r = randomValue(), range = _randomRotateRange;
        // A range of 30 gives whole degrees from 30 down to -29, as r % 60 runs from 0 to 59. A
        // range of 0 would make the divisor zero, so the random value itself is used. The 64-bit
        // type keeps 2 * range from overflowing.
        const int64_t degrees = range == 0 ? -r : range - r % (2 * range);
        sprite->setRotation(static_cast<float>(degrees));
    } else if (_autoRotate) {
        sprite->setRotation(-directionDegrees(from, to));
    }
    if (_randomSizeMin != _randomSizeMax)
        sprite->setScale(_randomSizeMin +
                         (_randomSizeMax - _randomSizeMin) * engine::Random::instance().nextFloat01());
    // The identity matrix stands in place of the pen node's own transform, so moving or scaling
    // the node does not shift the stamps.
    sprite->visit(renderer, engine::Mat4::IDENTITY, 0);
}
