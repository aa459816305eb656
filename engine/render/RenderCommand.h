#pragma once

namespace engine {

/// One entry of a render queue. Queues sort entries by global z, keeping the order in which they
/// were added for equal z. A queue holds commands by pointer: a command must stay alive until the
/// renderer has drawn (or discarded) it.
class RenderCommand {
  public:
    enum class Type { Triangles, Custom, Group };

    RenderCommand(const RenderCommand&) = delete;
    RenderCommand& operator=(const RenderCommand&) = delete;
    virtual ~RenderCommand() = default;

    Type getType() const { return _type; }
    float getGlobalZOrder() const { return _globalZOrder; }
    void setGlobalZOrder(float z) { _globalZOrder = z; }

  protected:
    explicit RenderCommand(Type type) : _type(type) {}

    float _globalZOrder = 0;

  private:
    Type _type;
};

}  // namespace engine
