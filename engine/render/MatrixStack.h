#pragma once

#include <vector>

#include "engine/base/Mat4.h"

namespace engine {

/// A stack of matrices whose top is the current one; the bottom entry is never popped.
class MatrixStack {
  public:
    MatrixStack() : _stack(1) {}

    /// Pushes a copy of the current matrix.
    void push() { _stack.push_back(_stack.back()); }
    /// Restores the matrix before the last push; false (nothing changes) at the bottom.
    bool pop();
    void load(const Mat4& matrix) { _stack.back() = matrix; }
    /// current = current * matrix (matrix applies first).
    void multiply(const Mat4& matrix) { _stack.back() = _stack.back() * matrix; }
    const Mat4& top() const { return _stack.back(); }
    size_t depth() const { return _stack.size(); }
    /// Drops every pushed entry and loads matrix at the bottom.
    void reset(const Mat4& matrix);

  private:
    std::vector<Mat4> _stack;
};

}  // namespace engine
