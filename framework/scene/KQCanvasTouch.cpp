// KQCanvas: strokes from touches, continuous lines and the key points of smoothed strokes.
#include <cstddef>

#include "engine/base/Mat4.h"
#include "engine/events/Touch.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQCanvas.h"
#include "framework/scene/KQPenDouble.h"

namespace {

/// Smooth strokes record no point closer than this to the last one.
constexpr float kSmoothMinDistance = 5;
/// A key point needs a turn of more than this many degrees after more than kKeyMinDistance of path.
constexpr float kKeyMinTurn = 5;
constexpr float kKeyMinDistance = 10;

/// The direction from -> to in degrees.
float directionDegrees(const engine::Vec2& from, const engine::Vec2& to) {
    return KQUtils::radianToDegree(KQUtils::twoPointRadianNormal(to, from));
}

/// Runs a copy, so that the callback may replace itself.
template <typename Callback, typename... Args>
void run(const Callback& callback, Args... args) {
    if (Callback copy = callback) copy(args...);
}

}  // namespace

// ---- touch drawing settings

void KQCanvas::setTouchDrawEnabled(bool enabled, bool keepOnTemporary, bool smooth, bool noMoveDraw) {
    _touchDrawEnabled = enabled;
    _keepOnTemporary = keepOnTemporary;
    _smooth = smooth;
    _noMoveDraw = noMoveDraw;
}

void KQCanvas::setTouchDrawOffset(const engine::Vec2& offset, bool inNodeSpace) {
    _touchDrawOffset = offset;
    _touchInNodeSpace = inNodeSpace;
}

engine::Vec2 KQCanvas::touchPoint(engine::Touch* touch) const {
    engine::Vec2 point = _touchInNodeSpace ? convertTouchToNodeSpace(touch) + _touchDrawOffset
                                           : convertToNodeSpace(touch->getLocation() + _touchDrawOffset);
    if (_flipY) point.y = static_cast<float>(_height) - point.y;
    return point;
}

// ---- touches

bool KQCanvas::touchBegan(engine::Touch* touch, engine::Event* event) {
    if (!_touchDrawEnabled || !isEnabled() || _touchDrawing) return false;
    if (!_touchOutside && !_touchRect.containsPoint(touchPoint(touch))) return false;
    engine::RefPtr<KQCanvas> self(this);  // callbacks may remove the canvas
    KQBase::touchBegan(touch, event);
    doTouchBegan(touch);
    return true;
}

void KQCanvas::touchMoved(engine::Touch* touch, engine::Event* event) {
    if (!_touchDrawEnabled) return;
    engine::RefPtr<KQCanvas> self(this);
    KQBase::touchMoved(touch, event);
    doTouchMoved(touch);
}

void KQCanvas::touchEnded(engine::Touch* touch, engine::Event* event) {
    // A stroke that began still ends when touch drawing was switched off meanwhile.
    if (!_touchDrawEnabled && !_touchDrawing) return;
    engine::RefPtr<KQCanvas> self(this);
    KQBase::touchEnded(touch, event);
    doTouchEnded(touch);
}

void KQCanvas::doTouchBegan(engine::Touch* touch) {
    if (!_pen) return;
    engine::RefPtr<KQCanvas> self(this);
    _touchDrawing = true;
    const engine::Vec2 point = touchPoint(touch);
    run(_onTouchDrawBegan, this, touch);
    // The snapshot is the picture before this stroke.
    if (_undo) pushUndo();
    _lastPoint = point;
    if (_smooth && _pen) {
        _touchPoints.assign(1, point);
        _smoothPoints.clear();
        _pen->backupPenColor();
    }
    beginContinuousLine(true);
    beginDraw();
    drawPoint(_lastPoint);
    endDraw();
    run(_onTouchDrawBeganAfter, this, touch);
}

void KQCanvas::doTouchMoved(engine::Touch* touch) {
    if (!_pen || _noMoveDraw) return;
    engine::RefPtr<KQCanvas> self(this);
    const engine::Vec2 point = touchPoint(touch);
    if (_smooth) {
        if (point.distance(_lastPoint) < kSmoothMinDistance) return;
        _touchPoints.push_back(point);
    }
    beginDraw();
    drawLine(_lastPoint, point);
    endDraw();
    _lastPoint = point;
    run(_onTouchDrawing, this, touch);
}

void KQCanvas::doTouchEnded(engine::Touch* touch) {
    engine::RefPtr<KQCanvas> self(this);
    if (_pen) {
        endContinuousLine(true);
        run(_onTouchDrawEnd, this, touch);
    }
    _touchDrawing = false;
}

// ---- continuous lines

void KQCanvas::beginContinuousLine(bool fromTouch) {
    if (!_pen) return;
    const bool doublePen = _pen->isDoublePen();
    if (doublePen) {
        createPenRender();
        clearRender(_outerPenRender.get(), 0, 0, 0, 0);
        clearRender(_innerPenRender.get(), 0, 0, 0, 0);
        if (auto* pens = dynamic_cast<KQPenDouble*>(_pen.get()))
            pens->setPenRender(_outerPenRender.get(), _innerPenRender.get());
    }
    // A single pen's touch stroke without keep or smooth mode goes straight into the picture.
    if (!fromTouch || doublePen || _keepOnTemporary || _smooth) {
        createTempRender();
        clearRender(_tempRender.get(), 0, 0, 0, 0);
        if (_tempRender) _tempRender->setVisible(true);
    }
    _pen->beginDrawContinuousLine();
}

void KQCanvas::endContinuousLine(bool fromTouch) {
    if (!_pen) return;
    const engine::RefPtr<KQPen> pen = _pen;
    if (_tempRender && _tempRender->isVisible()) {
        if (fromTouch && _smooth && !_keepOnTemporary) {
            // The raw stroke is replaced by a curve through its key points, in the same colours.
            pen->restorePenColor();
            computeBezierCurveKeyPoint(_touchPoints, _smoothPoints);
            pen->endDrawContinuousLine();
            pen->beginDrawContinuousLine();
            if (pen->isDoublePen()) {
                clearRender(_outerPenRender.get(), 0, 0, 0, 0);
                clearRender(_innerPenRender.get(), 0, 0, 0, 0);
            }
            clearRender(_tempRender.get(), 0, 0, 0, 0);
            beginDraw();
            drawSmoothLine(_smoothPoints, 0);
            endDraw();
        }
        if (fromTouch && _keepOnTemporary)
            _tempRender->setVisible(false);
        else
            commitTempRender();
    }
    // An auto-rotating pen may still owe its first stamp.
    if (pen->isPenAutoRotate()) {
        beginDraw();
        pen->endDrawContinuousLine();
        endDraw();
    } else {
        pen->endDrawContinuousLine();
    }
    if (auto* pens = dynamic_cast<KQPenDouble*>(pen.get())) pens->setPenRender(nullptr, nullptr);
}

void KQCanvas::commitTempRender() {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (_mainRender && renderer) {
        _mainRender->begin();
        _tempRender->visit(renderer, engine::Mat4::IDENTITY, 0);
        _mainRender->end();
        renderer->render();
    }
    _tempRender->setVisible(false);
}

void KQCanvas::computeBezierCurveKeyPoint(const std::vector<engine::Vec2>& points,
                                          std::vector<engine::Vec2>& out) {
    out.clear();
    const size_t n = points.size();
    if (n < 3) {
        out = points;
        return;
    }
    out.push_back(points[0]);
    engine::Vec2 reference = points[0];
    float distance = 0;
    bool hasDirection = false;
    float referenceDirection = 0;
    size_t runStart = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        distance += points[i - 1].distance(points[i]);
        const float direction = directionDegrees(reference, points[i]);
        if (!hasDirection) {
            referenceDirection = direction;
            hasDirection = true;
            runStart = i;
            continue;
        }
        if (KQUtils::subDegree(direction, referenceDirection) <= kKeyMinTurn || distance <= kKeyMinDistance)
            continue;
        // The sharpest corner of the run, or this point when the run has no inner point.
        size_t key = i;
        if (runStart + 2 <= i) {
            float sharpest = 0;
            for (size_t k = runStart + 1; k < i; ++k) {
                const float angle = KQUtils::subDegree(directionDegrees(points[k], points[k - 1]),
                                                       directionDegrees(points[k], points[k + 1]));
                if (k == runStart + 1 || angle < sharpest) {
                    sharpest = angle;
                    key = k;
                }
            }
        }
        out.push_back(points[key]);
        reference = points[i];
        distance = 0;
        hasDirection = false;
    }
    out.push_back(points[n - 1]);
}
