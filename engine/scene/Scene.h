#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of a tree the director runs. Its content size is the design size
/// and, like a layer, it ignores its anchor point for positioning.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
