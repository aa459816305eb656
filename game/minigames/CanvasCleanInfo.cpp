/*
 * Measures how much of a picture has been painted by sampling one pixel per grid cell. The buffer
 * must be set before buildCells, which takes its size from it and keeps the cells that fall on the
 * template's opaque part. Each checkCoverage then expects the canvas's current pixels in that
 * buffer and removes painted cells from the list. The count taken at build time stays fixed, so
 * the allowance does not shrink with the list.
 */
#include "game/minigames/CanvasCleanInfo.h"

#include "engine/platform/Log.h"
#include "framework/scene/KQGraphics.h"

namespace {

engine::Vec2 cellCentre(const engine::Rect& cell) {
    return engine::Vec2(cell.origin.x + cell.size.width / 2, cell.origin.y + cell.size.height / 2);
}

}  // namespace

void CanvasCleanInfo::setCanvas(KQCanvas* canvas) {
    if (_canvas.get() != canvas) _canvas = canvas;
}

// The cells are left as they are, so a buffer of another size calls for a new buildCells.
void CanvasCleanInfo::setCanvasImg(engine::Image* image) {
    if (_canvasImg.get() != image) _canvasImg = image;
}

void CanvasCleanInfo::buildCells(const engine::Rect& box, const engine::Image& templatePicture,
                                 const ToCanvas& toCanvas) {
    _cells.clear();
    // Without a buffer the size is 0 x 0, every sample point fails the test below and no cells are
    // made.
    const int width = _canvasImg ? _canvasImg->getWidth() : 0;
    const int height = _canvasImg ? _canvasImg->getHeight() : 0;
    for (float y = box.getMinY(); y < box.getMaxY(); y += kCellSize) {
        // A box 120 wide gives columns starting at 0, 50 and 100 from its left edge, the last
        // reaching 30 past it.
        for (float x = box.getMinX(); x < box.getMaxX(); x += kCellSize) {
            const engine::Rect cell(x, y, kCellSize, kCellSize);
            const engine::Vec2 centre = toCanvas(cellCentre(cell));
            const int column = static_cast<int>(centre.x);
            const int row = static_cast<int>(centre.y);
            // The sample point must lie on the canvas and on the template.
            if (centre.x < 0 || centre.y < 0 || centre.x >= width || centre.y >= height) continue;
            if (column >= templatePicture.getWidth() || row >= templatePicture.getHeight()) continue;
            if (KQGraphics::getImagePointColor(&templatePicture, column, row).a > kOpaqueAlpha)
                _cells.push_back(cell);
        }
    }
    _cellCount = static_cast<int>(_cells.size());
    engine::log("TQ : check rect vector size : %i", _cellCount);
}

bool CanvasCleanInfo::checkCoverage(float fraction, const ToCanvas& toCanvas) {
    // With fraction 0.75 and 40 cells, 10 may stay unpainted and the 11th ends the walk. With no
    // cells at all the check returns true.
    const float allowed = (1 - fraction) * static_cast<float>(_cellCount);
    const int width = _canvasImg ? _canvasImg->getWidth() : 0;
    const int height = _canvasImg ? _canvasImg->getHeight() : 0;
    int uncovered = 0;
    for (auto cell = _cells.begin(); cell != _cells.end();) {
        const engine::Vec2 centre = toCanvas(cellCentre(*cell));
        // The lower bounds are strict because of the flipped row below: a centre at y 0 would give
        // row H, one past the last.
        if (!(centre.x > 0 && centre.x < width && centre.y > 0 && centre.y < height)) {
            ++cell;
            continue;
        }
        // The read-back rows come bottom first: the row cy below the top edge is row H - cy.
        const int column = static_cast<int>(centre.x);
        // In a buffer 200 high, a centre at y 75 is read at row 125, where the template was read
        // at row 75.
        const int row = static_cast<int>(static_cast<float>(height) - centre.y);
        const int alpha = KQGraphics::getImagePointColor(_canvasImg.get(), column, row).a;
        if (alpha > kOpaqueAlpha) {
            // erase returns the next cell, so this branch must not advance the iterator as the
            // others do.
            cell = _cells.erase(cell);
            engine::log("TQ : remove rect, rect size : %i, color A : %i", static_cast<int>(_cells.size()),
                        alpha);
            continue;
        }
        ++uncovered;
        if (static_cast<float>(uncovered) > allowed) {
            engine::log("TQ : Max : %f, Need : %i", allowed, uncovered);
            // Cells beyond this one have not been looked at and stay listed for the next check;
            // those already dropped stay dropped.
            return false;
        }
        ++cell;
    }
    engine::log("TQ : Max : %f, Need : %i", allowed, uncovered);
    return static_cast<float>(uncovered) <= allowed;
}
