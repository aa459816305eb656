#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node the size of the window (the design size) that places its bottom-left corner at its
/// position whatever its anchor (the anchor, the middle, still pivots scale and rotation).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
