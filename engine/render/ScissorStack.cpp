/*
 * Narrows drawing to nested pixel rectangles. push() stores the new rectangle already cut to the
 * current top, so each entry is the complete clip and pop() only has to drop one. Every change
 * ends in apply(), which sends the top to GL.
 */
#include "engine/render/ScissorStack.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GL.h"

namespace engine {

Rect ScissorStack::intersection(const Rect& a, const Rect& b) {
    float minX = std::max(a.getMinX(), b.getMinX()), maxX = std::min(a.getMaxX(), b.getMaxX());
    float minY = std::max(a.getMinY(), b.getMinY()), maxY = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that miss each other still give an entry, of zero size, so everything is clipped
    // and pops stay matched.
    if (maxX <= minX || maxY <= minY) return Rect(minX, minY, 0, 0);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void ScissorStack::push(const Rect& pixelRect) {
    Rect rect = pixelRect;
    rect.size.width = std::max(0.0f, rect.size.width);
    rect.size.height = std::max(0.0f, rect.size.height);
    _rects.push_back(_rects.empty() ? rect : intersection(_rects.back(), rect));
    apply();
}

bool ScissorStack::pop() {
    if (_rects.empty()) return false;
    _rects.pop_back();
    apply();
    return true;
}

void ScissorStack::reset() {
    _rects.clear();
    apply();
}

void ScissorStack::apply() const {
    if (_rects.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = _rects.back();
    // Round edges (not sizes) so that adjacent rectangles share their border pixels exactly.
    auto x0 = static_cast<GLint>(std::lround(r.getMinX())), y0 = static_cast<GLint>(std::lround(r.getMinY()));
    // With x 10.4 and width 10.2 the edges round to 10 and 21; a neighbour starting at 20.6 also
    // begins at 21.
    auto x1 = static_cast<GLint>(std::lround(r.getMaxX())), y1 = static_cast<GLint>(std::lround(r.getMaxY()));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

}  // namespace engine
