#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/RenderCommand.h"

namespace engine {

/// The commands of one frame (or one group), drawn in global z order; commands of equal z keep
/// the order they were added in.
class RenderQueue {
  public:
    void push(RenderCommand* command) { _commands.push_back(command); }
    /// Stable sort by global z (nothing moves when the queue is already in order).
    void sort();
    void clear() { _commands.clear(); }
    bool empty() const { return _commands.empty(); }
    size_t size() const { return _commands.size(); }
    RenderCommand* operator[](size_t index) const { return _commands[index]; }

  private:
    std::vector<RenderCommand*> _commands;
};

}  // namespace engine
