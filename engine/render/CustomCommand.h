#pragma once

#include <functional>
#include <utility>

#include "engine/render/RenderCommand.h"

namespace engine {

/// Runs a function at its place in the queue, for drawing with raw GL or changing GL state
/// (scissor, blend equation, frame buffer) between other commands. Batches never span one.
class CustomCommand : public RenderCommand {
  public:
    CustomCommand() : RenderCommand(Type::Custom) {}
    CustomCommand(float globalZOrder, std::function<void()> func) : RenderCommand(Type::Custom) {
        init(globalZOrder, std::move(func));
    }

    void init(float globalZOrder, std::function<void()> func) {
        _globalZOrder = globalZOrder;
        _func = std::move(func);
    }
    void execute() const {
        if (_func) _func();
    }

    /// When set, the renderer runs the function with depth testing on (GL_LEQUAL, depth writes on)
    /// and turns depth testing off again afterwards; 2D drawing otherwise runs without depth.
    void setDepthTestEnabled(bool enabled) { _depthTest = enabled; }
    bool isDepthTestEnabled() const { return _depthTest; }

  private:
    std::function<void()> _func;
    bool _depthTest = false;
};

}  // namespace engine
