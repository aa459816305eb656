#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/nodes/RenderTexture.h"
#include "framework/core/KQLayer.h"
#include "framework/scene/KQPen.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

/// What the undo-changed callback reports.
enum class CanvasUndoType {
    /// The stack was emptied by clearUndo(true) (or by a new canvas size).
    Cleared = 0,
    Pushed = 1,
    /// The newest snapshot went back into the picture.
    Undone = 2,
    /// A snapshot was pushed after the oldest was dropped from a full stack.
    PushedAfterDrop = 3,
};

/// A finger-painting surface: a layer holding a picture in a render texture (the main layer) that a
/// pen (KQPen or KQPenDouble) paints into. Strokes come from the canvas's own touches or from another
/// node's handlers through doTouchBegan/doTouchMoved/doTouchEnded; they go straight into the picture,
/// or through a temporary layer committed when the finger lifts, optionally redrawn as a smooth curve
/// through the key corners of the finger's path. Snapshots taken before each stroke can be undone.
///
/// Children: main layer (z 0), temporary layer (z 10), the double pen's outer and inner layers (z 98,
/// 99), the pen (z 100). All layers are width x height pixels placed over (0, 0, width, height) of the
/// canvas's node space, which is also the space that strokes are given in.
///
/// Drawing calls go between beginDraw() and endDraw(). In queue mode (isUseRenderQueueMode, the
/// default) they become render commands that endDraw renders at once; otherwise the layers are bound
/// and drawn into immediately.
class KQCanvas : public KQLayer {
public:
    using TouchDrawCallback = std::function<void(KQCanvas*, engine::Touch*)>;
    using UndoChangedCallback = std::function<void(KQCanvas*, CanvasUndoType)>;
    /// Undo snapshots, oldest first, bottom row first (the texture's own order).
    using UndoImages = std::vector<engine::RefPtr<engine::Image>>;

    /// A canvas of the truncated size; null (logged) when its layers cannot be made.
    static KQCanvas* create(float width, float height);
    KQCanvas();
    ~KQCanvas() override;

    // ---- Size and layers

    /// Keeps the picture, centred in the new size; resets the touch rectangle to the canvas and empties
    /// the undo stack (notifying Cleared). Sizes below 1 are refused (logged).
    void setCanvasSize(int width, int height);
    engine::Size getCanvasSize() const { return engine::Size(_width, _height); }
    /// A new main layer of the current size with the old picture drawn into it (turned upside down
    /// into the texture's order when flip), and new temporary (and pen) layers.
    void recreateRender(bool flip);
    void createTempRender();
    void recreateTempRender();
    /// The double pen's two layers, hidden.
    void createPenRender();
    void recreatePenRender();
    engine::RenderTexture* getRender() const { return _mainRender.get(); }
    engine::RenderTexture* getTempRender() const { return _tempRender.get(); }
    engine::RenderTexture* getOuterPenRender() const { return _outerPenRender.get(); }
    engine::RenderTexture* getInnerPenRender() const { return _innerPenRender.get(); }
    /// The sprite that shows the main layer.
    engine::Sprite* getCanvasSprite() const;

    // ---- Pen and drawing

    /// Replaces the pen node (child at z 100); null for none.
    void setPen(KQPen* pen);
    KQPen* getPen() const { return _pen.get(); }
    void drawLine(const engine::Vec2& from, const engine::Vec2& to);
    void drawPoint(const engine::Vec2& point);
    void drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                    const engine::Vec2& p3);
    void drawSmoothLine(const std::vector<engine::Vec2>& points, float tension);
    /// Begins the layer the pen draws into now: the pen layers (shown) for a double pen inside a
    /// continuous line, the temporary layer inside a continuous line when strokes keep to it or are
    /// smoothed, else the main layer. Nothing without a pen.
    void beginDraw();
    /// Ends what beginDraw began (composing a double pen's layers into the temporary layer and hiding
    /// them); in queue mode then renders and resets the pen's stamp pool.
    void endDraw();
    void beginDrawWithClear(float r, float g, float b, float a);
    /// Clears the picture to the colour.
    void clear(float r, float g, float b, float a);
    /// Clears to a random palette entry, or to a random opaque colour without a palette.
    void clearWithRandomColor();
    void setRandomCanvasColorArray(const std::vector<engine::Color3B>& colors) { _palette = colors; }
    /// Draws node at position into the picture and renders at once.
    void drawSprite(engine::Node* node, const engine::Vec2& position);
    /// Begin and end the main layer, for drawing other nodes into the picture.
    void beginRenderVisit();
    void endRenderVisit();
    /// The picture, top row first; null when it cannot be read.
    engine::RefPtr<engine::Image> getCanvasImageNew() const;
    /// Reads the picture into an RGBA8888 image of the canvas's size, bottom row first.
    bool readCanvasImage(engine::Image* image) const;
    /// Starts one joined line: prepares the pen layers of a double pen and shows a cleared temporary
    /// layer unless a single pen's touch stroke goes straight into the picture.
    void beginContinuousLine(bool fromTouch);
    /// Ends the line: a touch stroke is smoothed (smooth mode), kept on the temporary layer (keep mode,
    /// hidden, not committed) or committed into the picture.
    void endContinuousLine(bool fromTouch);

    // ---- Touch drawing

    /// keepOnTemporary: strokes stay on the temporary layer; smooth: strokes are redrawn as a curve at
    /// touch end; noMoveDraw: moves draw nothing.
    void setTouchDrawEnabled(bool enabled, bool keepOnTemporary = false, bool smooth = false,
                             bool noMoveDraw = false);
    bool isTouchDrawEnabled() const { return _touchDrawEnabled; }
    bool isTouchDrawKeepOnTemporary() const { return _keepOnTemporary; }
    bool isTouchDrawSmooth() const { return _smooth; }
    bool isTouchDrawNoMoveDraw() const { return _noMoveDraw; }
    /// Added to touches, in the canvas's node space (inNodeSpace) or in world space.
    void setTouchDrawOffset(const engine::Vec2& offset, bool inNodeSpace);
    const engine::Vec2& getTouchDrawOffset() const { return _touchDrawOffset; }
    bool isTouchDrawOffsetInNodeSpace() const { return _touchInNodeSpace; }
    /// Touch points get y = height - y.
    void setTouchDrawFlipY(bool flip) { _flipY = flip; }
    bool isTouchDrawFlipY() const { return _flipY; }
    /// Strokes may begin outside the touch rectangle.
    void setTouchDrawOutside(bool outside) { _touchOutside = outside; }
    bool isTouchDrawOutside() const { return _touchOutside; }
    using KQBase::setCustomizeTouchRect;
    /// Where strokes may begin, in node space; the whole canvas after every size change.
    void setCustomizeTouchRect(const engine::Rect& rect) { _touchRect = rect; }
    const engine::Rect& getTouchDrawRect() const { return _touchRect; }
    void setOnTouchDrawBegan(const TouchDrawCallback& callback) { _onTouchDrawBegan = callback; }
    void setOnTouchDrawBeganAfter(const TouchDrawCallback& callback) { _onTouchDrawBeganAfter = callback; }
    void setOnTouchDrawEnd(const TouchDrawCallback& callback) { _onTouchDrawEnd = callback; }
    void setOnTouchDrawing(const TouchDrawCallback& callback) { _onTouchDrawing = callback; }
    void setOnUndoChanged(const UndoChangedCallback& callback) { _onUndoChanged = callback; }
    /// The stroke steps; public so that other nodes can drive the canvas. Nothing without a pen.
    void doTouchBegan(engine::Touch* touch);
    void doTouchMoved(engine::Touch* touch);
    void doTouchEnded(engine::Touch* touch);
    bool isTouchDrawing() const { return _touchDrawing; }
    /// The recorded points of the current smooth stroke, and its key points.
    const std::vector<engine::Vec2>& getTouchDrawPoints() const { return _touchPoints; }
    const std::vector<engine::Vec2>& getTouchDrawSmoothPoints() const { return _smoothPoints; }

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // ---- Undo

    /// Off with enable false or a maximum below 1. On: adopts images when given (the old stack
    /// dropped), else empties a stack already on without notification, else starts an empty one.
    void setEnableUndo(bool enable, int64_t maxCount, std::unique_ptr<UndoImages> images = nullptr);
    bool isEnableUndo() const { return _undo != nullptr; }
    bool isUndoAble() const { return _undo && !_undo->empty(); }
    size_t getUndoSize() const { return _undo ? _undo->size() : 0; }
    int64_t getUndoMaxCount() const { return _undoMaxCount; }
    /// Snapshots the picture (dropping the oldest of a full stack).
    void pushUndo();
    /// Puts the newest snapshot back as the picture and drops it; false when there is none, or when it
    /// does not fit the canvas (dropped, logged, picture unchanged).
    bool undo();
    void clearUndo(bool notify);
    /// Empties the stack and turns undo off.
    void releaseUndoTextures();
    /// Runs the undo-changed callback.
    virtual void doEventUndoChanged(CanvasUndoType type);

    // ---- Copies

    /// other's picture becomes a copy of this one (centred) and its pen a clone of this pen.
    void cloneTo(KQCanvas* other);
    /// A canvas of the same size, picture, touch-draw settings, undo limit (empty stack), touch
    /// rectangle and framework children, and with copyAll the callbacks.
    KQBase* clone(bool copyAll, bool copyPlainChildren) override;

    /// The first and last point and, in between, one point per turn of more than 5 degrees after
    /// more than 10 points of path (the sharpest corner of the run). out is replaced.
    static void computeBezierCurveKeyPoint(const std::vector<engine::Vec2>& points,
                                           std::vector<engine::Vec2>& out);

    static void setUseRenderQueueMode(bool queued) { s_useRenderQueueMode = queued; }
    static bool isUseRenderQueueMode() { return s_useRenderQueueMode; }

    void onEnter() override;
    void onExit() override;

private:
    /// A layer of the canvas's size over the canvas, cleared; null (logged) when it cannot be made.
    engine::RefPtr<engine::RenderTexture> createRender(int localZ, bool visible);
    /// Clears a layer under the queue switch.
    static void clearRender(engine::RenderTexture* render, float r, float g, float b, float a);
    /// The touch in canvas coordinates.
    engine::Vec2 touchPoint(engine::Touch* touch) const;
    /// Draws the temporary layer into the picture and hides it.
    void commitTempRender();

    static bool s_useRenderQueueMode;

    engine::Vec2 _lastPoint;
    int _width = 0, _height = 0;
    engine::RefPtr<engine::RenderTexture> _mainRender, _tempRender, _outerPenRender, _innerPenRender;
    engine::RefPtr<KQPen> _pen;
    /// What beginDraw began: a layer, or the double pen's layers.
    engine::RefPtr<engine::RenderTexture> _drawingRender;
    bool _drawingPenRenders = false;
    bool _touchDrawing = false, _touchDrawEnabled = false, _smooth = false, _keepOnTemporary = false,
         _noMoveDraw = false, _touchOutside = false;
    engine::Rect _touchRect;
    engine::Vec2 _touchDrawOffset;
    bool _touchInNodeSpace = true, _flipY = false;
    std::vector<engine::Color3B> _palette;
    TouchDrawCallback _onTouchDrawBegan, _onTouchDrawBeganAfter, _onTouchDrawEnd, _onTouchDrawing;
    std::unique_ptr<UndoImages> _undo;
    int64_t _undoMaxCount = 0;
    UndoChangedCallback _onUndoChanged;
    std::vector<engine::Vec2> _touchPoints, _smoothPoints;
};
