/*
 * The bottom matrix survives both pop() and reset(), so top() has an entry to return.
 */
#include "engine/render/MatrixStack.h"

namespace engine {

bool MatrixStack::pop() {
    if (_stack.size() <= 1) return false;
    _stack.pop_back();
    return true;
}

void MatrixStack::reset(const Mat4& matrix) {
    _stack.resize(1);
    _stack.back() = matrix;
}

}  // namespace engine
