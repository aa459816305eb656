#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

/// Nested scissor rectangles in frame-buffer pixels (origin bottom-left). Each push clips to its
/// rectangle intersected with the current one; pop goes back to the enclosing rectangle, or turns
/// scissoring off when none is left. Changes reach GL at once, so they are issued from commands
/// at their place in the render queue.
class ScissorStack {
  public:
    void push(const Rect& pixelRect);
    /// False when nothing was pushed.
    bool pop();
    /// Empties the stack and turns scissoring off.
    void reset();
    bool empty() const { return _rects.empty(); }
    /// The rectangle in effect (already intersected); zero size when the stack is empty.
    Rect current() const { return _rects.empty() ? Rect::ZERO : _rects.back(); }

    /// The overlap of two rectangles; zero size when they do not overlap.
    static Rect intersection(const Rect& a, const Rect& b);

    /// Sends the current rectangle (or scissoring off) to GL again, after code that changed GL's
    /// scissor state itself (a render texture restoring the stack it set aside).
    void apply() const;

  private:

    std::vector<Rect> _rects;
};

}  // namespace engine
