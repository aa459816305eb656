#pragma once

#include "engine/render/RenderCommand.h"

namespace engine {

/// Stands in its parent queue for a nested queue of commands, drawn in one piece at this
/// command's place. Renderer::beginGroup assigns the nested queue; commands added until
/// Renderer::endGroup go into it.
class GroupCommand : public RenderCommand {
  public:
    GroupCommand() : RenderCommand(Type::Group) {}

    void init(float globalZOrder) { _globalZOrder = globalZOrder; }
    int getRenderQueueID() const { return _renderQueueID; }

  private:
    friend class Renderer;
    int _renderQueueID = -1;
};

}  // namespace engine
