#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "framework/scene/KQCanvas.h"

/// The coverage state of one painting canvas: the check cells of the picture to be coloured that are
/// not yet found painted, and the buffer the canvas's pixels are read into at each check.
///
/// A cell is a 50 x 50 point rectangle in the canvas's parent's space, judged at one sample point: its
/// centre taken into the canvas's space, (cx, cy), read at column cx of the row cy pixels below the
/// top edge of a picture. The template (an upright picture, top row first) keeps the cell when that
/// pixel is not transparent; the canvas read back (bottom row first) paints it when its pixel at that
/// place, row H - cy from the bottom, is not transparent. A painted cell is dropped for good. Main
/// thread only; not copied.
class CanvasCleanInfo {
public:
    /// The side of a check cell, in points.
    static constexpr float kCellSize = 50;
    /// A pixel counts as opaque above this alpha, on the template and on the canvas.
    static constexpr int kOpaqueAlpha = 30;
    /// Takes a point of the canvas's parent's space into the canvas's own space.
    using ToCanvas = std::function<engine::Vec2(const engine::Vec2&)>;

    CanvasCleanInfo() = default;
    CanvasCleanInfo(const CanvasCleanInfo&) = delete;
    CanvasCleanInfo& operator=(const CanvasCleanInfo&) = delete;

    KQCanvas* getCanvas() const { return _canvas.get(); }
    /// Holds the canvas (nothing when it is the one held).
    void setCanvas(KQCanvas* canvas);
    engine::Image* getCanvasImg() const { return _canvasImg.get(); }
    /// Holds the buffer the canvas is read into; its size is the canvas's size in pixels.
    void setCanvasImg(engine::Image* image);

    /// The cells not yet found painted, and how many the grid made.
    const std::vector<engine::Rect>& getCells() const { return _cells; }
    int getCellCount() const { return _cellCount; }

    /// The grid over box (the canvas's bounding box in its parent's space), from its bottom left corner
    /// in steps of kCellSize while a cell's corner lies inside it (the last row and column may reach
    /// past it): the cells whose sample point lies on the canvas buffer and on the template and finds
    /// the template opaque there. Replaces the cells; logs their number.
    void buildCells(const engine::Rect& box, const engine::Image& templatePicture, const ToCanvas& toCanvas);
    /// The coverage check on the buffer as read back (bottom row first): walks the cells, dropping each
    /// one found painted; a cell whose sample point lies on or outside the buffer's edge counts neither
    /// way. True when no more than (1 - fraction) of the grid's cells stay unpainted; the walk stops
    /// (false) at the first unpainted cell beyond that allowance.
    bool checkCoverage(float fraction, const ToCanvas& toCanvas);

private:
    engine::RefPtr<KQCanvas> _canvas;
    engine::RefPtr<engine::Image> _canvasImg;
    std::vector<engine::Rect> _cells;
    int _cellCount = 0;
};
